// Floors and background pictures in the main window, with scripted dialogs.
#include "tests/editor/editortestutil.h"

#include "model/edits.h"
#include "model/undo.h"

#include <QAction>
#include <QComboBox>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using Answer = Prompts::Answer;

namespace {

class FloorsTest : public ::testing::Test {
protected:
    void SetUp() override { ForgetSettings(); }
};

TBackground picture(QColor color, QSize size = {40, 30}) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return std::make_shared<const QImage>(image);
}

void chooseFloor(const TCommands& cmd, int floor) {
    cmd.FloorSelector->setCurrentIndex(floor - 1);
    emit cmd.FloorSelector->activated(floor - 1);
}

TEST_F(FloorsTest, FloorAndPictureCommandsNeedAnOpenScheme) {
    StartedWindow w;
    const TCommands& c = w.cmd();
    const QList<QAction*> schemeCommands = {c.AddFloor, c.DeleteFloor, c.DeletePicture, c.Lengths};
    for (QAction* a : schemeCommands)
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_TRUE(c.Params->isEnabled());

    w.prompts.answers = {Answer::No};
    w.window->CloseScheme();
    for (QAction* a : schemeCommands)
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_TRUE(c.Params->isEnabled());

    w.window->NewScheme();
    for (QAction* a : schemeCommands)
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
}

TEST_F(FloorsTest, AddingAFloorKeepsTheActiveOneUpToTheMost) {
    StartedWindow w;
    TPipeLine& s = w.scheme();
    SetModified(s, false);

    w.cmd().AddFloor->trigger();
    EXPECT_EQ(s.FloorCount, 2);
    EXPECT_EQ(s.ActiveFloor, 1);
    EXPECT_EQ(FloorItems(w.cmd()), (QStringList{u"Этаж №1"_s, u"Этаж №2"_s}));
    EXPECT_EQ(w.cmd().FloorSelector->currentIndex(), 0);
    EXPECT_TRUE(s.Modified);
    PressUndoKey(*w.window);
    EXPECT_EQ(s.FloorCount, 1);
    EXPECT_EQ(FloorItems(w.cmd()), QStringList{u"Этаж №1"_s});

    while (s.FloorCount < MaxFloors)
        w.cmd().AddFloor->trigger();
    EXPECT_EQ(w.cmd().FloorSelector->count(), MaxFloors);
    EXPECT_EQ(w.cmd().FloorSelector->itemText(MaxFloors - 1), u"Этаж №255"_s);
    EXPECT_TRUE(w.prompts.messages.empty());
    SetModified(s, false);
    const int steps = UndoDepth(s);

    w.cmd().AddFloor->trigger();
    EXPECT_EQ(s.FloorCount, MaxFloors);
    EXPECT_EQ(
        w.prompts.messages,
        std::vector<QString>{u"Нельзя добавить этаж: их уже 255 — это наибольшее число этажей."_s});
    EXPECT_EQ(UndoDepth(s), steps);
    EXPECT_FALSE(s.Modified);
}

