// Report files: their names, the clearing of old ones and saved copies.

#include "report/reportfiles.h"

#include "model/planfile.h"
#include "model/scheme.h"
#include "tests/common/testutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A fixed moment, so the expected report names are known in advance and ReportFileTime must give
// it back exactly.
const QDateTime kTime(QDate(2026, 12, 13), QTime(14, 5, 9));

// Removes whatever an earlier run left, so the numbering of same-second names and the counts of
// removed files start from an empty folder.
QString freshDir(const QString& name) {
    const QString dir = QDir(TestTempDir()).filePath(name);
    QDir(dir).removeRecursively();
    EXPECT_TRUE(QDir().mkpath(dir));
    return dir;
}

void setModified(const QString& path, const QDateTime& time) {
    QFile f(path);
    // setFileTime works only on an open file, hence the ReadWrite open first.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime));
}

} // namespace

TEST(ReportFiles, NamedAfterThePlanTheTimeAndTheKind) {
    const QString dir = freshDir(u"names"_s);
    struct Case {
        QString plan;
        ReportKind kind;
        QString name;
    } cases[] = {
        {u"/plans/school.OVP"_s, ReportKind::Full, u"school 2026-12-13 14-05-09 полный.rtf"_s},
        {u"/plans/school.OVP"_s, ReportKind::Summary, u"school 2026-12-13 14-05-09 сводный.rtf"_s},
        {NewFileName(), ReportKind::Full, u"Новый 2026-12-13 14-05-09 полный.rtf"_s},
        {QString(), ReportKind::Summary, u"Новый 2026-12-13 14-05-09 сводный.rtf"_s},
        {u"/plans/school.OVP"_s, ReportKind::Document,
         u"school 2026-12-13 14-05-09 для экспертизы.rtf"_s},
        {u"корпус 2.этаж 1-3.OVP"_s, ReportKind::Full,
         u"корпус 2.этаж 1-3 2026-12-13 14-05-09 полный.rtf"_s},
    };
    for (const Case& c : cases) {
        const QString path = NewReportPath(dir, c.plan, c.kind, kTime);
        // Each name is the plan's file name without its last suffix, the time to the second, and
        // the kind. A new or empty plan name becomes "Новый", and dots inside the plan name are
        // kept.
        EXPECT_EQ(path, dir + u'/' + c.name);
        EXPECT_EQ(ReportFileTime(c.name), kTime) << c.name.toStdString();
    }

    // Two reports within one second, and a third.
    const QString first = NewReportPath(dir, u"school.OVP"_s, ReportKind::Full, kTime);
    // The name counts as taken only once a file exists there, so the next path at the same second
    // gets " (2)", and after that one is written, " (3)".
    ASSERT_TRUE(WriteFileBytes(first, "1"));
    const QString second = NewReportPath(dir, u"school.OVP"_s, ReportKind::Full, kTime);
    EXPECT_EQ(QFileInfo(second).fileName(), u"school 2026-12-13 14-05-09 полный (2).rtf"_s);
    ASSERT_TRUE(WriteFileBytes(second, "2"));
    const QString third = NewReportPath(dir, u"school.OVP"_s, ReportKind::Full, kTime);
    EXPECT_EQ(QFileInfo(third).fileName(), u"school 2026-12-13 14-05-09 полный (3).rtf"_s);
    EXPECT_EQ(ReportFileTime(QFileInfo(third).fileName()), kTime);
    // The other kind is a name of its own.
    EXPECT_EQ(QFileInfo(NewReportPath(dir, u"school.OVP"_s, ReportKind::Summary, kTime)).fileName(),
              u"school 2026-12-13 14-05-09 сводный.rtf"_s);

    // A plan name as long as a file name can be: the plan part is shortened
    // so that the report can still be written.
    const QString longPlan = QString(240, u'я') + u".OVP"_s;
    const QString longReport = NewReportPath(dir, longPlan, ReportKind::Summary, kTime);
    const QString name = QFileInfo(longReport).fileName();
    EXPECT_LE(QFile::encodeName(name).size(), 255);
    EXPECT_TRUE(name.startsWith(u"яяяя"_s));
    EXPECT_TRUE(name.endsWith(u"я 2026-12-13 14-05-09 сводный.rtf"_s)) << name.toStdString();
    EXPECT_TRUE(WriteFileBytes(longReport, "report"));
    EXPECT_EQ(ReportFileTime(name), kTime);
}

