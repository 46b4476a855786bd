// The print dialog: the picture's place and size on the page, its preview,
// the printer and orientation, and printing to a PDF file.
#include "tests/editor/editortestutil.h"

#include "editor/printdialog.h"
#include "editor/printerport.h"
#include "tests/common/testutil.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// Printers of any page, as the dialog sees them; a page is given portrait,
// landscape turns it round.
class FakePrinters : public PrinterPort {
public:
    // A page of nullopt stands for a printer whose page cannot be determined, as in the test with
    // the printer called Gone.
    struct Printer {
        QString name;
        std::optional<PrinterPage> page;
    };
    std::vector<Printer> printers;
    // This is an index into printers, used both by page and by printPage's caller through
    // currentPrinter.
    int current = 0;
    bool landscape = false;
    // An empty value leaves current as it was, as when the system dialog is left without a choice.
    std::optional<int> dialogChooses; // what the system's dialog picks
    int dialogRuns = 0;
    // While this is non-empty, printPage fails with it and records no job.
    QString failure; // printing fails with this message
    std::vector<PrintJob> jobs;

    QStringList printerNames() override {
        QStringList names;
        for (const Printer& p : printers)
            names << p.name;
        return names;
    }
    int currentPrinter() override { return current; }
    void selectPrinter(int index) override { current = index; }
    bool canChoose() override { return true; }
    void choosePrinter(QWidget*) override {
        ++dialogRuns;
        if (dialogChooses) current = *dialogChooses;
    }
    bool printsToFile() override { return false; }
    // The page is copied, then turned for landscape. For example, Office's 4760 by 6814 page with
    // offsets 100 and 100 becomes 6814 by 4760, with its offsets swapped as well.
    std::optional<PrinterPage> page() override {
        std::optional<PrinterPage> p = printers[static_cast<size_t>(current)].page;
        if (p && landscape) {
            std::swap(p->PageWidth, p->PageHeight);
            std::swap(p->OffsetX, p->OffsetY);
            p->Landscape = true;
        }
        return p;
    }
    void setLandscape(bool on) override { landscape = on; }
    // Successful jobs are kept in order, so tests can read the target rectangle, image and title
    // the dialog sent.
    bool printPage(const PrintJob& job, QString& error) override {
        if (!failure.isEmpty()) {
            error = failure;
            return false;
        }
        jobs.push_back(job);
        return true;
    }
};

QImage Filled(QSize size, const QColor& colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Each channel above 240 counts as white, so light tints left by scaling or PDF rendering are
// treated as paper.
bool IsWhite(QRgb c) {
    return qRed(c) > 240 && qGreen(c) > 240 && qBlue(c) > 240;
}

// The smallest rectangle holding every pixel that is not white.
QRect InkBox(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!IsWhite(image.pixel(x, y))) box |= QRect(x, y, 1, 1);
    return box;
}

// An A4 page of a 600 dpi printer.
constexpr PrinterPage kOffice{4760, 6814, 100, 100, false};

struct PrintDialogTest : ::testing::Test {
    ScriptedPrompts prompts;
    FakePrinters printers;
    std::unique_ptr<TForm3> dialog;

    // The plotter's offsets of 200 and 300 differ from the office page's, so a reset to the new
    // printer's corner can be seen.
    PrintDialogTest() {
        printers.printers = {{u"Office"_s, kOffice},
                             {u"Plotter"_s, PrinterPage{9000, 12000, 200, 300, false}}};
    }
    ~PrintDialogTest() override {
        if (dialog) dialog->hide();
    }

    // Opens the dialog on `source` as the print command does.
    void open(const QImage& source) {
        dialog = std::make_unique<TForm3>(prompts, printers);
        dialog->setPrintSource(source, u"/plans/school.OVP"_s);
        dialog->show();
        QCoreApplication::processEvents();
    }
    // The sizes are returned as double, so the ratios the tests compute are not cut by integer
    // division.
    double previewWidth() const { return dialog->previewImage().width(); }
    double previewHeight() const { return dialog->previewImage().height(); }
};

