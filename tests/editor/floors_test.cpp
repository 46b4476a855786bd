// Floors and background pictures in the main window, with scripted dialogs.
#include "tests/editor/editortestutil.h"

#include "model/background.h"
#include "model/edits.h"
#include "model/picturefile.h"
#include "model/undo.h"
#include "tests/common/testutil.h"

#include <QAction>
#include <QComboBox>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using Answer = Prompts::Answer;

namespace {

using FloorsTest = FreshSettingsTest;

// Drives the floor and background-picture commands of a started main window and checks the scheme
// they change, with every dialog answered from scripted queues in w.prompts. Each test fills
// prompts.answers or prompts.openNames before triggering an action, then reads back the questions
// and messages the window raised and the scheme's FloorCount, ActiveFloor, Backgrounds, nodes,
// areas, Modified flag and UndoDepth. Calling SetModified(s, false) and saving UndoDepth before a
// refused or cancelled command lets a test prove that nothing was recorded. Floors count from 1
// while the FloorSelector combo box counts from 0, which chooseFloor bridges; picture builds
// in-memory images and writePicture writes PNG files for the load and drop paths.
TBackground picture(QColor color, QSize size = {40, 30}) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return std::make_shared<const QImage>(image);
}

// setCurrentIndex alone does not emit activated, which Qt only sends for user choices, so the
// signal is emitted by hand to run the window's floor switch; floor 3 maps to index 2.
void chooseFloor(const TCommands& cmd, int floor) {
    cmd.FloorSelector->setCurrentIndex(floor - 1);
    emit cmd.FloorSelector->activated(floor - 1);
}

// The five scheme commands follow whether a scheme is open, while Params stays enabled throughout.
TEST_F(FloorsTest, FloorAndPictureCommandsNeedAnOpenScheme) {
    StartedWindow w;
    const TCommands& c = w.cmd();
    const QList<QAction*> schemeCommands = {c.AddFloor, c.DeleteFloor, c.LoadPicture,
                                            c.DeletePicture, c.Lengths};
    for (QAction* a : schemeCommands)
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_TRUE(c.Params->isEnabled());

    // Queues a No for the question CloseScheme may raise, so the scheme closes without being
    // saved.
    w.prompts.answers = {Answer::No};
    w.window->CloseScheme();
    for (QAction* a : schemeCommands)
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    EXPECT_TRUE(c.Params->isEnabled());

    w.window->NewScheme();
    for (QAction* a : schemeCommands)
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
}

// A new floor is appended, but the active floor and the selector stay where they were; the add is
// one undo step.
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

    // Fills up to the limit; the text of the last selector item shows that MaxFloors is 255 here.
    while (s.FloorCount < MaxFloors)
        w.cmd().AddFloor->trigger();
    EXPECT_EQ(w.cmd().FloorSelector->count(), MaxFloors);
    EXPECT_EQ(w.cmd().FloorSelector->itemText(MaxFloors - 1), u"Этаж №255"_s);
    EXPECT_TRUE(w.prompts.messages.empty());
    SetModified(s, false);
    const int steps = UndoDepth(s);

    // At the limit the command is refused with one message, records no undo step and leaves
    // Modified false.
    w.cmd().AddFloor->trigger();
    EXPECT_EQ(s.FloorCount, MaxFloors);
    EXPECT_EQ(
        w.prompts.messages,
        std::vector<QString>{u"Нельзя добавить этаж: их уже 255 — это наибольшее число этажей."_s});
    EXPECT_EQ(UndoDepth(s), steps);
    EXPECT_FALSE(s.Modified);
}

