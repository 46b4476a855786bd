/*
 * Lets the user pick a printer, place one image on its page and print it, with a scaled preview.
 * Each showing queues FormActivate, which refills the printer list from PrinterPort, reads the
 * page size and printable offsets, and, when a page is known, puts the picture at those offsets
 * with scale 1 and redraws. A change of printer or orientation goes through the port and runs it
 * again, so any placement is reset. The arrow, size and centre buttons only change PrintLeft,
 * PrintTop and PrintScale, in printer pixels, and redraw the preview. Print hands the image and
 * its target rectangle to the port, first asking for a PDF name when the port prints to a file.
 */
#include "editor/printdialog.h"

#include "editor/dialogparts.h"
#include "editor/printerport.h"
#include "editor/prompts.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <initializer_list>

using namespace Qt::Literals::StringLiterals;

namespace {

// Position steps in printer pixels, size steps in picture pixels per printer
// pixel.
constexpr int kMoveStep = 50;
constexpr double kScaleStep = 0.2;
// Below this "-" does nothing: a factor at or below zero shows and prints
// nothing at all.
constexpr double kSmallestScale = 0.2;

// The preview of a portrait page; a landscape page turns it round.
constexpr int kPreviewWidth = 121;
constexpr int kPreviewHeight = 173;

// Halves go to the even neighbour.
int RoundEven(double v) {
    // Under the default rounding mode, 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(v));
}

QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    // No button becomes default on focus, so Enter reaches only Button7, which is set as default.
    button->setAutoDefault(false);
    return button;
}

} // namespace

TForm3::TForm3(Prompts& prompts, PrinterPort& printers, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_prompts(prompts), m_printers(printers) {
    SetUpDialog(this, u"TForm3"_s, u"Печать"_s, u"print"_s);
    buildControls();

    connect(Edit1, &QComboBox::activated, this, &TForm3::printerChosen);
    connect(Button10, &QPushButton::clicked, this, &TForm3::Button10Click);
    connect(Button9, &QPushButton::clicked, this, &TForm3::Button9Click);
    connect(Button5, &QPushButton::clicked, this, &TForm3::Button5Click);
    connect(Button3, &QPushButton::clicked, this, &TForm3::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm3::Button4Click);
    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm3::Button2Click);
    connect(Button8, &QPushButton::clicked, this, &TForm3::Button8Click);
    for (QRadioButton* r : {RadioButton1, RadioButton2})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on) RadioButton2Click();
        });
    connect(Button6, &QPushButton::clicked, this, &TForm3::Button6Click);
    connect(Button7, &QPushButton::clicked, this, &TForm3::Button7Click);
}

// Design coordinates times the font factor: with m_scale 1.2, 121 becomes 145.
int TForm3::scaled(int v) const {
    return RoundEven(v * m_scale);
}

