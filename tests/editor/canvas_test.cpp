// Editing on the canvas, driven by mouse events as a user's hand would
// send them.
#include "tests/editor/editortestutil.h"

#include "editor/canvas.h"
#include "editor/cursors.h"
#include "model/edits.h"
#include "model/numformat.h"
#include "model/selection.h"
#include "model/undo.h"

#include <QAction>
#include <QBitmap>
#include <QComboBox>
#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

struct CanvasTest : ::testing::Test {
    StartedWindow w;
    TPipeLine& s = w.scheme();
    TCanvas* canvas = w.window->scrollBox()->canvas();
    Mouse mouse{canvas};

    CanvasTest() {
        s.SnapToGrid = false;
        SetModified(s, false);
    }
    ~CanvasTest() override { w.cmd().CanvasMenu->hide(); }

    int node(uint8_t kind, int x, int y) { return AddNode(s, kind, x, y); }
    // A fresh start for the steps under test.
    void settle() {
        SetModified(s, false);
        s.UndoStore = TUndoStore{};
        s.SnapToGrid = true;
    }
    QPoint at(int n) const { return QPoint(s.Nodes[n].X, s.Nodes[n].Y); }
    const TArea& area(int a) const { return s.Areas[static_cast<size_t>(a)]; }
    QString label(int a) const { return AreaLabel(s, area(a)); }
    void mode(int m) { w.window->SetEditMode(m); }
};

} // namespace

TEST_F(CanvasTest, PlacingModesPutTheirNodeOnTheGrid) {
    settle();
    for (const int m : {ModeEntry, ModeExit, ModeNode}) {
        mode(m);
        mouse.click(103 + 100 * m, 57);
        ASSERT_EQ(NodeCount(s), m);
        EXPECT_EQ(s.Nodes[m].Kind, m);
        EXPECT_EQ(at(m), QPoint(102 + 100 * m, 57));
        EXPECT_EQ(s.Nodes[m].Floor, 1);
    }
    EXPECT_EQ(UndoDepth(s), 3);
    EXPECT_EQ(w.panel(1), u"Изменено"_s);

    // A click on a node selects it and starts a drag instead of placing
    // another node on top; without a move it changes nothing.
    SetModified(s, false);
    mouse.move(305, 59);
    mouse.press(305, 59);
    EXPECT_EQ(NodeCount(s), 3);
    EXPECT_TRUE(s.Nodes[2].Selected);
    EXPECT_EQ(s.DragState, 2);
    mouse.release(305, 59);
    EXPECT_EQ(s.DragState, 0);
    EXPECT_EQ(UndoDepth(s), 3);
    EXPECT_FALSE(s.Modified);
}

TEST_F(CanvasTest, AreaModeJoinsNodesByTheRules) {
    const int e1 = node(KindEntry, 100, 100);
    node(KindEntry, 100, 300);
    const int n = node(KindNode, 300, 200);
    const int x = node(KindExit, 500, 200);
    settle();
    mode(ModeArea);

    // The start node again: nothing, the start stays.
    mouse.click(100, 100);
    EXPECT_EQ(s.AreaStartNode, e1);
    mouse.click(100, 100);
    EXPECT_EQ(AreaCount(s), 0);
    EXPECT_EQ(s.AreaStartNode, e1);
    // Entry to entry is refused and keeps the start.
    mouse.click(100, 300);
    EXPECT_EQ(AreaCount(s), 0);
    EXPECT_EQ(s.AreaStartNode, e1);
    EXPECT_EQ(UndoDepth(s), 0);
    EXPECT_FALSE(s.Modified);

    mouse.click(300, 200);
    ASSERT_EQ(AreaCount(s), 1);
    EXPECT_EQ(area(1).Node1, e1);
    EXPECT_EQ(area(1).Node2, n);
    EXPECT_EQ(area(1).PathType, PathHorizontal);
    EXPECT_EQ(area(1).Length, 0);
    EXPECT_EQ(area(1).Width, 0);
    EXPECT_EQ(s.AreaStartNode, 0);
    EXPECT_EQ(UndoDepth(s), 1);

    // The same pair the other way round is refused.
    mouse.click(300, 200);
    mouse.click(100, 100);
    EXPECT_EQ(AreaCount(s), 1);
    EXPECT_EQ(s.AreaStartNode, n);
    mouse.click(500, 200);
    EXPECT_EQ(AreaCount(s), 2);
    EXPECT_EQ(area(2).Node2, x);
    EXPECT_EQ(UndoDepth(s), 2);
}

