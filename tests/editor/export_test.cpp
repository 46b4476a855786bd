// The main window's print and export commands: the picture of the whole
// canvas of the active floor, the file dialog, the formats and the failures.
#include "tests/editor/editortestutil.h"

#include "editor/canvas.h"
#include "editor/printdialog.h"
#include "editor/printerport.h"
#include "model/edits.h"
#include "tests/common/testutil.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPushButton>
#include <QTimer>
#include <QtCore/qtestsupport_core.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The exact filter string the export command must hand to the save dialog: five formats, joined by
// ";;" as Qt file dialogs expect.
const QString kFilter = u"GIF (*.gif);;JPEG (*.jpg);;MNG (*.mng);;PNG (*.png);;BMP (*.bmp)"_s;

// Removes anything an earlier run left, then makes the folder again, so the later counts of
// entries see only what this test wrote.
QString FreshDir(const QString& name) {
    const QString dir = TempPath(name);
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    return dir;
}

// QRect's bottom() and right() are inclusive, so QRect(1790, 1690, 21, 21) checks x 1790..1810 and
// y 1690..1710, 441 pixels. Only exact matches of the colour are counted.
int CountColour(const QImage& image, QRect box, QRgb colour) {
    int n = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (image.pixel(x, y) == colour) ++n;
    return n;
}

