// The summary report: per flow a heading, its people line and a table of
// its areas; then one table row per flow and the design evacuation time.
// Headings and summary rows link to each other through bookmarks.

#include "report/cptext.h"
#include "report/reports.h"
#include "report/reportwriter.h"

#include <algorithm>

namespace {

// Opens the paragraph group of a table row's cells.
constexpr QByteArrayView kCells = "{\\pard\\intbl\\qc\\fs20";

// A table row's definition, before its cells (after "\trowd") and after them
// (with "\row"): readers that only look at the start would otherwise run the
// cells together as plain text.
struct TableRow {
    TableRow(int count, int border)
        : start(RtfTableRowStart(count, border)), end(RtfTableRow(count, border)) {}
    QByteArray start;
    QByteArray end;
};

class SummaryReport : ReportWriter {
public:
    using ReportWriter::ReportWriter;

    QByteArray build() {
        AppendPieces(m_table, m_summaryHeader.start, kCells,
                     "\\b № потока\\cell Количество людей\\cell Средняя площадь горизонтальной "
                     "проекции человека, м{\\super 2}\\cell Длина, м\\cell Время\u00A0, мин. "
                     "\\cell}"_cp,
                     m_summaryHeader.end);

        const qsizetype perArea = 2 * m_areaRow.end.size() + 512;
        const qsizetype perFlow = 2 * (m_areaHeader.end.size() + m_summaryRow.end.size()) + 1024;
        openDocument(perArea * static_cast<qsizetype>(m_s.Reports.size()) +
                     perFlow * m_flows.count());
        for (int k = 1; k <= m_flows.count(); ++k) {
            Flow flow;
            for (int i : m_flows.records(k)) {
                const TReport& r = m_s.Reports[static_cast<size_t>(i)];
                if (r.Merged == 1) flowHead(r, k, flow);
                areaRow(r, flow);
            }
            flowEnd(k, flow);
        }
        closing();
        return closeDocument();
    }

private:
    struct Flow {
        double people = 0;
        double projArea = 0;
        double timeSum = 0;   // ΣT within the flow
        double lengthSum = 0; // ΣL
        double lastTotal = 0; // TotalTime of the last record
    };

    QByteArray bold(double x) const {
        return RtfParagraph(RtfNumber(x, m_sep), "ql\\b", "fs24", "f1");
    }

    void flowHead(const TReport& r, int k, Flow& flow) {
        flow.timeSum = 0;
        flow.people = r.People;
        flow.projArea = r.ProjArea;

        const QByteArray number = RtfInteger(k);
        RtfBuffer heading;
        // Each bookmark also gets its end: word processors that keep only
        // bookmarks with an end would otherwise drop it, and every link
        // between the flow headings and the summary rows would go nowhere.
        AppendPieces(heading, " {\\*\\bkmkstart p", number, "}{\\*\\bkmkend p", number,
                     "} Поток №"_cp, number, "\\par");
        m_out.append(RtfHyperlink(heading.view(), "pt" + number, "qc", "fs28", "f1"));

        // Unlike the full report, no blank after "№№".
        mergedFrom(r, "(Образован слиянием потоков №№"_cp, "");

        para("ql", "fs24", "N = ", n(flow.people), ", f = ", n(flow.projArea), " м{\\super 2}"_cp);
        if (r.FlowStart == 1)
            para("ql", "fs24", ", D = ", n(r.Density), " м{\\super 2}/м{\\super 2}"_cp);
        if (r.MobilityClass > 1)
            para("ql", "fs24", ", ", RtfInteger(r.MobilityClass), "-я группа маломобильности"_cp);
        m_out.append(".\\par");

        if (m_footnotePending) {
            para("ql", "fs18",
                 "Где N - количество людей, f - средняя площадь горизонтальной "
                 "проекции человека, D - плотность потока.\\par"_cp);
            m_footnotePending = false;
        }
        m_out.append(RtfEndParagraph());

        AppendPieces(m_out, m_areaHeader.start, kCells,
                     "\\b Участок\\cell Тип\\cell Длина, м\\cell Ширина, м\\cell Интенсив- "
                     "ность\u00A0, м/мин.\\cell Скорость, м/мин.\\cell Время, мин. "
                     "(общее)\\cell}"_cp,
                     m_areaHeader.end);
    }

    void areaRow(const TReport& r, Flow& flow) {
        flow.timeSum += r.Time;
        AppendPieces(m_out, m_areaRow.start, kCells, " ", RtfText{r.StartName}, "-",
                     RtfText{r.EndName}, "\\cell ", pathName(r.PathType), "\\cell ", n(r.Length),
                     "\\cell ", n(r.Width), "\\cell ", n(r.Intensity), "\\cell ", n(r.Speed),
                     "\\cell ", n(r.Time), "(", n(flow.timeSum), ")");
        if (r.Delay > 0) {
            AppendPieces(m_out, " (время задержки "_cp, n(r.Delay), " мин."_cp);
            if (m_s.Settings.AccumulationTime)
                AppendPieces(m_out, ", время скопления "_cp, n(r.AccumTime), " мин.)"_cp);
            else
                m_out.append(')');
            m_out.append("\\cell}");
        } else {
            m_out.append(" \\cell}");
        }
        m_out.append(m_areaRow.end);

        flow.lastTotal = r.TotalTime;
        flow.lengthSum += r.Length;
    }

    void flowEnd(int k, const Flow& flow) {
        m_out.append(m_tableEnd);
        m_out.append(RtfEndParagraph());
        para("ql", "fs24", "Общее время потока "_cp, bold(flow.lastTotal), " мин.\\par\\par"_cp);

        const QByteArray number = RtfInteger(k);
        // The bookmark of the row, with its end as at the flow headings.
        AppendPieces(m_table, m_summaryRow.start, kCells, " {\\*\\bkmkstart pt", number,
                     "}{\\*\\bkmkend pt", number, "}",
                     RtfHyperlink(number, "p" + number, "ql\\b\\ul", "fs20", "f1"), "\\cell ",
                     n(flow.people), "\\cell ", n(flow.projArea), "\\cell ", n(flow.lengthSum),
                     "\\cell ", n(flow.lastTotal), "\\cell}", m_summaryRow.end);
    }

    void closing() {
        m_out.append(RtfEndParagraph());
        para("ql", "fs24", "Сводная таблица по потокам:\\par"_cp);
        m_out.append(RtfEndParagraph());
        m_out.append(m_table.view());
        m_out.append(m_tableEnd);
        m_out.append(RtfEndParagraph());
        para("ql\\ul", "fs24", "Определим общее расчетное время эвакуации\\par\\par"_cp);
        para("qc", "fs24", DesignTimeExpression(m_s.ExitTimes, m_s.DesignTime, m_sep),
             " мин. \\par\\par"_cp);
        para("ql\\ul", "fs24", "Итак, общее расчетное время эвакуации равно "_cp,
             bold(static_cast<double>(m_s.DesignTime)), " мин. (или "_cp,
             MinutesSecondsText(m_s.DesignTime), ")");
    }

    RtfBuffer m_table; // the summary table, placed near the end
    bool m_footnotePending = true;
    const TableRow m_areaHeader{7, 30};
    const TableRow m_areaRow{7, 10};
    const TableRow m_summaryHeader{5, 30};
    const TableRow m_summaryRow{5, 10};
    const QByteArray m_tableEnd = RtfTableEnd();
};

} // namespace

QByteArray BuildSummaryReport(const TPipeLine& s, QChar sep) {
    return SummaryReport(s, sep).build();
}