TEST_F(CanvasTest, AreaModeFromEmptyCanvasMakesPlainNodes) {
    settle();
    mode(ModeArea);
    mouse.click(101, 101);
    ASSERT_EQ(NodeCount(s), 1);
    EXPECT_EQ(s.Nodes[1].Kind, KindNode);
    EXPECT_EQ(at(1), QPoint(102, 102));
    EXPECT_EQ(s.AreaStartNode, 1);

    // The rubber line ends on the grid, and so does the next node.
    mouse.move(250, 148);
    EXPECT_EQ(QPoint(s.MouseX, s.MouseY), QPoint(252, 147));
    mouse.click(250, 148);
    ASSERT_EQ(NodeCount(s), 2);
    EXPECT_EQ(at(2), QPoint(252, 147));
    ASSERT_EQ(AreaCount(s), 1);
    EXPECT_EQ(area(1).Node1, 1);
    EXPECT_EQ(area(1).Node2, 2);
    EXPECT_EQ(s.AreaStartNode, 0);
    // A node, then a node with its area: two steps.
    EXPECT_EQ(UndoDepth(s), 2);
    Undo(s);
    EXPECT_EQ(NodeCount(s), 1);
    EXPECT_EQ(AreaCount(s), 0);
}

TEST_F(CanvasTest, AClickOnAnAreaWithAStartPendingSplitsIt) {
    const int start = node(KindEntry, 102, 302);
    const int a = node(KindNode, 102, 102);
    const int b = node(KindExit, 502, 102);
    AddArea(s, a, b, 20, 1.5, PathDoorway);
    AddArea(s, start, a, 0, 0);
    settle();
    mode(ModeArea);
    mouse.click(102, 302);
    ASSERT_EQ(s.AreaStartNode, start);

    // An area that ends at the start node: nothing.
    mouse.click(102, 200);
    EXPECT_EQ(AreaCount(s), 2);
    EXPECT_EQ(s.AreaStartNode, start);
    EXPECT_EQ(UndoDepth(s), 0);

    // The middle of a-b: a new node there, a-new keeps the data, new-b is
    // new, and the start is joined to the new node; one step.
    mouse.click(301, 103);
    ASSERT_EQ(NodeCount(s), 4);
    EXPECT_EQ(at(4), QPoint(302, 102));
    ASSERT_EQ(AreaCount(s), 4);
    EXPECT_EQ(label(1), u"2-4"_s);
    EXPECT_EQ(area(1).Length, 20);
    EXPECT_EQ(area(1).PathType, PathDoorway);
    EXPECT_EQ(label(3), u"4-3"_s);
    EXPECT_EQ(area(3).Length, 0);
    EXPECT_EQ(label(4), u"1-4"_s);
    EXPECT_EQ(s.AreaStartNode, 0);
    EXPECT_EQ(UndoDepth(s), 1);
}

TEST_F(CanvasTest, FinishingAnAreaOnEmptyCanvasContinuesInAreaMode) {
    node(KindNode, 100, 100);
    settle();
    mode(ModeArea);
    mouse.click(100, 100);
    // Choosing another element keeps the pending start.
    w.cmd().Modes[ModeNone]->trigger();
    EXPECT_EQ(s.AreaStartNode, 1);
    mouse.click(300, 100);
    EXPECT_EQ(AreaCount(s), 1);
    EXPECT_EQ(s.EditMode, ModeArea);
    EXPECT_TRUE(w.cmd().Modes[ModeArea]->isChecked());
    EXPECT_FALSE(w.cmd().Modes[ModeNone]->isChecked());
}