// Floor 2 of 4 is deleted, so floors 3 and 4 become 2 and 3 along with their nodes, areas and
// pictures.
TEST_F(FloorsTest, DeletingFloorTwoOfFourMovesTheFloorsAboveDown) {
    StartedWindow w;
    TPipeLine& s = w.scheme();
    const TCommands& c = w.cmd();
    // Without grid snapping the nodes keep the exact coordinates given.
    s.SnapToGrid = false;
    for (int f = 2; f <= 4; ++f)
        c.AddFloor->trigger();
    // Index 0 stays empty so that pictures[f] belongs to floor f.
    const TBackground pictures[] = {nullptr, picture(Qt::red), picture(Qt::green),
                                    picture(Qt::blue), picture(Qt::yellow)};
    std::vector<int> nodes(5);
    for (int f = 1; f <= 4; ++f) {
        chooseFloor(c, f);
        SetBackground(s, f, pictures[f]);
        // Each node goes on the floor chosen just before, at x = 10 * f.
        nodes[static_cast<size_t>(f)] = AddNode(s, KindNode, 10 * f, 10);
    }
    chooseFloor(c, 1);
    AddArea(s, nodes[1], nodes[2]); // from floor 1 to the floor that goes
    chooseFloor(c, 3);
    // Drawn on floor 3, this area must show up on floor 2 after the delete.
    AddArea(s, nodes[3], nodes[4]);
    chooseFloor(c, 2);
    SetModified(s, false);

    // No keeps everything.
    w.prompts.answers = {Answer::No};
    // Floor 2 is active, so the question is about it; No leaves the count at 4 and Modified false.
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
    // Node 2 lay on the deleted floor, so the nodes of old floors 3 and 4 become nodes 2 and 3 on
    // floors 2 and 3.
    ASSERT_EQ(NodeCount(s), 3);
    EXPECT_EQ(s.Nodes[1].Floor, 1);
    EXPECT_EQ(s.Nodes[2].Floor, 2);
    EXPECT_EQ(s.Nodes[3].Floor, 3);
    ASSERT_EQ(AreaCount(s), 1); // the area to the deleted floor went with its node
    EXPECT_EQ(s.Areas[1].Floor, 2);
    EXPECT_EQ(s.Backgrounds[1], pictures[1]);
    EXPECT_EQ(s.Backgrounds[2], pictures[3]);
    EXPECT_EQ(s.Backgrounds[3], pictures[4]);
    // The slot of the floor that no longer exists is cleared, not left holding floor 4's picture.
    EXPECT_EQ(s.Backgrounds[4], nullptr);
    EXPECT_TRUE(s.Modified);

    // A floor added later has no picture.
    c.AddFloor->trigger();
    EXPECT_EQ(s.Backgrounds[4], nullptr);
    // This first undo removes only the floor added above.
    PressUndoKey(*w.window);

    // One undo brings the floor back with everything on it.
    PressUndoKey(*w.window);
    // One undo restores the count, both nodes and areas, and every picture in its old slot.
    EXPECT_EQ(s.FloorCount, 4);
    EXPECT_EQ(NodeCount(s), 4);
    EXPECT_EQ(AreaCount(s), 2);
    for (int f = 1; f <= 4; ++f)
        EXPECT_EQ(s.Backgrounds[static_cast<size_t>(f)], pictures[f]) << f;
    EXPECT_EQ(FloorItems(c).size(), 4);
}

// Deleting the only floor gives a message without asking a question and changes nothing.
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

    // No and Cancel both keep the picture; each still raises a question, so there are two.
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
    // Floor 1 has no picture, so Yes records no undo step, leaves Modified false and does not
    // touch floor 2.
    c.DeletePicture->trigger();
    EXPECT_EQ(w.prompts.questions.size(), 4u);
    EXPECT_EQ(UndoDepth(s), steps);
    EXPECT_FALSE(s.Modified);
    EXPECT_EQ(s.Backgrounds[2], old);
}

// Fills a solid RGB32 image and saves it as PNG under the test's temp path; EXPECT_TRUE reports a
// failed save but still returns the path.
QString writePicture(const QString& name, QSize size, QColor color) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    const QString path = TempPath(name);
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

// Compared character for character, including the \r\n line break.
QString sizeQuestion() {
    return u"Размер изображения превышает размер рабочей области\r\nуменьшить изображение?"_s;
}

