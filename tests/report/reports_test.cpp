// Whole reports, byte for byte, against small hand-checked fixtures. The
// records are what the calculation gives at precision 2 for the schemes
// described with each scenario.

#include "report/cptext.h"
#include "report/reports.h"
#include "tests/common/testutil.h"
#include "tests/report/rtfprint.h"
#include "tests/report/rtfreader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <set>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

void finish(TPipeLine& s, std::vector<TReport> records, std::vector<long double> exitTimes,
            long double designTime) {
    s.Reports = std::move(records);
    s.Reports.insert(s.Reports.begin(), TReport{}); // element 0 is never used
    s.ExitTimes = std::move(exitTimes);
    s.ExitTimes.insert(s.ExitTimes.begin(), 0.0L);
    s.DesignTime = designTime;
}

// Entry 1 (N 50, f 0.1) along a horizontal area of 10 m by 1 m to exit 2.
void oneFlow(TPipeLine& s) {
    finish(s,
           {{.StartName = u"1"_s,
             .EndName = u"2"_s,
             .Merged = 1,
             .FlowStart = 1,
             .PathType = 1,
             .MobilityClass = 1,
             .InFlows = {},
             .InIntensity = {},
             .InWidth = {},
             .FlowNo = 1,
             .StartNode = 1,
             .EndNode = 2,
             .ProjArea = 0.1,
             .Density = 0.5,
             .Width = 1,
             .Time = 0.3,
             .Speed = 33,
             .Intensity = 16.5,
             .People = 50,
             .Length = 10,
             .TotalTime = 0.3}},
           {0.3L}, 0.3L);
}

// The two entry flows both scenarios below join at node 3; the run numbers
// them 2 and 3 because the exit area is traced first.
std::vector<TReport> twoEntryFlows() {
    return {
        {.StartName = u"1"_s,
         .EndName = u"3"_s,
         .Merged = 1,
         .FlowStart = 1,
         .PathType = 1,
         .MobilityClass = 1,
         .InFlows = {},
         .InIntensity = {},
         .InWidth = {},
         .FlowNo = 2,
         .StartNode = 1,
         .EndNode = 3,
         .ProjArea = 0.1,
         .Density = 0.4,
         .Width = 1,
         .Time = 0.13,
         .Speed = 39,
         .Intensity = 15.6,
         .People = 20,
         .Length = 5,
         .TotalTime = 0.13},
        {.StartName = u"2"_s,
         .EndName = u"3"_s,
         .Merged = 1,
         .FlowStart = 1,
         .PathType = 1,
         .MobilityClass = 1,
         .InFlows = {},
         .InIntensity = {},
         .InWidth = {},
         .FlowNo = 3,
         .StartNode = 2,
         .EndNode = 3,
         .ProjArea = 0.1,
         .Density = 0.42,
         .Width = 1.2,
         .Time = 0.16,
         .Speed = 37.8,
         .Intensity = 15.78,
         .People = 30,
         .Length = 6,
         .TotalTime = 0.16},
    };
}

// Entries 1 and 2 join at node 3 onto a horizontal area of 10 m by 2.5 m to
// node 4, which goes on for 80 m by 3 m to exit 5.
void merge(TPipeLine& s) {
    std::vector<TReport> r = twoEntryFlows();
    r.push_back({.StartName = u"3"_s,
                 .EndName = u"4"_s,
                 .Merged = 1,
                 .PathType = 1,
                 .MobilityClass = 1,
                 .InFlows = {0, 2, 3},
                 .InIntensity = {0, 15.6, 15.78},
                 .InWidth = {0, 1, 1.2},
                 .FlowNo = 4,
                 .InCount = 2,
                 .StartNode = 3,
                 .EndNode = 4,
                 .ProjArea = 0.1,
                 .Width = 2.5,
                 .Time = 0.21,
                 .Speed = 48.73,
                 .Intensity = 13.82,
                 .People = 50,
                 .Length = 10,
                 .TotalTime = 0.37,
                 .InletIntensity = 13.82});
    r.push_back({.StartName = u"4"_s,
                 .EndName = u"5"_s,
                 .PathType = 1,
                 .MobilityClass = 1,
                 .InFlows = {0, 4},
                 .InIntensity = {0, 13.82},
                 .InWidth = {0, 2.5},
                 .FlowNo = 4,
                 .InCount = 1,
                 .StartNode = 4,
                 .EndNode = 5,
                 .ProjArea = 0.1,
                 .Width = 3,
                 .Time = 1.28,
                 .Speed = 62.4,
                 .Intensity = 11.52,
                 .People = 50,
                 .Length = 80,
                 .TotalTime = 1.65,
                 .InletIntensity = 11.52});
    finish(s, std::move(r), {1.65L}, 1.65L);
}

