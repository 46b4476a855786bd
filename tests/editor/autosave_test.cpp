// Autosave and the recovery of unsaved work, driven as a user meets them,
// with scripted dialogs. A run that does not end normally is a child
// process killed with SIGKILL after its autosave.
#include "tests/editor/editortestutil.h"

#include "editor/autosaver.h"
#include "editor/statuspanels.h"
#include "model/autosave.h"
#include "model/edits.h"
#include "model/paths.h"
#include "model/planfile.h"
#include "model/recent.h"
#include "model/undo.h"
#include "tests/common/testutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using Answer = Prompts::Answer;

namespace {

class AutosaveTest : public FreshSettingsTest {
protected:
    void SetUp() override { QDir(AutosaveFolder()).removeRecursively(); }
    void TearDown() override { QDir(AutosaveFolder()).removeRecursively(); }
};

QStringList slotFolders() {
    return QDir(AutosaveFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

// Waits until the window's copy is on disk and no write is under way.
[[nodiscard]] bool copyWritten(Autosaver& autosaver) {
    return QTest::qWaitFor(
        [&] {
            return !autosaver.busy() && !autosaver.copyPath().isEmpty() &&
                   QFile::exists(autosaver.copyPath());
        },
        10000);
}

QColor pictureColor(const TPipeLine& s, int floor) {
    const TBackground& picture = s.Backgrounds[static_cast<size_t>(floor)];
    return picture ? picture->pixelColor(3, 3) : QColor();
}

// Runs the helper program on `plan` (a new scheme when empty) until it has
// written its autosave copy, then kills it as a crash or a power cut would.
// Returns the copy's plan file.
QString runKilled(const QString& plan) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QStringLiteral(EVAKPLAN_AUTOSAVE_HELPER),
                plan.isEmpty() ? QStringList() : QStringList{plan});
    if (!child.waitForStarted(10000)) {
        ADD_FAILURE() << "the helper did not start";
        return {};
    }
    QByteArray out;
    while (!out.contains('\n') && child.waitForReadyRead(30000))
        out += child.readAllStandardOutput();
    child.kill();
    child.waitForFinished(10000);
    if (!out.startsWith("ready ")) {
        ADD_FAILURE() << "the helper ended with " << child.exitCode() << ": " << out.toStdString();
        return {};
    }
    return QString::fromLocal8Bit(out.mid(6).trimmed());
}

// A copy left in slot `name` by a run that is gone (no lock), holding a
// scheme named `fileName` with one entry.
QString makeLeftCopy(const QString& name, const QString& fileName, const QDateTime& savedAt) {
    const QString folder = AutosaveFolder() + u'/' + name;
    EXPECT_TRUE(QDir().mkpath(folder));
    TPipeLine s;
    ResetScheme(s);
    AddNode(s, KindEntry, 100, 100);
    s.FileName = fileName;
    TAutosaveJob job;
    QString error;
    EXPECT_TRUE(PrepareAutosave(s, u'.', savedAt, job, error));
    EXPECT_TRUE(WriteAutosave(job, folder, error)) << error.toStdString();
    return folder;
}

} // namespace

