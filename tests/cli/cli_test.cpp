// The command line, run as a separate process without a display.

#include "calc/run.h"
#include "model/cp1251.h"
#include "model/paths.h"
#include "model/planfile.h"
#include "model/scheme.h"
#include "model/settingsfile.h"
#include "report/documentreport.h"
#include "report/reports.h"
#include "tests/common/testutil.h"
#include "tests/model/testscheme.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// Outcome of one run. A timeout returns a default TRun, so code stays -1 and both texts are empty.
// A crash also yields -1, so it can never pass as exit code 0.
struct TRun {
    int code = -1;
    QString out;
    QString err;
};

// Fixture plans sit under cli/ in the fixture folder; the name is read as Latin-1.
QString Plan(const char* name) {
    return FixturePath(u"cli/"_s + QString::fromLatin1(name));
}

// Runs the program without a display, with `extra` added to its environment.
TRun RunProgram(const QStringList& args, const QString& locale = u"C"_s,
                const QList<std::pair<QString, QString>>& extra = {}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Prove that no display is needed.
    env.remove(u"QT_QPA_PLATFORM"_s);
    env.remove(u"WAYLAND_DISPLAY"_s);
    env.insert(u"DISPLAY"_s, QString());
    // LC_ALL sets how the program formats numbers: ru_RU.UTF-8 prints 0,363 where C prints 0.363.
    env.insert(u"LC_ALL"_s, locale);
    // Extra variables are applied last, so they override the cleared display settings, as the
    // stale-display cases need.
    for (const auto& [name, value] : extra)
        env.insert(name, value);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(EVAKPLAN_EXE), args);
    // A run that has not finished within 60 s returns code -1, which fails every exit-code
    // expectation.
    if (!p.waitForFinished(60000)) return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// The single line --calculate prints to stdout on success, newline included; minutes must already
// be formatted the way the run formats them.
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
    // Precision changes the calculation, not only the printing: merge.OVP gives 0.363 at the
    // default 3 but 0.37 at 2, where rounding 0.363 alone would give 0.36.
    for (const auto& c : cases) {
        const TRun r = RunProgram(c.args, c.locale);
        EXPECT_EQ(r.code, 0) << c.what << ": " << r.err.toStdString();
        EXPECT_EQ(r.out, ResultLine(c.minutes)) << c.what;
        EXPECT_EQ(r.err, QString()) << c.what;
    }
}

TEST(CommandLine, PrecisionFromTheSettingsFile) {
    TProgramSettings settings;
    settings.Precision = 2;
    // The saved settings file carries precision 2 and no switch for it is given, so 0.37 can only
    // come from the file.
    ASSERT_TRUE(SaveSettings(settings, DefaultWindowLayout()));
    const TRun r = RunProgram({u"--calculate"_s, Plan("merge.OVP")});
    // Removed before the expectations run, so no settings file is left for the tests after this
    // one.
    QFile::remove(SettingsFilePath());
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, ResultLine(u"0.37"_s));
}

TEST(CommandLine, CheckFaultsGoToStandardError) {
    // Check faults exit with 2, leave stdout empty and list each fault on its own stderr line, in
    // the order shown.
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
    // These plans are refused by the input check with exit code 2 and its message, before any
    // calculation could turn them into a non-finite value.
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
    // A plan whose count line holds a word instead of a number; only exit code 1 and some message
    // on stderr are required of it.
    ASSERT_TRUE(WriteFileBytes(broken, "v4\r\nКоличество узлов:\r\nмного\r\n"));
    const struct {
        const char* what;
        QStringList args;
    } cases[] = {
        {"missing plan", {u"--calculate"_s, QDir(dir).filePath(u"none.OVP"_s)}},
        {"malformed plan", {u"--calculate"_s, broken}},
    };
    for (const auto& c : cases) {
        const TRun r = RunProgram(c.args);
        // File errors exit with 1, apart from check faults (2) and usage errors (64).
        EXPECT_EQ(r.code, 1) << c.what;
        EXPECT_FALSE(r.err.trimmed().isEmpty()) << c.what;
    }
}