// The same two flows join onto a horizontal area of 10 m by 1.5 m to exit 4:
// 23.03 is more than the area carries, so the flow is held up.
void congested(TPipeLine& s, bool accumulation) {
    s.Settings.AccumulationTime = accumulation;
    std::vector<TReport> r = twoEntryFlows();
    r.push_back({.StartName = u"3"_s,
                 .EndName = u"4"_s,
                 .Merged = 1,
                 .PathType = 1,
                 .MobilityClass = 1,
                 .InFlows = {0, 2, 3},
                 .InIntensity = {0, 15.6, 15.78},
                 .InWidth = {0, 1, 1.2},
                 .FlowNo = 4,
                 .InCount = 2,
                 .StartNode = 3,
                 .EndNode = 4,
                 .ProjArea = 0.1,
                 .Width = 1.5,
                 .Time = 0.77,
                 .Speed = 15,
                 .Intensity = 13.5,
                 .People = 50,
                 .Length = 10,
                 .TotalTime = 0.93,
                 .InletIntensity = 23.03,
                 .Delay = 0.1,
                 .AccumTime = accumulation ? 0.25 : 0.0});
    finish(s, std::move(r), {0.93L}, 0.93L);
}

// An M2 entry 1 (N 25, f 0.1) along 10 m by 1 m to node 2, then 6 m by 1.2 m
// to exit 3.
void mobility(TPipeLine& s) {
    finish(s,
           {{.StartName = u"1"_s,
             .EndName = u"2"_s,
             .Merged = 1,
             .FlowStart = 1,
             .PathType = 1,
             .MobilityClass = 2,
             .InFlows = {},
             .InIntensity = {},
             .InWidth = {},
             .FlowNo = 1,
             .StartNode = 1,
             .EndNode = 2,
             .ProjArea = 0.1,
             .Density = 0.25,
             .Width = 1,
             .Time = 0.42,
             .Speed = 24.01,
             .Intensity = 5.9,
             .People = 25,
             .Length = 10,
             .TotalTime = 0.42},
            {.StartName = u"2"_s,
             .EndName = u"3"_s,
             .PathType = 1,
             .MobilityClass = 2,
             .InFlows = {0, 1},
             .InIntensity = {0, 5.9},
             .InWidth = {0, 1},
             .FlowNo = 1,
             .InCount = 1,
             .StartNode = 2,
             .EndNode = 3,
             .ProjArea = 0.1,
             .Width = 1.2,
             .Time = 0.23,
             .Speed = 26.57,
             .Intensity = 4.92,
             .People = 25,
             .Length = 6,
             .TotalTime = 0.65,
             .InletIntensity = 4.92}},
           {0.65L}, 0.65L);
}

void noFlows(TPipeLine& s) {
    finish(s, {}, {}, 0);
}

struct Scenario {
    const char* name;
    void (*fill)(TPipeLine&);
};

const Scenario kScenarios[] = {
    {"one_flow", oneFlow},
    {"merge", merge},
    {"congested", [](TPipeLine& s) { congested(s, false); }},
    {"congested_accumulation", [](TPipeLine& s) { congested(s, true); }},
    {"mobility", mobility},
    {"no_flows", noFlows},
};