// The copy is written after the interval into the private folder, and only
// when there is work no file holds; the scheme and the engineer's file are
// left exactly as they were; a normal close removes the copy.
TEST_F(AutosaveTest, WritesChangedWorkAfterTheIntervalAndLeavesTheSchemeAlone) {
    const QString plan = TempPath(u"own.OVP"_s);
    WriteSmallPlan(plan);
    const QByteArray planBytes = ReadFileBytes(plan);
    StartedWindow w(plan);
    Autosaver& autosaver = w.window->autosaver();

    // Opened from the command line the plan counts as changed, but no copy
    // is needed for what its file holds, nor for another floor shown.
    EXPECT_TRUE(w.scheme().Modified);
    EXPECT_FALSE(autosaver.autosaveNow());
    w.scheme().ActiveFloor = 2;
    EXPECT_FALSE(autosaver.autosaveNow());
    EXPECT_TRUE(slotFolders().isEmpty());

    AddNode(w.scheme(), KindNode, 200, 200);
    const int undoDepth = UndoDepth(w.scheme());
    const QStringList recent = ReadRecentFiles();
    const QString title = w.window->windowTitle();
    autosaver.setInterval(20ms);
    ASSERT_TRUE(copyWritten(autosaver));
    autosaver.setInterval(0ms);

    const QString copy = autosaver.copyPath();
    EXPECT_TRUE(copy.startsWith(AutosaveFolder() + u'/')) << copy.toStdString();
    EXPECT_EQ(ReadFileBytes(plan), planBytes);
    EXPECT_FALSE(QFile::exists(PictureFilePath(plan, 1)));
    EXPECT_EQ(w.scheme().FileName, plan);
    EXPECT_TRUE(w.scheme().Modified);
    EXPECT_EQ(UndoDepth(w.scheme()), undoDepth);
    EXPECT_EQ(ReadRecentFiles(), recent);
    EXPECT_EQ(w.window->windowTitle(), title);

    // Only the owner may look into the copies.
    const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    for (const QString& folder : {AutosaveFolder(), QFileInfo(copy).absolutePath()})
        EXPECT_EQ(QFileInfo(folder).permissions() & (ownerOnly | others), ownerOnly)
            << folder.toStdString();

    TPipeLine back;
    QString error;
    ASSERT_TRUE(ReadPlanFile(back, copy, u'.', error)) << error.toStdString();
    EXPECT_EQ(NodeCount(back), 3);
    EXPECT_EQ(AreaCount(back), 1);
    const std::optional<TAutosaveInfo> info = ReadAutosaveInfo(QFileInfo(copy).absolutePath());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->FileName, plan);

    // Nothing new: nothing written.
    EXPECT_FALSE(autosaver.autosaveNow());

    w.prompts.answers = {Answer::No};
    EXPECT_TRUE(w.window->close());
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_TRUE(slotFolders().isEmpty());
    EXPECT_EQ(ReadFileBytes(plan), planBytes);
}

// New, Open, Save and Close remove the copy once they have done their work;
// when they do not happen (cancelled, unreadable, failed) the copy stays.
TEST_F(AutosaveTest, CopyGoesWithNewOpenSaveAndClose) {
    const QString plan = TempPath(u"other.OVP"_s);
    WriteSmallPlan(plan);
    struct Case {
        const char* name;
        std::function<void(StartedWindow&)> act;
        bool copyStays;
    } cases[] = {
        {"new",
         [](StartedWindow& w) {
             w.prompts.answers = {Answer::No};
             EXPECT_TRUE(w.window->NewScheme());
         },
         false},
        {"new cancelled",
         [](StartedWindow& w) {
             w.prompts.answers = {Answer::Cancel};
             EXPECT_FALSE(w.window->NewScheme());
         },
         true},
        {"open",
         [&](StartedWindow& w) {
             w.prompts.answers = {Answer::No};
             w.window->OpenByName(plan);
         },
         false},
        {"open unreadable",
         [](StartedWindow& w) {
             w.prompts.answers = {Answer::No};
             w.window->OpenByName(TempPath(u"missing.OVP"_s));
             w.prompts.messages.clear();
         },
         true},
        {"save",
         [](StartedWindow& w) {
             w.prompts.saveNames = {TempPath(u"saved.OVP"_s)};
             EXPECT_TRUE(w.window->SaveCommand());
         },
         false},
        {"save failed",
         [](StartedWindow& w) {
             w.prompts.saveNames = {TempPath(u"no-such-folder/saved.OVP"_s)};
             EXPECT_FALSE(w.window->SaveCommand());
             w.prompts.messages.clear();
         },
         true},
        {"close",
         [](StartedWindow& w) {
             w.prompts.answers = {Answer::No};
             w.window->CloseScheme();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartedWindow w;
        AddNode(w.scheme(), KindEntry, 100, 100);
        ASSERT_TRUE(w.window->autosaver().autosaveNow());
        ASSERT_TRUE(copyWritten(w.window->autosaver()));
        const QString copy = w.window->autosaver().copyPath();
        c.act(w);
        EXPECT_EQ(QFile::exists(copy), c.copyStays);
        EXPECT_EQ(slotFolders().size(), c.copyStays ? 1 : 0);
        EXPECT_TRUE(w.prompts.messages.empty());
    }
}

// Programs running at once each keep their own copy: a start does not offer
// the copy of a program that is still running.
TEST_F(AutosaveTest, RunningProgramsKeepTheirOwnCopies) {
    StartedWindow first;
    AddNode(first.scheme(), KindEntry, 100, 100);
    ASSERT_TRUE(first.window->autosaver().autosaveNow());
    ASSERT_TRUE(copyWritten(first.window->autosaver()));

    {
        StartedWindow second; // an offer would be an unscripted question
        EXPECT_TRUE(second.prompts.questions.empty());
        AddNode(second.scheme(), KindExit, 100, 100);
        ASSERT_TRUE(second.window->autosaver().autosaveNow());
        ASSERT_TRUE(copyWritten(second.window->autosaver()));
        EXPECT_NE(second.window->autosaver().copyPath(), first.window->autosaver().copyPath());
        EXPECT_EQ(slotFolders().size(), 2);
    }
    EXPECT_EQ(slotFolders().size(), 1);
    EXPECT_TRUE(QFile::exists(first.window->autosaver().copyPath()));
}

// A failing autosave says so once in the status bar, never in a box, and
// the next interval tries again.
TEST_F(AutosaveTest, FailureIsShownOnceAndRetried) {
    StartedWindow w;
    Autosaver& autosaver = w.window->autosaver();
    const QString folder = AutosaveFolder();
    ASSERT_TRUE(QDir(folder).removeRecursively());
    ASSERT_TRUE(WriteFileBytes(folder, "not a folder"));

    AddNode(w.scheme(), KindEntry, 100, 100);
    EXPECT_FALSE(autosaver.autosaveNow());
    EXPECT_TRUE(w.panel(0).startsWith(u"Автосохранение не удалось. "_s))
        << w.panel(0).toStdString();
    EXPECT_TRUE(w.panel(0).contains(u"не является папкой"_s)) << w.panel(0).toStdString();
    EXPECT_TRUE(w.panel(0).endsWith(u"Следующая попытка через 5 мин."_s))
        << w.panel(0).toStdString();
    w.window->panels().setText(0, {});
    AddNode(w.scheme(), KindEntry, 200, 100);
    EXPECT_FALSE(autosaver.autosaveNow());
    EXPECT_EQ(w.panel(0), QString());

    ASSERT_TRUE(QFile::remove(folder));
    ASSERT_TRUE(autosaver.autosaveNow());
    ASSERT_TRUE(copyWritten(autosaver));

    // A write that fails on its own thread is reported the same way; the
    // slot whose folder went is made anew at the next try.
    const QString copy = autosaver.copyPath();
    ASSERT_TRUE(QDir(QFileInfo(copy).absolutePath()).removeRecursively());
    AddNode(w.scheme(), KindEntry, 300, 100);
    ASSERT_TRUE(autosaver.autosaveNow());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !autosaver.busy(); }, 10000));
    EXPECT_TRUE(w.panel(0).contains(u"не существует"_s)) << w.panel(0).toStdString();
    ASSERT_TRUE(autosaver.autosaveNow());
    ASSERT_TRUE(copyWritten(autosaver));
    EXPECT_NE(autosaver.copyPath(), copy);

    EXPECT_TRUE(w.prompts.messages.empty());
    EXPECT_TRUE(w.prompts.questions.empty());
}