// Worked numbers: a 3000 x 1500 picture on a 2000 x 2000 work area becomes 2000 x 1000 with Yes,
// and 1500 x 3000 becomes 1000 x 2000; 1800 x 1200 fits, so no question is asked. No and Cancel
// still load the picture at its own size.
TEST_F(FloorsTest, LoadedPicturesAreFittedToTheWorkAreaWhenAsked) {
    const QString wide = writePicture(u"wide.png"_s, {3000, 1500}, Qt::red);
    const QString tall = writePicture(u"tall.png"_s, {1500, 3000}, Qt::green);
    const QString fits = writePicture(u"fits.png"_s, {1800, 1200}, Qt::blue);
    const QString portrait = writePicture(u"portrait.png"_s, {1200, 1600}, Qt::cyan);
    struct Case {
        const char* what;
        QSize work;
        QString file;
        std::optional<Answer> answer; // nothing: no question
        QSize size;
    } cases[] = {
        {"wide, Yes", {2000, 2000}, wide, Answer::Yes, {2000, 1000}},
        {"tall, Yes", {2000, 2000}, tall, Answer::Yes, {1000, 2000}},
        {"within the work area", {2000, 2000}, fits, std::nullopt, {1800, 1200}},
        {"wide, No", {2000, 2000}, wide, Answer::No, {3000, 1500}},
        {"wide, Cancel", {2000, 2000}, wide, Answer::Cancel, {3000, 1500}},
        {"higher than wide, wide work area", {2000, 1000}, portrait, Answer::Yes, {1500, 1000}},
    };
    StartedWindow w;
    TPipeLine& s = w.scheme();
    w.cmd().AddFloor->trigger();
    chooseFloor(w.cmd(), 2);
    // Each case resets the work area, Modified and the question list, and queues an answer only
    // when a question is expected.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s.Settings.WorkWidth = c.work.width();
        s.Settings.WorkHeight = c.work.height();
        const TBackground before = s.Backgrounds[2];
        SetModified(s, false);
        w.prompts.questions.clear();
        w.prompts.openNames = {c.file};
        if (c.answer) w.prompts.answers = {*c.answer};
        w.cmd().LoadPicture->trigger();
        // The open dialog is given the filter from PictureOpenFilter.
        EXPECT_EQ(w.prompts.openFilters.back(), PictureOpenFilter());
        ASSERT_EQ(w.prompts.questions.size(), c.answer ? 1u : 0u);
        if (c.answer) {
            EXPECT_EQ(w.prompts.questions[0].caption, u"Внимание!"_s);
            EXPECT_EQ(w.prompts.questions[0].text, sizeQuestion());
            EXPECT_EQ(w.prompts.questions[0].icon, Prompts::Icon::Information);
            EXPECT_EQ(w.prompts.questions[0].buttons, Prompts::Buttons::YesNoCancel);
        }
        ASSERT_NE(s.Backgrounds[2], nullptr);
        EXPECT_EQ(s.Backgrounds[2]->size(), c.size);
        EXPECT_EQ(s.Backgrounds[2]->format(), QImage::Format_RGB32);
        // Only the active floor 2 receives the picture.
        EXPECT_EQ(s.Backgrounds[1], nullptr);
        EXPECT_TRUE(s.Modified);
        // One Ctrl+Z gives the floor its former picture back.
        const TBackground loaded = s.Backgrounds[2];
        // Undo restores the previous picture, and Redo brings back the same loaded image object,
        // not a reloaded copy.
        PressUndoKey(*w.window);
        EXPECT_EQ(s.Backgrounds[2], before);
        w.cmd().Redo->trigger();
        EXPECT_EQ(s.Backgrounds[2], loaded);
    }
    EXPECT_TRUE(w.prompts.messages.empty());

    // Cancelling the file dialog loads nothing.
    const int steps = UndoDepth(s);
    // An empty name is the scripted open dialog's way of being cancelled; no undo step may follow.
    w.prompts.openNames = {QString()};
    w.cmd().LoadPicture->trigger();
    EXPECT_EQ(UndoDepth(s), steps);
}

