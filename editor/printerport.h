#pragma once
// The printers the print dialog works with: the system's printers and the
// PDF file output, behind one small interface so that tests can give the
// dialog a printer of any page size.

#include <QImage>
#include <QRect>
#include <QStringList>

#include <memory>
#include <optional>

class QPrinter;
class QWidget;

// The page of the current printer in its own pixels: the printable area, and
// where it lies on the paper (the physical offsets of its top-left corner).
struct PrinterPage {
    int PageWidth = 0;
    int PageHeight = 0;
    int OffsetX = 0;
    int OffsetY = 0;
    bool Landscape = false;
};

// One page to print: `image` stretched over `target`, in printer pixels from
// the printable area's corner.
struct PrintJob {
    QImage image;
    QRect target;
    QString title; // the name the print queue shows
    QString file;  // the PDF file, for the file output
};

class PrinterPort {
public:
    virtual ~PrinterPort() = default;

    // The printers as the user chooses among them: the system's printers,
    // then the PDF file output. Read anew, since printers come and go.
    virtual QStringList printerNames() = 0;
    // The current printer's index in printerNames(); -1 when there is none.
    virtual int currentPrinter() = 0;
    virtual void selectPrinter(int index) = 0;
    // True when the system's printer dialog has printers to offer.
    virtual bool canChoose() = 0;
    // Runs the system's printer dialog, which may change the printer, its
    // paper and its orientation.
    virtual void choosePrinter(QWidget* parent) = 0;
    // The current printer writes a PDF file, whose name is asked at printing.
    virtual bool printsToFile() = 0;
    // The current printer's page; nothing when it cannot be determined.
    virtual std::optional<PrinterPage> page() = 0;
    virtual void setLandscape(bool landscape) = 0;
    // Prints one page; false with a Russian message in `error`.
    virtual bool printPage(const PrintJob& job, QString& error) = 0;
};

// The name of the PDF file output among the printers.
QString PdfPrinterName();

// The real printers: Qt's printers of the system and Qt's PDF writer, at 600
// pixels to the inch like a common office printer. The current printer starts
// as the system's default printer, or the PDF output when there is none.
class SystemPrinterPort : public PrinterPort {
public:
    SystemPrinterPort();
    ~SystemPrinterPort() override;

    QStringList printerNames() override;
    int currentPrinter() override;
    void selectPrinter(int index) override;
    bool canChoose() override;
    void choosePrinter(QWidget* parent) override;
    bool printsToFile() override;
    std::optional<PrinterPage> page() override;
    void setLandscape(bool landscape) override;
    bool printPage(const PrintJob& job, QString& error) override;

private:
    void useSystemPrinter(const QString& name);

    QStringList m_system;
    // Null while the PDF output is the current printer.
    std::unique_ptr<QPrinter> m_printer;
    bool m_pdfLandscape = false;
};