// The work of a killed run is offered at the next start, before the plan of
// the command line, and comes back as changed work named after the plan,
// with its pictures; Save asks where and then removes the copy.
TEST_F(AutosaveTest, KilledRunIsRestoredAsChangedWork) {
    const QString plan = TempPath(u"killed.OVP"_s);
    {
        TPipeLine s;
        ResetScheme(s);
        AddNode(s, KindExit, 300, 100);
        QImage picture(60, 40, QImage::Format_RGB32);
        picture.fill(QColor(200, 20, 20));
        s.Backgrounds[1] = std::make_shared<const QImage>(picture);
        QString error;
        ASSERT_TRUE(WritePlanFile(s, plan, u'.', error)) << error.toStdString();
    }
    const QByteArray planBytes = ReadFileBytes(plan);
    const QString copy = runKilled(plan);
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_EQ(ReadFileBytes(plan), planBytes);
    const QString argument = TempPath(u"double-clicked.OVP"_s);
    WriteSmallPlan(argument);

    StartedWindow w(argument, {Answer::Yes});
    ASSERT_EQ(w.prompts.questions.size(), 1u);
    const ScriptedPrompts::Question& q = w.prompts.questions[0];
    EXPECT_EQ(q.caption, u"Внимание!"_s);
    EXPECT_EQ(q.buttons, Prompts::Buttons::YesNo);
    const QRegularExpression text(u"^Обнаружена несохраненная работа от "_s +
                                  u"\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d \\("_s +
                                  QRegularExpression::escape(plan) + u"\\)\\. Восстановить\\?$"_s);
    EXPECT_TRUE(text.match(q.text).hasMatch()) << q.text.toStdString();

    EXPECT_EQ(w.scheme().FileName, plan);
    EXPECT_TRUE(w.scheme().Modified);
    EXPECT_FALSE(w.window->fileKnown());
    EXPECT_EQ(w.panel(1), u"Изменено"_s);
    EXPECT_EQ(w.window->windowTitle(), ApplicationTitle() + u" ("_s + plan + u')');
    EXPECT_EQ(NodeCount(w.scheme()), 2);
    EXPECT_EQ(pictureColor(w.scheme(), 1), QColor(200, 20, 20));
    EXPECT_EQ(w.window->autosaver().copyPath(), copy);
    EXPECT_EQ(ReadFileBytes(plan), planBytes);

    // Nothing new since the copy: it is not written again.
    EXPECT_FALSE(w.window->autosaver().autosaveNow());

    w.prompts.saveNames = {plan};
    ASSERT_TRUE(w.window->SaveCommand());
    EXPECT_EQ(w.prompts.proposedPaths.at(0), plan);
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_TRUE(slotFolders().isEmpty());
    TPipeLine back;
    QString error;
    ASSERT_TRUE(ReadPlanFile(back, plan, u'.', error)) << error.toStdString();
    EXPECT_EQ(NodeCount(back), 2);
    EXPECT_EQ(pictureColor(back, 1), QColor(200, 20, 20));
}