TEST(CommandLine, ReportIsNeverWrittenOverThePlan) {
    // Neither the plan nor a picture of its floors: a report over the picture
    // would leave a plan that no longer opens.
    const QString plan = QDir(TestTempDir()).filePath(u"own.OVP"_s);
    const QString picture = PictureFilePath(plan, 1);
    const QByteArray bytes = ReadFileBytes(Plan("merge.OVP"));
    const QByteArray pictureBytes = "BM picture of floor 1";
    ASSERT_TRUE(WriteFileBytes(plan, bytes));
    ASSERT_TRUE(WriteFileBytes(picture, pictureBytes));
    // Both the plan itself and its floor-1 picture are tried as the --report target. Each must be
    // refused with 64 and named on stderr, and both files must keep their exact bytes.
    for (const QString& target : {plan, picture}) {
        const TRun r = RunProgram({u"--calculate"_s, plan, u"--report"_s, target});
        EXPECT_EQ(r.code, 64) << target.toStdString();
        EXPECT_TRUE(r.err.contains(target)) << r.err.toStdString();
        EXPECT_EQ(ReadFileBytes(plan), bytes);
        EXPECT_EQ(ReadFileBytes(picture), pictureBytes);
    }
}

TEST(CommandLine, CalculatesWithoutTheFloorPictures) {
    // A damaged picture beside the plan does not stop a calculation that
    // never looks at it.
    const QString dir = QDir(TestTempDir()).filePath(u"pictures"_s);
    QDir().mkpath(dir);
    const QString plan = QDir(dir).filePath(u"merge.OVP"_s);
    ASSERT_TRUE(WriteFileBytes(plan, ReadFileBytes(Plan("merge.OVP"))));
    // Garbage in a file named as a floor picture of the plan; a calculation that never opens it
    // must still succeed.
    ASSERT_TRUE(WriteFileBytes(QDir(dir).filePath(u"merge.im1"_s), "not a picture"));
    const TRun r = RunProgram({u"--calculate"_s, plan});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    // The output must match a run on the untouched fixture, so the damaged picture changed nothing
    // in the result.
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
    // Each case writes its own settings file or none. The file is removed after every run, so a
    // case without one really finds no file.
    for (const auto& c : cases) {
        if (c.fullInSettings) {
            TProgramSettings settings;
            settings.FullReport = *c.fullInSettings;
            ASSERT_TRUE(SaveSettings(settings, DefaultWindowLayout()));
        }
        QStringList args = {u"--calculate"_s, Plan("merge.OVP"), u"--report"_s, path};
        // An empty kind adds no switch, leaving the choice to the settings file or, without one,
        // to the full report.
        if (!c.kind.isEmpty()) args << c.kind;
        const TRun r = RunProgram(args);
        QFile::remove(SettingsFilePath());
        EXPECT_EQ(r.code, 0) << c.what << ": " << r.err.toStdString();
        EXPECT_EQ(r.out, ResultLine(u"0.363"_s)) << c.what;

        // The same document as the program's own run of the plan gives.
        TPipeLine s;
        QString error;
        // The expected bytes come from the same library calls made in this process: read the plan,
        // calculate, then build the chosen report with '.' as the separator.
        ASSERT_TRUE(ReadPlanFile(s, Plan("merge.OVP"), u'.', error));
        Calculate(s, u'.');
        const QByteArray want = c.full ? BuildFullReport(s, u'.') : BuildSummaryReport(s, u'.');
        EXPECT_TRUE(want.startsWith("{\\rtf1")) << c.what;
        EXPECT_EQ(ReadFileBytes(path), want) << c.what;
    }
}

// The time on a document's title, to build the same document again.
QDateTime DocumentTime(const QByteArray& rtf) {
    // The title label is encoded in CP1251, as the document stores it. The 16 bytes after it are
    // parsed as dd.MM.yyyy HH:mm, and a missing label gives an invalid QDateTime.
    const QByteArray label = EncodeCp1251(u"{\\b Дата и время расчета:} "_s);
    const qsizetype at = rtf.indexOf(label);
    if (at < 0) return {};
    return QDateTime::fromString(QString::fromLatin1(rtf.mid(at + label.size(), 16)),
                                 u"dd.MM.yyyy HH:mm"_s);
}