void TForm3::buildControls() {
    GroupBox2 = new QGroupBox(u" Выберите принтер "_s, this);
    Edit1 = new QComboBox(GroupBox2);
    Edit1->setObjectName(u"Edit1"_s);
    Button10 = MakeButton(GroupBox2, u"Button10"_s, u"Выбрать"_s);

    GroupBox3 = new QGroupBox(u" Настройка позиции "_s, this);
    QStyle* look = style();
    Button9 = MakeButton(GroupBox3, u"Button9"_s, {});
    Button9->setIcon(look->standardIcon(QStyle::SP_ArrowUp));
    Button3 = MakeButton(GroupBox3, u"Button3"_s, {});
    Button3->setIcon(look->standardIcon(QStyle::SP_ArrowLeft));
    Button4 = MakeButton(GroupBox3, u"Button4"_s, {});
    Button4->setIcon(look->standardIcon(QStyle::SP_ArrowRight));
    Button5 = MakeButton(GroupBox3, u"Button5"_s, {});
    Button5->setIcon(look->standardIcon(QStyle::SP_ArrowDown));
    Button2 = MakeButton(GroupBox3, u"Button2"_s, u"-"_s);
    Button1 = MakeButton(GroupBox3, u"Button1"_s, u"+"_s);
    Button8 = MakeButton(GroupBox3, u"Button8"_s, u"По центру"_s);
    Button9->setToolTip(u"Выше"_s);
    Button5->setToolTip(u"Ниже"_s);
    Button3->setToolTip(u"Левее"_s);
    Button4->setToolTip(u"Правее"_s);
    Button1->setToolTip(u"Крупнее"_s);
    Button2->setToolTip(u"Мельче"_s);

    GroupBox1 = new QGroupBox(u" Ориентация "_s, this);
    RadioButton1 = new QRadioButton(u"Вертикальная"_s, GroupBox1);
    RadioButton1->setObjectName(u"RadioButton1"_s);
    RadioButton2 = new QRadioButton(u"Горизонтальная"_s, GroupBox1);
    RadioButton2->setObjectName(u"RadioButton2"_s);
    RadioButton1->setChecked(true);

    GroupBox4 = new QGroupBox(u" Предварительный просмотр"_s, this);
    Panel1 = new QFrame(GroupBox4);
    Panel1->setObjectName(u"Panel1"_s);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setLineWidth(1);
    Image1 = new QLabel(Panel1);
    Image1->setObjectName(u"Image1"_s);

    Button6 = MakeButton(this, u"Button6"_s, u"Отменить"_s);
    Button7 = MakeButton(this, u"Button7"_s, u"Печать"_s);
    Button7->setDefault(true);

    // The places below are those of a font 13 pixels high; a larger font
    // grows the whole window evenly so that no text is cut off.
    const QFontMetrics fm = fontMetrics();
    const int indicator = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
                          style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
    // Each entry pairs the pixels a text needs with the room its widget has at factor 1.
    const struct {
        int need;
        int room;
    } fits[] = {
        {fm.height(), 13},
        {fm.horizontalAdvance(GroupBox3->title()) + 12, 121},
        {fm.horizontalAdvance(GroupBox1->title()) + 12, 121},
        {indicator + fm.horizontalAdvance(RadioButton2->text()) + 4, 105},
        {fm.horizontalAdvance(Button8->text()) + 8, 73},
        {fm.horizontalAdvance(Button6->text()) + 12, 75},
        {fm.horizontalAdvance(Button10->text()) + 12, 75},
    };
    double scale = 1;
    for (const auto& f : fits)
        scale = std::max(scale, static_cast<double>(f.need) / f.room);
    // The largest need over room, never below 1, is rounded up to a multiple of 0.05: a font 15
    // pixels high gives 15 / 13 ≈ 1.154, stored as 1.20.
    m_scale = std::ceil(scale * 20) / 20;

    auto place = [this](QWidget* w, int x, int y, int width, int height) {
        w->setGeometry(scaled(x), scaled(y), scaled(width), scaled(height));
    };
    place(GroupBox2, 8, 8, 361, 57);
    place(Edit1, 8, 24, 265, 21);
    place(Button10, 280, 22, 75, 25);
    place(GroupBox3, 8, 72, 121, 153);
    place(Button9, 48, 24, 25, 25);
    place(Button3, 24, 48, 25, 25);
    place(Button4, 72, 48, 25, 25);
    place(Button5, 48, 72, 25, 25);
    place(Button2, 24, 104, 17, 17);
    place(Button1, 80, 104, 17, 17);
    place(Button8, 24, 128, 73, 17);
    place(GroupBox1, 8, 232, 121, 73);
    place(RadioButton1, 8, 24, 105, 17);
    place(RadioButton2, 8, 48, 105, 17);
    place(GroupBox4, 136, 72, 233, 201);
    place(Button6, 216, 280, 75, 25);
    place(Button7, 293, 280, 75, 25);
    // The fixed window size grows by the same factor as every control.
    setFixedSize(scaled(376), scaled(311));
}

void TForm3::setPrintSource(const QImage& image, const QString& planPath) {
    m_source = image;
    // Clearing the cached reduction makes the preview scale the new image.
    m_scaledSource = QImage();
    m_planPath = planPath;
}