// "Нет" keeps the copy: another start still offers it, and a never-saved
// scheme comes back as "Новый" with the picture it was given; a normal close
// leaves a copy that another program has taken up.
TEST_F(AutosaveTest, DeclinedWorkIsOfferedAgainAndRestoresAsNew) {
    const QString copy = runKilled({});
    ASSERT_FALSE(copy.isEmpty());
    const QString argument = TempPath(u"declined.OVP"_s);
    WriteSmallPlan(argument);

    StartedWindow first(argument, {Answer::No});
    ASSERT_EQ(first.prompts.questions.size(), 1u);
    EXPECT_TRUE(first.prompts.questions[0].text.endsWith(u" (Новый). Восстановить?"_s))
        << first.prompts.questions[0].text.toStdString();
    EXPECT_EQ(first.scheme().FileName, QFileInfo(argument).absoluteFilePath());
    EXPECT_TRUE(QFile::exists(copy));

    StartedWindow second({}, {Answer::Yes});
    ASSERT_EQ(second.prompts.questions.size(), 1u);
    EXPECT_EQ(second.scheme().FileName, NewFileName());
    EXPECT_TRUE(second.scheme().Modified);
    EXPECT_EQ(NodeCount(second.scheme()), 1);
    EXPECT_EQ(pictureColor(second.scheme(), 1), QColor(10, 200, 30));

    first.prompts.answers = {Answer::No};
    EXPECT_TRUE(first.window->close());
    EXPECT_TRUE(QFile::exists(copy));

    second.prompts.answers = {Answer::No};
    second.window->CloseScheme();
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_TRUE(slotFolders().isEmpty());
}

// Several copies are offered newest first; the ones declined go at the
// normal close; a slot without a copy goes at once, without a question.
TEST_F(AutosaveTest, SeveralCopiesNewestFirstDeclinedGoAtNormalClose) {
    const QDateTime now = QDateTime::currentDateTime();
    const QString olderPlan = TempPath(u"older.OVP"_s);
    const QString older = makeLeftCopy(u"older"_s, olderPlan, now.addDays(-1));
    const QString newer = makeLeftCopy(u"newer"_s, NewFileName(), now.addSecs(-60));
    const QString empty = AutosaveFolder() + u"/empty"_s;
    ASSERT_TRUE(QDir().mkpath(empty));

    StartedWindow w({}, {Answer::No, Answer::No});
    ASSERT_EQ(w.prompts.questions.size(), 2u);
    const QString when =
        QLocale(QLocale::Russian).toString(now.addSecs(-60), u"dd.MM.yyyy HH:mm"_s);
    EXPECT_EQ(w.prompts.questions[0].text,
              u"Обнаружена несохраненная работа от "_s + when + u" (Новый). Восстановить?"_s);
    EXPECT_TRUE(w.prompts.questions[1].text.contains(u" ("_s + olderPlan + u")."_s));
    EXPECT_FALSE(QFileInfo::exists(empty));
    EXPECT_TRUE(QFileInfo::exists(older));
    EXPECT_TRUE(QFileInfo::exists(newer));
    EXPECT_EQ(w.scheme().FileName, NewFileName());
    EXPECT_EQ(NodeCount(w.scheme()), 0);

    w.prompts.answers = {Answer::No};
    EXPECT_TRUE(w.window->close());
    EXPECT_TRUE(slotFolders().isEmpty());
}
