// "Расчет длин участков" driven in the main window with scripted messages.
#include "tests/editor/editortestutil.h"

#include "editor/lengthsdialog.h"
#include "model/edits.h"
#include "model/undo.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

// Opens the lengths dialog (TForm2) of a started main window and checks its lists, its modality
// and how Apply rescales area lengths. The fixture holds the window, its scheme and the single
// dialog object the window keeps, so the same dialog is reopened within a test and keeps its ticks
// and choices between openings. node adds a plain node, area adds an area with a given length and
// path type, open triggers the Lengths command and asserts the dialog is shown, and items and
// lengths read the combo texts and the Length of areas 1 to AreaCount. The expected numbers follow
// drawn distance divided by the reference's drawn distance times its length: 105 / 300 x 10 = 3.5.
class LengthsTest : public FreshSettingsTest {
protected:
    StartedWindow w;
    TPipeLine& s = w.scheme();
    TForm2& dialog = *w.window->lengthsDialog();

    int node(int x, int y) { return AddNode(s, KindNode, x, y); }
    int area(int a, int b, double length, uint8_t type = PathHorizontal) {
        return AddArea(s, a, b, length, 1, type);
    }
    void open() {
        w.cmd().Lengths->trigger();
        ASSERT_TRUE(dialog.isVisible());
    }
    QStringList items(QComboBox* list) {
        QStringList all;
        for (int i = 0; i < list->count(); ++i)
            all << list->itemText(i);
        return all;
    }
    std::vector<double> lengths() {
        std::vector<double> all;
        for (int i = 1; i <= AreaCount(s); ++i)
            all.push_back(s.Areas[static_cast<size_t>(i)].Length);
        return all;
    }
};