void TForm3::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // After the window is up, so that a message about the printer appears
    // over the dialog, not before it.
    QMetaObject::invokeMethod(this, &TForm3::FormActivate, Qt::QueuedConnection);
}

void TForm3::fillPrinterList() {
    // Signals are blocked while the list is rebuilt and its current index taken from the port.
    const QSignalBlocker block(Edit1);
    Edit1->clear();
    Edit1->addItems(m_printers.printerNames());
    Edit1->setCurrentIndex(m_printers.currentPrinter());
    Button10->setEnabled(m_printers.canChoose());
}

void TForm3::FormActivate() {
    // Without a page, the scale stays 3 and the position keeps its last value; neither is used
    // while the page controls are disabled.
    PrintScale = 3;
    fillPrinterList();
    const std::optional<PrinterPage> page = m_printers.page();
    m_pageKnown = page.has_value();
    if (page) {
        PageHeight = page->PageHeight;
        PageWidth = page->PageWidth;
        OffsetX = page->OffsetX;
        OffsetY = page->OffsetY;
        // Each activation with a page puts the picture at the printable offsets with scale 1,
        // dropping any earlier placement.
        PrintLeft = OffsetX;
        PrintTop = OffsetY;
        // Blocked because a toggled radio would call RadioButton2Click, which sets the orientation
        // and runs FormActivate again.
        const QSignalBlocker b1(RadioButton1), b2(RadioButton2);
        (page->Landscape ? RadioButton2 : RadioButton1)->setChecked(true);
        PrintScale = 1;
    }
    enablePageControls();
    UpdatePreview();
    // The message comes after the preview is cleared and the controls disabled.
    if (!page) m_prompts.showMessage(this, u"Ошибка определения принтера!"_s);
}

void TForm3::enablePageControls() {
    // Without a page there is nothing to place, show or print until another
    // printer is chosen.
    for (QWidget* w : {static_cast<QWidget*>(GroupBox1), static_cast<QWidget*>(GroupBox3),
                       static_cast<QWidget*>(GroupBox4), static_cast<QWidget*>(Button7)})
        w->setEnabled(m_pageKnown && !m_source.isNull());
}

void TForm3::UpdatePreview() {
    const bool landscape = RadioButton2->isChecked();
    // A landscape page swaps the preview's sides.
    const QSize size = landscape ? QSize(scaled(kPreviewHeight), scaled(kPreviewWidth))
                                 : QSize(scaled(kPreviewWidth), scaled(kPreviewHeight));
    Panel1->setGeometry(landscape ? scaled(28) : scaled(56), landscape ? scaled(40) : scaled(18),
                        size.width() + 2, size.height() + 2);
    Image1->setGeometry(1, 1, size.width(), size.height());
    // The buffer is reallocated only when the orientation or the factor changes its size.
    if (m_preview.size() != size) m_preview = QImage(size, QImage::Format_RGB32);
    m_preview.fill(Qt::white);
    PreviewRect = QRect();
    if (m_pageKnown && PageWidth > 0 && PageHeight > 0 && !m_source.isNull()) {
        const double pw = size.width(), ph = size.height();
        // Printer pixels map to preview pixels by preview size over page size. A page 4800 wide, a
        // 121-pixel preview, PrintLeft 100 and a 2000-pixel image at scale 1 give a left of 2.52 →
        // 3 and a width of 50.4 → 50. Both sizes use the horizontal factor, so the picture keeps
        // its proportions.
        PreviewRect =
            QRect(RoundEven(pw / PageWidth * PrintLeft), RoundEven(ph / PageHeight * PrintTop),
                  RoundEven(pw / PageWidth * m_source.width() * PrintScale),
                  RoundEven(pw / PageWidth * m_source.height() * PrintScale));
        drawPreviewPicture();
    }
    Image1->setPixmap(QPixmap::fromImage(m_preview));
}