TEST_F(CanvasTest, AnAreaBetweenFloorsAndItsHints) {
    ASSERT_TRUE(AddFloor(s));
    const int lower = node(KindEntry, 100, 100);
    s.ActiveFloor = 2;
    const int upper = node(KindExit, 300, 100);
    s.ActiveFloor = 1;
    s.Nodes[lower].People = 12;
    s.Nodes[lower].ProjArea = 0.125;
    s.Nodes[lower].Mobility = MobilityM3;
    settle();

    mode(ModeArea);
    mouse.click(100, 100);
    emit w.cmd().FloorSelector->activated(1);
    EXPECT_EQ(s.ActiveFloor, 2);
    EXPECT_EQ(s.AreaStartNode, lower);
    mouse.click(300, 100);
    ASSERT_EQ(AreaCount(s), 1);
    EXPECT_EQ(area(1).Node1, lower);
    EXPECT_EQ(area(1).Node2, upper);
    EXPECT_EQ(area(1).Floor, 2);
    s.Areas[1].Length = 2.5;
    s.Areas[1].Width = 1.25;
    s.Areas[1].PathType = PathRampUp;

    const QChar sep = LocaleDecimalSeparator();
    const QString numbers = u"Длина :2"_s + sep + u"5\nШирина :1"_s + sep + u"25"_s;
    mode(ModeNone);
    mouse.move(200, 101);
    EXPECT_EQ(canvas->hintText(), u"Участок № 1-2 (Пандус вверх)\nСпуск на 1-й этаж\n"_s + numbers);
    emit w.cmd().FloorSelector->activated(0);
    mouse.move(200, 99);
    EXPECT_EQ(canvas->hintText(),
              u"Участок № 1-2 (Пандус вверх)\nСпуск с 2-го этажа\n"_s + numbers);

    // Over the entry every line of a node, the numbers in the general format.
    mouse.move(101, 99);
    EXPECT_EQ(canvas->hintText(), u"Узел № 1\nЭтаж № 1\nЛюдей: 12\nСредняя площадь: 0"_s + sep +
                                      u"125\nГруппа маломобильности: М3"_s);
    EXPECT_TRUE(s.Nodes[lower].Hover);
    // A plain node has two lines; empty canvas none.
    s.Nodes[lower].Kind = KindNode;
    s.Nodes[lower].Number = u"A1"_s;
    mouse.move(100, 100);
    EXPECT_EQ(canvas->hintText(), u"Узел № A1\nЭтаж № 1"_s);
    mouse.move(600, 400);
    EXPECT_TRUE(canvas->hintText().isEmpty());
    EXPECT_FALSE(s.Nodes[lower].Hover);
}

TEST_F(CanvasTest, DragMovesTheSelectionAsOneStep) {
    const int a = node(KindNode, 102, 102);
    const int b = node(KindNode, 202, 102);
    const int c = node(KindNode, 302, 102);
    AddArea(s, a, b);
    settle();
    const int depth = UndoDepth(s);

    // One node by 12 pixels to the right, in several moves.
    mouse.drag(QPoint(102, 102), QPoint(114, 102), 6);
    EXPECT_EQ(at(a), QPoint((102 + 12) / 5 * 5 + 2, 102));
    EXPECT_EQ(w.panel(1), u"Изменено"_s);
    EXPECT_EQ(UndoDepth(s), depth + 1);
    Undo(s);
    EXPECT_EQ(at(a), QPoint(102, 102));
    Redo(s);

    // A press on a selected node keeps the selection: both move.
    ClearSelection(s);
    s.Nodes[b].Selected = true;
    s.Nodes[c].Selected = true;
    mouse.drag(QPoint(202, 102), QPoint(202, 152));
    EXPECT_EQ(at(b), QPoint(202, 152));
    EXPECT_EQ(at(c), QPoint(302, 152));
    EXPECT_EQ(at(a), QPoint(112, 102));

    // A press on an area drags both its ends.
    ClearSelection(s);
    mouse.drag(QPoint(157, 127), QPoint(157, 177));
    EXPECT_TRUE(area(1).Selected);
    EXPECT_EQ(at(a), QPoint(112, 152));
    EXPECT_EQ(at(b), QPoint(202, 202));

    // A click without a move is no step and marks nothing.
    SetModified(s, false);
    const int before = UndoDepth(s);
    mouse.click(302, 152);
    EXPECT_EQ(UndoDepth(s), before);
    EXPECT_FALSE(s.Modified);
}

