/*
 * Runs the program without its window. It reads the arguments into options, loads the program
 * settings, reads the plan and applies the overrides. It then checks the scheme, calculates and
 * prints the design time, and writes a report when asked. A step that fails prints to the error
 * stream and returns at once with its exit code, so later steps run only on a readable plan
 * without faults. IsCommandLine and CommandLineDrawsFloors let the caller decide beforehand
 * whether to open the window and whether floors are drawn.
 */
#include "cli/cli.h"

#include "calc/graphcheck.h"
#include "calc/run.h"
#include "model/numformat.h"
#include "model/planfile.h"
#include "model/settingsfile.h"
#include "report/documentreport.h"
#include "report/reportfiles.h"
#include "report/reports.h"

#include <QDateTime>

#include <algorithm>
#include <cstdio>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// ExitFile and ExitNoDisplay share 1, as the usage text lists both under that code; 64 is the
// usage error code.
enum ExitCode { ExitOk = 0, ExitFile = 1, ExitNoDisplay = 1, ExitFaults = 2, ExitUsage = 64 };

// Each optional field stays empty when its switch is absent, so the plan file or the program
// settings supply the value; plan stays empty until --calculate is read.
struct TOptions {
    bool help = false;
    bool version = false;
    QString plan;
    std::optional<int> precision;
    std::optional<bool> differentArrivalTimes;
    std::optional<bool> accumulationTime;
    std::optional<QString> report;
    std::optional<ReportKind> kind;
    std::optional<QString> object;
    std::optional<QString> author;
};

QString Usage() {
    return u"Использование:\n"
           "  evakplan [ФАЙЛ.OVP]\n"
           "  evakplan --calculate ФАЙЛ.OVP [--precision N] [--different-arrival-times on|off]\n"
           "           [--accumulation-time on|off] [--report ПУТЬ]\n"
           "           [--full|--summary|--document [--object ТЕКСТ] [--author ТЕКСТ]]\n"
           "  evakplan --help | --version\n"
           "\n"
           "Без ключей программа открывает окно (с файлом плана, если он указан);\n"
           "для окна нужен дисплей.\n"
           "\n"
           "Расчет без окна: проверка схемы и расчетное время эвакуации.\n"
           "  --calculate ФАЙЛ.OVP               файл плана\n"
           "  --precision N                      округлять числа при расчете до N-го знака\n"
           "                                     после запятой, 1..9 (по умолчанию из\n"
           "                                     настроек программы, иначе 3)\n"
           "  --different-arrival-times on|off   учитывать различное время подхода к точке\n"
           "                                     слияния потоков (по умолчанию из файла плана)\n"
           "  --accumulation-time on|off         расчитывать время скопления (по умолчанию\n"
           "                                     из файла плана)\n"
           "  --report ПУТЬ                      записать отчет (RTF)\n"
           "  --full, --summary, --document      полный, краткий отчет или отчет для\n"
           "                                     экспертизы (по умолчанию из настроек\n"
           "                                     программы, иначе полный)\n"
           "  --object ТЕКСТ                     объект в отчете для экспертизы (по умолчанию\n"
           "                                     имя файла плана без расширения)\n"
           "  --author ТЕКСТ                     исполнитель в отчете для экспертизы (по\n"
           "                                     умолчанию из настроек программы)\n"
           "\n"
           "  --help                             эта справка\n"
           "  --version                          название и версия программы\n"
           "\n"
           "Коды завершения: 0 - расчет выполнен, результат в стандартном выводе;\n"
           "1 - файл не удалось прочитать или записать, или для окна нет дисплея;\n"
           "2 - в схеме найдены ошибки (каждая отдельной строкой в стандартном потоке\n"
           "ошибок); 64 - неверные аргументы.\n"_s;
}