// Compares with the fixture; on a difference the actual bytes are kept in
// the build folder for a look.
void expectFixture(const QByteArray& actual, const QString& name) {
    const QByteArray expected = ReadFileBytes(FixturePath(u"reports/"_s + name));
    if (actual == expected) return;
    const QDir keep(QString::fromUtf8(EVAKPLAN_BINARY_DIR) + u"/report-actual"_s);
    const QString kept = keep.filePath(name);
    keep.mkpath(QFileInfo(kept).path());
    WriteFileBytes(kept, actual);
    qsizetype at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    ADD_FAILURE() << name.toStdString() << " differs from byte " << at << " (actual kept in "
                  << kept.toStdString()
                  << ")\n  expected: " << DecodeCp1251(expected.mid(at, 160)).toStdString()
                  << "\n  actual:   " << DecodeCp1251(actual.mid(at, 160)).toStdString();
}

// The paragraph settings the document starts with.
constexpr QByteArrayView kReset =
    R"(\pard\plain \ql \li0\ri0\nowidctlpar\faauto\rin0\lin0\itap0\fs24\lang1049)"
    R"(\langfe1049\cgrid\langnp1049\langfenp1049)";

// Removes every `what` from `rtf` whose end `when` accepts.
template <typename When> void removeWhere(QByteArray& rtf, QByteArrayView what, When when) {
    for (qsizetype at = rtf.indexOf(what); at >= 0; at = rtf.indexOf(what, at)) {
        if (when(at + what.size()))
            rtf.remove(at, what.size());
        else
            at += what.size();
    }
}

// The end of the group that opens at `at`, past its closing brace.
qsizetype groupEnd(const QByteArray& rtf, qsizetype at) {
    int depth = 0;
    for (qsizetype i = at; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i; // an escaped brace or backslash
        } else if (rtf[i] == '{') {
            ++depth;
        } else if (rtf[i] == '}' && --depth == 0) {
            return i + 1;
        }
    }
    return -1;
}

// What the program writes beyond the defined report text, so that word
// processors show it right, taken away again: the definition at the start of
// each table row and the in-table mark of its cells, the bookmark ends, the
// reset of the paragraph settings after a table, the readable results of the
// formulas, the text font in the font table and the paper size.
QByteArray withoutAdditions(QByteArray rtf) {
    for (qsizetype at = rtf.indexOf("\\trowd"); at >= 0; at = rtf.indexOf("\\trowd", at))
        rtf.remove(at, rtf.indexOf('{', at) - at);
    rtf.replace("\\intbl", "");
    for (qsizetype at = rtf.indexOf("{\\*\\bkmkend "); at >= 0;
         at = rtf.indexOf("{\\*\\bkmkend ", at))
        rtf.remove(at, groupEnd(rtf, at) - at);
    removeWhere(rtf, kReset, [&](qsizetype end) {
        return end > kReset.size() && rtf.first(end - kReset.size()).endsWith("\\row}");
    });
    for (qsizetype at = rtf.indexOf("{\\fldrslt{"); at >= 0; at = rtf.indexOf("{\\fldrslt{", at)) {
        const qsizetype result = at + qsizetype(std::strlen("{\\fldrslt"));
        rtf.remove(result, groupEnd(rtf, result) - result);
        at = result;
    }
    rtf.replace("{\\f1\\froman\\fcharset204\\fprq2 Times New Roman;}", "");
    rtf.replace("\\paperw11906\\paperh16838", "");
    return rtf;
}

} // namespace

TEST(Reports, MatchHandCheckedFixtures) {
    for (const Scenario& sc : kScenarios) {
        for (bool full : {true, false}) {
            TPipeLine s;
            sc.fill(s);
            const QByteArray rtf = full ? BuildFullReport(s, u',') : BuildSummaryReport(s, u',');
            const QString name =
                QString::fromLatin1(sc.name) + (full ? u"_full.rtf"_s : u"_summary.rtf"_s);
            expectFixture(rtf, name);
            expectFixture(withoutAdditions(rtf), u"defined/"_s + name);
            EXPECT_TRUE(RtfVisibleText(rtf)) << name.toStdString() << " is not one RTF group";
        }
    }
}

static qsizetype flowCount(const TPipeLine& s) {
    std::set<int32_t> flows;
    for (size_t i = 1; i < s.Reports.size(); ++i)
        flows.insert(s.Reports[i].FlowNo);
    return static_cast<qsizetype>(flows.size());
}