// A folder in which no file can be made or replaced, for root too (whose
// rights a mode does not limit): the immutable flag of the file system.
class LockedFolder {
public:
    // Owner write is removed. For root, which ignores mode bits, the immutable flag is also set,
    // and m_flagged records whether that worked.
    explicit LockedFolder(const QString& dir) : m_dir(dir) {
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner);
        if (geteuid() == 0) m_flagged = setImmutable(true);
    }
    // The flag is cleared first because an immutable folder also refuses a change of mode. Write
    // is then given back so FreshDir can delete the folder on the next run.
    ~LockedFolder() {
        if (m_flagged) setImmutable(false);
        QFile::setPermissions(m_dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // False when the system does not let the folder be locked.
    bool locked() const { return geteuid() != 0 || m_flagged; }

private:
    // Reads the current flags and changes only the immutable bit, keeping the others. It returns
    // false when the folder cannot be opened or either ioctl fails. After a successful open, the
    // descriptor is closed on every path.
    bool setImmutable(bool on) {
        const int fd = ::open(QFile::encodeName(m_dir).constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    QString m_dir;
    // True only when the constructor managed to set the flag, so the destructor clears only what
    // was set.
    bool m_flagged = false;
};

using ExportTest = FreshSettingsTest;

// An entry far down the work area, out of the window's sight, joined to an
// exit near the corner; a yellow picture under floor 1; a node on floor 2.
void DrawPlan(TPipeLine& s) {
    // Without snapping, the nodes keep the given coordinates, which the pixel checks around (1800,
    // 1700) rely on.
    s.SnapToGrid = false;
    const int entry = AddNode(s, KindEntry, 1800, 1700);
    const int exit = AddNode(s, KindExit, 60, 60);
    AddArea(s, entry, exit, 10, 2, PathHorizontal);
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    // A 300 by 200 picture under floor 1: pixel (250, 150) falls inside it and (1000, 150)
    // outside.
    s.Backgrounds[1] = std::make_shared<const QImage>(picture);
    AddFloor(s);
    // The floor 2 node is added while that floor is active, and floor 1 is made active again, so
    // the export must leave it out.
    s.ActiveFloor = 2;
    AddNode(s, KindNode, 900, 900);
    s.ActiveFloor = 1;
}

// Queues the path the scripted save dialog will return and runs Export. It then reads the file
// back, giving a null image when nothing readable was written.
QImage Exported(StartedWindow& w, const QString& path) {
    w.prompts.saveNames = {path};
    w.cmd().Export->trigger();
    return QImage(path);
}

TEST_F(ExportTest, PrintAndExportAreOfferedWhileASchemeIsOpen) {
    StartedWindow w;
    EXPECT_TRUE(w.cmd().Print->isEnabled());
    EXPECT_TRUE(w.cmd().Export->isEnabled());
    // No is the answer to the close prompt; with no scheme open, both commands must turn off.
    w.prompts.answers = {Prompts::Answer::No};
    w.cmd().Close->trigger();
    EXPECT_FALSE(w.cmd().Print->isEnabled());
    EXPECT_FALSE(w.cmd().Export->isEnabled());
    w.cmd().New->trigger();
    EXPECT_TRUE(w.cmd().Print->isEnabled());
    EXPECT_TRUE(w.cmd().Export->isEnabled());
}

TEST_F(ExportTest, WholeWorkAreaOfTheActiveFloorWithNodesOutsideTheWindow) {
    StartedWindow w;
    w.window->resize(600, 450);
    DrawPlan(w.scheme());
    // Nodes[1] is the entry; its selection mark must not reach the picture.
    w.scheme().Nodes[1].Selected = true;
    // Kept so the test can check that exporting does not change the plan's modified state.
    const bool modified = w.scheme().Modified;
    const QString dir = FreshDir(u"export"_s);
    const QString path = dir + u"/plan.png"_s;

    const QImage image = Exported(w, path);
    EXPECT_TRUE(w.prompts.messages.empty());
    ASSERT_EQ(w.prompts.saveFilters.size(), 1u);
    EXPECT_EQ(w.prompts.saveFilters[0], kFilter);
    // The dialog proposes jpg and "Новый.jpg", yet the typed ".png" decides the format written, as
    // the next check shows.
    EXPECT_EQ(w.prompts.saveSuffixes[0], u"jpg"_s);
    EXPECT_EQ(w.prompts.proposedPaths[0], QDir::current().absoluteFilePath(u"Новый.jpg"_s));
    EXPECT_EQ(QImageReader(path).format(), "png");
    // The picture covers the whole work area, while the viewport stays under 1000 pixels wide.
    ASSERT_EQ(image.size(), QSize(2000, 2000));
    EXPECT_LT(w.window->scrollBox()->viewport()->width(), 1000);

    // The entry's blue circle far outside the window; the picture under it.
    EXPECT_GT(CountColour(image, QRect(1790, 1690, 21, 21), qRgb(0, 0, 255)), 10);
    // The area between them, in its colour, across the middle of the work area.
    EXPECT_GT(CountColour(image, QRect(920, 870, 21, 21), qRgb(0, 128, 0)), 0);
    EXPECT_EQ(image.pixel(250, 150), qRgb(255, 255, 0));
    EXPECT_EQ(image.pixel(1000, 150), qRgb(255, 255, 255));
    // Floor 2 and the marks of editing are not drawn.
    EXPECT_EQ(CountColour(image, QRect(890, 890, 21, 21), qRgb(255, 255, 255)), 21 * 21);
    EXPECT_EQ(w.scheme().Modified, modified);
}

TEST_F(ExportTest, CanvasWiderThanTheWorkAreaIsExportedWhole) {
    StartedWindow w;
    w.window->resize(900, 700);
    // The work area is shrunk below the window's size, so the canvas grows past it; the export
    // must follow the canvas, not the settings.
    w.scheme().Settings.WorkWidth = 300;
    w.scheme().Settings.WorkHeight = 200;
    w.window->scrollBox()->setWorkSize(QSize(300, 200));
    // Lets the scroll box apply the new size before the canvas size is read.
    QCoreApplication::processEvents();
    const QSize canvas = w.window->scrollBox()->canvas()->schemeSize();
    ASSERT_GT(canvas.width(), 300);
    ASSERT_GT(canvas.height(), 200);
    w.scheme().SnapToGrid = false;
    // The exit sits 40 pixels in from the canvas corner, so its red circle falls in the box from
    // -50 to -30.
    AddNode(w.scheme(), KindExit, canvas.width() - 40, canvas.height() - 40);

    const QImage image = Exported(w, FreshDir(u"wide"_s) + u"/plan.bmp"_s);
    ASSERT_EQ(image.size(), canvas);
    EXPECT_GT(CountColour(image, QRect(canvas.width() - 50, canvas.height() - 50, 21, 21),
                          qRgb(255, 0, 0)),
              10);
}

TEST_F(ExportTest, ZoomLeavesThePictureInSchemePixels) {
    StartedWindow w;
    w.window->resize(600, 450);
    DrawPlan(w.scheme());
    const QString dir = FreshDir(u"zoom"_s);
    const QImage natural = Exported(w, dir + u"/natural.png"_s);
    ASSERT_EQ(natural.size(), QSize(2000, 2000));
    // At both 50 and 200 percent the exported picture must equal the unzoomed one pixel for pixel.
    for (int zoom : {50, 200}) {
        w.window->scrollBox()->setZoom(zoom);
        QCoreApplication::processEvents();
        const QImage zoomed = Exported(w, dir + u"/zoomed.png"_s);
        EXPECT_EQ(zoomed, natural) << zoom;
    }
    EXPECT_TRUE(w.prompts.messages.empty());
}

TEST_F(ExportTest, FormatFollowsTheExtensionAndANameWithoutOneIsJpeg) {
    StartedWindow w;
    DrawPlan(w.scheme());
    const QString dir = FreshDir(u"formats"_s);
    // typed is the name given to the dialog and written is the file expected. A bare "plan"
    // becomes "plan.jpg" in JPEG, and an extension keeps its letter case.
    const struct {
        const char16_t* typed;
        const char16_t* written;
        const char* format;
    } cases[] = {
        {u"plan", u"plan.jpg", "jpeg"},    {u"plan.GIF", u"plan.GIF", "gif"},
        {u"plan.Mng", u"plan.Mng", "mng"}, {u"plan.jpeg", u"plan.jpeg", "jpeg"},
        {u"plan.bmp", u"plan.bmp", "bmp"}, {u"план.png", u"план.png", "png"},
    };
    for (const auto& c : cases) {
        const QString typed = dir + u'/' + QString::fromUtf16(c.typed);
        const QString written = dir + u'/' + QString::fromUtf16(c.written);
        Exported(w, typed);
        EXPECT_EQ(QImageReader(written).format(), c.format) << written.toStdString();
        EXPECT_EQ(QImage(written).size(), QSize(2000, 2000)) << written.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(dir + u"/plan"_s));
    EXPECT_TRUE(w.prompts.messages.empty());
    // One file per case and no hidden leftovers such as temporary files.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden).size(), std::size(cases));
}

TEST_F(ExportTest, ExtensionWithoutWriterIsRefusedBeforeAnyFileIsMade) {
    StartedWindow w;
    DrawPlan(w.scheme());
    const QString dir = FreshDir(u"tif"_s);
    const QString path = dir + u"/plan.tif"_s;
    Exported(w, path);
    ASSERT_EQ(w.prompts.messages.size(), 1u);
    EXPECT_EQ(w.prompts.messages[0],
              u"Не удалось сохранить рисунок в файл:\r\n"_s + path +
                  u"\r\nРисунки с расширением \".tif\" не записываются. Выберите GIF, JPEG, "
                  u"MNG, PNG или BMP."_s);
    // The refusal comes before any file, even a hidden temporary one, is created.
    EXPECT_TRUE(
        QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(ExportTest, UnwritableFolderIsSaidAndTheEarlierPictureStays) {
    StartedWindow w;
    DrawPlan(w.scheme());
    const QString dir = FreshDir(u"locked"_s);
    const QString path = dir + u"/plan.png"_s;
    // Known contents, so the test can show a failed export neither truncates nor replaces the old
    // file.
    const QByteArray earlier = "an earlier picture";
    ASSERT_TRUE(WriteFileBytes(path, earlier));
    {
        // The scope unlocks the folder before the checks read it. GTEST_SKIP returns from the
        // test, and the destructor still runs.
        LockedFolder lock(dir);
        if (!lock.locked()) GTEST_SKIP() << "this file system cannot lock a folder for root";
        Exported(w, path);
    }
    ASSERT_EQ(w.prompts.messages.size(), 1u);
    EXPECT_TRUE(w.prompts.messages[0].startsWith(u"Не удалось сохранить рисунок в файл:\r\n"_s +
                                                 path + u"\r\n"_s))
        << w.prompts.messages[0].toStdString();
    // The heading line plus path plus "\r\n" is 40 + path.size() characters, so a longer message
    // carries some reason after it.
    EXPECT_GT(w.prompts.messages[0].size(), 40 + path.size());
    EXPECT_EQ(ReadFileBytes(path), earlier);
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{u"plan.png"_s});
}

// A printer that keeps what it was given.
class KeepingPrinter : public PrinterPort {
public:
    // Every job passed to printPage, in order.
    std::vector<PrintJob> jobs;
    QStringList printerNames() override { return {u"Office"_s}; }
    int currentPrinter() override { return 0; }
    void selectPrinter(int) override {}
    bool canChoose() override { return false; }
    void choosePrinter(QWidget*) override {}
    bool printsToFile() override { return false; }
    // A fixed page, so the dialog can learn the page without a real printer.
    std::optional<PrinterPage> page() override { return PrinterPage{4760, 6814, 100, 100}; }
    void setLandscape(bool) override {}
    // Each job succeeds, and the error text is left untouched.
    bool printPage(const PrintJob& job, QString&) override {
        jobs.push_back(job);
        return true;
    }
};

TEST_F(ExportTest, PrintCommandPrintsThePictureOfTheWholeWorkArea) {
    StartedWindow w;
    DrawPlan(w.scheme());
    KeepingPrinter printer;
    TForm3 dialog(w.prompts, printer, w.window.get());
    // The window's Print command uses this dialog and its keeping printer.
    w.window->setPrintDialog(&dialog);
    bool seen = false;
    // Runs once the modal dialog's event loop turns. It waits for the page to be known, notes
    // visibility, then clicks Button7, after which exactly one job is expected.
    QTimer::singleShot(0, &dialog, [&] {
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.pageKnown(); }, 5000));
        seen = dialog.isVisible();
        dialog.Button7->click();
    });
    w.cmd().Print->trigger();
    EXPECT_TRUE(seen);
    ASSERT_EQ(printer.jobs.size(), 1u);
    const QImage& image = printer.jobs[0].image;
    ASSERT_EQ(image.size(), QSize(2000, 2000));
    EXPECT_GT(CountColour(image, QRect(1790, 1690, 21, 21), qRgb(0, 0, 255)), 10);
    EXPECT_EQ(image.pixel(250, 150), qRgb(255, 255, 0));
    // The title is the unsaved plan's name without an extension.
    EXPECT_EQ(printer.jobs[0].title, u"Новый"_s);
}

} // namespace
