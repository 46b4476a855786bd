// The autosave copies on disk: what a copy holds, which pictures are written
// again, what a write killed half-way leaves, and which copies count as left
// by a run that did not end normally.
#include "model/autosave.h"

#include "model/edits.h"
#include "model/filetransaction.h"
#include "model/paths.h"
#include "tests/common/testutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <gtest/gtest.h>

#include <csignal>

using namespace Qt::Literals::StringLiterals;

namespace {

class AutosaveFiles : public ::testing::Test {
protected:
    void SetUp() override { QDir(AutosaveFolder()).removeRecursively(); }
    void TearDown() override { QDir(AutosaveFolder()).removeRecursively(); }
};

TBackground picture(QColor color) {
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(color);
    return std::make_shared<const QImage>(image);
}

QColor colorOf(const TPipeLine& s, int floor) {
    const TBackground& p = s.Backgrounds[static_cast<size_t>(floor)];
    return p ? p->pixelColor(1, 1) : QColor();
}

// A scheme of `nodes` entries on `floors` floors with the given pictures.
void build(TPipeLine& s, int nodes, const std::vector<TBackground>& pictures,
           const QString& fileName) {
    ResetScheme(s);
    s.FloorCount = static_cast<uint8_t>(pictures.size());
    for (int i = 0; i < nodes; ++i)
        AddNode(s, KindEntry, 50 + 40 * i, 50);
    for (size_t n = 0; n < pictures.size(); ++n)
        s.Backgrounds[n + 1] = pictures[n];
    s.FileName = fileName;
}

TAutosaveJob job(const TPipeLine& s, const QDateTime& when, std::vector<TBackground> onDisk = {}) {
    TAutosaveJob j;
    QString error;
    EXPECT_TRUE(PrepareAutosave(s, u'.', when, j, error)) << error.toStdString();
    j.OnDisk = std::move(onDisk);
    return j;
}

QString makeSlot(const QString& name) {
    const QString folder = AutosaveFolder() + u'/' + name;
    EXPECT_TRUE(QDir().mkpath(folder));
    return folder;
}

void setWritten(const QString& path, const QDateTime& when) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
}

bool isOld(const QString& path) {
    return QFileInfo(path).lastModified() < QDateTime::currentDateTime().addDays(-1);
}

} // namespace

// A picture the slot already holds (the same picture object, its file still
// there) is not written again; changed ones are, and the file of a floor
// without a picture goes. The copy reads back as the scheme.
TEST_F(AutosaveFiles, WritesOnlyThePicturesThatChanged) {
    const QString folder = makeSlot(u"slot"_s);
    const QString plan = folder + u"/plan.OVP"_s;
    const TBackground red = picture(Qt::red), green = picture(Qt::green);
    TPipeLine s;
    build(s, 1, {red, green, picture(Qt::blue)}, u"/plans/a.OVP"_s);
    QString error;
    ASSERT_TRUE(WriteAutosave(job(s, QDateTime::currentDateTime()), folder, error));
    for (int n = 1; n <= 3; ++n)
        setWritten(PictureFilePath(plan, n), QDateTime::currentDateTime().addDays(-3));
    QFile::remove(PictureFilePath(plan, 2));

    // Floor 1 keeps its picture, floor 2 keeps it but its file went, floor 3
    // loses it, floor 4 gets one.
    const std::vector<TBackground> onDisk = {nullptr, red, green, s.Backgrounds[3]};
    build(s, 2, {red, green, nullptr, picture(Qt::yellow)}, u"/plans/a.OVP"_s);
    ASSERT_TRUE(WriteAutosave(job(s, QDateTime::currentDateTime(), onDisk), folder, error))
        << error.toStdString();
    EXPECT_TRUE(isOld(PictureFilePath(plan, 1)));
    EXPECT_FALSE(isOld(PictureFilePath(plan, 2)));
    EXPECT_FALSE(QFileInfo::exists(PictureFilePath(plan, 3)));
    EXPECT_TRUE(QFileInfo::exists(PictureFilePath(plan, 4)));

    TPipeLine back;
    ASSERT_TRUE(ReadPlanFile(back, plan, u'.', error)) << error.toStdString();
    EXPECT_EQ(NodeCount(back), 2);
    EXPECT_EQ(back.FloorCount, 4);
    EXPECT_EQ(colorOf(back, 1), QColor(Qt::red));
    EXPECT_EQ(colorOf(back, 2), QColor(Qt::green));
    EXPECT_FALSE(back.Backgrounds[3]);
    EXPECT_EQ(colorOf(back, 4), QColor(Qt::yellow));
    const std::optional<TAutosaveInfo> info = ReadAutosaveInfo(folder);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->FileName, u"/plans/a.OVP"_s);
}

