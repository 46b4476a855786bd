// Saving never loses a file: a full disk, a step of the save that fails and a
// save killed half-way each leave the old files or the new ones, whole and
// together.

#include "model/filetransaction.h"
#include "model/paths.h"
#include "model/planfile.h"
#include "model/recent.h"
#include "model/settingsfile.h"
#include "tests/common/testutil.h"
#include "tests/model/testscheme.h"

#include <QDir>
#include <QElapsedTimer>
#include <QMap>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

using Folder = QMap<QString, QByteArray>;

QString FreshDir(const QString& name) {
    const QString dir = QDir(TestTempDir()).filePath(name);
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    return dir;
}

// Every file of a folder with its bytes.
Folder Files(const QString& dir) {
    Folder files;
    for (const QString& name : QDir(dir).entryList(QDir::Files | QDir::Hidden))
        files[name] = ReadFileBytes(QDir(dir).filePath(name));
    return files;
}

std::string Names(const Folder& files) {
    QString text;
    for (auto it = files.begin(); it != files.end(); ++it)
        text += it.key() + u'(' + QString::number(it.value().size()) + u") "_s;
    return text.toStdString();
}

void PutBack(const QString& dir, const Folder& files) {
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    for (auto it = files.begin(); it != files.end(); ++it)
        WriteFileBytes(QDir(dir).filePath(it.key()), it.value());
}

QImage Picture(int side, int seed) {
    QImage image(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.setPixel(x, y, qRgb((x + seed * 37) % 256, (y * seed) % 256, seed % 256));
    return image;
}

// A chain of `nodes` nodes with pictures on some floors.
void BuildPlan(TPipeLine& s, int nodes, int floors, std::initializer_list<int> pictureFloors,
               int side, int seed) {
    ResetScheme(s);
    s.FloorCount = static_cast<uint8_t>(floors);
    for (int i = 0; i < nodes; ++i)
        PlaceNode(s, i == 0 ? KindExit : KindNode, i % 1000 + seed, i / 1000);
    for (int i = 2; i <= nodes; ++i)
        JoinNodes(s, i - 1, i, i + seed);
    for (int f : pictureFloors)
        s.Backgrounds[static_cast<size_t>(f)] =
            std::make_shared<const QImage>(Picture(side, seed + f));
}

// The files a successful save of `s` leaves in an empty folder.
Folder SavedFiles(TPipeLine& s, const QString& name) {
    const QString dir = FreshDir(u"saved-"_s + name);
    QString error;
    EXPECT_TRUE(WritePlanFile(s, QDir(dir).filePath(name), u'.', error));
    return Files(dir);
}

// The old plan on floors 1 and 2, the new one on floors 1 and 3: the save
// replaces a picture, removes one and adds one.
struct TwoPlans {
    TPipeLine oldPlan, newPlan;
    Folder oldFiles, newFiles;

    TwoPlans(int oldNodes, int newNodes, int side) {
        BuildPlan(oldPlan, oldNodes, 2, {1, 2}, side, 1);
        BuildPlan(newPlan, newNodes, 3, {1, 3}, side, 2);
        oldFiles = SavedFiles(oldPlan, u"p.OVP"_s);
        newFiles = SavedFiles(newPlan, u"p.OVP"_s);
    }
};

// After recovery the plan reads back and the folder holds exactly the old or
// the new files.
void ExpectOldOrNew(const QString& dir, const TwoPlans& plans, const char* what, int run) {
    TPipeLine read;
    QString error;
    EXPECT_TRUE(ReadPlanFile(read, QDir(dir).filePath(u"p.OVP"_s), u'.', error))
        << what << " " << run << ": " << error.toStdString();
    const Folder now = Files(dir);
    EXPECT_TRUE(now == plans.oldFiles || now == plans.newFiles)
        << what << " " << run << ": " << Names(now);
    const TPipeLine& expected = now == plans.oldFiles ? plans.oldPlan : plans.newPlan;
    EXPECT_EQ(NodeCount(read), NodeCount(expected)) << what << " " << run;
    for (int f = 1; f <= 3; ++f) {
        const TBackground& want = expected.Backgrounds[static_cast<size_t>(f)];
        const TBackground& got = read.Backgrounds[static_cast<size_t>(f)];
        ASSERT_EQ(bool(got), bool(want)) << what << " " << run << " floor " << f;
        if (want) {
            EXPECT_TRUE(*got == *want) << what << " " << run << " floor " << f;
        }
    }
}

} // namespace