void TForm3::drawPreviewPicture() {
    if (PreviewRect.width() <= 0 || PreviewRect.height() <= 0) return;
    QPainter painter(&m_preview);
    // The cached reduction is reused as long as only the position changes.
    if (PreviewRect.width() <= m_source.width() && PreviewRect.height() <= m_source.height()) {
        // Averaged down, so that the plan and the scheme show as shades
        // rather than vanishing between sampled pixels.
        if (m_scaledSource.size() != PreviewRect.size())
            m_scaledSource = m_source.scaled(PreviewRect.size(), Qt::IgnoreAspectRatio,
                                             Qt::SmoothTransformation);
        painter.drawImage(PreviewRect.topLeft(), m_scaledSource);
    } else {
        // Enlarged, only the part inside the preview is painted.
        painter.drawImage(QRectF(PreviewRect), m_source);
    }
}

void TForm3::RadioButton2Click() {
    m_printers.setLandscape(RadioButton2->isChecked());
    // Reading the page anew resets position and scale.
    FormActivate();
}

void TForm3::Button1Click() {
    // There is no upper limit.
    PrintScale += kScaleStep;
    UpdatePreview();
}

void TForm3::Button2Click() {
    // The margin keeps 0.2 reachable from 1 despite the binary fractions.
    if (PrintScale - kScaleStep >= kSmallestScale - 1e-9) PrintScale -= kScaleStep;
    UpdatePreview();
}

void TForm3::Button9Click() {
    // Positions have no bounds; the picture can be moved partly or wholly off the page.
    PrintTop -= kMoveStep;
    UpdatePreview();
}

void TForm3::Button5Click() {
    PrintTop += kMoveStep;
    UpdatePreview();
}

void TForm3::Button3Click() {
    PrintLeft -= kMoveStep;
    UpdatePreview();
}

void TForm3::Button4Click() {
    PrintLeft += kMoveStep;
    UpdatePreview();
}

void TForm3::Button8Click() {
    if (m_source.isNull()) return;
    // The picture spans the page width less an offset on either side and is
    // centred in the height. The extents are those of the page as it lies,
    // in either orientation, as the preview and the print place it: the
    // printable area is centred on the paper, so the picture is too.
    PrintScale = static_cast<double>(PageWidth - 2 * OffsetX) / m_source.width();
    PrintTop = RoundEven((PageHeight - m_source.height() * PrintScale) / 2);
    PrintLeft = OffsetX;
    UpdatePreview();
}

void TForm3::printerChosen(int index) {
    // The index is a position in the list that fillPrinterList filled from the port.
    m_printers.selectPrinter(index);
    FormActivate();
}

void TForm3::Button10Click() {
    m_printers.choosePrinter(this);
    // Whatever the answer, the page is read anew.
    FormActivate();
}

void TForm3::Button7Click() {
    if (!m_pageKnown || m_source.isNull()) return;
    PrintJob job;
    // A relative plan path is resolved against the current directory. The title is the file name
    // without its last suffix, and the PDF is proposed next to the plan: "plans/a.plan" offers
    // "plans/a.pdf".
    const QFileInfo plan(QDir::current(), m_planPath);
    job.title = plan.completeBaseName();
    if (m_printers.printsToFile()) {
        job.file = m_prompts.saveFileName(this, u"Документ PDF (*.pdf)"_s, u"pdf"_s,
                                          plan.dir().filePath(plan.completeBaseName() + u".pdf"_s));
        // With no file name, nothing is printed and the dialog stays.
        if (job.file.isEmpty()) return;
        if (QFileInfo(job.file).suffix().isEmpty()) job.file += u".pdf"_s;
    }
    // The target is in printer pixels: the placed corner, plus the image size times the scale,
    // rounded.
    PrintRect = QRect(PrintLeft, PrintTop, RoundEven(m_source.width() * PrintScale),
                      RoundEven(m_source.height() * PrintScale));
    job.image = m_source;
    job.target = PrintRect;
    QString error;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool printed = m_printers.printPage(job, error);
    // The wait cursor goes before any error message is shown.
    QGuiApplication::restoreOverrideCursor();
    if (!printed) {
        // The dialog stays, with the picture where it was placed.
        m_prompts.showMessage(this, error);
        return;
    }
    accept();
}

void TForm3::Button6Click() {
    reject();
}
