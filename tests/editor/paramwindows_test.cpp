// The node and area parameter windows: what they show, what "Принять"
// stores, and what they refuse.
#include "tests/editor/editortestutil.h"

#include "model/edits.h"
#include "model/numformat.h"
#include "model/undo.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Each test gets a started main window, its scheme, and both parameter windows of that window. The
// locale's decimal separator is read once so that expected texts can be written with a point.
// Snapping is turned off before any step, so node positions such as 100,100 that the tests later
// probe stay where they were put.
struct ParamWindowTest : ::testing::Test {
    StartedWindow w;
    TPipeLine& s = w.scheme();
    TFuzel& nodes = *w.nodeWindow;
    TFpar& areas = *w.areaWindow;
    QChar sep = LocaleDecimalSeparator();

    ParamWindowTest() { s.SnapToGrid = false; }
    // Both windows are closed with reject, so a window that a test leaves open does not outlive
    // it. Nothing is stored by that close.
    ~ParamWindowTest() override {
        nodes.reject();
        areas.reject();
    }

    // A fresh start for the steps under test.
    void settle() {
        // With the modified flag cleared and an empty undo store, every UndoDepth check below
        // counts only the steps the test itself takes.
        SetModified(s, false);
        s.UndoStore = TUndoStore{};
    }
    // Every point becomes the locale separator. For example, "0.113" reads "0,113" where the
    // separator is a comma, and stays as it is where it is a point.
    QString dec(const QString& text) const {
        QString t = text;
        return t.replace(u'.', sep);
    }
    // Only a press is sent, with no release, and sendEvent delivers it at once. The window has
    // therefore reacted by the time the next line checks it.
    static void pressEnter(QWidget* field) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(field, &press);
    }
    // The spin box's inner line edit lets a test type text the spin box would never hold by value,
    // such as an empty string.
    static QLineEdit* spinText(QSpinBox* spin) { return spin->findChild<QLineEdit*>(); }
};

} // namespace

// Either separator is turned into the one asked for, as in "0.125" to "0,125". Text with more than
// one separator, like "1,2,3", comes back unchanged and is left for the caller to refuse. An empty
// string, a minus sign, a leading space, a unit, an exponent or a digit of another script all give
// "?".
TEST(NumberText, NormalizedForTheConversion) {
    struct Case {
        QString text;
        QChar sep;
        QString normalized;
    } cases[] = {
        {u""_s, u',', u"?"_s},          {u"12"_s, u',', u"12"_s},
        {u"0.125"_s, u',', u"0,125"_s}, {u"0,125"_s, u'.', u"0.125"_s},
        {u"1,2,3"_s, u',', u"1,2,3"_s}, {u"-1"_s, u',', u"?"_s},
        {u" 1"_s, u'.', u"?"_s},        {u"2м"_s, u',', u"?"_s},
        {u"1e5"_s, u'.', u"?"_s},       {u"٣"_s, u'.', u"?"_s},
    };
    // The failing text is printed with the case, so a broken row can be found in the table.
    for (const Case& c : cases)
        EXPECT_EQ(NormalizeNumberText(c.text, c.sep), c.normalized) << c.text.toStdString();
}

// The top left is put 5 pixels up and left of the cursor. Only when that would cross an edge of
// the main window is it pulled 50 pixels inside it. For example, a cursor at 102,103 gives 97,98,
// which is left of 100, so the result is 150,150. A cursor at 850,650 gives 845,645, whose right
// edge of 1145 is past 900, so the result is 900-50-300 = 550 and 700-50-200 = 450. A window
// ending exactly on the edge, as at 600,500, is left where it is.
TEST(WindowPlacement, NearTheCursorAndFiftyPixelsInsideTheMainWindow) {
    const QRect main(100, 100, 800, 600); // right edge 900, bottom 700
    const QSize size(300, 200);
    struct Case {
        QPoint cursor;
        QPoint topLeft;
    } cases[] = {
        {{400, 300}, {395, 295}}, // room enough: 5 up and left of the cursor
        {{102, 103}, {150, 150}}, // past the left and top edges
        {{850, 650}, {550, 450}}, // past the right and bottom edges
        {{605, 505}, {600, 500}}, // ends exactly at the right and bottom edges
    };
    for (const Case& c : cases)
        EXPECT_EQ(PositionNearCursor(c.cursor, size, main), c.topLeft) << c.cursor.x();
}