// A disk that fills up during the save, shown by a file size limit: the
// writer says so and the earlier file keeps its bytes. Files small enough
// for the write buffer fail only at the last flush.
TEST(SafeSave, FullDiskKeepsThePreviousFiles) {
    TPipeLine small, large, pictured;
    QString error;
    ASSERT_TRUE(ReadPlanFile(small, FixturePath(u"example.OVP"_s), u'.', error));
    BuildPlan(large, 3000, 1, {}, 0, 3);
    BuildPlan(pictured, 3, 1, {1}, 64, 4);
    const QString plansDir = FreshDir(u"fulldisk"_s);
    const QString plan = QDir(plansDir).filePath(u"p.OVP"_s);

    const struct {
        const char* what;
        long long limit;
        QString dir;
        std::function<int()> save; // 0 when the failure was reported as it should be
    } cases[] = {
        {"small plan", 64, plansDir,
         [&] {
             QString e;
             return WritePlanFile(small, plan, u'.', e) ? 1 : e == PlanSaveErrorMessage() ? 0 : 2;
         }},
        {"large plan", 32 * 1024, plansDir,
         [&] {
             QString e;
             return WritePlanFile(large, plan, u'.', e) ? 1 : e == PlanSaveErrorMessage() ? 0 : 2;
         }},
        {"floor picture", 4 * 1024, plansDir,
         [&] {
             QString e;
             return WritePlanFile(pictured, plan, u'.', e) ? 1
                    : e == PlanSaveErrorMessage()          ? 0
                                                           : 2;
         }},
        {"settings", 64, ConfigDir(),
         [&] { return SaveSettings(small.Settings, DefaultWindowLayout()) ? 1 : 0; }},
        {"recent files", 16, ConfigDir(),
         [&] { return AddRecentFile(u"/plans/new.OVP"_s) ? 1 : 0; }},
    };
    ASSERT_TRUE(WriteFileBytes(plan, "previous plan\r\n"));
    ASSERT_TRUE(WriteFileBytes(QDir(plansDir).filePath(u"p.im1"_s), "previous picture"));
    ASSERT_TRUE(WriteFileBytes(SettingsFilePath(), "[AREA]\r\nwidth=9\r\n"));
    ASSERT_TRUE(WriteFileBytes(RecentFilePath(), "[PATH]\r\npath_1=/plans/old.OVP\r\n"));
    for (const auto& c : cases) {
        const Folder before = Files(c.dir);
        EXPECT_EQ(RunWithFileSizeLimit(c.limit, c.save), 0) << c.what;
        const Folder after = Files(c.dir);
        EXPECT_TRUE(after == before) << c.what << ": " << Names(after);
    }
    // The same saves without the limit work: the limit was the only obstacle.
    for (const auto& c : cases)
        EXPECT_EQ(RunWithFileSizeLimit(1LL << 40, c.save), 1) << c.what;
}

// Each rename and removal of a save fails in turn: the save then reports the
// failure and every file is as it was, or it had already committed and the
// files are the new ones.
TEST(SafeSave, AFailedStepLeavesTheOldFilesTogether) {
    TwoPlans plans(5, 7, 8);
    const QString dir = FreshDir(u"failedstep"_s);
    const QString path = QDir(dir).filePath(u"p.OVP"_s);
    int failures = 0;
    for (int k = 1;; ++k) {
        PutBack(dir, plans.oldFiles);
        int calls = 0;
        FileTransaction::setStepHookForTests([&](const QString&) { return ++calls != k; });
        QString error;
        const bool saved = WritePlanFile(plans.newPlan, path, u'.', error);
        FileTransaction::setStepHookForTests({});
        if (!saved) {
            ++failures;
            EXPECT_EQ(error, PlanSaveErrorMessage()) << k;
            EXPECT_TRUE(Files(dir) == plans.oldFiles) << k << ": " << Names(Files(dir));
        } else {
            // A clean-up step that failed after the commit is finished later.
            RecoverInterruptedSave(path);
            EXPECT_TRUE(Files(dir) == plans.newFiles) << k << ": " << Names(Files(dir));
        }
        if (calls < k) break;
    }
    // Two pictures moved aside, two put in place, then the plan.
    EXPECT_EQ(failures, 5);
}