// Writes UTF-8 bytes directly and flushes every time, so lines on the output and error streams
// appear in the order they were printed.
void Print(FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

void PrintLine(FILE* stream, const QString& line) {
    Print(stream, line + u'\n');
}

std::optional<bool> ParseSwitch(const QString& value) {
    if (value == u"on"_s) return true;
    if (value == u"off"_s) return false;
    return std::nullopt;
}

std::optional<int> ParsePrecision(const QString& value) {
    // Exactly one digit 1..9: 0, 10 and 03 are all refused; the result is the digit's code minus
    // '0', so 7 gives 7.
    if (value.size() != 1 || value[0] < u'1' || value[0] > u'9') return std::nullopt;
    return value[0].unicode() - u'0';
}

// What is wrong in one line and where to read more, not the whole usage text.
int UsageError(const QString& what) {
    PrintLine(stderr, u"evakplan: "_s + what);
    PrintLine(stderr, u"Подробнее: evakplan --help"_s);
    return ExitUsage;
}

// Reads the arguments; false with a message for a usage error.
bool ParseArguments(const QStringList& args, TOptions& o, QString& error) {
    bool haveCalculate = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        // Only a switch starting with -- is split at =. The form --report= gives an empty value,
        // which is refused below. The form --help=x keeps a value, so it falls through to the
        // unknown-argument case.
        QString name = args[i];
        std::optional<QString> value;
        // "--name=value" is the same as "--name value".
        if (const qsizetype eq = name.indexOf(u'='); name.startsWith(u"--"_s) && eq > 0) {
            value = name.mid(eq + 1);
            name.truncate(eq);
        }
        // A value after a space may begin with a single dash: --precision -3 takes -3, which
        // ParsePrecision then refuses.
        auto takeValue = [&]() -> std::optional<QString> {
            if (value) return value;
            // "--calculate --precision 2" forgot the plan; "--name=--x" still
            // takes a value that looks like a switch.
            if (i + 1 < args.size() && !args[i + 1].startsWith(u"--"_s)) return args[++i];
            error = u"Для ключа "_s + name + u" не указано значение."_s;
            return std::nullopt;
        };
        auto badValue = [&](const QString& v) {
            error = u"Недопустимое значение ключа "_s + name + u": \""_s + v + u"\"."_s;
            return false;
        };

        if ((name == u"--help"_s || name == u"-h"_s) && !value) {
            o.help = true;
        } else if (name == u"--version"_s && !value) {
            o.version = true;
        } else if (name == u"--calculate"_s) {
            const auto v = takeValue();
            if (!v) return false;
            // A repeated --calculate, --report, --object, --author or --precision keeps its last
            // value.
            o.plan = *v;
            haveCalculate = true;
        } else if (name == u"--precision"_s) {
            const auto v = takeValue();
            if (!v) return false;
            o.precision = ParsePrecision(*v);
            if (!o.precision) return badValue(*v);
        } else if (name == u"--different-arrival-times"_s || name == u"--accumulation-time"_s) {
            const auto v = takeValue();
            if (!v) return false;
            const auto on = ParseSwitch(*v);
            if (!on) return badValue(*v);
            (name == u"--accumulation-time"_s ? o.accumulationTime : o.differentArrivalTimes) = on;
        } else if (name == u"--report"_s) {
            const auto v = takeValue();
            if (!v) return false;
            if (v->isEmpty()) return badValue(*v);
            o.report = *v;
        } else if ((name == u"--full"_s || name == u"--summary"_s || name == u"--document"_s) &&
                   !value) {
            const ReportKind kind = name == u"--full"_s      ? ReportKind::Full
                                    : name == u"--summary"_s ? ReportKind::Summary
                                                             : ReportKind::Document;
            // The same kind given twice is accepted; two different kinds are refused, with a
            // message naming the pair that clashes.
            if (o.kind && *o.kind != kind) {
                error = kind != ReportKind::Document && *o.kind != ReportKind::Document
                            ? u"Ключи --full и --summary нельзя указывать вместе."_s
                            : u"Ключ --document нельзя указывать вместе с --full или --summary."_s;
                return false;
            }
            o.kind = kind;
        } else if (name == u"--object"_s || name == u"--author"_s) {
            const auto v = takeValue();
            if (!v) return false;
            (name == u"--object"_s ? o.object : o.author) = *v;
        } else {
            error = u"Неизвестный аргумент: \""_s + args[i] + u"\"."_s;
            return false;
        }
    }
    // Only the report to hand in has a title with the object and the engineer.
    if ((o.object || o.author) && o.kind && *o.kind != ReportKind::Document) {
        // Checked after the loop, so the order of the switches does not matter: --object X
        // --summary and --summary --object X are both refused.
        error = u"Ключи --object и --author относятся только к отчету для экспертизы "
                u"(--document)."_s;
        return false;
    }
    // --help and --version need no plan; otherwise --calculate must come with a value that is not
    // empty, so --calculate= is refused here.
    if (!o.help && !o.version && (!haveCalculate || o.plan.isEmpty())) {
        error = u"Не указан файл плана (--calculate ФАЙЛ.OVP)."_s;
        return false;
    }
    return true;
}

// The kind given, else the one the object or the engineer asks for, else
// the program's settings.
ReportKind ChosenKind(const TOptions& o, const TProgramSettings& settings) {
    if (o.kind) return *o.kind;
    if (o.object || o.author) return ReportKind::Document;
    return SettingsReportKind(settings);
}

} // namespace

