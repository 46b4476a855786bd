#pragma once
// "Расчет длин участков": the lengths of areas from one area of known length
// drawn to the scale of the floor plan. Modal to the main window only, so
// the guide stays usable; both lists are filled afresh each time the dialog
// becomes active.

#include <QDialog>

class Prompts;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
struct TPipeLine;

class TForm2 : public QDialog {
    Q_OBJECT
public:
    TForm2(TPipeLine& scheme, Prompts& prompts, QWidget* parent = nullptr);

    // Refills both lists with the areas; each keeps its position, or takes
    // the first item when that position is gone.
    void FormActivate();
    // Sets the chosen lengths as one step and closes; with a reference of no
    // drawn length it says so and stays open.
    void btnApplyClick();

    QComboBox* ComboReference = nullptr;
    QRadioButton* RadioAll = nullptr;
    QRadioButton* RadioZero = nullptr;
    QRadioButton* RadioOne = nullptr;
    QComboBox* ComboOne = nullptr;
    QGroupBox* GroupInclude = nullptr;
    QCheckBox* CBHorizontal = nullptr;
    QCheckBox* CBDoorways = nullptr;
    QCheckBox* CBStairsUp = nullptr;
    QCheckBox* CBStairsDown = nullptr;
    QCheckBox* CBActiveFloor = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnApply = nullptr;

protected:
    bool event(QEvent* event) override;

private:
    void optionChanged();

    TPipeLine& m_scheme;
    Prompts& m_prompts;
};