TEST_F(PrintDialogTest, OpensWithThePictureAtThePrintableCornerInNaturalSize) {
    open(Filled({2000, 2000}, Qt::black));
    EXPECT_EQ(dialog->windowTitle(), u"Печать"_s);
    EXPECT_EQ(dialog->Edit1->currentText(), u"Office"_s);
    EXPECT_DOUBLE_EQ(dialog->PrintScale, 1);
    EXPECT_EQ(dialog->PrintLeft, 100);
    EXPECT_EQ(dialog->PrintTop, 100);
    EXPECT_TRUE(dialog->RadioButton1->isChecked());
    EXPECT_TRUE(dialog->Button7->isEnabled());
    EXPECT_TRUE(prompts.messages.empty());

    // A portrait page in proportion; the picture where it will print, both
    // of its sides measured by the page width.
    const double pw = previewWidth(), ph = previewHeight();
    // 121/173 is about 0.699, the same as 4760/6814.
    EXPECT_NEAR(pw / ph, 121.0 / 173.0, 0.01);
    const QRect ink = InkBox(dialog->previewImage());
    EXPECT_NEAR(ink.left(), pw * 100 / 4760, 1);
    EXPECT_NEAR(ink.top(), ph * 100 / 6814, 1);
    EXPECT_NEAR(ink.width(), pw * 2000 / 4760, 1);
    // At scale 1 the square picture is 2000 printer pixels each way. Its height in the preview is
    // therefore also scaled by the page width: 2000/4760 of pw.
    EXPECT_NEAR(ink.height(), pw * 2000 / 4760, 1);
}