TEST(CommandLine, WritesTheReportToHandIn) {
    // The example plan with its three floor pictures, in a folder of its own.
    const QString dir = QDir(TestTempDir()).filePath(u"document"_s);
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString examples = QString::fromUtf8(EVAKPLAN_SOURCE_DIR) + u"/examples/"_s;
    // The plan and the three pictures named after it are copied together, so the program finds
    // them beside the plan.
    for (const char* name : {"school.OVP", "school.im1", "school.im2", "school.im3"}) {
        const QString file = QString::fromLatin1(name);
        ASSERT_TRUE(WriteFileBytes(QDir(dir).filePath(file), ReadFileBytes(examples + file)));
    }
    const QString plan = QDir(dir).filePath(u"school.OVP"_s);
    const QString path = QDir(dir).filePath(u"report.rtf"_s);

    // The object from the plan's name unless given; the engineer from the
    // settings unless given; the kind from the switch, the object or the
    // engineer, or the settings.
    const struct {
        const char* what;
        QStringList extra;
        bool documentInSettings;
        QString object, author;
    } cases[] = {
        {"given",
         {u"--document"_s, u"--object"_s, u"Школа №5 {Б}"_s, u"--author=Иванов"_s},
         false,
         u"Школа №5 {Б}"_s,
         u"Иванов"_s},
        {"object alone", {u"--object"_s, u"Школа"_s}, false, u"Школа"_s, u"Петров"_s},
        {"from the settings", {}, true, u"school"_s, u"Петров"_s},
    };
    // In "object alone" no --document is given and the settings do not ask for one, yet a document
    // is expected: --object chooses the kind. The author then comes from ReportAuthor in the
    // settings. In "from the settings" the object is the plan's name without its extension.
    for (const auto& c : cases) {
        TProgramSettings settings;
        settings.DocumentReport = c.documentInSettings;
        settings.ReportAuthor = u"Петров"_s;
        ASSERT_TRUE(SaveSettings(settings, DefaultWindowLayout()));
        const TRun r =
            RunProgram(QStringList{u"--calculate"_s, plan, u"--report"_s, path} + c.extra);
        QFile::remove(SettingsFilePath());
        EXPECT_EQ(r.code, 0) << c.what << ": " << r.err.toStdString();
        EXPECT_EQ(r.err, QString()) << c.what;
        EXPECT_TRUE(r.out.startsWith(u"Итак, общее расчетное время эвакуации = "_s)) << c.what;

        // The same document as the program's own run of the plan gives,
        // floor pictures included.
        const QByteArray written = ReadFileBytes(path);
        // The stamp is read back from the written file so the expected document is rebuilt with
        // the same minute; a clock tick between the run and the rebuild cannot break the
        // comparison.
        const QDateTime time = DocumentTime(written);
        ASSERT_TRUE(time.isValid()) << c.what;
        TPipeLine s;
        QString error;
        ASSERT_TRUE(ReadPlanFile(s, plan, u'.', error)) << error.toStdString();
        // The first floor picture must have loaded, or the rebuilt document would lack the
        // pictures the written one holds.
        ASSERT_TRUE(s.Backgrounds[1]);
        Calculate(s, u'.');
        EXPECT_EQ(written, BuildDocumentReport(s, u'.', {c.object, c.author, time})) << c.what;
        // One embedded PNG for each of the three floor pictures.
        EXPECT_EQ(written.count("{\\pict\\pngblip"), 3) << c.what;
    }

    // A floor picture that cannot be read stops the document, not the
    // calculation without one.
    ASSERT_TRUE(WriteFileBytes(QDir(dir).filePath(u"school.im2"_s), "not a picture"));
    // Removing the earlier report first lets the exists check prove that the failed run wrote
    // nothing.
    QFile::remove(path);
    const TRun broken = RunProgram({u"--calculate"_s, plan, u"--report"_s, path, u"--document"_s});
    EXPECT_EQ(broken.code, 1);
    EXPECT_TRUE(broken.err.contains(u"school.im2"_s)) << broken.err.toStdString();
    EXPECT_FALSE(QFile::exists(path));
    // A full report does not need the broken picture, so it still succeeds.
    EXPECT_EQ(RunProgram({u"--calculate"_s, plan, u"--report"_s, path, u"--full"_s}).code, 0);
}