TEST_F(ParamWindowTest, EntryShowsItsDataAndStoresAllFieldsAsOneStep) {
    const int n = AddNode(s, KindEntry, 100, 100);
    s.Nodes[n].People = 40;
    s.Nodes[n].ProjArea = 0.113;
    s.Nodes[n].Mobility = MobilityM2;
    settle();

    // The window opens modal with the people field focused, the first field an entry can edit.
    nodes.Open(n);
    EXPECT_TRUE(nodes.isVisible());
    EXPECT_TRUE(nodes.isModal());
    EXPECT_EQ(nodes.windowTitle(), u"Узел №1"_s);
    EXPECT_EQ(nodes.Group->title(), u" Параметры узла №1"_s);
    EXPECT_EQ(nodes.PeopleEdit->text(), u"40"_s);
    EXPECT_EQ(nodes.ProjAreaBox->currentText(), dec(u"0.113"_s));
    EXPECT_EQ(nodes.MobilityList->currentText(), u"M2"_s);
    EXPECT_EQ(nodes.FloorSpin->value(), 1);
    EXPECT_EQ(nodes.NumberEdit->text(), DefaultNumber());
    EXPECT_EQ(nodes.focusWidget(), nodes.PeopleEdit);

    // Three fields change at once, yet the check on UndoDepth below expects a single step for all
    // of them.
    nodes.PeopleEdit->setText(u"55"_s);
    nodes.MobilityList->setCurrentIndex(MobilityM4);
    nodes.NumberEdit->setText(u"A-1"_s);
    nodes.btnAccept->click();
    EXPECT_FALSE(nodes.isVisible());
    const TNode& e = s.Nodes[n];
    EXPECT_EQ(e.People, 55);
    EXPECT_EQ(e.ProjArea, 0.113);
    EXPECT_EQ(e.Mobility, MobilityM4);
    EXPECT_EQ(e.Number, u"A-1"_s);
    EXPECT_EQ(UndoDepth(s), 1);
    // The first status panel reports the unsaved change.
    EXPECT_EQ(w.panel(1), u"Изменено"_s);
    EXPECT_TRUE(w.cmd().Undo->isEnabled());

    // Accepted without a change: no step, nothing marked.
    SetModified(s, false);
    // Reopening and accepting without a change must neither add a step nor set Modified again.
    nodes.Open(n);
    nodes.btnAccept->click();
    EXPECT_FALSE(nodes.isVisible());
    EXPECT_EQ(UndoDepth(s), 1);
    EXPECT_FALSE(s.Modified);

    // Undo brings the old values back.
    Undo(s);
    EXPECT_EQ(s.Nodes[n].People, 40);
    EXPECT_EQ(s.Nodes[n].Number, DefaultNumber());
}

TEST_F(ParamWindowTest, ExitShowsDashesAndChangesOnlyFloorAndNumber) {
    const int n = AddNode(s, KindExit, 100, 100);
    settle();
    // For an exit, the people, area and mobility fields are disabled and show a dash. The focus
    // therefore falls on the floor, the first field left enabled.
    nodes.Open(n);
    for (QWidget* field :
         {static_cast<QWidget*>(nodes.PeopleEdit), static_cast<QWidget*>(nodes.ProjAreaBox),
          static_cast<QWidget*>(nodes.MobilityList)})
        EXPECT_FALSE(field->isEnabled());
    EXPECT_EQ(nodes.PeopleEdit->text(), u"-"_s);
    EXPECT_EQ(nodes.ProjAreaBox->currentText(), u"-"_s);
    EXPECT_EQ(nodes.focusWidget(), nodes.FloorSpin);

    nodes.NumberEdit->setText(u"В1"_s);
    nodes.btnAccept->click();
    EXPECT_FALSE(nodes.isVisible());
    EXPECT_EQ(s.Nodes[n].Number, u"В1"_s);
    // An exit keeps the values it was given when added: 0 people and an area of 0.1.
    EXPECT_EQ(s.Nodes[n].People, 0);
    EXPECT_EQ(s.Nodes[n].ProjArea, 0.1);
    EXPECT_EQ(NodeLabel(s, n), u"В1"_s);

    // The number button brings the index back as the label.
    nodes.Open(n);
    EXPECT_EQ(nodes.DefaultNumberButton->toolTip(), u"Номер по умолчанию"_s);
    // The button only writes the placeholder text. The label goes back to the node index, "1",
    // once the window is accepted.
    nodes.DefaultNumberButton->click();
    EXPECT_EQ(nodes.NumberEdit->text(), u"<По умолчанию>"_s);
    nodes.btnAccept->click();
    EXPECT_EQ(NodeLabel(s, n), u"1"_s);
    // The renumbering and the return to the default are two separate steps.
    EXPECT_EQ(UndoDepth(s), 2);
}