TEST(ReportFiles, OnlyTheProgramsOwnNamesAreReports) {
    const char* notReports[] = {
        "report.rtf",
        "school.rtf",
        "school 2026-12-13 14-05-09 полный.rtf.bak",
        "school 2026-12-13 14-05-09 полный.RTF",
        "school 2026-12-13 14-05-09 полный (1).rtf",
        "school 2026-12-13 14-05-09 полный (02).rtf",
        "school 2026-12-13 14-05-09 полный(2).rtf",
        "school 2026-12-13 14-05-09 краткий.rtf",
        "school 2026-12-13 14-05-09 экспертизы.rtf",
        "school 2026-12-13 14-05-09полный.rtf",
        "school 2026-12-13 14-05 полный.rtf",
        "school 2026-13-45 14-05-09 полный.rtf", // no such date
        "school 2026-12-13 25-05-09 полный.rtf",
        "2026-12-13 14-05-09 полный.rtf",               // no blank before the date
        "school 2026-12-13 14-05-09 полный.rtf.AbC123", // an unfinished temporary file
    };
    // Rejected are: another ending or case of ".rtf"; the numbers (1) or (02) or a number without
    // a blank before it; an unknown kind; a missing blank; a time without seconds; an impossible
    // date or hour; an empty plan part without its blank.
    for (const char* name : notReports)
        EXPECT_FALSE(ReportFileTime(QString::fromUtf8(name))) << name;

    const QDateTime day(QDate(2025, 1, 2), QTime(3, 4, 5));
    const char* reports[] = {
        "school 2025-01-02 03-04-05 сводный.rtf",
        "school 2025-01-02 03-04-05 полный (12).rtf",
        "school 2025-01-02 03-04-05 для экспертизы (2).rtf",
        " 2025-01-02 03-04-05 полный.rtf", // a plan named ".OVP"
        "school 2026-12-13 14-05-09 полный 2025-01-02 03-04-05 сводный.rtf",
    };
    // Numbers from 2 up are accepted, a plan part may be a single blank, and when a name holds two
    // times the one just before the kind is read.
    for (const char* name : reports)
        EXPECT_EQ(ReportFileTime(QString::fromUtf8(name)), day) << name;
}

TEST(ReportFiles, StartUpClearsOnlyOldReportsOfTheProgram) {
    const QString dir = freshDir(u"old"_s);
    const QDateTime now = QDateTime::currentDateTime();
    // Dates one day either side of the keep limit, so the test holds whatever kReportKeepDays is.
    const QDateTime old = now.addDays(-kReportKeepDays - 1);
    const QDateTime recent = now.addDays(-kReportKeepDays + 1);
    // Builds a name in the report pattern for a given time, with tail holding the kind, an
    // optional number and the extension.
    auto name = [](const QDateTime& t, const QString& tail) {
        return u"school "_s + t.toString(u"yyyy-MM-dd HH-mm-ss"_s) + tail;
    };

    // A file in another folder, old enough to remove, that the link below points to; it must
    // survive.
    const QString outside = freshDir(u"old-outside"_s) + u"/kept.rtf"_s;
    ASSERT_TRUE(WriteFileBytes(outside, "elsewhere"));
    setModified(outside, old);

    struct Entry {
        QString name;
        QDateTime modified;
        bool removed;
    } entries[] = {
        {name(old, u" полный.rtf"_s), old, true},
        {name(old, u" сводный (2).rtf"_s), old, true},
        // changed lately by the engineer: kept whatever the name says
        {name(old, u" сводный.rtf"_s), recent, false},
        {name(recent, u" полный.rtf"_s), old, false},
        {u"report.rtf"_s, old, false},
        {name(old, u" полный.rtf.bak"_s), old, false},
        {u"notes.txt"_s, old, false},
    };
    for (const Entry& e : entries) {
        ASSERT_TRUE(WriteFileBytes(dir + u'/' + e.name, "x"));
        setModified(dir + u'/' + e.name, e.modified);
    }
    // A folder and a link that carry a report's name are not reports.
    const QString folder = dir + u'/' + name(old, u" полный (3).rtf"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString link = dir + u'/' + name(old, u" полный (4).rtf"_s);
    ASSERT_TRUE(QFile::link(outside, link));

    // Only a regular file whose name is a report name and whose name time and modification time
    // are both past the limit is removed: two entries here. The returned count is the number
    // removed.
    EXPECT_EQ(RemoveOldReports(dir, now), 2);
    for (const Entry& e : entries)
        EXPECT_EQ(QFileInfo::exists(dir + u'/' + e.name), !e.removed) << e.name.toStdString();
    // A folder and a symlink with report names are left, and removing nothing through the link
    // leaves its target's bytes intact.
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadFileBytes(outside), "elsewhere");

    // A folder that is not there: nothing to do.
    EXPECT_EQ(RemoveOldReports(dir + u"/none"_s, now), 0);
}

