// The command line, run as a separate process without a display.

#include "calc/run.h"
#include "model/paths.h"
#include "model/planfile.h"
#include "model/scheme.h"
#include "model/settingsfile.h"
#include "report/reports.h"
#include "tests/common/testutil.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

struct TRun {
    int code = -1;
    QString out;
    QString err;
};

QString Plan(const char* name) {
    return FixturePath(u"cli/"_s + QString::fromLatin1(name));
}

TRun RunProgram(const QStringList& args, const QString& locale = u"C"_s) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Prove that no display is needed.
    env.remove(u"QT_QPA_PLATFORM"_s);
    env.remove(u"WAYLAND_DISPLAY"_s);
    env.insert(u"DISPLAY"_s, QString());
    env.insert(u"LC_ALL"_s, locale);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(EVAKPLAN_EXE), args);
    if (!p.waitForFinished(60000)) return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

QString ResultLine(const QString& minutes) {
    return u"Итак, общее расчетное время эвакуации = "_s + minutes + u" мин.\n"_s;
}

} // namespace

TEST(CommandLine, CalculatesWithSwitchesAndLocale) {
    const struct {
        const char* what;
        QStringList args;
        QString locale;
        QString minutes;
    } cases[] = {
        {"precision 3 without a settings file",
         {u"--calculate"_s, Plan("merge.OVP")},
         u"C"_s,
         u"0.363"_s},
        {"comma under a Russian locale",
         {u"--calculate"_s, Plan("merge.OVP")},
         u"ru_RU.UTF-8"_s,
         u"0,363"_s},
        {"given precision",
         {u"--calculate"_s, Plan("merge.OVP"), u"--precision"_s, u"2"_s},
         u"C"_s,
         u"0.37"_s},
        // The plan file has different arrival times on: the far flow goes on alone.
        {"switch from the plan file",
         {u"--calculate"_s, Plan("arrival_times.OVP"), u"--precision=2"_s},
         u"C"_s,
         u"0.7"_s},
        {"switch given",
         {u"--calculate"_s, Plan("arrival_times.OVP"), u"--precision"_s, u"2"_s,
          u"--different-arrival-times"_s, u"off"_s, u"--accumulation-time"_s, u"on"_s},
         u"C"_s,
         u"1.4"_s},
    };
    for (const auto& c : cases) {
        const TRun r = RunProgram(c.args, c.locale);
        EXPECT_EQ(r.code, 0) << c.what << ": " << r.err.toStdString();
        EXPECT_EQ(r.out, ResultLine(c.minutes)) << c.what;
        EXPECT_EQ(r.err, QString()) << c.what;
    }
}

TEST(CommandLine, PrecisionFromTheSettingsFile) {
    TPipeLine s;
    s.Settings.Precision = 2;
    ASSERT_TRUE(SaveSettings(s, DefaultWindowLayout()));
    const TRun r = RunProgram({u"--calculate"_s, Plan("merge.OVP")});
    QFile::remove(SettingsFilePath());
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, ResultLine(u"0.37"_s));
}

TEST(CommandLine, CheckFaultsGoToStandardError) {
    const TRun r = RunProgram({u"--calculate"_s, Plan("faults.OVP")});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, QString());
    EXPECT_EQ(r.err, u"Ошибка: Ширина на участке №2-4 должна быть больше нуля;\n"
                     "Ошибка: Количество людей на входе №В1 должно быть больше нуля;\n"
                     "Ошибка: Участок №3-2 не должен прерываться узлом №3;\n"_s);
}

// Numbers no building has are refused with the check's message, never
// calculated into "INF".
TEST(CommandLine, AbsurdNumbersAreRefused) {
    const struct {
        const char* plan;
        QString message;
    } cases[] = {
        {"subnormal_width.OVP", u"Ошибка: Ширина на участке №1-2 должна быть не меньше 1 см;\n"_s},
        {"huge_area.OVP",
         u"Ошибка: средняя площадь горизонтальной проекции человека на входе №1 должна быть "
         u"не больше 10 м²;\n"_s},
    };
    for (const auto& c : cases) {
        const TRun r = RunProgram({u"--calculate"_s, Plan(c.plan)});
        EXPECT_EQ(r.code, 2) << c.plan;
        EXPECT_EQ(r.out, QString()) << c.plan;
        EXPECT_EQ(r.err, c.message) << c.plan;
    }
}

TEST(CommandLine, FileErrors) {
    const QString dir = TestTempDir();
    const QString broken = QDir(dir).filePath(u"broken.OVP"_s);
    ASSERT_TRUE(WriteFileBytes(broken, "v4\r\nКоличество узлов:\r\nмного\r\n"));
    const struct {
        const char* what;
        QStringList args;
    } cases[] = {
        {"missing plan", {u"--calculate"_s, QDir(dir).filePath(u"none.OVP"_s)}},
        {"malformed plan", {u"--calculate"_s, broken}},
        {"report into a missing folder",
         {u"--calculate"_s, Plan("merge.OVP"), u"--report"_s,
          QDir(dir).filePath(u"no/such/report.rtf"_s)}},
    };
    for (const auto& c : cases) {
        const TRun r = RunProgram(c.args);
        EXPECT_EQ(r.code, 1) << c.what;
        EXPECT_FALSE(r.err.trimmed().isEmpty()) << c.what;
    }
}