TEST_F(ParamWindowTest, ProjectionAreaTakesEitherSeparatorOrARowOfTheTable) {
    const int n = AddNode(s, KindEntry, 100, 100);
    // The area is reset to 0.1 before each pass, so storing 0.125 is a real change whatever the
    // separator typed.
    for (const QString& typed : {u"0,125"_s, u"0.125"_s}) {
        s.Nodes[n].ProjArea = 0.1;
        nodes.Open(n);
        nodes.ProjAreaBox->setEditText(typed);
        nodes.btnAccept->click();
        EXPECT_EQ(s.Nodes[n].ProjArea, 0.125) << typed.toStdString();
    }

    // The drop-down: fifteen rows under three titles; the row of adults
    // with a suitcase puts its area into the field.
    nodes.Open(n);
    TProjectionAreaBox* box = nodes.ProjAreaBox;
    QAbstractItemModel* model = box->model();
    // Fifteen rows of three columns: age group, clothing and area.
    ASSERT_EQ(model->rowCount(), 15);
    ASSERT_EQ(model->columnCount(), 3);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), u"Возрастная группа"_s);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), u"Тип одежды"_s);
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), u"Площадь"_s);
    for (int row : {3, 4, 5}) // a Latin C, as the table has always had
        EXPECT_EQ(model->index(row, 1).data().toString().front(), QChar(u'C'));
    EXPECT_EQ(model->index(4, 1).data().toString(), u"C чемоданом"_s);

    // The popup is a table 300 pixels wide whose right edge lines up with the box's right edge.
    box->showPopup();
    QTableView* table = box->table();
    ASSERT_TRUE(table->isVisible());
    QWidget* popup = table->window();
    EXPECT_EQ(popup->width(), 300);
    EXPECT_EQ(popup->geometry().right(), box->mapToGlobal(QPoint(box->width() - 1, 0)).x());
    // The pointer over the row marks it; Enter takes it.
    table->setCurrentIndex(model->index(4, 1));
    QTest::keyClick(table, Qt::Key_Return);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(box->currentText(), dec(u"0.35"_s));
    nodes.btnAccept->click();
    EXPECT_EQ(s.Nodes[n].ProjArea, 0.35);

    // Typed text never becomes a row of the table.
    nodes.Open(n);
    // Enter in the edit field accepts the whole window and stores 0.2. The row count stays 15,
    // unlike a plain combo box, which can insert typed text on Enter.
    box->setEditText(u"0,2"_s);
    pressEnter(box->lineEdit());
    EXPECT_EQ(model->rowCount(), 15);
    EXPECT_EQ(s.Nodes[n].ProjArea, 0.2);
}

TEST_F(ParamWindowTest, AFloorAboveTheOthersGrowsTheFloorSelector) {
    const int n = AddNode(s, KindNode, 100, 100);
    settle();
    nodes.Open(n);
    // Floor 3 is above the scheme's single floor. Accepting raises FloorCount to 3 and adds
    // selector items up to "Этаж №3", while the active floor stays 1.
    nodes.FloorSpin->setValue(3);
    nodes.btnAccept->click();
    EXPECT_EQ(s.Nodes[n].Floor, 3);
    EXPECT_EQ(s.FloorCount, 3);
    EXPECT_EQ(s.ActiveFloor, 1);
    QComboBox* selector = w.cmd().FloorSelector;
    ASSERT_EQ(selector->count(), 3);
    EXPECT_EQ(selector->itemText(2), u"Этаж №3"_s);
    EXPECT_EQ(selector->currentIndex(), 0);
    EXPECT_EQ(w.panel(4), u"Этажей 3"_s);
    // On floor 1 the node is gone from the canvas.
    EXPECT_EQ(NodeAtMouse(s, 100, 100), 0);
    // The node's floor and the growth of the floor count are one step.
    EXPECT_EQ(UndoDepth(s), 1);
}