TEST_F(PrintDialogTest, CentringSpansThePageWidthAndCentresTheHeight) {
    open(Filled({2000, 2000}, Qt::black));
    dialog->Button8->click();
    // Centring fits the picture between the side offsets: (4760 - 2×100) / 2000 = 2.28. Its height
    // is then 2000 × 2.28 = 4560, and (6814 - 4560) / 2 = 1127 puts it midway up the page.
    EXPECT_DOUBLE_EQ(dialog->PrintScale, 2.28);
    EXPECT_EQ(dialog->PrintLeft, 100);
    EXPECT_EQ(dialog->PrintTop, 1127);

    dialog->Button7->click();
    ASSERT_EQ(printers.jobs.size(), 1u);
    // The job carries the source image at its own size, the target rectangle on the page, and a
    // title taken from the file name without its extension.
    EXPECT_EQ(printers.jobs[0].target, QRect(100, 1127, 4560, 4560));
    EXPECT_EQ(printers.jobs[0].image.size(), QSize(2000, 2000));
    EXPECT_EQ(printers.jobs[0].title, u"school"_s);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(PrintDialogTest, ArrowsMoveThePictureFiftyPrinterPixelsAStep) {
    open(Filled({1000, 1000}, Qt::black));
    // Well inside the page, so that no step pushes it over an edge.
    dialog->PrintLeft = 2000;
    dialog->PrintTop = 3000;
    dialog->UpdatePreview();
    const struct {
        const char* name;
        QPushButton* TForm3::*button;
        int dx, dy;
    } arrows[] = {
        {"up", &TForm3::Button9, 0, -1},
        {"down", &TForm3::Button5, 0, 1},
        {"left", &TForm3::Button3, -1, 0},
        {"right", &TForm3::Button4, 1, 0},
    };
    for (const auto& a : arrows) {
        QPushButton* button = (*dialog).*(a.button);
        EXPECT_FALSE(button->icon().isNull()) << a.name;
        const int left = dialog->PrintLeft, top = dialog->PrintTop;
        const QRect before = InkBox(dialog->previewImage());
        button->click();
        EXPECT_EQ(dialog->PrintLeft, left + 50 * a.dx) << a.name;
        EXPECT_EQ(dialog->PrintTop, top + 50 * a.dy) << a.name;
        // Ten steps show in the preview as ten times the width ratio.
        for (int i = 1; i < 10; ++i)
            button->click();
        const QRect after = InkBox(dialog->previewImage());
        // Ten clicks move the picture 500 printer pixels. In the preview that is 500 × pw / 4760
        // horizontally and 500 × ph / 6814 vertically.
        EXPECT_NEAR(after.left() - before.left(), a.dx * 500 * previewWidth() / 4760, 1) << a.name;
        EXPECT_NEAR(after.top() - before.top(), a.dy * 500 * previewHeight() / 6814, 1) << a.name;
        EXPECT_EQ(after.size(), before.size()) << a.name;
    }
}

TEST_F(PrintDialogTest, MinusStopsAtTheSmallestFactorAndThePictureStaysVisible) {
    open(Filled({2000, 2000}, Qt::black));
    // Plus adds 0.2, from 1 to 1.2. Ten minuses could reach -0.8, but the factor stops at 0.2.
    dialog->Button1->click();
    EXPECT_NEAR(dialog->PrintScale, 1.2, 1e-12);
    for (int i = 0; i < 10; ++i)
        dialog->Button2->click();
    EXPECT_NEAR(dialog->PrintScale, 0.2, 1e-9);
    const QRect ink = InkBox(dialog->previewImage());
    EXPECT_NEAR(ink.width(), 0.2 * 2000 * previewWidth() / 4760, 1);
    EXPECT_GT(ink.width(), 0);

    // From a factor that is no step of 0.2 it stops above the floor.
    dialog->Button8->click();
    // From 2.28, twenty steps of 0.2 would pass 0.28. The next step, to 0.08, would fall below
    // 0.2, so it is refused and 0.28 stays.
    for (int i = 0; i < 20; ++i)
        dialog->Button2->click();
    EXPECT_NEAR(dialog->PrintScale, 0.28, 1e-9);

    dialog->Button7->click();
    ASSERT_EQ(printers.jobs.size(), 1u);
    // At scale 0.28 the 2000-pixel picture prints at 2000 × 0.28 = 560 pixels.
    EXPECT_EQ(printers.jobs[0].target.size(), QSize(560, 560));
}

TEST_F(PrintDialogTest, AnotherPrinterOrOrientationStartsAfresh) {
    open(Filled({2000, 1000}, Qt::black));
    // The picture is moved right and down and enlarged, so every reset below is visible in
    // PrintLeft, PrintTop and PrintScale.
    auto moveAndGrow = [this] {
        dialog->Button4->click();
        dialog->Button5->click();
        dialog->Button1->click();
    };

    moveAndGrow();
    // The printer list: the plotter's page has other offsets.
    dialog->Edit1->activated(1);
    EXPECT_EQ(printers.current, 1);
    EXPECT_EQ(dialog->Edit1->currentText(), u"Plotter"_s);
    EXPECT_EQ(dialog->PageWidth, 9000);
    EXPECT_EQ(dialog->PrintLeft, 200);
    EXPECT_EQ(dialog->PrintTop, 300);
    EXPECT_DOUBLE_EQ(dialog->PrintScale, 1);

    // The system's dialog, whatever it answers.
    moveAndGrow();
    // The system dialog is run twice: once choosing Office and once choosing nothing. The
    // placement is reset after both.
    printers.dialogChooses = 0;
    dialog->Button10->click();
    EXPECT_EQ(printers.dialogRuns, 1);
    EXPECT_EQ(dialog->Edit1->currentText(), u"Office"_s);
    EXPECT_EQ(dialog->PrintLeft, 100);
    EXPECT_DOUBLE_EQ(dialog->PrintScale, 1);
    moveAndGrow();
    printers.dialogChooses.reset();
    dialog->Button10->click();
    EXPECT_EQ(dialog->PrintLeft, 100);
    EXPECT_DOUBLE_EQ(dialog->PrintScale, 1);

    // Landscape: the page and its preview turn round.
    moveAndGrow();
    dialog->RadioButton2->click();
    EXPECT_TRUE(printers.landscape);
    EXPECT_EQ(dialog->PageWidth, 6814);
    EXPECT_EQ(dialog->PageHeight, 4760);
    EXPECT_EQ(dialog->PrintLeft, 100);
    EXPECT_DOUBLE_EQ(dialog->PrintScale, 1);
    EXPECT_GT(previewWidth(), previewHeight());
    const QRect ink = InkBox(dialog->previewImage());
    // In landscape the picture's width in the preview is measured against the long side, 6814.
    EXPECT_NEAR(ink.width(), 2000 * previewWidth() / 6814, 1);

    moveAndGrow();
    dialog->RadioButton1->click();
    EXPECT_FALSE(printers.landscape);
    EXPECT_EQ(dialog->PageWidth, 4760);
    EXPECT_EQ(dialog->PrintTop, 100);
    EXPECT_LT(previewWidth(), previewHeight());
}

TEST_F(PrintDialogTest, LandscapeCentringUsesThePageAsItLies) {
    open(Filled({2000, 1000}, Qt::black));
    dialog->RadioButton2->click();
    dialog->Button8->click();
    // Across the long side less the offsets, centred in the short one.
    EXPECT_DOUBLE_EQ(dialog->PrintScale, (6814.0 - 200) / 2000);
    EXPECT_EQ(dialog->PrintLeft, 100);
    EXPECT_NEAR(dialog->PrintTop, (4760 - 1000 * 3.307) / 2, 0.5);
    // Centred in the preview too.
    const QRect ink = InkBox(dialog->previewImage());
    const double pw = previewWidth(), ph = previewHeight();
    const double offX = pw * 100 / 6814;
    // The gap between the offset and the ink on the left must equal the gap on the right within 2
    // preview pixels. The same holds for top and bottom.
    EXPECT_NEAR(ink.left() - offX, pw - offX - (ink.right() + 1), 2);
    EXPECT_NEAR(ink.top(), ph - (ink.bottom() + 1), 2);
}

TEST_F(PrintDialogTest, UndeterminedPrinterIsSaidAndNothingCanBePrintedUntilAnotherIsChosen) {
    // Inserted first, Gone is the current printer when the dialog opens.
    printers.printers.insert(printers.printers.begin(), {u"Gone"_s, std::nullopt});
    open(Filled({2000, 2000}, Qt::black));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0], u"Ошибка определения принтера!"_s);
    EXPECT_EQ(dialog->Edit1->currentText(), u"Gone"_s);
    EXPECT_DOUBLE_EQ(dialog->PrintScale, 3);
    EXPECT_FALSE(dialog->pageKnown());
    EXPECT_FALSE(dialog->Button7->isEnabled());
    EXPECT_FALSE(dialog->GroupBox4->isEnabled());
    EXPECT_FALSE(dialog->GroupBox3->isEnabled());
    EXPECT_TRUE(InkBox(dialog->previewImage()).isNull());
    EXPECT_TRUE(dialog->Edit1->isEnabled());
    EXPECT_TRUE(dialog->Button10->isEnabled());
    // The handler is called directly because a disabled button ignores click(). This checks that
    // the handler itself prints nothing without a known page.
    dialog->Button7Click();
    EXPECT_TRUE(printers.jobs.empty());

    dialog->Edit1->activated(1);
    // A printer with a known page adds no second message.
    EXPECT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(dialog->pageKnown());
    EXPECT_DOUBLE_EQ(dialog->PrintScale, 1);
    EXPECT_TRUE(dialog->Button7->isEnabled());
    EXPECT_TRUE(dialog->GroupBox4->isEnabled());
    EXPECT_FALSE(InkBox(dialog->previewImage()).isNull());
}