TEST(ReportFiles, SavedCopyGoesWhereChosenButNeverOverThePlan) {
    const QString dir = freshDir(u"copy"_s);
    const QString report = dir + u"/school 2026-12-13 14-05-09 полный.rtf"_s;
    const QByteArray bytes = "{\\rtf1 report}";
    ASSERT_TRUE(WriteFileBytes(report, bytes));
    const QString plan = dir + u"/school.OVP"_s;
    // The plan's picture file for floor 2 is protected like the plan itself.
    const QString picture = PictureFilePath(plan, 2);
    ASSERT_TRUE(WriteFileBytes(plan, "plan"));
    ASSERT_TRUE(WriteFileBytes(picture, "picture"));
    const QString linkToPlan = dir + u"/link.rtf"_s;
    ASSERT_TRUE(QFile::link(plan, linkToPlan));

    QString error;
    // A copy may replace an earlier copy. For a plan never saved, any target is allowed, since no
    // plan file exists to protect.
    const QString copy = dir + u"/отчет.rtf"_s;
    ASSERT_TRUE(SaveReportCopy(report, copy, plan, error)) << error.toStdString();
    EXPECT_EQ(ReadFileBytes(copy), bytes);
    // Over an earlier copy.
    ASSERT_TRUE(WriteFileBytes(copy, "earlier"));
    ASSERT_TRUE(SaveReportCopy(report, copy, plan, error)) << error.toStdString();
    EXPECT_EQ(ReadFileBytes(copy), bytes);
    // A plan never saved has no file to protect.
    ASSERT_TRUE(SaveReportCopy(report, dir + u"/Новый"_s, NewFileName(), error));

    struct Refusal {
        QString target;
        QString says;
    } refusals[] = {
        {plan, u"плана"_s},
        {picture, u"плана"_s},
        {linkToPlan, u"плана"_s},
        {dir + u"/../copy/./school.OVP"_s, u"плана"_s},
        {dir + u"/нет/отчет.rtf"_s, u"не существует"_s},
        {dir, u"папка"_s},
        {report + u"/отчет.rtf"_s, u"не является папкой"_s}, // a file where the folder would be
    };
    // Targets that are the plan or its picture, directly, through a symlink or through "..", are
    // refused. So are a missing folder, a folder as the target, and a path through a file. Each
    // error names the absolute target and the reason.
    for (const Refusal& r : refusals) {
        error.clear();
        EXPECT_FALSE(SaveReportCopy(report, r.target, plan, error)) << r.target.toStdString();
        EXPECT_TRUE(error.contains(QFileInfo(r.target).absoluteFilePath())) << error.toStdString();
        EXPECT_TRUE(error.contains(r.says)) << error.toStdString();
    }
    EXPECT_EQ(ReadFileBytes(plan), "plan");
    EXPECT_EQ(ReadFileBytes(picture), "picture");
    EXPECT_TRUE(QFileInfo(linkToPlan).isSymLink());

    // A report that is gone cannot be copied; the target is not touched.
    error.clear();
    // A missing report fails with its path in the error, before the existing copy is touched.
    EXPECT_FALSE(SaveReportCopy(dir + u"/gone.rtf"_s, copy, plan, error));
    EXPECT_TRUE(error.contains(dir + u"/gone.rtf"_s)) << error.toStdString();
    EXPECT_EQ(ReadFileBytes(copy), bytes);

    // Nothing half-written is left behind.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 6);
}