// A lone - does not count as a switch, so it reaches the window as a plan name.
bool IsCommandLine(const QStringList& args) {
    // Any switch, known or not: an unknown one is a usage error, never a plan
    // name for the window.
    return std::any_of(args.begin(), args.end(),
                       [](const QString& arg) { return arg.size() > 1 && arg.startsWith(u'-'); });
}

// Returns false on a parse error, on help or version, and without --report, leaving any error to
// RunCommandLine; otherwise it loads the settings only to learn the report kind, as RunCommandLine
// does.
bool CommandLineDrawsFloors(const QStringList& args) {
    TOptions o;
    QString error;
    if (!ParseArguments(args, o, error) || o.help || o.version || !o.report) return false;
    TProgramSettings settings;
    TWindowLayout layout;
    LoadSettings(settings, layout);
    return ChosenKind(o, settings) == ReportKind::Document;
}

int ReportNoDisplay() {
    PrintLine(stderr, u"evakplan: для окна программы нужен дисплей, а он не найден или недоступен; "
                      u"расчет без окна: evakplan --calculate ПЛАН.OVP"_s);
    return ExitNoDisplay;
}

int RunCommandLine(const QStringList& args) {
    TOptions o;
    QString error;
    if (!ParseArguments(args, o, error)) return UsageError(error);
    // --help wins over --version, and both win over running, even when a plan is also given.
    if (o.help) {
        Print(stdout, Usage());
        return ExitOk;
    }
    if (o.version) {
        PrintLine(stdout, u"evakplan "_s + QStringLiteral(EVAKPLAN_VERSION));
        return ExitOk;
    }

    // Writing the report over the plan or a floor picture would destroy the plan.
    if (o.report && IsPlanOrPictureFile(*o.report, o.plan))
        return UsageError(u"Отчет нельзя записать поверх файла плана или рисунка его этажа: \""_s +
                          *o.report + u"\"."_s);

    // The locale's decimal separator is used both to read numbers from the plan and to write the
    // result and the report.
    const QChar sep = LocaleDecimalSeparator();
    TPipeLine s;
    TWindowLayout layout;
    // The program's precision and report kind; the plan brings its own two switches.
    LoadSettings(s.Settings, layout);
    // Only the report to hand in shows the floors over their pictures.
    const bool drawsFloors = o.report && ChosenKind(o, s.Settings) == ReportKind::Document;
    // drawsFloors is settled before reading: only a run with --report whose chosen kind is the
    // document report asks for floors.
    if (!ReadPlanFile(s, o.plan, sep, error, drawsFloors)) {
        PrintLine(stderr, error);
        return ExitFile;
    }
    // Overrides are applied after ReadPlanFile, which brings the plan's own switches and would
    // otherwise replace them; a precision of 1..9 fits uint8_t.
    if (o.precision) s.Settings.Precision = static_cast<uint8_t>(*o.precision);
    if (o.differentArrivalTimes) s.Settings.DifferentArrivalTimes = *o.differentArrivalTimes;
    if (o.accumulationTime) s.Settings.AccumulationTime = *o.accumulationTime;

    // Each fault line ended by CR LF becomes its own line on the error stream, and no calculation
    // is attempted on a scheme with faults.
    const QString faults = CheckScheme(s);
    if (!faults.isEmpty()) {
        for (const QString& line : faults.split(u"\r\n"_s, Qt::SkipEmptyParts))
            PrintLine(stderr, line);
        return ExitFaults;
    }
    // Taken before the run, so the report states when the calculation started.
    const QDateTime calculated = QDateTime::currentDateTime();
    QString fault;
    const QString result = Calculate(s, sep, &fault);
    // A value that is not finite comes back as an empty result with a fault line, and it gets the
    // same exit code as a scheme fault.
    if (!fault.isEmpty()) {
        for (const QString& line : fault.split(u"\r\n"_s, Qt::SkipEmptyParts))
            PrintLine(stderr, line);
        return ExitFaults;
    }
    PrintLine(stdout, result);

    if (o.report) {
        // The object defaults to DocumentObjectFor on the settings and plan file name, and the
        // author to the settings' report author; these values are passed whatever the report kind.
        const TDocumentInfo document{o.object.value_or(DocumentObjectFor(s.Settings, s.FileName)),
                                     o.author.value_or(s.Settings.ReportAuthor), calculated};
        // When the report fails, the result line has already been printed, and the exit code is 1.
        if (!WriteReport(s, *o.report, sep, ChosenKind(o, s.Settings), error, document)) {
            // Messages meant for a message box break their lines with CR LF.
            PrintLine(stderr, error.replace(u"\r\n"_s, u"\n"_s));
            return ExitFile;
        }
    }
    return ExitOk;
}