// What word processors other than the one the reports were first made for
// need to show them right, in every report of every scenario.
TEST(Reports, AdditionsForEveryReader) {
    for (const Scenario& sc : kScenarios) {
        for (bool full : {true, false}) {
            TPipeLine s;
            sc.fill(s);
            const QByteArray rtf = full ? BuildFullReport(s, u',') : BuildSummaryReport(s, u',');
            const std::string name = std::string(sc.name) + (full ? " full" : " summary");

            // The text font is defined, right after the default font.
            EXPECT_TRUE(rtf.contains("Times New Roman;}{\\f1\\froman\\fcharset204\\fprq2 Times "
                                     "New Roman;}{\\f37\\"))
                << name;
            EXPECT_EQ(rtf.count("{\\f1\\"), 1) << name;
            // A4, before the margins.
            EXPECT_TRUE(rtf.contains("}\\paperw11906\\paperh16838\\margl1701\\")) << name;

            // Every table ends with the paragraph settings reset; a row that
            // is followed by another row is not an end.
            qsizetype ends = 0;
            for (qsizetype at = rtf.indexOf("\\row}"); at >= 0; at = rtf.indexOf("\\row}", at)) {
                at += 5;
                const QByteArrayView next = QByteArrayView(rtf).sliced(at);
                if (next.startsWith("\\trowd")) continue;
                ++ends;
                EXPECT_TRUE(next.startsWith(kReset))
                    << name << ": a table ends without the reset at byte " << at;
            }
            // The summary has a table per flow and the summary table.
            EXPECT_EQ(ends, full ? 0 : flowCount(s) + 1) << name;
            // The header's first paragraph and one reset after each table.
            EXPECT_EQ(rtf.count(kReset), ends + 1) << name;
        }
    }
}

TEST(Reports, FormulasReadWithoutEquationLayout) {
    TPipeLine s;
    congested(s, true);
    const QString text = RtfVisibleText(BuildFullReport(s, u',')).value_or(QString());
    const QString lines[] = {
        u"D = (N · f)/(l · δ) = (20 · 0,1)/(5·1) = 0,4 м2/м2"_s,
        u"τ := l/v = 5/39 = 0,13 мин."_s,
        u"q = (Σqi-1 · δi-1)/δi = ((15,6·1)+(15,78·1,2))/1,5 = 23,03 м/мин"_s,
        u"τз = N · f ( 1/(qпред·δi) - 1/(qi-1·δi-1) ) = 50 · 0,1 ( 1/(13,5·1,5) - "
        u"1/((15,6·1)+(15,78·1,2)) ) = 0,1 мин."_s,
        u"τск = (N · f)/(qпред·δi) = (50 · 0,1)/(13,5·1,5) = 0,25 мин."_s,
        u"τ = l/vпред + τз = 10/15+0,1 = 0,77 мин."_s,
    };
    for (const QString& line : lines)
        EXPECT_TRUE(text.contains(line)) << line.toStdString();
}

TEST(Reports, NodeNumbersAreDataNotRtf) {
    for (bool full : {true, false}) {
        TPipeLine s;
        oneFlow(s);
        s.Reports[1].StartName = u"{\\b x}"_s;
        s.Reports[1].EndName = u"a\\par"_s;
        const QByteArray rtf = full ? BuildFullReport(s, u',') : BuildSummaryReport(s, u',');
        const std::optional<QString> text = RtfVisibleText(rtf);
        ASSERT_TRUE(text) << "not one RTF group";
        EXPECT_TRUE(text->contains(full ? u"Участок {\\b x}-a\\par\n"_s : u"{\\b x}-a\\par|"_s))
            << text->toStdString();
    }
}

// A NUL or another control character in a node's number reaches the
// report as a blank.
TEST(Reports, ControlCharactersInNumbersAreBlanks) {
    for (bool full : {true, false}) {
        TPipeLine s;
        oneFlow(s);
        s.Reports[1].StartName = QString(u"В\0001"_s);
        s.Reports[1].EndName = u"a\tb\u001f"_s;
        const QByteArray rtf = full ? BuildFullReport(s, u',') : BuildSummaryReport(s, u',');
        EXPECT_FALSE(rtf.contains('\0'));
        EXPECT_FALSE(rtf.contains('\t'));
        EXPECT_FALSE(rtf.contains('\x1f'));
        const std::optional<QString> text = RtfVisibleText(rtf);
        ASSERT_TRUE(text) << "not one RTF group";
        EXPECT_TRUE(text->contains(u"В 1-a b "_s)) << text->toStdString();
    }
}

