/*
 * Tests the recent-files list kept in an INI-style file with a [PATH] section. Each case seeds the
 * file with Store, calls AddRecentFile or PushRecentFile, and compares ReadRecentFiles with the
 * expected list padded by Padded. The fixture clears the path before and after every test, and the
 * table test calls SetUp again for each case, so no case sees another's file. Other tests check
 * the exact bytes written for a non-Latin path and that a save which cannot replace the file
 * returns false.
 */
#include "model/paths.h"
#include "model/recent.h"
#include "tests/common/testutil.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class RecentFiles : public ::testing::Test {
protected:
    void SetUp() override { clear(); }
    // Tests of one program share the configuration folder; a folder left in
    // the file's place would make later writers fail.
    void TearDown() override { clear(); }

private:
    static void clear() {
        // Both calls are needed: WriteFailureIsReported leaves a directory, not a file, at this
        // path.
        QFile::remove(RecentFilePath());
        QDir(RecentFilePath()).removeRecursively();
    }
};

// Writes the list as reopen.ini; "-" leaves the slot out of the file.
void Store(const QStringList& paths) {
    // Keys count from 1, so a "-" entry leaves a gap in the numbering, as in the "gaps close up"
    // case.
    QByteArray text = "[PATH]\r\n";
    for (int k = 1; k <= paths.size(); ++k)
        if (paths[k - 1] != u"-"_s)
            text += "path_" + QByteArray::number(k) + '=' + paths[k - 1].toUtf8() + "\r\n";
    // A fatal assertion here returns only from Store, and the calling test goes on.
    ASSERT_TRUE(WriteFileBytes(RecentFilePath(), text));
}

QStringList Padded(QStringList paths) {
    // The reader always yields RecentSlots entries, with "none" for empty slots, so a one-path
    // list becomes that path followed by "none" entries.
    while (paths.size() < RecentSlots)
        paths.append(u"none"_s);
    return paths;
}

QStringList Numbered(int from, int to) {
    QStringList out;
    // Numbered(1, 3) gives /p/1.OVP, /p/2.OVP, /p/3.OVP.
    for (int i = from; i <= to; ++i)
        out.append(u"/p/"_s + QString::number(i) + u".OVP"_s);
    return out;
}

} // namespace

TEST_F(RecentFiles, AddAndPush) {
    struct Case {
        const char* name;
        QStringList before;
        bool push;
        QString path;
        QStringList after;
    } cases[] = {
        {"missing file", {}, false, u"/p/a.OVP"_s, {u"/p/a.OVP"_s}},
        {"moved to the top",
         {u"C:\\b.OVP"_s, u"C:\\a.OVP"_s, u"C:\\c.OVP"_s},
         false,
         u"C:\\a.OVP"_s,
         {u"C:\\a.OVP"_s, u"C:\\b.OVP"_s, u"C:\\c.OVP"_s}},
        {"eleventh drops key 10", Numbered(1, 10), false, u"/p/new.OVP"_s,
         QStringList{u"/p/new.OVP"_s} + Numbered(1, 9)},
        {"other letter case is new",
         {u"/p/a.OVP"_s},
         false,
         u"/p/A.OVP"_s,
         {u"/p/A.OVP"_s, u"/p/a.OVP"_s}},
        {"gaps close up",
         {u"/p/x.OVP"_s, u"-"_s, u"/p/a.OVP"_s, u"/p/y.OVP"_s},
         false,
         u"/p/a.OVP"_s,
         {u"/p/a.OVP"_s, u"/p/x.OVP"_s, u"none"_s, u"/p/y.OVP"_s}},
        {"push keeps the earlier one",
         {u"/p/x.OVP"_s, u"/p/y.OVP"_s, u"/p/a.OVP"_s},
         true,
         u"/p/a.OVP"_s,
         {u"/p/a.OVP"_s, u"/p/x.OVP"_s, u"/p/y.OVP"_s, u"/p/a.OVP"_s}},
        {"push on a full list", Numbered(1, 10), true, u"/p/3.OVP"_s,
         QStringList{u"/p/3.OVP"_s} + Numbered(1, 9)},
        // A name the code page cannot hold would come back as another name.
        {"unstorable path", {u"/p/x.OVP"_s}, false, u"/p/日本.OVP"_s, {u"/p/x.OVP"_s}},
        {"line break in path", {u"/p/x.OVP"_s}, true, u"/p/a\nb.OVP"_s, {u"/p/x.OVP"_s}},
    };
    for (const Case& c : cases) {
        SetUp();
        // An empty list writes no file at all, which is what the "missing file" case needs.
        if (!c.before.isEmpty()) Store(c.before);
        // For the unstorable and line-break paths the call still returns true; only the list stays
        // unchanged.
        ASSERT_TRUE(c.push ? PushRecentFile(c.path) : AddRecentFile(c.path)) << c.name;
        EXPECT_EQ(ReadRecentFiles(), Padded(c.after)) << c.name;
    }
}

TEST_F(RecentFiles, FileIsCp1251) {
    ASSERT_TRUE(AddRecentFile(u"/планы/школа.OVP"_s));
    QByteArray expected = "[PATH]\r\npath_1=/\xEF\xEB\xE0\xED\xFB/\xF8\xEA\xEE\xEB\xE0.OVP\r\n";
    for (int k = 2; k <= RecentSlots; ++k)
        expected += "path_" + QByteArray::number(k) + "=none\r\n";
    EXPECT_EQ(ReadFileBytes(RecentFilePath()), expected);
}

TEST_F(RecentFiles, WriteFailureIsReported) {
    // A folder in the place of the file cannot be replaced.
    ASSERT_TRUE(QDir().mkpath(RecentFilePath() + u"/x"_s));
    EXPECT_FALSE(AddRecentFile(u"/p/a.OVP"_s));
    EXPECT_FALSE(PushRecentFile(u"/p/a.OVP"_s));
}
