#include "editor/printerport.h"

#include "editor/prompts.h"
#include "model/fileerror.h"
#include "model/safewrite.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

using namespace Qt::Literals::StringLiterals;

namespace {

// The file output's pixels: those of a common office printer, so that a step
// of the position buttons and the natural size feel the same as on paper.
constexpr int kPdfResolution = 600;

// A4 with the margins Qt gives every new printer, standing for the edge that
// a real printer cannot reach.
QPageLayout PdfLayout(bool landscape) {
    return QPageLayout(QPageSize(QPageSize::A4),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(10, 10, 10, 10), QPageLayout::Point);
}

std::optional<PrinterPage> PageOf(const QPageLayout& layout, int resolution) {
    const QRect paint = layout.paintRectPixels(resolution);
    if (paint.width() <= 0 || paint.height() <= 0) return std::nullopt;
    return PrinterPage{paint.width(), paint.height(), paint.left(), paint.top(),
                       layout.orientation() == QPageLayout::Landscape};
}

// Without smoothing a stretched pixel stays a sharp square on paper, as the
// lines of a scheme should; without the hint Qt would store the picture in
// the PDF as a JPEG, blurring them.
void PaintPage(QPainter& painter, const PrintJob& job) {
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.drawImage(QRectF(job.target), job.image);
}

} // namespace

QString PdfPrinterName() {
    return u"Печать в файл PDF"_s;
}

SystemPrinterPort::SystemPrinterPort() {
    m_system = QPrinterInfo::availablePrinterNames();
    const QString preferred = QPrinterInfo::defaultPrinterName();
    if (!preferred.isEmpty())
        useSystemPrinter(preferred);
    else if (!m_system.isEmpty())
        useSystemPrinter(m_system.constFirst());
}

SystemPrinterPort::~SystemPrinterPort() = default;

void SystemPrinterPort::useSystemPrinter(const QString& name) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setPrinterName(name);
    m_printer = std::move(printer);
}

QStringList SystemPrinterPort::printerNames() {
    m_system = QPrinterInfo::availablePrinterNames();
    return m_system + QStringList{PdfPrinterName()};
}

int SystemPrinterPort::currentPrinter() {
    if (!m_printer) return static_cast<int>(m_system.size());
    // A printer that left the system is still the current one, by its name:
    // the dialog then says that it cannot be determined.
    return static_cast<int>(m_system.indexOf(m_printer->printerName()));
}

void SystemPrinterPort::selectPrinter(int index) {
    if (index < 0 || index > m_system.size()) return;
    if (index == m_system.size()) {
        m_printer.reset();
        return;
    }
    if (m_printer && m_printer->printerName() == m_system[index]) return;
    useSystemPrinter(m_system[index]);
}

bool SystemPrinterPort::canChoose() {
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

void SystemPrinterPort::choosePrinter(QWidget* parent) {
    // The dialog works on a printer of its own until the user accepts, so
    // that Cancel leaves the current printer (the PDF output too) as it was.
    QPrinter chosen(QPrinter::HighResolution);
    if (m_printer) {
        chosen.setPrinterName(m_printer->printerName());
        chosen.setPageLayout(m_printer->pageLayout());
    } else if (const QString preferred = QPrinterInfo::defaultPrinterName(); !preferred.isEmpty()) {
        chosen.setPrinterName(preferred);
    }
    QPrintDialog dialog(&chosen, parent);
    dialog.setWindowModality(Qt::WindowModal);
    // The PDF output is a printer of the print window itself; one page of
    // one picture has no range or selection to choose.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted || chosen.outputFormat() != QPrinter::NativeFormat)
        return;
    useSystemPrinter(chosen.printerName());
    m_printer->setPageLayout(chosen.pageLayout());
    m_printer->setCopyCount(chosen.copyCount());
    m_printer->setDuplex(chosen.duplex());
    m_printer->setColorMode(chosen.colorMode());
}

bool SystemPrinterPort::printsToFile() {
    return !m_printer;
}

std::optional<PrinterPage> SystemPrinterPort::page() {
    if (!m_printer) return PageOf(PdfLayout(m_pdfLandscape), kPdfResolution);
    if (!m_printer->isValid() || !m_system.contains(m_printer->printerName())) return std::nullopt;
    return PageOf(m_printer->pageLayout(), m_printer->resolution());
}

void SystemPrinterPort::setLandscape(bool landscape) {
    if (!m_printer) {
        m_pdfLandscape = landscape;
        return;
    }
    m_printer->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool SystemPrinterPort::printPage(const PrintJob& job, QString& error) {
    if (!m_printer) {
        // The document is made in memory and written in one piece, so that
        // a failed write leaves an earlier file of that name as it was.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&buffer);
            writer.setResolution(kPdfResolution);
            writer.setPageLayout(PdfLayout(m_pdfLandscape));
            writer.setTitle(job.title);
            writer.setCreator(ApplicationTitle());
            QPainter painter;
            if (!painter.begin(&writer)) {
                error = u"Не удалось создать документ PDF."_s;
                return false;
            }
            PaintPage(painter, job);
        }
        QString reason;
        if (WriteFileSafely(job.file, buffer.data(), &reason)) return true;
        error = u"Не удалось сохранить файл PDF:\r\n%1\r\n%2"_s.arg(
            job.file, WriteFailureReason(job.file, reason));
        return false;
    }
    m_printer->setDocName(job.title);
    QPainter painter;
    bool printed = painter.begin(m_printer.get());
    if (printed) {
        PaintPage(painter, job);
        printed = painter.end() && m_printer->printerState() != QPrinter::Error;
    }
    if (!printed)
        error = u"Не удалось напечатать на принтере \"%1\"."_s.arg(m_printer->printerName());
    return printed;
}