// A truncated BMP, text saved under a .png name, a missing file and an oversized BMP must each
// leave floor 1's picture, Modified and the undo depth as they were.
TEST_F(FloorsTest, APictureThatCannotBeReadKeepsTheOldOneAndSaysSo) {
    const QString good = writePicture(u"good.png"_s, {30, 20}, Qt::red);
    const QString truncated = FixturePath(u"pictures/truncated.bmp"_s);
    const QString huge = FixturePath(u"pictures/absurd.bmp"_s);
    const QString notPicture = TempPath(u"notes.png"_s);
    ASSERT_TRUE(WriteFileBytes(notPicture, "these are words, not pixels\r\n"));
    const QString missing = TempPath(u"missing.png"_s);

    StartedWindow w;
    TPipeLine& s = w.scheme();
    w.prompts.openNames = {good};
    w.cmd().LoadPicture->trigger();
    const TBackground old = s.Backgrounds[1];
    ASSERT_NE(old, nullptr);
    SetModified(s, false);
    const int steps = UndoDepth(s);

    for (const QString& bad : {truncated, notPicture, missing, huge}) {
        SCOPED_TRACE(bad.toStdString());
        w.prompts.messages.clear();
        // LoadBackground is called directly with the path, skipping the open dialog.
        w.window->LoadBackground(bad);
        ASSERT_EQ(w.prompts.messages.size(), 1u);
        // Each failure yields exactly one message naming the file and saying that the floor's
        // picture was not changed.
        EXPECT_TRUE(w.prompts.messages[0].contains(bad));
        EXPECT_TRUE(w.prompts.messages[0].contains(u"Подложка этажа не изменена."_s));
        EXPECT_EQ(s.Backgrounds[1], old);
        EXPECT_EQ(UndoDepth(s), steps);
        EXPECT_FALSE(s.Modified);
    }
    // The huge file comes last in the loop, so messages[0] is its message; it must quote the size
    // ReadPictureFile reports.
    EXPECT_TRUE(w.prompts.messages[0].contains(PictureTooLargeText(ReadPictureFile(huge).size)));
    EXPECT_TRUE(w.prompts.questions.empty());
}

TEST_F(FloorsTest, ADroppedPictureFileBecomesThePictureOfTheActiveFloor) {
    // The upper-case .PNG extension is still accepted when dropped.
    const QString picture = writePicture(u"scan.PNG"_s, {60, 40}, Qt::magenta);
    // Holds PNG bytes under a .jp name, so the drop must be refused by its name even though the
    // content is readable.
    const QString oddName = TempPath(u"scan.jp"_s);
    ASSERT_TRUE(QFile::copy(picture, oddName));
    const QString text = TempPath(u"readme.txt"_s);
    ASSERT_TRUE(WriteFileBytes(text, "text"));

    StartedWindow w;
    TPipeLine& s = w.scheme();
    w.cmd().AddFloor->trigger();
    chooseFloor(w.cmd(), 2);
    SetModified(s, false);
    const int steps = UndoDepth(s);

    // Neither a name that only looks like a picture's nor a text file.
    DropFiles(w.window.get(), {oddName, picture});
    DropFiles(w.window.get(), {text});
    EXPECT_EQ(s.Backgrounds[2], nullptr);
    EXPECT_EQ(UndoDepth(s), steps);

    // Only the first dropped file counts.
    DropFiles(w.window.get(), {picture, text});
    ASSERT_NE(s.Backgrounds[2], nullptr);
    EXPECT_EQ(s.Backgrounds[2]->size(), QSize(60, 40));
    EXPECT_EQ(s.Backgrounds[1], nullptr);
    EXPECT_TRUE(s.Modified);
    EXPECT_TRUE(w.prompts.messages.empty());
    PressUndoKey(*w.window);
    EXPECT_EQ(s.Backgrounds[2], nullptr);

    // Without an open scheme there is no floor to take it.
    w.prompts.answers = {Answer::No};
    w.window->CloseScheme();
    DropFiles(w.window.get(), {picture});
    EXPECT_EQ(s.Backgrounds[2], nullptr);
}

} // namespace