TEST_F(PrintDialogTest, FailedPrintIsSaidAndTheDialogStays) {
    open(Filled({2000, 2000}, Qt::black));
    printers.failure = u"Не удалось напечатать на принтере \"Office\"."_s;
    dialog->Button4->click();
    dialog->Button7->click();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0], printers.failure);
    EXPECT_TRUE(dialog->isVisible());
    // After a failed print the move to 150 is kept, so nothing was reset.
    EXPECT_EQ(dialog->PrintLeft, 150);

    dialog->Button6->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

// --- the PDF file output ------------------------------------------------------

// Renders every page of a PDF at `dpi`; the pages in order.
std::vector<QImage> RenderPdf(const QString& pdf, int dpi) {
    // The test fails with a hint when the tool is absent. It then returns no pages rather than
    // going on.
    const QString tool = QStandardPaths::findExecutable(u"pdftoppm"_s);
    EXPECT_FALSE(tool.isEmpty()) << "pdftoppm is missing: run scripts/bootstrap";
    if (tool.isEmpty()) return {};
    const QString prefix = pdf + u"-page"_s;
    QProcess run;
    // pdftoppm writes each page as a PNG named from the prefix plus a page number. The files are
    // then matched by that prefix and read in name order.
    run.start(tool, {u"-r"_s, QString::number(dpi), u"-png"_s, pdf, prefix});
    // Rendering is given up to 60 seconds.
    EXPECT_TRUE(run.waitForFinished(60000));
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    std::vector<QImage> pages;
    const QFileInfo info(prefix);
    for (const QString& name :
         QDir(info.path()).entryList({info.fileName() + u"-*.png"_s}, QDir::Files, QDir::Name))
        pages.emplace_back(QDir(info.path()).filePath(name));
    return pages;
}

