#pragma once
// The area parameters window: length, width, path type and the direction of
// an area.

#include "editor/paramwindow.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

class TFpar : public TParamWindow {
    Q_OBJECT
public:
    TFpar(TPipeLine& scheme, Prompts& prompts, QWidget* mainWindow);

    // Fills the window for area `i` and shows it modally near the cursor.
    void Open(int i);
    int EditedArea = 0;

    QLineEdit* LengthEdit = nullptr;
    QLineEdit* WidthEdit = nullptr;
    QComboBox* TypeList = nullptr;
    QCheckBox* ReverseBox = nullptr;

protected:
    void Accept() override;
    bool event(QEvent* event) override;
};
