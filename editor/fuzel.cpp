/*
 * Shows and applies the parameters of one node, and provides TProjectionAreaBox, an editable combo
 * box whose drop-down is a table of ProjectionAreaTable with the area column as its value. Open
 * fills the window from the node. Only an entry node gets people, projection area and mobility to
 * edit; other nodes see dashes in disabled fields. Accept starts from the node's current
 * parameters, overwrites those the window edits, stops with the window open at the first invalid
 * field, and writes the result through SetNodeParameters.
 */
#include "editor/fuzel.h"

#include "editor/helpwindow.h"
#include "editor/icons.h"
#include "model/edits.h"
#include "model/numformat.h"
#include "model/scheme.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QSizeGrip>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

// The clothing of rows 4 to 6 begins with the Latin capital C.
const std::array<TProjectionArea, 15> ProjectionAreaTable = {{
    {1, u"Взрослые люди", u"Летняя", 0.1},
    {2, u"Взрослые люди", u"Весенне-осенняя", 0.113},
    {3, u"Взрослые люди", u"Зимняя", 0.125},
    {4, u"Взрослые люди", u"C сумкой или портфелем", 0.16},
    {5, u"Взрослые люди", u"C чемоданом", 0.35},
    {6, u"Взрослые люди", u"C ребенком на руках и сумкой", 0.26},
    {7, u"До 9 лет", u"Домашняя одежда", 0.04},
    {8, u"До 9 лет", u"Домашняя одежда со школьной сумкой", 0.07},
    {9, u"До 9 лет", u"Уличная одежда", 0.09},
    {10, u"10-13 лет", u"Домашняя одежда", 0.06},
    {11, u"10-13 лет", u"Домашняя одежда со школьной сумкой", 0.1},
    {12, u"10-13 лет", u"Уличная одежда", 0.13},
    {13, u"14-16 лет", u"Домашняя одежда", 0.08},
    {14, u"14-16 лет", u"Домашняя одежда со школьной сумкой", 0.14},
    {15, u"14-16 лет", u"Уличная одежда", 0.16},
}};

namespace {

// The model column shown in the edit field, so choosing a row puts its area there as text.
constexpr int AreaColumn = 2;

// Cells are read-only: the table only offers values to choose.
QStandardItem* cell(const QString& text) {
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    return item;
}

// Keeps the size grip in the bottom-right corner of the drop-down.
class GripKeeper : public QObject {
public:
    // Parented to the popup, so it lives as long as the drop-down does.
    GripKeeper(QWidget* popup, QSizeGrip* grip) : QObject(popup), m_grip(grip) {
        popup->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
            const auto* popup = static_cast<QWidget*>(watched);
            // Moved on every show and resize to the bottom-right corner, and raised above the
            // table.
            m_grip->move(popup->width() - m_grip->width(), popup->height() - m_grip->height());
            m_grip->raise();
        }
        return false;
    }

private:
    QSizeGrip* m_grip;
};

// The three columns keep their proportions of 130, 130 and 60 pixels across
// whatever width the drop-down has, so that the areas are always in sight.
class ColumnFitter : public QObject {
public:
    explicit ColumnFitter(QTableView* table) : QObject(table), m_table(table) {
        // Watches the viewport, whose width is the room left for the columns.
        table->viewport()->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) fit();
        return false;
    }
    void fit() {
        static constexpr int Widths[] = {130, 130, 60};
        const int total = Widths[0] + Widths[1] + Widths[2];
        const int room = m_table->viewport()->width();
        // The last column takes the rounding remainder. Example: at 400 pixels the first two
        // columns get 400*130/320 = 162 each and the third gets 400-324 = 76.
        const int first = room * Widths[0] / total, second = room * Widths[1] / total;
        m_table->setColumnWidth(0, first);
        m_table->setColumnWidth(1, second);
        m_table->setColumnWidth(2, room - first - second);
    }

private:
    QTableView* m_table;
};

} // namespace

TProjectionAreaBox::TProjectionAreaBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    // Typed text is a value, never a new row, and is not completed to one.
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    // Room for all 15 rows.
    setMaxVisibleItems(static_cast<int>(ProjectionAreaTable.size()));

    m_model = new QStandardItemModel(0, 3, this);
    m_model->setHorizontalHeaderLabels({u"Возрастная группа"_s, u"Тип одежды"_s, u"Площадь"_s});
    for (const TProjectionArea& row : ProjectionAreaTable)
        m_model->appendRow({cell(QString::fromUtf16(row.Age)), cell(QString::fromUtf16(row.Dress)),
                            cell(QString())});
    // The area column was left empty above and is filled here with '.'; Open refills it with the
    // locale separator.
    setSeparator(u'.');

    m_table = new QTableView(this);
    setModel(m_model);
    setView(m_table);
    // From here on, the edit text and currentText() refer to the area column.
    setModelColumn(AreaColumn);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setShowGrid(true);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->show();
    m_table->horizontalHeader()->setHighlightSections(false);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Row height is the font height plus 6 pixels; showPopup sums these heights.
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 6);
    m_table->setColumnWidth(0, 130);
    m_table->setColumnWidth(1, 130);
    m_table->setColumnWidth(AreaColumn, 60);
    new ColumnFitter(m_table);
}

