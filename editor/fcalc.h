#pragma once
// The calculation dialog: the options, the check of the scheme each time the
// dialog becomes active, and the run that writes and opens the report.

#include <QDialog>

class DesktopShell;
class Prompts;
class QCheckBox;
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
    // Hides the dialog, calculates, shows the result and, on Yes, writes and
    // opens the report.
    void btnCalcClick();

    QSpinBox* SpinEdit1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QCheckBox* CBVrSk = nullptr;
    QCheckBox* CBFullReport = nullptr;
    QPlainTextEdit* ProcCalc = nullptr;
    QPushButton* btnCalc = nullptr;

protected:
    bool event(QEvent* event) override;

private:
    void setMessages(const QString& text, const QColor& color);
    void writeAndOpenReport();

    TPipeLine& m_scheme;
    Prompts& m_prompts;
    DesktopShell& m_shell;
};
