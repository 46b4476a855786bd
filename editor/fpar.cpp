/*
 * Shows and applies the parameters of one area. Open fills the fields from the area, remembers its
 * index in EditedArea and shows the window modally. Accept reads the fields back, stops with the
 * window still open at the first invalid number, and writes all of them through SetAreaParameters.
 * The index in the type list and the stored path type differ by one in both directions.
 */
#include "editor/fpar.h"

#include "calc/movement.h"
#include "editor/helpwindow.h"
#include "model/edits.h"
#include "model/numformat.h"
#include "model/scheme.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace {

// The type list opens as soon as the user starts typing in it.
class OpenOnTyping : public QObject {
public:
    // Parented to the box, so it is deleted with it.
    explicit OpenOnTyping(QComboBox* box) : QObject(box), m_box(box) {
        box->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const QString text = static_cast<QKeyEvent*>(event)->text();
            // Opens the list only for printable text and only when it is not already showing;
            // returning false lets the key still reach the box.
            if (!text.isEmpty() && text.front().isPrint() && !m_box->view()->window()->isVisible())
                m_box->showPopup();
        }
        return false;
    }

private:
    QComboBox* m_box;
};

} // namespace

TFpar::TFpar(TPipeLine& scheme, Prompts& prompts, QWidget* mainWindow)
    : TParamWindow(scheme, prompts, mainWindow) {
    setObjectName(u"TFpar"_s);
    AddHelpKey(this, u"area"_s);

    LengthEdit = new QLineEdit(u"0"_s, Group);
    LengthEdit->setObjectName(u"LengthEdit"_s);
    WidthEdit = new QLineEdit(u"0"_s, Group);
    WidthEdit->setObjectName(u"WidthEdit"_s);
    TypeList = new QComboBox(Group);
    TypeList->setObjectName(u"TypeList"_s);
    // Items are added in type order, and Open and Accept convert by one: type 3 shows as index 2,
    // and index 2 is stored as 3.
    for (int type = PathHorizontal; type <= PathRampUp; ++type)
        TypeList->addItem(PathTypeName(type));
    new OpenOnTyping(TypeList);
    ReverseBox = new QCheckBox(Group);
    ReverseBox->setObjectName(u"ReverseBox"_s);

    addFieldRow(0, u"Длина, м:"_s, LengthEdit);
    addFieldRow(1, u"Ширина, м:"_s, WidthEdit);
    addFieldRow(2, u"Тип участка:"_s, TypeList);
    addFieldRow(3, u"Изменить направление стрелки"_s, ReverseBox);
    fields()->setColumnMinimumWidth(1, 160);
    moveWindowFromLabels();
    acceptOnEnter({LengthEdit, WidthEdit, TypeList});
}

void TFpar::Open(int i) {
    TPipeLine& s = m_scheme;
    if (!IsAreaIndex(s, i)) return;
    LengthEdit->setFocus();
    EditedArea = i;
    const TArea& a = s.Areas[static_cast<size_t>(i)];
    const QString label = AreaLabel(s, a);
    Group->setTitle(u" Параметры участка №"_s + label);
    setWindowTitle(u"Участок №"_s + label);
    const QChar sep = LocaleDecimalSeparator();
    LengthEdit->setText(FormatGeneral(a.Length, sep));
    WidthEdit->setText(FormatGeneral(a.Width, sep));
    LengthEdit->selectAll();
    const bool known = a.PathType >= PathHorizontal && a.PathType <= PathRampUp;
    // A stored type outside the list shows the first item, which Accept then stores.
    TypeList->setCurrentIndex(known ? a.PathType - 1 : 0);
    // The reverse box starts unchecked at every opening and every activation, so a flip applies
    // only to the edit in which it was ticked.
    ReverseBox->setChecked(false);
    PositionNearCursor();
    showModal();
}

bool TFpar::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) ReverseBox->setChecked(false);
    return TParamWindow::event(event);
}

void TFpar::Accept() {
    TPipeLine& s = m_scheme;
    // The area may have gone since Open; then the window closes without a change.
    if (!IsAreaIndex(s, EditedArea)) {
        reject();
        return;
    }
    // An empty result stops Accept and leaves the window open for a correction.
    const auto length = readReal(LengthEdit, LengthEdit->text(), u"Длина"_s);
    if (!length) return;
    const auto width = readReal(WidthEdit, WidthEdit->text(), u"Ширина"_s);
    if (!width) return;
    TAreaParameters p;
    p.Length = *length;
    p.Width = *width;
    // max(0, …) turns the index -1 of an empty choice into the first type.
    p.PathType = static_cast<uint8_t>(std::max(0, TypeList->currentIndex()) + 1);
    p.Reverse = ReverseBox->isChecked();
    SetAreaParameters(s, EditedArea, p);
    accept();
}