TEST_F(CanvasTest, RectangleSelectsTheSameWhicheverWayItIsDrawn) {
    node(KindNode, 100, 100);
    node(KindNode, 150, 130);
    node(KindNode, 200, 110); // exactly on the right edge
    node(KindNode, 140, 200); // below
    node(KindNode, 180, 150); // where the rectangle ends
    AddArea(s, 1, 2);
    AddArea(s, 2, 3);
    settle();

    auto selected = [&] {
        QList<int> nodes;
        for (int i = 1; i <= NodeCount(s); ++i)
            if (s.Nodes[i].Selected) nodes << i;
        return nodes;
    };
    mouse.drag(QPoint(60, 60), QPoint(200, 140));
    EXPECT_FALSE(s.RubberBand);
    const QList<int> forward = selected();
    EXPECT_EQ(forward, (QList<int>{1, 2}));
    EXPECT_TRUE(area(1).Selected);
    EXPECT_FALSE(area(2).Selected);

    ClearSelection(s);
    mouse.drag(QPoint(200, 140), QPoint(60, 60));
    EXPECT_EQ(selected(), forward);

    // The rectangle ending over a node still selects what it shows.
    ClearSelection(s);
    mouse.drag(QPoint(60, 60), QPoint(183, 153));
    EXPECT_EQ(selected(), (QList<int>{1, 2, 5}));
    // Selecting is no edit.
    EXPECT_EQ(UndoDepth(s), 0);
    EXPECT_FALSE(s.Modified);

    // "Выделить все" takes exactly the active floor.
    w.cmd().SelectAll->trigger();
    EXPECT_EQ(selected(), (QList<int>{1, 2, 3, 4, 5}));
    // A click on empty canvas drops the selection.
    mouse.click(600, 600);
    EXPECT_TRUE(selected().isEmpty());
}

TEST_F(CanvasTest, DoubleClickOpensTheWindowAndSkipsItsSecondPress) {
    const int entry = node(KindEntry, 100, 100);
    node(KindNode, 300, 100);
    AddArea(s, 1, 2);
    settle();

    mouse.doubleClick(100, 100);
    EXPECT_TRUE(w.nodeWindow->isVisible());
    EXPECT_EQ(w.nodeWindow->EditedNode, entry);
    EXPECT_EQ(s.DragState, 0);
    w.nodeWindow->reject();

    mouse.doubleClick(200, 100);
    EXPECT_TRUE(w.areaWindow->isVisible());
    EXPECT_EQ(w.areaWindow->EditedArea, 1);
    w.areaWindow->reject();

    // In another mode a double click opens nothing.
    mode(ModeEntry);
    mouse.doubleClick(100, 100);
    EXPECT_FALSE(w.nodeWindow->isVisible());
    EXPECT_EQ(NodeCount(s), 2);

    // In delete mode only the first press deletes; the next click is a
    // press of its own again.
    node(KindNode, 400, 300);
    node(KindNode, 401, 300);
    settle();
    mode(ModeDelete);
    mouse.doubleClick(400, 300);
    EXPECT_EQ(NodeCount(s), 3);
    EXPECT_EQ(UndoDepth(s), 1);
    mouse.click(400, 300);
    EXPECT_EQ(NodeCount(s), 2);
}

TEST_F(CanvasTest, DeleteModeRemovesWhatIsClicked) {
    const int a = node(KindEntry, 100, 100);
    const int b = node(KindNode, 300, 100);
    const int c = node(KindExit, 300, 300);
    AddArea(s, a, b);
    AddArea(s, b, c);
    settle();
    mode(ModeDelete);

    mouse.click(300, 200); // the area b-c
    EXPECT_EQ(AreaCount(s), 1);
    EXPECT_EQ(UndoDepth(s), 1);
    mouse.click(100, 100); // the entry with its area
    EXPECT_EQ(NodeCount(s), 2);
    EXPECT_EQ(AreaCount(s), 0);
    EXPECT_EQ(UndoDepth(s), 2);
    mouse.click(600, 600); // nothing there
    EXPECT_EQ(UndoDepth(s), 2);
    EXPECT_EQ(w.panel(1), u"Изменено"_s);
}

