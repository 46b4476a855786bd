#pragma once
// The calculation dialog: the options, the check of the scheme each time the
// dialog becomes active, and the run that writes and opens the report.

#include <QDialog>

class DesktopShell;
class Prompts;
class QCheckBox;
class QDateTime;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
struct TPipeLine;

class TFcalc : public QDialog {
    Q_OBJECT
public:
    TFcalc(TPipeLine& scheme, Prompts& prompts, DesktopShell& shell, QWidget* parent = nullptr);

    // Options from the settings, then the check; the button is enabled only
    // when the check found nothing.
    void FormActivate();
    // Hides the dialog, calculates, shows the result and, on Yes, writes the
    // report to a file of its own in the report folder and opens it.
    void btnCalcClick();
    // Copies the last report to a file the engineer chooses.
    void btnSaveReportClick();

    // The report the last calculation wrote; empty before the first.
    const QString& lastReport() const { return m_lastReport; }

    QSpinBox* SpinEdit1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QCheckBox* CBVrSk = nullptr;
    QCheckBox* CBFullReport = nullptr;
    // The report to hand in: written instead of the full or summary report,
    // with the object and the engineer on its title.
    QCheckBox* CBDocument = nullptr;
    QLineEdit* EditObject = nullptr;
    QLineEdit* EditAuthor = nullptr;
    QPlainTextEdit* ProcCalc = nullptr;
    QPushButton* btnCalc = nullptr;
    QPushButton* btnSaveReport = nullptr;

signals:
    // A calculation has run: its results are in the scheme, or, when it was
    // refused, there are none.
    void calculationDone(bool hasResults);

protected:
    bool event(QEvent* event) override;

private:
    void setMessages(const QString& text, const QColor& color);
    void writeAndOpenReport(const QDateTime& calculated);
    void showReportKind();
    void updateSaveReport();

    TPipeLine& m_scheme;
    Prompts& m_prompts;
    DesktopShell& m_shell;
    QString m_lastReport;
    QString m_lastReportPlan; // the plan file the last report was made for
};