void TProjectionAreaBox::setSeparator(QChar sep) {
    // Row r shows table entry r, since the rows were appended in table order.
    for (int r = 0; r < m_model->rowCount(); ++r)
        m_model->item(r, AreaColumn)
            ->setText(FormatGeneral(ProjectionAreaTable[static_cast<size_t>(r)].S, sep));
}

void TProjectionAreaBox::setValueText(const QString& text) {
    // A text equal to a row's area, say the third row's, selects that row (index 2). A text
    // matching no row leaves the index at -1, and setEditText still shows the value.
    setCurrentIndex(findText(text, Qt::MatchExactly));
    setEditText(text);
}

void TProjectionAreaBox::showPopup() {
    QComboBox::showPopup();
    QWidget* popup = m_table->window();
    // When the table shares the box's window there is no separate drop-down to size or place.
    if (popup == window()) return;
    // The grip and its keeper are made only once per popup.
    if (!popup->findChild<QSizeGrip*>()) {
        auto* grip = new QSizeGrip(popup);
        grip->resize(grip->sizeHint());
        new GripKeeper(popup, grip);
        grip->show();
    }
    // Tall enough for the titles and every row, unless the user made it
    // another size before.
    QSize size = popup->size();
    int rows = 0;
    for (int r = 0; r < m_model->rowCount(); ++r)
        rows += m_table->rowHeight(r);
    // Frame height plus all rows. Example: a popup 200 pixels high around a viewport of 170, with
    // 15 rows of 22 pixels, gives 200 - 170 + 330 = 360.
    size.setHeight(popup->height() - m_table->viewport()->height() + rows);
    size.setWidth(m_popupSize.width());
    // A height stored by hidePopup wins over the computed one.
    if (m_popupSize.height() > 0) size.setHeight(m_popupSize.height());

    const QRect field(mapToGlobal(QPoint(0, 0)), this->size());
    // The drop-down stays on the side QComboBox::showPopup put it: below the field, unless its top
    // was above the field's top.
    const bool below = popup->y() >= field.top();
    // The right edges of the field and the drop-down line up, so a wide table extends to the left.
    QRect placed(QPoint(field.right() + 1 - size.width(), 0), size);
    if (below)
        placed.moveTop(field.bottom() + 1);
    else
        placed.moveBottom(field.top() - 1);
    if (const QScreen* screen = this->screen()) {
        const QRect room = screen->availableGeometry();
        // Moved right only when it would start left of the screen's usable area.
        if (placed.left() < room.left()) placed.moveLeft(room.left());
    }
    popup->setGeometry(placed);
}

// The size is stored only while the separate popup is visible; otherwise the size stored earlier
// stays.
void TProjectionAreaBox::hidePopup() {
    // A size the user gave the drop-down is kept for the next opening.
    if (QWidget* popup = m_table->window(); popup != window() && popup->isVisible())
        m_popupSize = popup->size();
    QComboBox::hidePopup();
}

