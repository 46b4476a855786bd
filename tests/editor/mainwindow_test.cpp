// The main window driven as a user would, with scripted dialogs.
#include "tests/editor/editortestutil.h"

#include "editor/canvas.h"
#include "model/edits.h"
#include "model/paths.h"
#include "model/planfile.h"
#include "model/recent.h"
#include "model/selection.h"
#include "model/undo.h"
#include "report/reportfiles.h"
#include "tests/common/testutil.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using Answer = Prompts::Answer;

namespace {

using MainWindowTest = FreshSettingsTest;

// Builds the title the window is expected to show: the fixed program caption with the file name in
// brackets. A fresh scheme passes u"Новый", a loaded or saved plan passes its absolute path.
QString caption(const QString& fileName) {
    return u"Ovelta: расчет времени эвакуации ("_s + fileName + u')';
}

// Returns whatever AddNode returns. The tests use that value as a node index into s.Nodes and as
// an area's start node. Each call is one undo step, as KeysReleasedOnTheWindow checks with
// UndoDepth(s) == 2 after two calls.
int placeNode(TPipeLine& s, uint8_t kind, int x, int y) {
    return AddNode(s, kind, x, y);
}

// A changed scheme with two nodes, an area, a picture on floor 1 and some
// undo history.
void makeWork(TPipeLine& s) {
    // Two nodes on the same row at y=100, so the area added between them matches PathHorizontal.
    // Later tests expect NodeCount 2 from this scheme.
    const int a = placeNode(s, KindEntry, 100, 100);
    const int b = placeNode(s, KindExit, 300, 100);
    AddArea(s, a, b, 10, 2, PathHorizontal);
    QImage picture(50, 40, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    // Floor 1's background is assigned straight into Backgrounds. The New and Open tests check
    // this pointer to see whether the old scheme survived. A Yes answer also saves it as
    // PictureFilePath(saved, 1) next to the plan.
    s.Backgrounds[1] = std::make_shared<const QImage>(picture);
}

// Sends only a KeyRelease, with no press, and sendEvent delivers it at once. The window's release
// handling is therefore tested alone. KeyboardShortcutsRunTheirCommandOnce covers a real
// press-and-release pair.
void releaseKey(QWidget* w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(w, &release);
}

} // namespace

// A fresh window counts as changed and has no known file. A first save must therefore ask for a
// name, and closing must ask about unsaved work.
TEST_F(MainWindowTest, StartsWithANewScheme) {
    StartedWindow w;
    EXPECT_EQ(w.window->windowTitle(), caption(u"Новый"_s));
    EXPECT_EQ(FloorItems(w.cmd()), QStringList{u"Этаж №1"_s});
    EXPECT_EQ(w.cmd().FloorSelector->currentIndex(), 0);
    EXPECT_EQ(w.panel(1), u"Изменено"_s);
    EXPECT_TRUE(w.scheme().DocumentOpen);
    EXPECT_TRUE(w.window->scrollBox()->isVisible());
    EXPECT_TRUE(w.cmd().Close->isEnabled());
    EXPECT_TRUE(w.cmd().Modes[ModeNone]->isChecked());
    EXPECT_FALSE(w.cmd().Undo->isEnabled());
    EXPECT_FALSE(w.cmd().Redo->isEnabled());
    EXPECT_FALSE(w.window->fileKnown());

    // Closing at once asks; Cancel keeps the window and still writes the settings.
    w.prompts.answers = {Answer::Cancel};
    // The scripted Cancel answers the exit question, so close() reports false and the window stays
    // shown.
    EXPECT_FALSE(w.window->close());
    ASSERT_EQ(w.prompts.questions.size(), 1u);
    EXPECT_EQ(w.prompts.questions[0].caption, u"Внимание!"_s);
    EXPECT_EQ(w.prompts.questions[0].text, ExitPromptText());
    EXPECT_EQ(w.prompts.questions[0].icon, Prompts::Icon::Information);
    EXPECT_EQ(w.prompts.questions[0].buttons, Prompts::Buttons::YesNoCancel);
    EXPECT_TRUE(w.window->isVisible());
    EXPECT_TRUE(QFile::exists(SettingsFilePath()));

    // No discards the work, so close() returns true without asking a second question.
    w.prompts.answers = {Answer::No};
    EXPECT_TRUE(w.window->close());
}

// All three files get the same old modification time, but only oldReport disappears at start-up.
// The decision therefore rests on the time passed to NewReportPath, not on the file time.
// notes.rtf is not report-named and is left alone.
TEST_F(MainWindowTest, StartUpClearsOldReportsFromTheReportFolder) {
    const QString folder = ReportFolder();
    ASSERT_FALSE(folder.isEmpty());
    // Two days past the keep period, so clock or day-boundary rounding cannot keep the report. If
    // kReportKeepDays were 30, this would be 32 days ago.
    const QDateTime old = QDateTime::currentDateTime().addDays(-kReportKeepDays - 2);
    const QString oldReport = NewReportPath(folder, u"school.OVP"_s, ReportKind::Summary, old);
    const QString newReport =
        NewReportPath(folder, u"school.OVP"_s, ReportKind::Full, QDateTime::currentDateTime());
    const QString other = folder + u"/notes.rtf"_s;
    // Each file is written with one byte and then reopened read-write, because setFileTime needs
    // an open device. Its modification time is then set to old.
    for (const QString& path : {oldReport, newReport, other}) {
        ASSERT_TRUE(WriteFileBytes(path, "x"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    StartedWindow w;
    EXPECT_FALSE(QFileInfo::exists(oldReport));
    EXPECT_TRUE(QFileInfo::exists(newReport));
    EXPECT_TRUE(QFileInfo::exists(other));
    // The survivors are removed so they do not stay in the report folder and affect later tests.
    QFile::remove(newReport);
    QFile::remove(other);
}

TEST_F(MainWindowTest, StartsWithThePlanNamedOnTheCommandLine) {
    const QString plan = TempPath(u"start.OVP"_s);
    WriteSmallPlan(plan);
    // The plan is loaded, but panel 1 shows a changed scheme and fileKnown() is false. The first
    // save below must therefore go through the dialog even though the name is known.
    StartedWindow w(plan);
    EXPECT_EQ(w.window->windowTitle(), caption(plan));
    EXPECT_EQ(w.panel(1), u"Изменено"_s);
    EXPECT_EQ(NodeCount(w.scheme()), 2);
    EXPECT_EQ(FloorItems(w.cmd()), (QStringList{u"Этаж №1"_s, u"Этаж №2"_s}));
    EXPECT_EQ(ReadRecentFiles().value(0), plan);
    EXPECT_FALSE(w.window->fileKnown());
    // The canvas draws the floor and the drawing fills the counter panels.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.panel(2) == u"Узлов 2"_s; }, 5000));
    EXPECT_EQ(w.panel(3), u"Участков 1"_s);
    EXPECT_EQ(w.panel(4), u"Этажей 2"_s);

    // The first save shows the dialog with the plan's path proposed.
    w.prompts.saveNames = {plan};
    // The save dialog gets the plan's own path as its proposal and is recorded once in
    // proposedPaths. The scripted name writes the plan back to that path.
    EXPECT_TRUE(w.window->SaveCommand());
    ASSERT_EQ(w.prompts.proposedPaths.size(), 1u);
    EXPECT_EQ(w.prompts.proposedPaths[0], plan);
    EXPECT_EQ(w.panel(1), u"Сохранено"_s);
}

TEST_F(MainWindowTest, StartPlanGivenRelativelyIsNamedByItsFullPath) {
    const QString plan = TempPath(u"relative.OVP"_s);
    WriteSmallPlan(plan);
    const QString before = QDir::currentPath();
    // The current directory is switched so that the bare name "relative.OVP" resolves to the temp
    // plan.
    QDir::setCurrent(QFileInfo(plan).absolutePath());
    StartedWindow w(u"relative.OVP"_s);
    // Restored straight after the window has read the name, so the changed working directory
    // cannot leak into later tests. The checks then expect the absolute path in both the caption
    // and the recent list.
    QDir::setCurrent(before);
    EXPECT_EQ(w.window->windowTitle(), caption(plan));
    EXPECT_EQ(ReadRecentFiles().value(0), plan);
}

TEST_F(MainWindowTest, UnreadableStartPlanLeavesANewScheme) {
    const QString plan = TempPath(u"broken.OVP"_s);
    // A version line and a node-count label followed by a non-numeric count. Loading fails, one
    // message naming the path is shown, and the window falls back to a new, open scheme.
    ASSERT_TRUE(WriteFileBytes(plan, "v4\r\nКоличество узлов:\r\nmany\r\n"));
    StartedWindow w(plan);
    ASSERT_EQ(w.prompts.messages.size(), 1u);
    EXPECT_TRUE(w.prompts.messages[0].contains(plan));
    EXPECT_TRUE(w.scheme().DocumentOpen);
    EXPECT_EQ(w.window->windowTitle(), caption(u"Новый"_s));
}

TEST_F(MainWindowTest, NewAsksBeforeDroppingAChangedScheme) {
    const QString saved = TempPath(u"before-new.OVP"_s);
    struct Case {
        Answer answer;
        bool reset;
        bool saved;
    };
    // Cancel keeps everything. No resets without saving. Yes saves to the scripted name and then
    // resets. In every case the title stays "Новый", because the work never had a file name.
    for (const Case c : {Case{Answer::Cancel, false, false}, Case{Answer::No, true, false},
                         Case{Answer::Yes, true, true}}) {
        // Cleared on each pass, so the existence checks reflect only the current case.
        QFile::remove(saved);
        StartedWindow w;
        makeWork(w.scheme());
        // Taken before the prompt, so Cancel can be shown to leave the undo history untouched,
        // while a reset empties it to 0.
        const int depth = UndoDepth(w.scheme());
        w.prompts.answers = {c.answer};
        if (c.saved) w.prompts.saveNames = {saved};

        // NewScheme returns true exactly when the scheme was reset, which is c.reset in the table.
        EXPECT_EQ(w.window->NewScheme(), c.reset);
        ASSERT_EQ(w.prompts.questions.size(), 1u);
        EXPECT_EQ(w.prompts.questions[0].text, NewPromptText());
        EXPECT_EQ(NodeCount(w.scheme()), c.reset ? 0 : 2);
        EXPECT_EQ(w.scheme().Backgrounds[1] == nullptr, c.reset);
        EXPECT_EQ(UndoDepth(w.scheme()), c.reset ? 0 : depth);
        EXPECT_EQ(w.window->windowTitle(), caption(u"Новый"_s));
        // Yes saves the plan with its picture before it is emptied.
        EXPECT_EQ(QFile::exists(saved), c.saved);
        // The picture of floor 1 is written next to the plan only when Yes saved it.
        EXPECT_EQ(QFile::exists(PictureFilePath(saved, 1)), c.saved);
    }

    // Yes whose save did not happen keeps the work.
    StartedWindow w;
    makeWork(w.scheme());
    w.prompts.answers = {Answer::Yes};
    // An empty name stands for a cancelled save dialog. A Yes whose save did not happen must not
    // drop the work, so NewScheme returns false.
    w.prompts.saveNames = {QString()};
    EXPECT_FALSE(w.window->NewScheme());
    EXPECT_EQ(NodeCount(w.scheme()), 2);
    EXPECT_NE(w.scheme().Backgrounds[1], nullptr);
}

TEST_F(MainWindowTest, CloseAsksAndDisablesTheSchemeCommands) {
    StartedWindow w;
    makeWork(w.scheme());

    // Cancel leaves the scheme open. One window is reused for all three answers, so each step
    // starts from the previous one's state.
    w.prompts.answers = {Answer::Cancel};
    w.window->CloseScheme();
    EXPECT_TRUE(w.scheme().DocumentOpen);

    // Yes with the save dialog cancelled does not close either.
    w.prompts.answers = {Answer::Yes};
    // The same answer path as NewScheme: Yes runs the save dialog, and its cancellation aborts the
    // close. The question text is the close prompt, not the new-scheme prompt.
    w.prompts.saveNames = {QString()};
    w.window->CloseScheme();
    EXPECT_TRUE(w.scheme().DocumentOpen);
    EXPECT_EQ(w.prompts.questions.back().text, ClosePromptText());

    w.prompts.answers = {Answer::No};
    // With No the scheme closes. The canvas is hidden, the floor selector is emptied and every
    // scheme command is disabled. Only New and Open stay usable.
    w.window->CloseScheme();
    EXPECT_FALSE(w.scheme().DocumentOpen);
    EXPECT_FALSE(w.window->scrollBox()->isVisible());
    EXPECT_EQ(w.cmd().FloorSelector->count(), 0);
    // The object name goes into the failure output, so a still-enabled action can be identified.
    for (QAction* a : {w.cmd().Close, w.cmd().Save, w.cmd().SaveAs, w.cmd().Print, w.cmd().Run,
                       w.cmd().Undo, w.cmd().Delete, w.cmd().Modes[ModeEntry]})
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    // The whole Edit menu is disabled through its menu action, not just its items.
    EXPECT_FALSE(w.cmd().EditMenu->menuAction()->isEnabled());
    EXPECT_TRUE(w.cmd().New->isEnabled());
    EXPECT_TRUE(w.cmd().Open->isEnabled());

    // With no scheme open, New asks nothing; closing the window neither.
    const size_t asked = w.prompts.questions.size();
    // Without an open document there is nothing to lose, so no question is added. NewScheme opens
    // a fresh scheme and turns Close and the canvas back on.
    EXPECT_TRUE(w.window->NewScheme());
    EXPECT_EQ(w.prompts.questions.size(), asked);
    EXPECT_TRUE(w.cmd().Close->isEnabled());
    EXPECT_TRUE(w.window->scrollBox()->isVisible());
}

TEST_F(MainWindowTest, ExitWithYesClosesOnlyWhenSaved) {
    StartedWindow w;
    makeWork(w.scheme());
    w.prompts.answers = {Answer::Yes};
    // A path inside a folder that does not exist, so the save fails. The window must refuse to
    // close and show exactly one save-error message.
    w.prompts.saveNames = {TempPath(u"no-such-folder/plan.OVP"_s)};
    EXPECT_FALSE(w.window->close());
    ASSERT_EQ(w.prompts.messages.size(), 1u);
    EXPECT_EQ(w.prompts.messages[0], PlanSaveErrorMessage());

    const QString plan = TempPath(u"exit.OVP"_s);
    // A second Yes with a writable path saves, and only then lets the window close.
    w.prompts.answers = {Answer::Yes};
    w.prompts.saveNames = {plan};
    EXPECT_TRUE(w.window->close());
    EXPECT_TRUE(QFile::exists(plan));
}

TEST_F(MainWindowTest, SaveAndSaveAs) {
    StartedWindow w;
    makeWork(w.scheme());
    const QString first = TempPath(u"first.OVP"_s);
    w.prompts.saveNames = {first};
    // The first save of an unnamed scheme opens the dialog with the data-file filter and default
    // suffix OVP. It proposes "Новый" resolved against the current directory.
    EXPECT_TRUE(w.window->SaveCommand());
    EXPECT_EQ(w.prompts.saveFilters.at(0), u"Файл данных Ovelta (*.OVP)"_s);
    EXPECT_EQ(w.prompts.saveSuffixes.at(0), u"OVP"_s);
    EXPECT_EQ(w.prompts.proposedPaths.at(0), QDir::current().absoluteFilePath(u"Новый"_s));
    EXPECT_TRUE(QFile::exists(first));
    EXPECT_EQ(w.window->windowTitle(), caption(first));
    EXPECT_EQ(w.panel(1), u"Сохранено"_s);
    EXPECT_FALSE(w.scheme().Modified);
    EXPECT_EQ(ReadRecentFiles().value(0), first);

    // A known file is saved again without the dialog.
    QFile::remove(first);
    // The file is deleted and the scheme marked changed, so the second SaveCommand must write it
    // again. saveFilters staying at size 1 proves no dialog was shown.
    SetModified(w.scheme(), true);
    EXPECT_TRUE(w.window->SaveCommand());
    EXPECT_EQ(w.prompts.saveFilters.size(), 1u);
    EXPECT_TRUE(QFile::exists(first));

    // Save as always asks; cancelling leaves the file unknown.
    w.prompts.saveNames = {QString()};
    // Save as always opens the dialog, even with a known file. An empty scripted name cancels it
    // and SaveAsCommand returns false.
    EXPECT_FALSE(w.window->SaveAsCommand());
    EXPECT_FALSE(w.window->fileKnown());
    const QString second = TempPath(u"second.OVP"_s);
    w.prompts.saveNames = {second};
    EXPECT_TRUE(w.window->SaveAsCommand());
    EXPECT_EQ(w.panel(0), u"Сохранено"_s);
    EXPECT_EQ(w.window->windowTitle(), caption(second));

    // A failed save keeps the scheme changed and the caption as it was.
    SetModified(w.scheme(), true);
    // The scheme is marked changed first, so the check can show that a failed save does not clear
    // Modified.
    w.prompts.saveNames = {TempPath(u"no-such-folder/x.OVP"_s)};
    EXPECT_FALSE(w.window->SaveAsCommand());
    EXPECT_EQ(w.prompts.messages.back(), PlanSaveErrorMessage());
    EXPECT_TRUE(w.scheme().Modified);
    EXPECT_EQ(w.window->windowTitle(), caption(second));
}

TEST_F(MainWindowTest, OpenWithTheDialog) {
    const QString plan = TempPath(u"open.OVP"_s);
    WriteSmallPlan(plan);
    StartedWindow w;

    // Cancelling the dialog changes nothing.
    w.prompts.openNames = {QString()};
    // An empty scripted name cancels the open dialog. The filter it was shown is still recorded in
    // openFilters.
    w.window->OpenWithDialog();
    EXPECT_EQ(w.prompts.openFilters.at(0), u"Файл данных (*.OVP)"_s);
    EXPECT_EQ(w.window->windowTitle(), caption(u"Новый"_s));

    // Cancel in the save prompt of a changed scheme cancels the opening.
    makeWork(w.scheme());
    // The changed scheme makes opening ask about saving. Cancel stops before the plan is read, so
    // the file name and picture stay.
    w.prompts.openNames = {plan};
    w.prompts.answers = {Answer::Cancel};
    w.window->OpenWithDialog();
    EXPECT_EQ(w.scheme().FileName, u"Новый"_s);
    EXPECT_NE(w.scheme().Backgrounds[1], nullptr);

    // No discards the changed scheme and the chosen plan is read.
    w.prompts.openNames = {plan};
    w.prompts.answers = {Answer::No};
    w.window->OpenWithDialog();
    EXPECT_EQ(w.scheme().FileName, plan);
    EXPECT_EQ(NodeCount(w.scheme()), 2);
    // The old scheme's floor-1 picture does not carry over into the opened plan. The plan counts
    // as saved and known, and starts with no undo history.
    EXPECT_EQ(w.scheme().Backgrounds[1], nullptr);
    EXPECT_EQ(w.window->windowTitle(), caption(plan));
    EXPECT_EQ(w.panel(1), u"Сохранено"_s);
    EXPECT_TRUE(w.window->fileKnown());
    EXPECT_FALSE(w.cmd().Undo->isEnabled());
    EXPECT_EQ(ReadRecentFiles().value(0), plan);
}

TEST_F(MainWindowTest, FailedOpenKeepsTheScheme) {
    const QString bad = TempPath(u"bad.OVP"_s);
    // The file stops right after the node-count label, so reading fails after No was already
    // answered.
    ASSERT_TRUE(WriteFileBytes(bad, "v4\r\nКоличество узлов:\r\n"));
    StartedWindow w;
    makeWork(w.scheme());
    w.prompts.openNames = {bad};
    w.prompts.answers = {Answer::No};
    w.window->OpenWithDialog();
    ASSERT_EQ(w.prompts.messages.size(), 1u);
    EXPECT_TRUE(w.prompts.messages[0].contains(bad));
    // A failed read leaves the old scheme whole: both nodes, its picture, its Modified flag and
    // the "Новый" title.
    EXPECT_EQ(NodeCount(w.scheme()), 2);
    EXPECT_NE(w.scheme().Backgrounds[1], nullptr);
    EXPECT_TRUE(w.scheme().Modified);
    EXPECT_EQ(w.window->windowTitle(), caption(u"Новый"_s));
}

TEST_F(MainWindowTest, RecentMenuListsExistingFilesWithTheirSlots) {
    // Ten stored slots hold a placeholder. Slots 1, 4 and 9 (indices 0, 3 and 8) get real plan
    // files.
    QStringList stored(10, u"none"_s);
    QStringList files;
    for (int slot : {1, 4, 9}) {
        const QString path = TempPath(u"recent%1.OVP"_s.arg(slot));
        WriteSmallPlan(path);
        stored[slot - 1] = path;
        files << path;
    }
    stored[1] = TempPath(u"gone.OVP"_s); // a file that no longer exists
    // Only the three existing files are listed. Slot 2 (gone.OVP) and the placeholders are left
    // out.
    WriteRecentList(stored);

    StartedWindow w;
    const QList<QAction*> items = w.cmd().RecentMenu->actions();
    ASSERT_EQ(items.size(), 3);
    for (int i = 0; i < 3; ++i) {
        // Items are numbered 1 to 3 in menu order, e.g. "2 <path of recent4>". Each item's data
        // keeps the original slot number.
        EXPECT_EQ(items[i]->text(), QString::number(i + 1) + u' ' + files[i]);
        // Picks the slot expected for item i from {1, 4, 9}. For example, i=1 gives slot 4.
        EXPECT_EQ(items[i]->data().toInt(), (std::array{1, 4, 9})[static_cast<size_t>(i)]);
    }
    // The Open toolbar button offers the same recent menu as its drop-down.
    EXPECT_EQ(w.cmd().OpenButton->menu(), w.cmd().RecentMenu);

    // The second item opens the plan of slot 4 without a dialog.
    w.prompts.answers = {Answer::No};
    // The new scheme counts as changed, so opening asks. No discards it, and the slot-4 plan opens
    // without a dialog.
    items[1]->trigger();
    EXPECT_EQ(w.scheme().FileName, files[1]);
    EXPECT_TRUE(w.window->fileKnown());
    EXPECT_EQ(w.panel(1), u"Сохранено"_s);
    // The menu is rebuilt with the opened plan on top.
    EXPECT_TRUE(w.cmd().RecentMenu->actions().value(0)->text().endsWith(files[1]));
}

TEST_F(MainWindowTest, DroppedFiles) {
    const QString plan = TempPath(u"dropped.OVP"_s);
    WriteSmallPlan(plan);
    const QString text = TempPath(u"notes.txt"_s);
    ASSERT_TRUE(WriteFileBytes(text, "hello"));
    StartedWindow w;
    // Marked unchanged so that dropping opens without a save question.
    SetModified(w.scheme(), false);

    // Only the first dropped file counts. A non-plan first file is ignored without a message, even
    // though a plan follows it.
    DropFiles(w.window.get(), {text, plan});
    EXPECT_EQ(w.scheme().FileName, u"Новый"_s);
    EXPECT_TRUE(w.prompts.messages.empty());

    // With the plan first, it opens as a known file and goes to the top of the recent list.
    DropFiles(w.window.get(), {plan, text});
    EXPECT_EQ(w.scheme().FileName, plan);
    EXPECT_TRUE(w.window->fileKnown());
    EXPECT_EQ(w.window->windowTitle(), caption(plan));
    EXPECT_EQ(ReadRecentFiles().value(0), plan);
}

TEST_F(MainWindowTest, KeysReleasedOnTheWindow) {
    StartedWindow w;
    TPipeLine& s = w.scheme();
    placeNode(s, KindEntry, 100, 100);
    placeNode(s, KindExit, 300, 100);
    // Guards the premise that each placed node is one undo step, so two Z releases remove both
    // nodes.
    ASSERT_EQ(UndoDepth(s), 2);

    // Z undoes once, with or without Ctrl; Y redoes.
    releaseKey(w.window.get(), Qt::Key_Z, Qt::ControlModifier);
    // Ctrl+Z and a bare Z each undo once, and the second release leaves nothing, which enables
    // Redo.
    EXPECT_EQ(NodeCount(s), 1);
    releaseKey(w.window.get(), Qt::Key_Z);
    EXPECT_EQ(NodeCount(s), 0);
    EXPECT_TRUE(w.cmd().Redo->isEnabled());
    releaseKey(w.window.get(), Qt::Key_Y);
    EXPECT_EQ(NodeCount(s), 1);

    // Delete with nothing selected does nothing.
    SetModified(s, false);
    // Marked unchanged first, so the check shows that Delete with an empty selection does not
    // count as an edit.
    releaseKey(w.window.get(), Qt::Key_Delete);
    EXPECT_EQ(NodeCount(s), 1);
    EXPECT_FALSE(s.Modified);
    // Nodes is indexed from 1, and Nodes[1] is the node restored by Y.
    s.Nodes[1].Selected = true;
    releaseKey(w.window.get(), Qt::Key_Delete);
    EXPECT_EQ(NodeCount(s), 0);

    // Esc: no element, no pending area, no drag, no selection.
    placeNode(s, KindNode, 50, 50);
    // Edit mode, pending area start, drag state and selection are all set by hand, so one Escape
    // release can be shown to clear each of them.
    w.window->SetEditMode(ModeArea);
    s.AreaStartNode = 1;
    s.DragState = 1;
    s.Nodes[1].Selected = true;
    releaseKey(w.window.get(), Qt::Key_Escape);
    EXPECT_EQ(s.EditMode, ModeNone);
    // The toolbar's mode buttons follow the model: Escape checks ModeNone and unchecks ModeArea.
    EXPECT_TRUE(w.cmd().Modes[ModeNone]->isChecked());
    EXPECT_FALSE(w.cmd().Modes[ModeArea]->isChecked());
    EXPECT_EQ(s.AreaStartNode, 0);
    EXPECT_EQ(s.DragState, 0);
    EXPECT_FALSE(s.Nodes[1].Selected);
}

TEST_F(MainWindowTest, EditMenuItemsFollowSelectionAndClipboard) {
    StartedWindow w;
    TPipeLine& s = w.scheme();
    // Snapping is off so the node sits exactly at (90,80) and the paste offsets below come out
    // exact.
    s.SnapToGrid = false;
    placeNode(s, KindNode, 90, 80);
    const TCommands& c = w.cmd();

    // Edit items are only re-evaluated when the menu is about to show, so the signal is emitted by
    // hand before each enablement check.
    emit c.EditMenu->aboutToShow();
    for (QAction* a : {c.Delete, c.Copy, c.Cut, c.Paste})
        EXPECT_FALSE(a->isEnabled());

    s.Nodes[1].Selected = true;
    emit c.EditMenu->aboutToShow();
    for (QAction* a : {c.Delete, c.Copy, c.Cut})
        EXPECT_TRUE(a->isEnabled());
    EXPECT_FALSE(c.Paste->isEnabled());

    // Copy leaves nothing selected and something to paste.
    s.MouseX = 100;
    // The mouse position at copy time is the reference point that a later paste is measured from.
    s.MouseY = 100;
    c.Copy->trigger();
    // Copy clears the selection, so on the next show Copy is disabled and Paste enabled.
    EXPECT_FALSE(HasSelection(s));
    emit c.EditMenu->aboutToShow();
    EXPECT_FALSE(c.Copy->isEnabled());
    EXPECT_TRUE(c.Paste->isEnabled());

    s.MouseX = 300;
    s.MouseY = 120;
    c.Paste->trigger();
    ASSERT_EQ(NodeCount(s), 2);
    // Pasting at (300,120) shifts by (300-100, 120-100) = (200,20) from the copy point. The node
    // at (90,80) therefore lands at (290,100).
    EXPECT_EQ(s.Nodes[2].X, 290);
    EXPECT_EQ(s.Nodes[2].Y, 100);

    // Select all, then cut: everything of the floor goes.
    c.SelectAll->trigger();
    // Select all marks both the original node and the pasted copy on the floor.
    EXPECT_TRUE(s.Nodes[1].Selected && s.Nodes[2].Selected);
    emit c.EditMenu->aboutToShow();
    c.Cut->trigger();
    EXPECT_EQ(NodeCount(s), 0);
    // Cut removes both nodes but keeps them in the clipboard.
    EXPECT_TRUE(ClipboardHasContent(s));
}

TEST_F(MainWindowTest, EditShortcutsWorkWhateverTheMenuShowedLast) {
    StartedWindow w;
    TPipeLine& s = w.scheme();
    placeNode(s, KindNode, 90, 80);
    const TCommands& c = w.cmd();
    SetModified(s, false);
    const int depth = UndoDepth(s);

    // The menu opened with nothing selected and nothing to paste, then closed.
    emit c.EditMenu->aboutToShow();
    // The menu shows with nothing to copy or paste and then hides. The shortcuts below must not
    // stay bound to that stale state.
    emit c.EditMenu->aboutToHide();
    // An empty clipboard pastes nothing and changes nothing.
    c.Paste->trigger();
    // The empty paste adds no node, leaves Modified false and adds no undo step compared with
    // depth.
    EXPECT_EQ(NodeCount(s), 1);
    EXPECT_FALSE(s.Modified);
    EXPECT_EQ(UndoDepth(s), depth);
    // A later selection is copied by the shortcut.
    s.Nodes[1].Selected = true;
    // Copy triggered after the menu hid still copies the selection made since.
    c.Copy->trigger();
    EXPECT_TRUE(ClipboardHasContent(s));
}

TEST_F(MainWindowTest, WheelScrollsTwentyFivePixelsANotch) {
    StartedWindow w;
    TScrollBox* box = w.window->scrollBox();
    // Sends one vertical wheel event straight to the viewport, with angle delta (0, delta) and no
    // pixel delta.
    auto wheel = [&](int delta) {
        QWheelEvent e(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(box->viewport(), &e);
    };
    // By Qt's convention 120 angle units are one notch, and negative scrolls down. The steps go 0
    // → 25 (one notch down), 25 → 75 (two notches), 75 → 50 (one notch up).
    wheel(-120);
    EXPECT_EQ(box->verticalScrollBar()->value(), 25);
    wheel(-240);
    EXPECT_EQ(box->verticalScrollBar()->value(), 75);
    wheel(120);
    EXPECT_EQ(box->verticalScrollBar()->value(), 50);
}

TEST_F(MainWindowTest, HintsSplitIntoToolTipAndStatusPanel) {
    StartedWindow w;
    const TCommands& c = w.cmd();
    // New has a short tooltip and a longer status tip. Run's hint has no short form, so both show
    // the same text. Mode buttons get their tooltip as the element's name.
    EXPECT_EQ(c.New->toolTip(), u"Создать"_s);
    EXPECT_EQ(c.New->statusTip(), u"Создать новый план эвакуации"_s);
    EXPECT_EQ(c.Run->toolTip(), u"Начать расчет времени эвакуации"_s);
    EXPECT_EQ(c.Run->statusTip(), u"Начать расчет времени эвакуации"_s);
    EXPECT_EQ(c.Modes[ModeEntry]->toolTip(), u"Элемент \"Вход\""_s);

    // A status-tip event sent to the window lands in panel 0.
    QStatusTipEvent tip(c.Open->statusTip());
    QCoreApplication::sendEvent(w.window.get(), &tip);
    EXPECT_EQ(w.panel(0), u"Открыть сохраненный план эвакуации"_s);
}

TEST_F(MainWindowTest, KeyboardShortcutsRunTheirCommandOnce) {
    StartedWindow w;
    // The window must be active before the synthetic key clicks can reach its shortcuts.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.window.get()));
    TPipeLine& s = w.scheme();
    placeNode(s, KindEntry, 100, 100);
    placeNode(s, KindExit, 300, 100);

    // Ctrl+Z: the key press and its release together undo one step.
    QTest::keyClick(w.window.get(), Qt::Key_Z, Qt::ControlModifier);
    // keyClick sends both press and release. The release alone also undoes (see
    // KeysReleasedOnTheWindow), yet the pair must undo only one step: 2 nodes become 1.
    EXPECT_EQ(NodeCount(s), 1);

    // A bare A switches to area mode and checks its toolbar button, and Escape returns to
    // ModeNone.
    QTest::keyClick(w.window.get(), Qt::Key_A);
    EXPECT_EQ(s.EditMode, ModeArea);
    EXPECT_TRUE(w.cmd().Modes[ModeArea]->isChecked());
    QTest::keyClick(w.window.get(), Qt::Key_Escape);
    EXPECT_EQ(s.EditMode, ModeNone);

    s.Nodes[1].Selected = true;
    // The mouse is moved far from the remaining node, so the deletion depends on the selection
    // alone.
    s.MouseX = s.MouseY = 1000;
    QTest::keyClick(w.window.get(), Qt::Key_Delete);
    EXPECT_EQ(NodeCount(s), 0);
}

TEST_F(MainWindowTest, UndoAndRedoGoBackAndForth) {
    StartedWindow w;
    TPipeLine& s = w.scheme();
    const TCommands& c = w.cmd();
    placeNode(s, KindEntry, 100, 100);
    placeNode(s, KindExit, 300, 100);
    SetModified(s, false);

    // Select all, delete, undo: the deletion can be brought back again.
    c.SelectAll->trigger();
    // Select all and then delete is one undo step: a single Undo brings both nodes back (0 → 2).
    c.Delete->trigger();
    EXPECT_EQ(NodeCount(s), 0);
    EXPECT_TRUE(c.Undo->isEnabled());
    EXPECT_FALSE(c.Redo->isEnabled());
    c.Undo->trigger();
    EXPECT_EQ(NodeCount(s), 2);
    EXPECT_TRUE(c.Redo->isEnabled());
    c.Redo->trigger();
    EXPECT_EQ(NodeCount(s), 0);
    EXPECT_FALSE(c.Redo->isEnabled());
    // Redo leaves the scheme marked changed, even though SetModified(s, false) came before the
    // deletion.
    EXPECT_EQ(w.panel(1), u"Изменено"_s);

    // Back over every step, then forward again.
    for (int nodes : {2, 1, 0}) {
        // The history is: add entry, add exit, delete both. Undoing from 0 nodes gives 2, 1, 0.
        // Redo walks forward as 1, 2, 0.
        c.Undo->trigger();
        EXPECT_EQ(NodeCount(s), nodes);
    }
    EXPECT_FALSE(c.Undo->isEnabled());
    for (int nodes : {1, 2, 0}) {
        c.Redo->trigger();
        EXPECT_EQ(NodeCount(s), nodes);
    }
    EXPECT_TRUE(c.Undo->isEnabled());
    EXPECT_FALSE(c.Redo->isEnabled());
}

TEST_F(MainWindowTest, PanelsAndFloorsFollowTheModel) {
    StartedWindow w;
    TPipeLine& s = w.scheme();
    placeNode(s, KindNode, 100, 100);
    EXPECT_EQ(w.panel(2), u"Узлов 1"_s);
    ASSERT_TRUE(AddFloor(s));
    // A new floor updates the floor panel and the selector, but the active floor stays 1.
    EXPECT_EQ(w.panel(4), u"Этажей 2"_s);
    EXPECT_EQ(FloorItems(w.cmd()), (QStringList{u"Этаж №1"_s, u"Этаж №2"_s}));
    EXPECT_EQ(s.ActiveFloor, 1);

    // Switching floors is no edit.
    SetModified(s, false);
    // Selector index 1 is floor 2, because indices start at 0 and floors at 1. Changing floor
    // leaves Modified false.
    emit w.cmd().FloorSelector->activated(1);
    EXPECT_EQ(s.ActiveFloor, 2);
    EXPECT_FALSE(s.Modified);

    // Adding the floor was an undo step. Undoing it shrinks the selector back to one item, and the
    // next Undo removes the node.
    Undo(s);
    EXPECT_EQ(FloorItems(w.cmd()), QStringList{u"Этаж №1"_s});
    EXPECT_EQ(w.panel(4), u"Этажей 1"_s);
    Undo(s);
    EXPECT_EQ(w.panel(2), u"Узлов 0"_s);
}

TEST_F(MainWindowTest, RubberLineEndsOnTheGridUnlessOverANode) {
    StartedWindow w;
    TPipeLine& s = w.scheme();
    QWidget* canvas = w.window->scrollBox()->canvas();
    // Sends a mouse move to the canvas and returns where the model put the mouse, so the snapping
    // rule can be read from the result.
    auto move = [&](int x, int y) {
        QMouseEvent e(QEvent::MouseMove, QPointF(x, y), canvas->mapToGlobal(QPointF(x, y)),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(canvas, &e);
        return QPoint(s.MouseX, s.MouseY);
    };
    // The nodes are placed with snapping off so they keep odd coordinates, e.g. (151,149).
    // Snapping is turned on only for the moves.
    s.SnapToGrid = false;
    const int start = placeNode(s, KindNode, 20, 20);
    placeNode(s, KindNode, 151, 149);
    s.SnapToGrid = true;

    // With snapping on but no area being drawn, the cursor position is kept as it is.
    EXPECT_EQ(move(103, 21), QPoint(103, 21)); // no area being drawn
    s.AreaStartNode = start;
    // With an area pending from start, the rubber-line end snaps: (103,21) becomes (102,22).
    EXPECT_EQ(move(103, 21), QPoint(102, 22));
    // Over the node at (151,149) no snapping takes place. The raw (150,150) is kept, neither a
    // grid point nor the node's own position.
    EXPECT_EQ(move(150, 150), QPoint(150, 150)); // over a node of the start's floor
    s.SnapToGrid = false;
    EXPECT_EQ(move(103, 21), QPoint(103, 21));
}
