#pragma once
// The node parameters window: people, projection area and mobility group of
// an entry; floor and number of every node.

#include "editor/paramwindow.h"

#include <QComboBox>

#include <array>

class QLineEdit;
class QSpinBox;
class QStandardItemModel;
class QTableView;
class QToolButton;

// One row of the table of average horizontal projection areas of a person.
struct TProjectionArea {
    int id;
    const char16_t* Age;
    const char16_t* Dress;
    double S; // m²
};
extern const std::array<TProjectionArea, 15> ProjectionAreaTable;

// An editable field whose drop-down is the projection-area table: choosing a
// row puts its area into the field, and any number may be typed instead.
// The table opens 300 pixels wide at the field's right edge and can be
// resized.
class TProjectionAreaBox : public QComboBox {
    Q_OBJECT
public:
    explicit TProjectionAreaBox(QWidget* parent = nullptr);

    QTableView* table() const { return m_table; }
    // The rows show their areas with `sep` as the decimal separator.
    void setSeparator(QChar sep);
    // The field shows `text`, and the drop-down marks the row of that area.
    void setValueText(const QString& text);
    void showPopup() override;
    void hidePopup() override;

private:
    QStandardItemModel* m_model;
    QTableView* m_table;
    QSize m_popupSize{300, 0};
};

class TFuzel : public TParamWindow {
    Q_OBJECT
public:
    TFuzel(TPipeLine& scheme, Prompts& prompts, QWidget* mainWindow);

    // Fills the window for node `i` and shows it modally near the cursor.
    void Open(int i);
    int EditedNode = 0;

    QLineEdit* PeopleEdit = nullptr;
    TProjectionAreaBox* ProjAreaBox = nullptr;
    QSpinBox* FloorSpin = nullptr;
    QLineEdit* NumberEdit = nullptr;
    QToolButton* DefaultNumberButton = nullptr;
    QComboBox* MobilityList = nullptr;

protected:
    void Accept() override;
};