// The save is killed right before each of its renames and removals, and the
// next reading of the plan finds the old or the new files, never a mix.
TEST(SafeSave, KilledAtEveryStepLeavesOldOrNew) {
    TwoPlans plans(5, 7, 8);
    const QString dir = FreshDir(u"killedstep"_s);
    const QString path = QDir(dir).filePath(u"p.OVP"_s);
    int killed = 0;
    for (int k = 1;; ++k) {
        PutBack(dir, plans.oldFiles);
        const int rc = RunWithFileSizeLimit(1LL << 40, [&] {
            int calls = 0;
            FileTransaction::setStepHookForTests([&](const QString&) {
                if (++calls == k) raise(SIGKILL);
                return true;
            });
            QString error;
            return WritePlanFile(plans.newPlan, path, u'.', error) ? 0 : 1;
        });
        if (rc == 0) break;
        ++killed;
        EXPECT_EQ(rc, -1) << k;
        ExpectOldOrNew(dir, plans, "step", k);
    }
    EXPECT_GE(killed, 5);
}

// A large plan with pictures is saved over an old one by a child process that
// is killed at a random moment of the save.
TEST(SafeSave, KilledAtRandomMomentsLeavesOldOrNew) {
    TwoPlans plans(20000, 25000, 500);
    const QString dir = FreshDir(u"killedrandom"_s);
    const QString path = QDir(dir).filePath(u"p.OVP"_s);

    auto startSave = [&]() {
        const pid_t child = fork();
        if (child == 0) {
            QString error;
            _exit(WritePlanFile(plans.newPlan, path, u'.', error) ? 0 : 1);
        }
        return child;
    };
    // How long a whole save takes here, to spread the kills over it.
    PutBack(dir, plans.oldFiles);
    QElapsedTimer timer;
    timer.start();
    const pid_t first = startSave();
    ASSERT_GT(first, 0);
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, 0), first);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const qint64 saveMicroseconds = std::max<qint64>(timer.nsecsElapsed() / 1000, 1000);
    ASSERT_TRUE(Files(dir) == plans.newFiles);

    QRandomGenerator random(18);
    for (int run = 1; run <= 20; ++run) {
        PutBack(dir, plans.oldFiles);
        const pid_t child = startSave();
        ASSERT_GT(child, 0);
        usleep(static_cast<useconds_t>(random.bounded(saveMicroseconds * 5 / 4)));
        kill(child, SIGKILL);
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ExpectOldOrNew(dir, plans, "random", run);
    }
}

// A journal beside a plan is data from outside: one that names files other
// than the plan and its pictures is not acted on.
TEST(SafeSave, RecoveryTouchesOnlyThePlanAndItsPictures) {
    const QString dir = FreshDir(u"foreignjournal"_s);
    const QString path = QDir(dir).filePath(u"p.OVP"_s);
    const QByteArray plan = ReadFileBytes(FixturePath(u"example.OVP"_s));
    for (const char* entry : {"W 0 notes.txt", "R 1 ../p.im1", "W 0 p.im1/x"}) {
        PutBack(dir, {{u"p.OVP"_s, plan},
                      {u"p.OVP.evk-new"_s, "staged"},
                      {u"notes.txt"_s, "the user's own file"},
                      {u"p.OVP.evk-journal"_s, QByteArray("evakplan save journal 1\n") + entry}});
        const Folder before = Files(dir);
        TPipeLine s;
        QString error;
        EXPECT_TRUE(ReadPlanFile(s, path, u'.', error)) << entry << error.toStdString();
        EXPECT_TRUE(Files(dir) == before) << entry << ": " << Names(Files(dir));
    }
    // Staged files of a save that died before its journal are swept away,
    // but only those of this plan.
    PutBack(dir, {{u"p.OVP"_s, plan},
                  {u"p.OVP.evk-new"_s, "staged"},
                  {u"p.im4.evk-new"_s, "staged"},
                  {u"q.OVP.evk-new"_s, "another plan's"}});
    RecoverInterruptedSave(path);
    EXPECT_TRUE(Files(dir) == Folder({{u"p.OVP"_s, plan}, {u"q.OVP.evk-new"_s, "another plan's"}}))
        << Names(Files(dir));
}