// A disk that fills up while the report is written: the failure is reported
// and the earlier report keeps its bytes, also when the report is small
// enough to fail only at the last flush.
TEST(Reports, FullDiskLeavesTheEarlierReport) {
    const QString dir = QDir(TestTempDir()).filePath(u"fulldisk"_s);
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString path = QDir(dir).filePath(u"report.rtf"_s);
    ASSERT_TRUE(WriteFileBytes(path, "earlier report"));
    TPipeLine s;
    oneFlow(s);
    for (ReportKind kind : {ReportKind::Full, ReportKind::Summary, ReportKind::Document}) {
        for (long long limit : {0LL, 512LL, 4096LL}) {
            const int rc = RunWithFileSizeLimit(limit, [&] {
                QString error;
                return WriteReport(s, path, u',', kind, error)               ? 1
                       : error.startsWith(u"Ошибка создания файла отчета"_s) ? 0
                                                                             : 2;
            });
            EXPECT_EQ(rc, 0) << int(kind) << " " << limit;
            EXPECT_EQ(ReadFileBytes(path), "earlier report") << int(kind) << " " << limit;
            EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList{u"report.rtf"_s});
        }
    }
}

TEST(Reports, SecondReportOfARunReadsTheSameAndLeavesTheRecords) {
    TPipeLine s;
    merge(s);
    std::vector<std::pair<int32_t, std::vector<int32_t>>> flows;
    for (const TReport& r : s.Reports)
        flows.emplace_back(r.FlowNo, r.InFlows);
    const QByteArray first = BuildSummaryReport(s, u',');
    EXPECT_EQ(BuildFullReport(s, u','), ReadFileBytes(FixturePath(u"reports/merge_full.rtf"_s)));
    EXPECT_EQ(BuildSummaryReport(s, u','), first);
    for (size_t i = 0; i < s.Reports.size(); ++i) {
        EXPECT_EQ(s.Reports[i].FlowNo, flows[i].first) << i;
        EXPECT_EQ(s.Reports[i].InFlows, flows[i].second) << i;
    }
}

TEST(Reports, WriteReplacesTheFileOrLeavesItIntact) {
    const QString dir = QDir(TestTempDir()).filePath(u"write"_s);
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString path = QDir(dir).filePath(u"report.rtf"_s);
    ASSERT_TRUE(WriteFileBytes(path, "old"));

    TPipeLine s;
    oneFlow(s);
    QString error;
    ASSERT_TRUE(WriteReport(s, path, u',', ReportKind::Full, error)) << error.toStdString();
    EXPECT_EQ(ReadFileBytes(path), BuildFullReport(s, u','));
    ASSERT_TRUE(WriteReport(s, path, u',', ReportKind::Summary, error)) << error.toStdString();
    EXPECT_EQ(ReadFileBytes(path), BuildSummaryReport(s, u','));

    // A parent that is a file: nothing can be created there.
    const QString blocked = QDir(dir).filePath(u"report.rtf/report.rtf"_s);
    EXPECT_FALSE(WriteReport(s, blocked, u',', ReportKind::Full, error));
    EXPECT_TRUE(error.startsWith(u"Ошибка создания файла отчета"_s)) << error.toStdString();
    EXPECT_TRUE(error.contains(blocked));

    // A name one step short of the file system's limit: the old report is
    // there, but the temporary file beside it cannot be made, so the write
    // fails (even for root) and the old report must stay as it was.
    const QString longName = QDir(dir).filePath(QString(250, u'r') + u".rtf"_s);
    ASSERT_TRUE(WriteFileBytes(longName, "earlier report"));
    error.clear();
    EXPECT_FALSE(WriteReport(s, longName, u',', ReportKind::Summary, error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadFileBytes(longName), "earlier report");
}