// Whether closed by its Cancel button, Esc or close(), the dialog releases modality and leaves
// lengths, Modified and the undo depth as they were.
TEST_F(LengthsTest, ModalToTheMainWindowUntilClosedInAnyWay) {
    s.SnapToGrid = false;
    area(node(0, 0), node(300, 0), 10);
    SetModified(s, false);
    const int steps = UndoDepth(s);
    const std::pair<const char*, std::function<void()>> closers[] = {
        {"Отменить", [&] { dialog.btnCancel->click(); }},
        {"Esc", [&] { QTest::keyClick(&dialog, Qt::Key_Escape); }},
        {"close button", [&] { dialog.close(); }},
    };
    for (const auto& [how, close] : closers) {
        SCOPED_TRACE(how);
        open();
        EXPECT_EQ(dialog.windowTitle(), u"Расчет длин участков"_s);
        EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
        EXPECT_EQ(dialog.windowModality(), Qt::WindowModal);
        EXPECT_EQ(dialog.parentWidget(), w.window.get());
        close();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    EXPECT_EQ(lengths(), std::vector<double>{10});
    EXPECT_FALSE(s.Modified);
    EXPECT_EQ(UndoDepth(s), steps);
}

// Labels use a node's Number when one is set and its index otherwise, so node 3 appears as Л-2
// while node 4 keeps 4.
TEST_F(LengthsTest, ListsAreFilledAfreshAtEachActivation) {
    s.SnapToGrid = false;
    const int a = node(0, 0), b = node(100, 0), c = node(200, 0), d = node(300, 0);
    area(a, b, 1);
    area(b, c, 1);
    area(c, d, 1);
    TNodeParameters p = NodeParameters(s.Nodes[static_cast<size_t>(c)]);
    p.Number = u"Л-2"_s;
    SetNodeParameters(s, c, p);

    open();
    const QStringList all = {u"Участок 1 - 2"_s, u"Участок 2 - Л-2"_s, u"Участок Л-2 - 4"_s};
    EXPECT_EQ(items(dialog.ComboReference), all);
    EXPECT_EQ(items(dialog.ComboOne), all);
    EXPECT_EQ(dialog.ComboReference->currentIndex(), 0);
    EXPECT_EQ(dialog.ComboOne->currentIndex(), 0);
    dialog.ComboReference->setCurrentIndex(1);
    dialog.ComboOne->setCurrentIndex(2);
    dialog.btnCancel->click();

    // The reference keeps its place; the third area is gone, so the other
    // list goes back to its first item.
    DeleteArea(s, 3);
    open();
    EXPECT_EQ(items(dialog.ComboReference), all.mid(0, 2));
    EXPECT_EQ(dialog.ComboReference->currentIndex(), 1);
    EXPECT_EQ(dialog.ComboOne->currentIndex(), 0);
    EXPECT_TRUE(dialog.btnApply->isEnabled());
    dialog.btnCancel->click();

    // Without areas there is nothing to apply.
    DeleteArea(s, 1);
    DeleteArea(s, 1);
    open();
    EXPECT_EQ(dialog.ComboReference->count(), 0);
    EXPECT_FALSE(dialog.btnApply->isEnabled());
    dialog.btnCancel->click();
}

TEST_F(LengthsTest, ChoosingOneAreaSetsTheOptionAndLeavesOutThePathTypes) {
    s.SnapToGrid = false;
    area(node(0, 0), node(300, 0), 10);
    area(node(0, 100), node(60, 180), 0, PathRampUp);
    open();
    EXPECT_TRUE(dialog.RadioAll->isChecked());
    EXPECT_TRUE(dialog.GroupInclude->isEnabled());

    // Activating an item switches to the one-area option and greys out the path-type group;
    // choosing the zero-length option enables it again.
    dialog.ComboOne->setCurrentIndex(1);
    emit dialog.ComboOne->activated(1);
    EXPECT_TRUE(dialog.RadioOne->isChecked());
    EXPECT_FALSE(dialog.GroupInclude->isEnabled());
    dialog.RadioZero->click();
    EXPECT_TRUE(dialog.GroupInclude->isEnabled());

    // A ramp is only ever set by its number.
    dialog.RadioOne->click();
    // The ramp is drawn from (0,100) to (60,180), 100 pixels long, so 100 / 300 x 10 gives 3.333.
    dialog.btnApply->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(lengths(), (std::vector<double>{10, 3.333}));
}

TEST_F(LengthsTest, ApplySetsTheTickedPathTypesAsOneStep) {
    s.SnapToGrid = false;
    const int a = node(0, 0), b = node(300, 0);
    area(a, b, 10); // the reference
    // One area of each ticked type, drawn 105 pixels long, a ramp, and one
    // drawn on floor 2 whose both ends lie on floor 1.
    for (uint8_t type : {PathHorizontal, PathDoorway, PathStairsUp, PathStairsDown, PathRampDown})
        area(node(0, 20 * type + 20), node(105, 20 * type + 20), 0, type);
    // Both nodes are on floor 1; only the area between them is drawn with floor 2 active.
    const int c = node(0, 300), d = node(100, 300);
    w.cmd().AddFloor->trigger();
    s.ActiveFloor = 2;
    area(c, d, 0);
    s.ActiveFloor = 1;
    const std::vector<double> before = lengths();

    struct Case {
        QCheckBox* TForm2::*box;
        std::vector<double> expected;
    } cases[] = {
        {&TForm2::CBHorizontal, {10, 0, 3.5, 3.5, 3.5, 0, 0}},
        {&TForm2::CBDoorways, {10, 3.5, 0, 3.5, 3.5, 0, 0}},
        {&TForm2::CBStairsUp, {10, 3.5, 3.5, 0, 3.5, 0, 0}},
        {&TForm2::CBStairsDown, {10, 3.5, 3.5, 3.5, 0, 0, 0}},
    };
    // Expected order: reference, horizontal, doorway, stairs up, stairs down, ramp down, floor-2
    // area; the unticked type and the ramp stay at 0.
    for (const Case& k : cases) {
        QCheckBox* box = dialog.*k.box;
        SCOPED_TRACE(box->text().toStdString());
        SetModified(s, false);
        const int steps = UndoDepth(s);
        open();
        box->setChecked(false);
        dialog.btnApply->click();
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(lengths(), k.expected);
        EXPECT_TRUE(s.Modified);
        // One Apply is one undo step, whatever number of areas it changes.
        EXPECT_EQ(UndoDepth(s), steps + 1);
        PressUndoKey(*w.window);
        EXPECT_EQ(lengths(), before);
        // The tick is restored because the dialog keeps its state for the next case.
        box->setChecked(true);
    }

    // Every floor: the area drawn on floor 2 is set too (100 / 300 x 10).
    open();
    dialog.CBActiveFloor->setChecked(false);
    dialog.btnApply->click();
    EXPECT_EQ(lengths(), (std::vector<double>{10, 3.5, 3.5, 3.5, 3.5, 0, 3.333}));
    dialog.CBActiveFloor->setChecked(true);

    // Only those still without a length: the doorway set by hand keeps 4.
    PressUndoKey(*w.window);
    // Area 3 is the doorway.
    s.Areas[3].Length = 4;
    open();
    dialog.RadioZero->click();
    dialog.btnApply->click();
    EXPECT_EQ(lengths(), (std::vector<double>{10, 3.5, 4, 3.5, 3.5, 0, 0}));
}

TEST_F(LengthsTest, AReferenceWithoutDrawnLengthIsRefused) {
    s.SnapToGrid = false;
    const int a = node(50, 50);
    // Both ends of the reference sit at (50,50), so the scale would divide by zero; the dialog
    // stays open with a message and changes nothing.
    area(a, node(50, 50), 10);
    area(a, node(100, 50), 0);
    SetModified(s, false);
    const int steps = UndoDepth(s);
    open();
    dialog.btnApply->click();
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(w.prompts.messages.size(), 1u);
    EXPECT_EQ(w.prompts.messages[0],
              u"Участок 1 - 2 не годится для масштаба: его нарисованная длина равна нулю (оба "
              u"узла стоят в одной точке).\r\nВыберите другой участок для масштаба."_s);
    EXPECT_EQ(lengths(), (std::vector<double>{10, 0}));
    EXPECT_EQ(UndoDepth(s), steps);
    EXPECT_FALSE(s.Modified);

    // Another reference works from the same dialog.
    dialog.ComboReference->setCurrentIndex(1);
    dialog.RadioOne->click();
    dialog.ComboOne->setCurrentIndex(0);
    dialog.btnApply->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(lengths(), (std::vector<double>{0, 0}));
}

} // namespace