// An autosave killed at any step of its transaction leaves, once the next
// start has looked at the slot, either the whole previous copy or the whole
// new one: plan, pictures and info together.
TEST_F(AutosaveFiles, KilledAtAnyStepLeavesTheOldOrTheNewCopy) {
    const QString folder = AutosaveFolder() + u"/slot"_s;
    const QDateTime before = QDateTime::currentDateTime().addSecs(-600);
    const QDateTime after = QDateTime::currentDateTime();
    const TBackground red = picture(Qt::red);
    TPipeLine oldScheme, newScheme;
    build(oldScheme, 1, {red, picture(Qt::green)}, u"/plans/old.OVP"_s);
    build(newScheme, 2, {red, nullptr, picture(Qt::blue)}, u"/plans/new.OVP"_s);
    const TAutosaveJob oldJob = job(oldScheme, before);
    const TAutosaveJob newJob = job(newScheme, after, {nullptr, red, oldScheme.Backgrounds[2]});

    int killed = 0;
    for (int k = 1;; ++k) {
        ASSERT_TRUE(QDir(folder).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(folder));
        QString error;
        ASSERT_TRUE(WriteAutosave(oldJob, folder, error));
        const int rc = RunWithFileSizeLimit(1LL << 40, [&] {
            int calls = 0;
            FileTransaction::setStepHookForTests([&](const QString&) {
                if (++calls == k) raise(SIGKILL);
                return true;
            });
            QString childError;
            return WriteAutosave(newJob, folder, childError) ? 0 : 1;
        });
        if (rc == 0) break;
        ASSERT_EQ(rc, -1) << k;
        ++killed;

        std::vector<TLeftCopy> copies = FindLeftCopies();
        ASSERT_EQ(copies.size(), 1u) << k;
        TPipeLine back;
        ASSERT_TRUE(ReadPlanFile(back, copies[0].Slot->planPath(), u'.', error))
            << k << ": " << error.toStdString();
        const bool isNew = NodeCount(back) == 2;
        EXPECT_EQ(copies[0].Info.FileName, isNew ? u"/plans/new.OVP"_s : u"/plans/old.OVP"_s) << k;
        EXPECT_EQ(colorOf(back, 1), QColor(Qt::red)) << k;
        EXPECT_EQ(colorOf(back, 2), isNew ? QColor() : QColor(Qt::green)) << k;
        EXPECT_EQ(colorOf(back, 3), isNew ? QColor(Qt::blue) : QColor()) << k;
        EXPECT_TRUE(QDir(folder).entryList({u"*.evk-*"_s}, QDir::Files).isEmpty()) << k;
    }
    EXPECT_GT(killed, 3);
}

// Left copies: a running program's slot is not one, an empty slot goes, a
// copy without its info is still offered, the newest comes first. A kept
// copy goes at the end unless another program took it up or it changed.
TEST_F(AutosaveFiles, LeftCopiesAndKeptCopies) {
    const QDateTime now = QDateTime::currentDateTime();
    TPipeLine s;
    build(s, 1, {nullptr}, u"/plans/a.OVP"_s);
    QString error;
    ASSERT_TRUE(WriteAutosave(job(s, now.addDays(-2)), makeSlot(u"older"_s), error));
    ASSERT_TRUE(WriteAutosave(job(s, now.addSecs(-30)), makeSlot(u"newer"_s), error));
    const QString held = makeSlot(u"held"_s);
    ASSERT_TRUE(WriteAutosave(job(s, now), held, error));
    QLockFile heldLock(held + u".lock"_s);
    ASSERT_TRUE(heldLock.tryLock(0));
    const QString empty = makeSlot(u"empty"_s);
    const QString noInfo = makeSlot(u"noinfo"_s);
    ASSERT_TRUE(WriteAutosave(job(s, now.addDays(-1)), noInfo, error));
    ASSERT_TRUE(QFile::remove(noInfo + u"/info.json"_s));
    setWritten(noInfo + u"/plan.OVP"_s, now.addDays(-1));

    std::vector<TLeftCopy> copies = FindLeftCopies();
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(QFileInfo(copies[0].Slot->folder()).fileName(), u"newer"_s);
    EXPECT_EQ(copies[0].Info.FileName, u"/plans/a.OVP"_s);
    EXPECT_EQ(QFileInfo(copies[1].Slot->folder()).fileName(), u"noinfo"_s);
    EXPECT_EQ(copies[1].Info.FileName, NewFileName());
    EXPECT_EQ(QFileInfo(copies[2].Slot->folder()).fileName(), u"older"_s);
    EXPECT_FALSE(QFileInfo::exists(empty));
    EXPECT_TRUE(QFileInfo::exists(held + u"/plan.OVP"_s));
    // While this run looks at them, another start does not see them.
    EXPECT_TRUE(FindLeftCopies().empty());

    std::vector<TKeptCopy> kept;
    for (TLeftCopy& copy : copies)
        kept.push_back(KeepLeftCopy(std::move(copy)));
    // Another program takes up the first, a run that took up the second
    // wrote it again and died.
    QLockFile taken(kept[0].Folder + u".lock"_s);
    ASSERT_TRUE(taken.tryLock(0));
    ASSERT_TRUE(WriteAutosave(job(s, now), kept[1].Folder, error));
    for (const TKeptCopy& copy : kept)
        RemoveKeptCopy(copy);
    EXPECT_TRUE(QFileInfo::exists(kept[0].Folder));
    EXPECT_TRUE(QFileInfo::exists(kept[1].Folder));
    EXPECT_FALSE(QFileInfo::exists(kept[2].Folder));
    EXPECT_FALSE(QFileInfo::exists(kept[2].Folder + u".lock"_s));
}