TEST_F(ParamWindowTest, ARefusedFieldStoresNothingAndKeepsTheWindowOpen) {
    const int n = AddNode(s, KindEntry, 100, 100);
    s.Nodes[n].People = 10;
    settle();
    struct Case {
        QString people, area, floor;
        QWidget* field;
        QString message;
    } cases[] = {
        {u"1,2,3"_s, u"0,1"_s, u"2"_s, nodes.PeopleEdit,
         u"Значение \"1,2,3\" в поле \"Количество человек\" не является целым числом."_s},
        {u"-5"_s, u"0,1"_s, u"2"_s, nodes.PeopleEdit,
         u"Значение \"-5\" в поле \"Количество человек\" не является целым числом."_s},
        {u"20"_s, u"0,1,2"_s, u"2"_s, nodes.ProjAreaBox,
         u"Значение \"0,1,2\" в поле \"Средняя площадь горизонтальной проекции человека\" не "
         u"является числом."_s},
        {u"20"_s, u"0,3"_s, u""_s, nodes.FloorSpin,
         u"Значение \"\" в поле \"Этаж\" не является целым числом от 1 до 255."_s},
    };
    // Each case also types floor 2 into a valid floor field. If any field were stored before the
    // bad one was refused, Floor would no longer be 1, so the checks below would catch a partly
    // stored window.
    for (const Case& c : cases) {
        w.prompts.messages.clear();
        nodes.Open(n);
        nodes.PeopleEdit->setText(c.people);
        nodes.ProjAreaBox->setEditText(c.area);
        spinText(nodes.FloorSpin)->setText(c.floor);
        nodes.btnAccept->click();
        ASSERT_EQ(w.prompts.messages.size(), 1u);
        EXPECT_EQ(w.prompts.messages[0], c.message);
        EXPECT_TRUE(nodes.isVisible());
        QWidget* focus = nodes.focusWidget();
        // For the combo box and the spin box, focus lands on the inner line edit, so a child of
        // the named field also counts.
        EXPECT_TRUE(focus == c.field || c.field->isAncestorOf(focus)) << c.people.toStdString();
        EXPECT_EQ(s.Nodes[n].People, 10);
        EXPECT_EQ(s.Nodes[n].Floor, 1);
        EXPECT_EQ(s.FloorCount, 1);
        EXPECT_EQ(UndoDepth(s), 0);
        EXPECT_FALSE(s.Modified);
        // The window stays open after a refusal, so it is closed before the next case reopens it.
        nodes.reject();
    }

    // The area window: a refused width leaves the new length unstored.
    AddNode(s, KindExit, 300, 100);
    // The area's length starts at 5. The valid new length 7,5 must not be stored when the width "2
    // м" is refused.
    AddArea(s, 1, 2, 5, 1);
    settle();
    w.prompts.messages.clear();
    areas.Open(1);
    areas.LengthEdit->setText(u"7,5"_s);
    areas.WidthEdit->setText(u"2 м"_s);
    areas.btnAccept->click();
    ASSERT_EQ(w.prompts.messages.size(), 1u);
    EXPECT_EQ(w.prompts.messages[0], u"Значение \"2 м\" в поле \"Ширина\" не является числом."_s);
    EXPECT_TRUE(areas.isVisible());
    EXPECT_EQ(areas.focusWidget(), areas.WidthEdit);
    EXPECT_EQ(s.Areas[1].Length, 5);
    EXPECT_EQ(UndoDepth(s), 0);
}