TEST(CommandLine, ReportThatCannotBeWrittenSaysWhy) {
    const QString dir = QDir(TestTempDir()).filePath(u"unwritable"_s);
    ASSERT_TRUE(QDir().mkpath(dir + u"/folder"_s));
    const struct {
        const char* what;
        QString path;
        QString reason;
    } cases[] = {
        {"missing folder", dir + u"/no/such/report.rtf"_s,
         u"Папка \""_s + dir + u"/no/such\" не существует."_s},
        {"a folder in the file's place", dir + u"/folder"_s, u"На месте файла находится папка."_s},
    };
    // A report that cannot be written exits with 1, but only after the result line has reached
    // stdout. The second stderr line gives the reason: the missing folder, or a folder standing
    // where the file should be.
    for (const auto& c : cases) {
        const TRun r = RunProgram({u"--calculate"_s, Plan("merge.OVP"), u"--report"_s, c.path});
        EXPECT_EQ(r.code, 1) << c.what;
        // The calculation itself was done.
        EXPECT_EQ(r.out, ResultLine(u"0.363"_s)) << c.what;
        EXPECT_EQ(r.err,
                  u"Ошибка создания файла отчета \""_s + c.path + u"\"!\n"_s + c.reason + u'\n')
            << c.what << ": " << r.err.toStdString();
    }
}

TEST(CommandLine, EntryWithoutAWayOutIsAFault) {
    // Entry 1 reaches the exit; entry 3 stands apart with its people.
    TPipeLine s;
    // The plan is built in memory and written with WritePlanFile; node 3 gets no area.
    PlaceNode(s, KindEntry, 10, 10);
    PlaceNode(s, KindExit, 100, 10);
    PlaceNode(s, KindEntry, 10, 100);
    // Both entries get 20 people, so the only fault left is entry 3 lacking a way out.
    s.Nodes[1].People = s.Nodes[3].People = 20;
    JoinNodes(s, 1, 2, 10);
    const QString plan = QDir(TestTempDir()).filePath(u"apart.OVP"_s);
    QString error;
    ASSERT_TRUE(WritePlanFile(s, plan, u'.', error)) << error.toStdString();
    const TRun r = RunProgram({u"--calculate"_s, plan});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, QString());
    EXPECT_EQ(r.err, u"Ошибка: Вход №3 не связан ни с одним выходом;\n"_s);
}

TEST(CommandLine, HelpAndVersionNeedNoPlanAndNoDisplay) {
    const TRun help = RunProgram({u"--help"_s});
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.err, QString());
    // The help text is checked piece by piece, enough to find every switch and the section on exit
    // codes.
    for (const QString& part :
         {u"Использование:"_s, u"--calculate ФАЙЛ.OVP"_s, u"--report"_s, u"--document"_s,
          u"--object ТЕКСТ"_s, u"--author ТЕКСТ"_s, u"--version"_s, u"Коды завершения"_s})
        EXPECT_TRUE(help.out.contains(part)) << part.toStdString();

    const TRun version = RunProgram({u"--version"_s});
    EXPECT_EQ(version.code, 0);
    // Version output is exact: the program name, a space, the EVAKPLAN_VERSION macro's value and a
    // newline.
    EXPECT_EQ(version.out, u"evakplan "_s + QStringLiteral(EVAKPLAN_VERSION) + u'\n');
    EXPECT_EQ(version.err, QString());
}