struct PdfPrintTest : ::testing::Test {
    ScriptedPrompts prompts;
    SystemPrinterPort printers;
    std::unique_ptr<TForm3> dialog;
    QString dir = TempPath(u"pdf"_s);

    // The directory is emptied and recreated, so the checks for an empty folder and for the
    // written file see only this test's output.
    PdfPrintTest() {
        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
        // Whatever printers the machine has, the file output is offered.
        const qsizetype pdf = printers.printerNames().indexOf(PdfPrinterName());
        EXPECT_GE(pdf, 0);
        printers.selectPrinter(static_cast<int>(pdf));
    }
    ~PdfPrintTest() override {
        if (dialog) dialog->hide();
    }
    void open(const QImage& source) {
        dialog = std::make_unique<TForm3>(prompts, printers);
        dialog->setPrintSource(source, dir + u"/school.OVP"_s);
        dialog->show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(dialog->pageKnown());
        EXPECT_EQ(dialog->Edit1->currentText(), u"Печать в файл PDF"_s);
    }
    // Paper pixel at `dpi` of a preview pixel: the preview is the printable
    // area, which starts at the offsets.
    QPoint onPaper(QPointF preview, int dpi) const {
        const double x =
            dialog->OffsetX + preview.x() * dialog->PageWidth / dialog->previewImage().width();
        const double y =
            dialog->OffsetY + preview.y() * dialog->PageHeight / dialog->previewImage().height();
        return QPoint(static_cast<int>(x * dpi / 600), static_cast<int>(y * dpi / 600));
    }
};

// Where the preview shows pixels of one colour: their centre.
std::optional<QPointF> CentreOf(const QImage& image, QRgb colour) {
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour) {
                sx += x + 0.5;
                sy += y + 0.5;
                ++n;
            }
    if (n == 0) return std::nullopt;
    return QPointF(sx / n, sy / n);
}