TEST_F(ParamWindowTest, AreaWindowStoresLengthWidthTypeAndDirection) {
    const int a = AddNode(s, KindNode, 100, 100);
    const int b = AddNode(s, KindNode, 300, 100);
    s.Nodes[a].Number = u"3"_s;
    s.Nodes[b].Number = u"7"_s;
    AddArea(s, a, b, 0, 0, PathRampDown);
    settle();

    areas.Open(1);
    EXPECT_TRUE(areas.isModal());
    // The title is built from the nodes' numbers, 3 and 7, not from their indices.
    EXPECT_EQ(areas.windowTitle(), u"Участок №3-7"_s);
    EXPECT_EQ(areas.Group->title(), u" Параметры участка №3-7"_s);
    EXPECT_EQ(areas.TypeList->currentText(), u"Пандус вниз"_s);
    EXPECT_EQ(areas.focusWidget(), areas.LengthEdit);
    EXPECT_FALSE(areas.ReverseBox->isChecked());

    areas.LengthEdit->setText(u"2,5"_s);
    // A point is accepted here even where the locale uses a comma.
    areas.WidthEdit->setText(u"1.2"_s);
    areas.TypeList->setCurrentIndex(3);
    // Checking reverse swaps the area's ends, so the label reads "7-3". The box is an action taken
    // on accept, not a stored flag, so it is clear when the window opens again.
    areas.ReverseBox->setChecked(true);
    areas.btnAccept->click();
    EXPECT_FALSE(areas.isVisible());
    const TArea& area = s.Areas[1];
    EXPECT_EQ(area.Length, 2.5);
    EXPECT_EQ(area.Width, 1.2);
    EXPECT_EQ(area.PathType, PathDoorway);
    EXPECT_EQ(AreaLabel(s, area), u"7-3"_s);
    EXPECT_EQ(UndoDepth(s), 1);
    EXPECT_EQ(w.panel(1), u"Изменено"_s);

    // Opened again, the direction box is clear and the numbers are shown
    // in the general format.
    areas.Open(1);
    EXPECT_FALSE(areas.ReverseBox->isChecked());
    EXPECT_EQ(areas.LengthEdit->text(), dec(u"2.5"_s));
    EXPECT_EQ(areas.WidthEdit->text(), dec(u"1.2"_s));
    // Esc cancels: nothing stored.
    areas.WidthEdit->setText(u"9"_s);
    // Esc rejects the window. The width typed as 9 is dropped and no undo step is added.
    QTest::keyClick(areas.WidthEdit, Qt::Key_Escape);
    EXPECT_FALSE(areas.isVisible());
    EXPECT_EQ(area.Width, 1.2);
    EXPECT_EQ(UndoDepth(s), 1);
}

TEST_F(ParamWindowTest, EnterInAFieldAccepts) {
    const int a = AddNode(s, KindEntry, 100, 100);
    AddNode(s, KindExit, 300, 100);
    AddArea(s, 1, 2);
    // The width is set to 0 after each pass, so storing 3 on the next pass shows that that field's
    // Enter accepted.
    for (QWidget* field :
         {static_cast<QWidget*>(areas.LengthEdit), static_cast<QWidget*>(areas.WidthEdit),
          static_cast<QWidget*>(areas.TypeList)}) {
        areas.Open(1);
        areas.WidthEdit->setText(u"3"_s);
        pressEnter(field);
        EXPECT_FALSE(areas.isVisible()) << field->objectName().toStdString();
        EXPECT_EQ(s.Areas[1].Width, 3);
        s.Areas[1].Width = 0;
    }
    // People is reset to 0 after each pass for the same reason. For the floor, Enter is sent to
    // the spin box's inner edit.
    for (QWidget* field :
         {static_cast<QWidget*>(nodes.PeopleEdit), static_cast<QWidget*>(nodes.NumberEdit),
          static_cast<QWidget*>(spinText(nodes.FloorSpin))}) {
        nodes.Open(a);
        nodes.PeopleEdit->setText(u"33"_s);
        pressEnter(field);
        EXPECT_FALSE(nodes.isVisible()) << field->objectName().toStdString();
        EXPECT_EQ(s.Nodes[a].People, 33);
        s.Nodes[a].People = 0;
    }
}

TEST_F(ParamWindowTest, SmallWhiteToolWindowMovedByItsBody) {
    const int n = AddNode(s, KindNode, 100, 100);
    for (TParamWindow* window :
         {static_cast<TParamWindow*>(&nodes), static_cast<TParamWindow*>(&areas)}) {
        EXPECT_TRUE(window->windowFlags().testFlag(Qt::Tool));
        EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // An opacity of 230/255 is about 0.90. The tolerance allows for the platform rounding it.
        EXPECT_NEAR(window->windowOpacity(), 230.0 / 255.0, 0.01);
        EXPECT_EQ(window->palette().color(QPalette::Window), QColor(Qt::white));
    }
    nodes.Open(n);
    const QPoint before = nodes.pos();
    QLabel* label = nodes.Group->findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    // The press, move and release are 40,20 apart on the group's label. The window follows by the
    // same amount, so dragging its body moves it without closing it.
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(label, QPoint(45, 25));
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(45, 25));
    EXPECT_EQ(nodes.pos(), before + QPoint(40, 20));
    EXPECT_TRUE(nodes.isVisible());
}