TFuzel::TFuzel(TPipeLine& scheme, Prompts& prompts, QWidget* mainWindow)
    : TParamWindow(scheme, prompts, mainWindow) {
    setObjectName(u"TFuzel"_s);
    AddHelpKey(this, u"node"_s);

    PeopleEdit = new QLineEdit(u"0"_s, Group);
    PeopleEdit->setObjectName(u"PeopleEdit"_s);
    ProjAreaBox = new TProjectionAreaBox(Group);
    ProjAreaBox->setObjectName(u"ProjAreaBox"_s);
    FloorSpin = new QSpinBox(Group);
    FloorSpin->setObjectName(u"FloorSpin"_s);
    FloorSpin->setRange(1, MaxFloors);
    FloorSpin->setValue(1);
    NumberEdit = new QLineEdit(u"0"_s, Group);
    NumberEdit->setObjectName(u"NumberEdit"_s);
    DefaultNumberButton = new QToolButton(Group);
    DefaultNumberButton->setObjectName(u"DefaultNumberButton"_s);
    DefaultNumberButton->setIcon(CommandIcon(CommandPicture::Undo));
    DefaultNumberButton->setToolTip(u"Номер по умолчанию"_s);
    DefaultNumberButton->setAutoRaise(true);
    // Only the field changes; the node's number is written at Accept.
    connect(DefaultNumberButton, &QToolButton::clicked, this,
            [this] { NumberEdit->setText(DefaultNumber()); });
    MobilityList = new QComboBox(Group);
    MobilityList->setObjectName(u"MobilityList"_s);
    // The list index is used as the Mobility value as it stands, in both Open and Accept.
    MobilityList->addItems({u"Без ограничений мобильности"_s, u"M2"_s, u"M3"_s, u"M4"_s});

    auto* number = new QHBoxLayout;
    number->setContentsMargins(0, 0, 0, 0);
    number->addWidget(NumberEdit, 1);
    number->addWidget(DefaultNumberButton);

    addFieldRow(0, u"Количество человек:"_s, PeopleEdit);
    // The label is rich text: a forced line break and a superscript 2.
    addFieldRow(1, u"Средняя площадь горизонталь-<br>ной проекции человека, м<sup>2</sup>:"_s,
                ProjAreaBox);
    addFieldRow(2, u"Этаж №"_s, FloorSpin);
    // The number row adds the default-number button beside the field.
    addFieldRow(3, u"Узел №"_s, NumberEdit, number);
    addFieldRow(4, u"Группа маломобильности:"_s, MobilityList);
    fields()->setColumnMinimumWidth(1, 190);
    moveWindowFromLabels();
    acceptOnEnter({PeopleEdit, ProjAreaBox, FloorSpin, NumberEdit, MobilityList});
}

void TFuzel::Open(int i) {
    TPipeLine& s = m_scheme;
    // An invalid index leaves the window unopened and EditedNode unchanged.
    if (!IsNodeIndex(s, i)) return;
    EditedNode = i;
    const TNode& n = s.Nodes[static_cast<size_t>(i)];
    const QString label = NodeLabel(s, i);
    setWindowTitle(u"Узел №"_s + label);
    Group->setTitle(u" Параметры узла №"_s + label);
    FloorSpin->setValue(n.Floor);
    NumberEdit->setText(n.Number);

    const bool entry = n.Kind == KindEntry;
    // Only an entry node has people, projection area and mobility to edit.
    for (QWidget* field : {static_cast<QWidget*>(PeopleEdit), static_cast<QWidget*>(ProjAreaBox),
                           static_cast<QWidget*>(MobilityList)})
        field->setEnabled(entry);
    // A Mobility beyond MobilityM4 shows the first item.
    MobilityList->setCurrentIndex(n.Mobility <= MobilityM4 ? int(n.Mobility) : 0);
    if (entry) {
        const QChar sep = LocaleDecimalSeparator();
        PeopleEdit->setText(QString::number(n.People));
        // The separator is set before the value, so the area column and the formatted value use
        // the same one and an exact match can be found.
        ProjAreaBox->setSeparator(sep);
        ProjAreaBox->setValueText(FormatGeneral(n.ProjArea, sep));
        PeopleEdit->setFocus();
        PeopleEdit->selectAll();
    } else {
        // The dashes are never read: Accept reads these fields only for an entry node.
        PeopleEdit->setText(u"-"_s);
        ProjAreaBox->setValueText(u"-"_s);
        FloorSpin->setFocus();
        FloorSpin->selectAll();
    }
    PositionNearCursor();
    showModal();
}

void TFuzel::Accept() {
    TPipeLine& s = m_scheme;
    if (!IsNodeIndex(s, EditedNode)) {
        reject();
        return;
    }
    const TNode& n = s.Nodes[static_cast<size_t>(EditedNode)];
    // Starting from the node's own parameters keeps the values this window does not edit as they
    // were, and for other nodes also those in the disabled fields.
    TNodeParameters p = NodeParameters(n);
    if (n.Kind == KindEntry) {
        // Fields are read in the order people, area, floor; the first invalid one stops Accept
        // with the window open.
        const auto people = readInteger(PeopleEdit, PeopleEdit->text(), u"Количество человек"_s);
        if (!people) return;
        const auto area = readReal(ProjAreaBox, ProjAreaBox->currentText(),
                                   u"Средняя площадь горизонтальной проекции человека"_s);
        if (!area) return;
        p.People = *people;
        p.ProjArea = *area;
        // max(0, …) turns an empty choice into the first item.
        p.Mobility = static_cast<uint8_t>(std::max(0, MobilityList->currentIndex()));
    }
    const auto floor = readFloor(FloorSpin, FloorSpin->text(), u"Этаж"_s);
    if (!floor) return;
    p.Floor = static_cast<uint8_t>(*floor);
    // The number is taken as typed, with no check here.
    p.Number = NumberEdit->text();
    SetNodeParameters(s, EditedNode, p);
    accept();
}
