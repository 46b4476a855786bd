/*
 * Builds and runs the dialog that works out area lengths from one area of known length. The
 * constructor lays out a reference list, a choice of all areas, only areas of zero length, or one
 * area, four path-type filters and an active-floor flag. FormActivate fills both lists from the
 * scheme each time the dialog is shown or activated. btnApplyClick turns the controls into a
 * TScaleRequest, asks ScaledLengths for the new lengths and hands them to SetAreaLengths. List
 * positions are zero-based while area numbers start at 1, so item k stands for area k+1.
 */
#include "editor/lengthsdialog.h"

#include "editor/dialogparts.h"
#include "editor/prompts.h"
#include "model/edits.h"
#include "model/scalelengths.h"
#include "model/scheme.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Text of one list item: the prefix followed by the labels of the area's two end nodes, as
// NodeLabel gives them.
QString areaItem(const TPipeLine& s, const TArea& a) {
    return u"Участок "_s + NodeLabel(s, a.Node1) + u" - "_s + NodeLabel(s, a.Node2);
}

// Signals are blocked so that clearing and refilling emits nothing to connected slots. With 5
// items at position 4 and a refill of 3, the position becomes 0. An empty list keeps index -1,
// which btnApplyClick refuses.
void refill(QComboBox* list, const QStringList& items) {
    const int former = list->currentIndex();
    const QSignalBlocker block(list);
    list->clear();
    list->addItems(items);
    // A position that no longer exists falls back to the first item.
    if (list->count() > 0)
        list->setCurrentIndex(former >= 0 && former < list->count() ? former : 0);
}

} // namespace

TForm2::TForm2(TPipeLine& scheme, Prompts& prompts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_scheme(scheme), m_prompts(prompts) {
    SetUpDialog(this, u"TForm2"_s, u"Расчет длин участков"_s, u"lengths"_s);

    auto* group = new QGroupBox(u" Параметры определения "_s, this);
    ComboReference = new QComboBox(group);
    ComboReference->setObjectName(u"ComboReference"_s);
    ComboReference->setMinimumContentsLength(22);
    auto* referenceLabel = new QLabel(u"Участок для масштаба:"_s, group);
    referenceLabel->setBuddy(ComboReference);

    RadioAll = new QRadioButton(u"Все"_s, group);
    RadioAll->setObjectName(u"RadioAll"_s);
    RadioZero = new QRadioButton(u"Все с нулевыми значениями"_s, group);
    RadioZero->setObjectName(u"RadioZero"_s);
    RadioOne = new QRadioButton(u"№"_s, group);
    RadioOne->setObjectName(u"RadioOne"_s);
    // The group makes the three buttons exclusive, and its toggled signal drives optionChanged.
    auto* options = new QButtonGroup(this);
    for (QRadioButton* b : {RadioAll, RadioZero, RadioOne})
        options->addButton(b);
    // All areas is the default, and the include filters start enabled to match.
    RadioAll->setChecked(true);
    ComboOne = new QComboBox(group);
    ComboOne->setObjectName(u"ComboOne"_s);
    ComboOne->setMinimumContentsLength(16);

    GroupInclude = new QGroupBox(u" Включая "_s, group);
    CBHorizontal = new QCheckBox(u"Горизонтальные пути"_s, GroupInclude);
    CBDoorways = new QCheckBox(u"Дверные проемы"_s, GroupInclude);
    CBStairsUp = new QCheckBox(u"Лестницы вверх"_s, GroupInclude);
    CBStairsDown = new QCheckBox(u"Лестницы вниз"_s, GroupInclude);
    auto* includeLayout = new QVBoxLayout(GroupInclude);
    for (QCheckBox* b : {CBHorizontal, CBDoorways, CBStairsUp, CBStairsDown}) {
        b->setChecked(true);
        includeLayout->addWidget(b);
    }
    CBActiveFloor = new QCheckBox(u"Только для активного этажа"_s, group);
    CBActiveFloor->setObjectName(u"CBActiveFloor"_s);
    CBActiveFloor->setChecked(true);

    auto* oneRow = new QHBoxLayout;
    oneRow->addWidget(RadioOne);
    oneRow->addWidget(ComboOne, 1);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(referenceLabel);
    groupLayout->addWidget(ComboReference);
    groupLayout->addSpacing(6);
    groupLayout->addWidget(new QLabel(u"Определяемые участки:"_s, group));
    groupLayout->addWidget(RadioAll);
    groupLayout->addWidget(RadioZero);
    groupLayout->addLayout(oneRow);
    groupLayout->addWidget(GroupInclude);
    groupLayout->addWidget(CBActiveFloor);

    btnCancel = new QPushButton(u"Отменить"_s, this);
    btnCancel->setObjectName(u"btnCancel"_s);
    btnApply = new QPushButton(u"Применить"_s, this);
    btnApply->setObjectName(u"btnApply"_s);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(ClosingButtons(this, btnCancel, btnApply));
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // buttonToggled fires for the button switched off as well as the one switched on;
    // optionChanged only reads RadioOne, so the second call changes nothing.
    connect(options, &QButtonGroup::buttonToggled, this, &TForm2::optionChanged);
    // Choosing an area to set means setting just that one.
    connect(ComboOne, &QComboBox::activated, this, [this] { RadioOne->setChecked(true); });
    connect(btnApply, &QPushButton::clicked, this, &TForm2::btnApplyClick);
}

bool TForm2::event(QEvent* event) {
    // Showing counts as activation too: without a window manager the dialog
    // may never be told that it became active.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show) FormActivate();
    return QDialog::event(event);
}

// The path-type filters have no use when a single area is named, so they are greyed out.
void TForm2::optionChanged() {
    GroupInclude->setEnabled(!RadioOne->isChecked());
}

// Areas are read from index 1 through AreaCount, in the order the lists show them.
void TForm2::FormActivate() {
    QStringList items;
    for (int i = 1; i <= AreaCount(m_scheme); ++i)
        items << areaItem(m_scheme, m_scheme.Areas[static_cast<size_t>(i)]);
    refill(ComboReference, items);
    refill(ComboOne, items);
    // With no areas there is nothing to scale, so Apply stays off.
    btnApply->setEnabled(!items.isEmpty());
}

void TForm2::btnApplyClick() {
    if (ComboReference->currentIndex() < 0) return;
    TScaleRequest r;
    r.Reference = ComboReference->currentIndex() + 1;
    r.Which = RadioOne->isChecked()    ? TScaleRequest::One
              : RadioZero->isChecked() ? TScaleRequest::AllWithZeroLength
                                       : TScaleRequest::All;
    // Target is filled even when One is not chosen; an empty list gives 0.
    r.Target = ComboOne->currentIndex() + 1;
    r.PathTypes[PathHorizontal] = CBHorizontal->isChecked();
    r.PathTypes[PathStairsDown] = CBStairsDown->isChecked();
    r.PathTypes[PathStairsUp] = CBStairsUp->isChecked();
    r.PathTypes[PathDoorway] = CBDoorways->isChecked();
    r.ActiveFloorOnly = CBActiveFloor->isChecked();
    // An empty result means the reference cannot serve as a scale, and the message below says its
    // drawn length is zero; the dialog stays open for another choice.
    const auto lengths = ScaledLengths(m_scheme, r);
    if (!lengths) {
        m_prompts.showMessage(this, ComboReference->currentText() +
                                        u" не годится для масштаба: его нарисованная длина "
                                        u"равна нулю (оба узла стоят в одной точке).\r\n"
                                        u"Выберите другой участок для масштаба."_s);
        return;
    }
    SetAreaLengths(m_scheme, *lengths);
    accept();
}