TEST_F(FloorsTest, DeletingFloorTwoOfFourMovesTheFloorsAboveDown) {
    StartedWindow w;
    TPipeLine& s = w.scheme();
    const TCommands& c = w.cmd();
    s.SnapToGrid = false;
    for (int f = 2; f <= 4; ++f)
        c.AddFloor->trigger();
    const TBackground pictures[] = {nullptr, picture(Qt::red), picture(Qt::green),
                                    picture(Qt::blue), picture(Qt::yellow)};
    std::vector<int> nodes(5);
    for (int f = 1; f <= 4; ++f) {
        chooseFloor(c, f);
        SetBackground(s, f, pictures[f]);
        nodes[static_cast<size_t>(f)] = AddNode(s, KindNode, 10 * f, 10);
    }
    chooseFloor(c, 1);
    AddArea(s, nodes[1], nodes[2]); // from floor 1 to the floor that goes
    chooseFloor(c, 3);
    AddArea(s, nodes[3], nodes[4]);
    chooseFloor(c, 2);
    SetModified(s, false);

    // No keeps everything.
    w.prompts.answers = {Answer::No};
    c.DeleteFloor->trigger();
    ASSERT_EQ(w.prompts.questions.size(), 1u);
    EXPECT_EQ(w.prompts.questions[0].caption, u"Внимание!"_s);
    EXPECT_EQ(w.prompts.questions[0].text, u"Вы действительно хотите удалить выбранный этаж?"_s);
    EXPECT_EQ(w.prompts.questions[0].icon, Prompts::Icon::Question);
    EXPECT_EQ(w.prompts.questions[0].buttons, Prompts::Buttons::YesNo);
    EXPECT_EQ(s.FloorCount, 4);
    EXPECT_FALSE(s.Modified);

    w.prompts.answers = {Answer::Yes};
    c.DeleteFloor->trigger();
    EXPECT_EQ(s.FloorCount, 3);
    EXPECT_EQ(s.ActiveFloor, 1);
    EXPECT_EQ(FloorItems(c), (QStringList{u"Этаж №1"_s, u"Этаж №2"_s, u"Этаж №3"_s}));
    EXPECT_EQ(c.FloorSelector->currentIndex(), 0);
    EXPECT_EQ(w.panel(4), u"Этажей 3"_s);
    ASSERT_EQ(NodeCount(s), 3);
    EXPECT_EQ(s.Nodes[1].Floor, 1);
    EXPECT_EQ(s.Nodes[2].Floor, 2);
    EXPECT_EQ(s.Nodes[3].Floor, 3);
    ASSERT_EQ(AreaCount(s), 1); // the area to the deleted floor went with its node
    EXPECT_EQ(s.Areas[1].Floor, 2);
    EXPECT_EQ(s.Backgrounds[1], pictures[1]);
    EXPECT_EQ(s.Backgrounds[2], pictures[3]);
    EXPECT_EQ(s.Backgrounds[3], pictures[4]);
    EXPECT_EQ(s.Backgrounds[4], nullptr);
    EXPECT_TRUE(s.Modified);

    // A floor added later has no picture.
    c.AddFloor->trigger();
    EXPECT_EQ(s.Backgrounds[4], nullptr);
    PressUndoKey(*w.window);

    // One undo brings the floor back with everything on it.
    PressUndoKey(*w.window);
    EXPECT_EQ(s.FloorCount, 4);
    EXPECT_EQ(NodeCount(s), 4);
    EXPECT_EQ(AreaCount(s), 2);
    for (int f = 1; f <= 4; ++f)
        EXPECT_EQ(s.Backgrounds[static_cast<size_t>(f)], pictures[f]) << f;
    EXPECT_EQ(FloorItems(c).size(), 4);
}

TEST_F(FloorsTest, TheOnlyFloorStays) {
    StartedWindow w;
    SetModified(w.scheme(), false);
    w.cmd().DeleteFloor->trigger();
    EXPECT_EQ(w.prompts.messages,
              std::vector<QString>{u"Вы не можете удалить единственный этаж!"_s});
    EXPECT_TRUE(w.prompts.questions.empty());
    EXPECT_EQ(w.scheme().FloorCount, 1);
    EXPECT_FALSE(w.scheme().Modified);
}

TEST_F(FloorsTest, DeletingThePictureAsksFirstAndCanBeUndone) {
    StartedWindow w;
    TPipeLine& s = w.scheme();
    const TCommands& c = w.cmd();
    c.AddFloor->trigger();
    const TBackground old = picture(Qt::red);
    SetBackground(s, 2, old);
    chooseFloor(c, 2);
    SetModified(s, false);

    for (Answer keep : {Answer::No, Answer::Cancel}) {
        w.prompts.answers = {keep};
        c.DeletePicture->trigger();
        EXPECT_EQ(s.Backgrounds[2], old);
    }
    ASSERT_EQ(w.prompts.questions.size(), 2u);
    EXPECT_EQ(w.prompts.questions[0].caption, u"Внимание!"_s);
    EXPECT_EQ(w.prompts.questions[0].text, u"Вы действительно хотите удалить подложку?"_s);
    EXPECT_EQ(w.prompts.questions[0].icon, Prompts::Icon::Information);
    EXPECT_EQ(w.prompts.questions[0].buttons, Prompts::Buttons::YesNoCancel);
    EXPECT_FALSE(s.Modified);

    w.prompts.answers = {Answer::Yes};
    c.DeletePicture->trigger();
    EXPECT_EQ(s.Backgrounds[2], nullptr);
    EXPECT_TRUE(s.Modified);
    PressUndoKey(*w.window);
    EXPECT_EQ(s.Backgrounds[2], old);

    // Floor 1 has none: the question still comes, and Yes changes nothing.
    chooseFloor(c, 1);
    SetModified(s, false);
    const int steps = UndoDepth(s);
    w.prompts.answers = {Answer::Yes};
    c.DeletePicture->trigger();
    EXPECT_EQ(w.prompts.questions.size(), 4u);
    EXPECT_EQ(UndoDepth(s), steps);
    EXPECT_FALSE(s.Modified);
    EXPECT_EQ(s.Backgrounds[2], old);
}

} // namespace