TEST(CommandLine, UsageErrorSaysWhatIsWrongInOneLine) {
    const QString merge = Plan("merge.OVP");
    const struct {
        QStringList args;
        QString what;
    } cases[] = {
        // A switch the program does not know never opens the window.
        {{u"--bogus"_s}, u"Неизвестный аргумент: \"--bogus\"."_s},
        {{u"-v"_s}, u"Неизвестный аргумент: \"-v\"."_s},
        {{u"--calculate"_s}, u"Для ключа --calculate не указано значение."_s},
        {{u"--calculate"_s, u"--precision"_s, u"2"_s},
         u"Для ключа --calculate не указано значение."_s},
        {{u"--precision"_s, u"2"_s}, u"Не указан файл плана (--calculate ФАЙЛ.OVP)."_s},
        {{u"--calculate"_s, merge, u"--precision"_s, u"0"_s},
         u"Недопустимое значение ключа --precision: \"0\"."_s},
        {{u"--calculate"_s, merge, u"--precision"_s, u"10"_s},
         u"Недопустимое значение ключа --precision: \"10\"."_s},
        {{u"--calculate"_s, merge, u"--accumulation-time"_s, u"yes"_s},
         u"Недопустимое значение ключа --accumulation-time: \"yes\"."_s},
        {{u"--calculate"_s, merge, u"--full"_s, u"--summary"_s},
         u"Ключи --full и --summary нельзя указывать вместе."_s},
        {{u"--calculate"_s, merge, u"--document"_s, u"--full"_s},
         u"Ключ --document нельзя указывать вместе с --full или --summary."_s},
        {{u"--calculate"_s, merge, u"--summary"_s, u"--document"_s},
         u"Ключ --document нельзя указывать вместе с --full или --summary."_s},
        {{u"--calculate"_s, merge, u"--summary"_s, u"--author"_s, u"Иванов"_s},
         u"Ключи --object и --author относятся только к отчету для экспертизы (--document)."_s},
        {{u"--calculate"_s, merge, u"--document"_s, u"--object"_s},
         u"Для ключа --object не указано значение."_s},
        {{u"--calculate"_s, merge, u"extra"_s}, u"Неизвестный аргумент: \"extra\"."_s},
        {{u"--version=2"_s}, u"Неизвестный аргумент: \"--version=2\"."_s},
    };
    // Every usage error exits with 64 and leaves stdout empty. Stderr holds exactly two lines, the
    // reason after "evakplan: " and a pointer to --help. In the second --calculate case the
    // following switch is not taken as the plan file.
    for (const auto& c : cases) {
        const TRun r = RunProgram(c.args);
        const std::string args = c.args.join(u' ').toStdString();
        EXPECT_EQ(r.code, 64) << args;
        EXPECT_EQ(r.err, u"evakplan: "_s + c.what + u"\nПодробнее: evakplan --help\n"_s) << args;
        EXPECT_EQ(r.out, QString()) << args;
    }
}

TEST(CommandLine, WindowWithoutADisplaySaysHowToCalculate) {
    // The whole of stderr must be exactly this line, whatever the reason the display is missing.
    const QString line = u"evakplan: для окна программы нужен дисплей, а он не найден или "
                         u"недоступен; расчет без окна: evakplan --calculate ПЛАН.OVP\n"_s;
    // A display number no server listens on, as a stale value over ssh leaves.
    const QString stale = u":59123"_s;
    const struct {
        const char* what;
        QStringList args;
        QList<std::pair<QString, QString>> env;
    } cases[] = {
        {"no display at all", {}, {}},
        {"with a plan", {Plan("merge.OVP")}, {}},
        {"a display that does not answer", {}, {{u"DISPLAY"_s, stale}}},
        {"X11 chosen by hand", {}, {{u"DISPLAY"_s, stale}, {u"QT_QPA_PLATFORM"_s, u"xcb"_s}}},
    };
    // Each case exits with 1 and prints no output, including the one that gives a plan but no
    // --calculate, and the one with X11 chosen by hand against a display nobody answers on.
    for (const auto& c : cases) {
        const TRun r = RunProgram(c.args, u"C"_s, c.env);
        EXPECT_EQ(r.code, 1) << c.what;
        EXPECT_EQ(r.err, line) << c.what << ": " << r.err.toStdString();
        EXPECT_EQ(r.out, QString()) << c.what;
    }
}