TEST_F(PdfPrintTest, OnePageShowsThePictureWhereThePreviewShowedIt) {
    // A plan's picture: white with a red room at the top left and a blue one
    // at the bottom right.
    QImage source = Filled({2000, 1500}, Qt::white);
    {
        QPainter p(&source);
        p.fillRect(200, 200, 600, 500, Qt::red);
        p.fillRect(1200, 800, 600, 500, Qt::blue);
    }
    open(source);
    // The picture is centred, shrunk one step, moved six steps down and one right. It therefore
    // sits away from both the corner and the centre, so a misplaced print cannot match by chance.
    dialog->Button8->click();
    dialog->Button2->click();
    for (int i = 0; i < 6; ++i)
        dialog->Button5->click();
    dialog->Button4->click();
    const QImage preview = dialog->previewImage();
    const std::optional<QPointF> red = CentreOf(preview, qRgb(255, 0, 0));
    const std::optional<QPointF> blue = CentreOf(preview, qRgb(0, 0, 255));
    ASSERT_TRUE(red && blue);

    // Cancelling the file name prints nothing and keeps the dialog.
    prompts.saveNames = {QString()};
    dialog->Button7->click();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(QDir(dir).isEmpty());
    EXPECT_EQ(prompts.proposedPaths.back(), dir + u"/school.pdf"_s);
    EXPECT_EQ(prompts.saveSuffixes.back(), u"pdf"_s);

    const QString pdf = dir + u"/school.pdf"_s;
    prompts.saveNames = {pdf};
    dialog->Button7->click();
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_FALSE(dialog->isVisible());
    ASSERT_TRUE(ReadFileBytes(pdf).startsWith("%PDF"));

    const int dpi = 50;
    const std::vector<QImage> pages = RenderPdf(pdf, dpi);
    ASSERT_EQ(pages.size(), 1u);
    const QImage& page = pages[0];
    // At 50 dpi an A4 page is 210 / 25.4 × 50, about 413 pixels wide.
    EXPECT_NEAR(page.width(), 210 / 25.4 * dpi, 2); // A4
    // Each channel may differ by up to 40, which covers the colour shifts of PDF rendering.
    auto near = [](QRgb c, QRgb want) {
        return std::abs(qRed(c) - qRed(want)) < 40 && std::abs(qGreen(c) - qGreen(want)) < 40 &&
               std::abs(qBlue(c) - qBlue(want)) < 40;
    };
    const QPoint redOnPaper = onPaper(*red, dpi), blueOnPaper = onPaper(*blue, dpi);
    EXPECT_TRUE(near(page.pixel(redOnPaper), qRgb(255, 0, 0)))
        << redOnPaper.x() << "," << redOnPaper.y();
    EXPECT_TRUE(near(page.pixel(blueOnPaper), qRgb(0, 0, 255)))
        << blueOnPaper.x() << "," << blueOnPaper.y();
    // Between the rooms the plan is white, and so is the paper above the picture.
    EXPECT_TRUE(IsWhite(page.pixel((redOnPaper + blueOnPaper) / 2)));
    // Row 1 of the preview, across its middle, is above the picture, so the paper there must stay
    // blank.
    EXPECT_TRUE(IsWhite(page.pixel(onPaper(QPointF(preview.width() / 2.0, 1), dpi))));
    // The sizes agree: the rooms lie as far apart on paper as the preview says.
    const QPointF apart = *blue - *red;
    const QPoint apartOnPaper = blueOnPaper - redOnPaper;
    // Allowing 3 paper pixels covers truncation in onPaper and the rounding of rendering.
    EXPECT_NEAR(apartOnPaper.x(), apart.x() * dialog->PageWidth / preview.width() * dpi / 600, 3);
}

TEST_F(PdfPrintTest, LandscapePictureIsCentredOnThePaper) {
    open(Filled({2000, 1000}, Qt::black));
    dialog->RadioButton2->click();
    ASSERT_GT(dialog->PageWidth, dialog->PageHeight);
    dialog->Button8->click();
    const QString pdf = dir + u"/wide.pdf"_s;
    prompts.saveNames = {pdf};
    dialog->Button7->click();
    const std::vector<QImage> pages = RenderPdf(pdf, 50);
    ASSERT_EQ(pages.size(), 1u);
    const QImage& page = pages[0];
    EXPECT_GT(page.width(), page.height());
    const QRect ink = InkBox(page);
    // The ink's left and right margins agree within 2 pixels, and so do its top and bottom.
    // Checking that the left margin is above 0 rules out a picture stretched edge to edge.
    EXPECT_NEAR(ink.left(), page.width() - 1 - ink.right(), 2);
    EXPECT_NEAR(ink.top(), page.height() - 1 - ink.bottom(), 2);
    EXPECT_GT(ink.left(), 0);
}

TEST_F(PdfPrintTest, UnwritablePdfIsSaidAndTheDialogStays) {
    open(Filled({400, 300}, Qt::black));
    const QString pdf = dir + u"/no/such/folder/school.pdf"_s;
    prompts.saveNames = {pdf};
    dialog->Button7->click();
    ASSERT_EQ(prompts.messages.size(), 1u);
    // The message begins with a fixed line and then the path asked for, after a CRLF. The checks
    // also require the system's reason, here that the folder does not exist.
    EXPECT_TRUE(prompts.messages[0].startsWith(u"Не удалось сохранить файл PDF:\r\n"_s + pdf))
        << prompts.messages[0].toStdString();
    EXPECT_TRUE(prompts.messages[0].contains(u"не существует"_s));
    EXPECT_TRUE(dialog->isVisible());
}

} // namespace