TEST_F(CanvasTest, PopupMenuItemsFollowWhatLiesUnderTheRightClick) {
    node(KindNode, 100, 100);
    node(KindNode, 300, 100);
    AddArea(s, 1, 2);
    settle();
    const TCommands& c = w.cmd();
    mode(ModeArea);
    mouse.click(100, 100);
    ASSERT_EQ(s.AreaStartNode, 1);

    struct Case {
        QPoint at;
        bool onElement, onArea;
    } cases[] = {{{100, 100}, true, false}, {{200, 100}, true, true}, {{200, 300}, false, false}};
    for (const Case& k : cases) {
        mouse.click(k.at.x(), k.at.y(), Qt::RightButton);
        ASSERT_TRUE(c.CanvasMenu->isVisible());
        for (QAction* a : {c.ElementParams, c.Copy, c.Cut, c.Delete})
            EXPECT_EQ(a->isEnabled(), k.onElement) << a->text().toStdString();
        EXPECT_EQ(c.InsertNode->isEnabled(), k.onArea);
        EXPECT_FALSE(c.Paste->isEnabled());
        EXPECT_TRUE(c.SelectAll->isEnabled());
        c.CanvasMenu->hide();
    }
    // The right click ended the area mode and the pending start.
    EXPECT_EQ(s.EditMode, ModeNone);
    EXPECT_EQ(s.AreaStartNode, 0);
    EXPECT_TRUE(c.Modes[ModeNone]->isChecked());
    // Hidden again, the shared items work by their shortcuts.
    EXPECT_TRUE(c.Copy->isEnabled());

    // Copy at the node, then the popup offers Paste.
    mouse.click(100, 100, Qt::RightButton);
    c.CanvasMenu->hide();
    c.Copy->trigger();
    mouse.click(200, 300, Qt::RightButton);
    EXPECT_TRUE(c.Paste->isEnabled());
    c.CanvasMenu->hide();

    // The items of the menu, "Справка" being the Help command itself.
    QStringList items;
    for (QAction* a : c.CanvasMenu->actions())
        items << (a->isSeparator() ? u"-"_s : a->text());
    EXPECT_EQ(items, (QStringList{u"Параметры"_s, u"-"_s, u"Элементы"_s, u"-"_s, u"Вставить узел"_s,
                                  u"Копировать"_s, u"Вырезать"_s, u"Вставить"_s, u"Удалить"_s,
                                  u"Выделить все"_s, u"-"_s, u"Справка"_s}));
    EXPECT_TRUE(c.CanvasMenu->actions().contains(c.Help));
}

TEST_F(CanvasTest, PopupCommandsActAtTheRightClick) {
    node(KindNode, 100, 100);
    node(KindNode, 300, 100);
    AddArea(s, 1, 2, 12, 2, PathStairsDown);
    settle();
    const TCommands& c = w.cmd();

    // "Вставить узел" splits exactly at the pointer, not on the grid.
    mouse.click(201, 101, Qt::RightButton);
    c.CanvasMenu->hide();
    c.InsertNode->trigger();
    ASSERT_EQ(NodeCount(s), 3);
    EXPECT_EQ(at(3), QPoint(201, 101));
    EXPECT_EQ(label(1), u"1-3"_s);
    EXPECT_EQ(area(1).Length, 12);
    EXPECT_EQ(label(2), u"3-2"_s);
    EXPECT_EQ(UndoDepth(s), 1);

    // "Параметры" opens the window of what was clicked.
    mouse.click(300, 100, Qt::RightButton);
    c.CanvasMenu->hide();
    c.ElementParams->trigger();
    EXPECT_TRUE(w.nodeWindow->isVisible());
    EXPECT_EQ(w.nodeWindow->EditedNode, 2);
    w.nodeWindow->reject();
    mouse.click(150, 100, Qt::RightButton);
    c.CanvasMenu->hide();
    c.ElementParams->trigger();
    EXPECT_TRUE(w.areaWindow->isVisible());
    EXPECT_EQ(w.areaWindow->EditedArea, 1);
    w.areaWindow->reject();
}

