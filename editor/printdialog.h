#pragma once
// The print dialog: one page with the picture of the active floor, a small
// proportional preview of the printable area, the printer and orientation,
// the picture's place and size on the page.

#include <QDialog>
#include <QImage>

class PrinterPort;
class Prompts;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class TForm3 : public QDialog {
    Q_OBJECT
public:
    TForm3(Prompts& prompts, PrinterPort& printers, QWidget* parent = nullptr);

    // The picture to print and the plan it shows (for the print queue and
    // the proposed PDF name); set before the dialog is shown.
    void setPrintSource(const QImage& image, const QString& planPath);

    // Reads the current printer's page and puts the picture at the corner of
    // the printable area in its natural size (one picture pixel to one
    // printer pixel). Runs when the dialog opens and after a change of the
    // printer or the orientation.
    void FormActivate();
    void UpdatePreview();

    void RadioButton2Click(); // either orientation button
    void Button1Click();      // "+"
    void Button2Click();      // "-"
    void Button9Click();      // up
    void Button5Click();      // down
    void Button3Click();      // left
    void Button4Click();      // right
    void Button8Click();      // centre
    void Button10Click();     // the system's printer dialog
    void Button7Click();      // print
    void Button6Click();      // cancel

    // The printed size of one picture pixel in printer pixels, and the
    // picture's top-left corner from the printable area's corner.
    double PrintScale = 1;
    int PrintLeft = 0;
    int PrintTop = 0;
    // The printable area of the current page and its offsets on the paper.
    int PageWidth = 0;
    int PageHeight = 0;
    int OffsetX = 0;
    int OffsetY = 0;
    // Where the picture lands in the preview image and on the page.
    QRect PreviewRect;
    QRect PrintRect;
    // False while the current printer cannot be determined.
    bool pageKnown() const { return m_pageKnown; }
    const QImage& previewImage() const { return m_preview; }

    QGroupBox* GroupBox1 = nullptr; // orientation
    QGroupBox* GroupBox2 = nullptr; // printer
    QGroupBox* GroupBox3 = nullptr; // position
    QGroupBox* GroupBox4 = nullptr; // preview
    // The current printer; its list offers the system's printers and the
    // PDF file output.
    QComboBox* Edit1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* Button6 = nullptr;
    QPushButton* Button7 = nullptr;
    QPushButton* Button8 = nullptr;
    QPushButton* Button9 = nullptr;
    QPushButton* Button10 = nullptr;
    QRadioButton* RadioButton1 = nullptr; // portrait
    QRadioButton* RadioButton2 = nullptr; // landscape
    QFrame* Panel1 = nullptr;
    QLabel* Image1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    int scaled(int v) const;
    void buildControls();
    void fillPrinterList();
    void enablePageControls();
    void printerChosen(int index);
    // Draws the picture over the preview, scaling only what is needed.
    void drawPreviewPicture();

    Prompts& m_prompts;
    PrinterPort& m_printers;
    QImage m_source;
    QString m_planPath;
    QImage m_preview;
    // The picture scaled to the last preview size, kept while only the
    // position changes.
    QImage m_scaledSource;
    bool m_pageKnown = false;
    // The places of the controls are laid out for a smaller font than most
    // desktops use; all of them grow by this factor when the texts need it.
    double m_scale = 1;
};