TEST(CommandLine, ReportIsNeverWrittenOverThePlan) {
    const QString plan = QDir(TestTempDir()).filePath(u"own.OVP"_s);
    const QByteArray bytes = ReadFileBytes(Plan("merge.OVP"));
    ASSERT_TRUE(WriteFileBytes(plan, bytes));
    const TRun r = RunProgram({u"--calculate"_s, plan, u"--report"_s, plan});
    EXPECT_EQ(r.code, 64);
    EXPECT_FALSE(r.err.trimmed().isEmpty());
    EXPECT_EQ(ReadFileBytes(plan), bytes);
}

TEST(CommandLine, CalculatesWithoutTheFloorPictures) {
    // A damaged picture beside the plan does not stop a calculation that
    // never looks at it.
    const QString dir = QDir(TestTempDir()).filePath(u"pictures"_s);
    QDir().mkpath(dir);
    const QString plan = QDir(dir).filePath(u"merge.OVP"_s);
    ASSERT_TRUE(WriteFileBytes(plan, ReadFileBytes(Plan("merge.OVP"))));
    ASSERT_TRUE(WriteFileBytes(QDir(dir).filePath(u"merge.im1"_s), "not a picture"));
    const TRun r = RunProgram({u"--calculate"_s, plan});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, RunProgram({u"--calculate"_s, Plan("merge.OVP")}).out);
}

TEST(CommandLine, ExamplePlanCalculates) {
    const TRun r = RunProgram(
        {u"--calculate"_s, QString::fromUtf8(EVAKPLAN_SOURCE_DIR) + u"/examples/school.OVP"_s});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(u"Итак, общее расчетное время эвакуации = "_s));
    EXPECT_EQ(r.err, QString());
}

TEST(CommandLine, WritesTheReport) {
    // The kind given, else the settings file's, else the full report.
    const struct {
        const char* what;
        QString kind;
        std::optional<bool> fullInSettings;
        bool full;
    } cases[] = {
        {"full", u"--full"_s, std::nullopt, true},
        {"summary", u"--summary"_s, std::nullopt, false},
        {"no settings file", QString(), std::nullopt, true},
        {"summary in the settings", QString(), false, false},
        {"given kind over the settings", u"--full"_s, false, true},
    };
    const QString path = QDir(TestTempDir()).filePath(u"report.rtf"_s);
    for (const auto& c : cases) {
        if (c.fullInSettings) {
            TPipeLine settings;
            settings.Settings.FullReport = *c.fullInSettings;
            ASSERT_TRUE(SaveSettings(settings, DefaultWindowLayout()));
        }
        QStringList args = {u"--calculate"_s, Plan("merge.OVP"), u"--report"_s, path};
        if (!c.kind.isEmpty()) args << c.kind;
        const TRun r = RunProgram(args);
        QFile::remove(SettingsFilePath());
        EXPECT_EQ(r.code, 0) << c.what << ": " << r.err.toStdString();
        EXPECT_EQ(r.out, ResultLine(u"0.363"_s)) << c.what;

        // The same document as the program's own run of the plan gives.
        TPipeLine s;
        QString error;
        ASSERT_TRUE(ReadPlanFile(s, Plan("merge.OVP"), u'.', error));
        Calculate(s, u'.');
        const QByteArray want = c.full ? BuildFullReport(s, u'.') : BuildSummaryReport(s, u'.');
        EXPECT_TRUE(want.startsWith("{\\rtf1")) << c.what;
        EXPECT_EQ(ReadFileBytes(path), want) << c.what;
    }
}

TEST(CommandLine, Usage) {
    const TRun help = RunProgram({u"--help"_s});
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.out.contains(u"--calculate"_s));

    const QStringList bad[] = {
        {u"--calculate"_s},
        {u"--precision"_s, u"2"_s},
        {u"--calculate"_s, Plan("merge.OVP"), u"--precision"_s, u"0"_s},
        {u"--calculate"_s, Plan("merge.OVP"), u"--precision"_s, u"10"_s},
        {u"--calculate"_s, Plan("merge.OVP"), u"--accumulation-time"_s, u"yes"_s},
        {u"--calculate"_s, Plan("merge.OVP"), u"--full"_s, u"--summary"_s},
        {u"--calculate"_s, Plan("merge.OVP"), u"extra"_s},
    };
    for (const QStringList& args : bad) {
        const TRun r = RunProgram(args);
        EXPECT_EQ(r.code, 64) << args.join(u' ').toStdString();
        EXPECT_TRUE(r.err.contains(u"--calculate"_s)) << args.join(u' ').toStdString();
        EXPECT_EQ(r.out, QString());
    }
}