TEST_F(CanvasTest, PopupDeleteTakesTheNodeThenTheAreaUnderThePointer) {
    node(KindNode, 100, 200);
    node(KindNode, 300, 200);
    AddArea(s, 1, 2);
    node(KindNode, 200, 200); // lies on the area without ending it
    node(KindNode, 500, 500);
    settle();
    const TCommands& c = w.cmd();

    mouse.click(200, 200, Qt::RightButton);
    c.CanvasMenu->hide();
    c.Delete->trigger();
    EXPECT_EQ(NodeCount(s), 3);
    EXPECT_EQ(AreaCount(s), 0);
    EXPECT_EQ(UndoDepth(s), 1);
    Undo(s);
    EXPECT_EQ(NodeCount(s), 4);
    EXPECT_EQ(AreaCount(s), 1);

    // With a selected node under the pointer the selection goes instead.
    s.Nodes[3].Selected = s.Nodes[4].Selected = true;
    mouse.move(200, 200);
    mouse.press(200, 200, Qt::RightButton);
    mouse.release(200, 200, Qt::RightButton);
    c.CanvasMenu->hide();
    c.Delete->trigger();
    EXPECT_EQ(NodeCount(s), 2);
    EXPECT_EQ(AreaCount(s), 0);
}

TEST_F(CanvasTest, MiddleButtonPansTheView) {
    TScrollBox* box = w.window->scrollBox();
    box->setScrollPosition(QPoint(100, 100));
    const QPoint origin = box->scrollPosition();
    // Canvas pixels: the visible part starts at the scroll position.
    mouse.move(300, 300);
    mouse.press(300, 300, Qt::MiddleButton);
    mouse.move(250, 270); // the content follows the pointer up and left
    EXPECT_EQ(box->scrollPosition(), origin + QPoint(50, 30));
    mouse.release(250, 270, Qt::MiddleButton);
    EXPECT_EQ(NodeCount(s), 0);
}

TEST_F(CanvasTest, ModesShowTheirButtonAndCursor) {
    for (int m = ModeNone; m <= ModeDelete; ++m) {
        mode(m);
        for (int b = ModeNone; b <= ModeDelete; ++b)
            EXPECT_EQ(w.cmd().Modes[b]->isChecked(), b == m) << m << " " << b;
        EXPECT_EQ(canvas->cursor().shape(), m == ModeNone ? Qt::ArrowCursor : Qt::BitmapCursor);
    }
    // Over a node the drag cursor, in delete mode the delete cursor stays.
    node(KindNode, 100, 100);
    mode(ModeNone);
    mouse.move(100, 100);
    EXPECT_EQ(canvas->cursor().bitmap().toImage(), DragCursor().bitmap().toImage());
    mode(ModeDelete);
    mouse.move(101, 100);
    EXPECT_EQ(canvas->cursor().bitmap().toImage(), ModeCursor(ModeDelete).bitmap().toImage());
}

TEST(Cursors, MonochromeWithTheHotSpotAtTheArrowTip) {
    QList<QImage> seen;
    for (int m = ModeEntry; m <= ModeDelete + 1; ++m) {
        const QCursor c = m <= ModeDelete ? ModeCursor(m) : DragCursor();
        ASSERT_EQ(c.shape(), Qt::BitmapCursor);
        EXPECT_EQ(c.hotSpot(), QPoint(0, 0));
        const QImage bits = c.bitmap().toImage(), mask = c.mask().toImage();
        ASSERT_EQ(bits.size(), QSize(32, 32));
        EXPECT_EQ(bits.depth(), 1);
        // Black at the tip, shown there, and every black pixel is shown.
        EXPECT_EQ(bits.pixelIndex(0, 0), 1);
        EXPECT_EQ(mask.pixelIndex(0, 0), 1);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (bits.pixelIndex(x, y) == 1) {
                    ASSERT_EQ(mask.pixelIndex(x, y), 1) << x << "," << y;
                }
        // Each mode has a picture of its own below the arrow.
        EXPECT_FALSE(seen.contains(bits)) << m;
        seen << bits;
    }
    EXPECT_EQ(ModeCursor(ModeNone).shape(), Qt::ArrowCursor);
}
