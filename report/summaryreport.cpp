// The summary report: per flow a heading, its people line and a table of
// its areas; then one table row per flow and the design evacuation time.
// Headings and summary rows link to each other through bookmarks.

#include "calc/movement.h"
#include "model/cp1251.h"
#include "report/cptext.h"
#include "report/reportflows.h"
#include "report/reports.h"
#include "report/rtf.h"

#include <algorithm>
#include <array>

namespace {

// Opens the paragraph group of a table row's cells. Each row is also opened
// by its definition after "\trowd" (RtfTableRowStart): readers that only look
// there would otherwise run the cells together as text.
constexpr QByteArrayView kCells = "{\\pard\\intbl\\qc\\fs20";

class SummaryReport {
public:
    SummaryReport(TPipeLine& s, QChar sep) : m_s(s), m_sep(sep) {
        for (int t = 1; t <= 6; ++t)
            m_pathNames[t] = EncodeCp1251(PathTypeName(t));
    }

    QByteArray build() {
        m_table = RtfTableRowStart(5, 30);
        put(m_table, kCells,
            "\\b № потока\\cell Количество людей\\cell Средняя площадь "
            "горизонтальной проекции человека, м{\\super 2}\\cell Длина, "
            "м\\cell Время\u00A0, мин. \\cell}"_cp);
        m_table += RtfTableRow(5, 30);

        ReportFlows flows(m_s.Reports);
        m_out = RtfHeader();
        for (int k = 1; k <= flows.count(); ++k) {
            Flow flow;
            for (int i : flows.records(k)) {
                const TReport& r = m_s.Reports[static_cast<size_t>(i)];
                if (r.Merged == 1) flowHead(r, k, flow);
                areaRow(r, flow);
            }
            flowEnd(k, flow);
        }
        closing();
        m_out += RtfClose();
        return std::move(m_out);
    }

private:
    struct Flow {
        double people = 0;
        double projArea = 0;
        double timeSum = 0;   // ΣT within the flow
        double lengthSum = 0; // ΣL
        double lastTotal = 0; // TotalTime of the last record
    };

    template <typename... Pieces> static void put(QByteArray& out, const Pieces&... pieces) {
        (out.append(QByteArrayView(pieces)), ...);
    }

    // P[align, size]: one paragraph block of pieces.
    template <typename... Pieces>
    void para(QByteArrayView align, QByteArrayView size, const Pieces&... pieces) {
        AppendParagraphOpen(m_out, align, size, "f1");
        put(m_out, pieces..., "}");
    }

    QByteArray n(double x) const { return RtfNumber(x, m_sep); }
    static QByteArray bold(const QByteArray& text) {
        return RtfParagraph(text, "ql\\b", "fs24", "f1");
    }

    QByteArrayView pathName(uint8_t type) const {
        return type < m_pathNames.size() ? QByteArrayView(m_pathNames[type]) : QByteArrayView();
    }

    void flowHead(const TReport& r, int k, Flow& flow) {
        flow.timeSum = 0;
        flow.people = r.People;
        flow.projArea = r.ProjArea;

        const QByteArray number = RtfInteger(k);
        QByteArray heading;
        put(heading, " {\\*\\bkmkstart p", number, "} Поток №"_cp, number, "\\par");
        m_out += RtfHyperlink(heading, "pt" + number, "qc", "fs28", "f1");

        if (r.InCount > 1) {
            QByteArray list;
            const int last = std::min<int>(r.InCount, static_cast<int>(r.InFlows.size()) - 1);
            for (int j = 1; j <= last; ++j) {
                if (r.inFlow(j) <= 0) continue;
                if (j > 1) list += ", ";
                list += RtfInteger(r.inFlow(j));
            }
            para("ql", "fs24", "(Образован слиянием потоков №№"_cp, list, ")\\par");
        }

        para("ql", "fs24", "N = ", n(flow.people), ", f = ", n(flow.projArea), " м{\\super 2}"_cp);
        if (r.FlowStart == 1)
            para("ql", "fs24", ", D = ", n(r.Density), " м{\\super 2}/м{\\super 2}"_cp);
        if (r.MobilityClass > 1)
            para("ql", "fs24", ", ", RtfInteger(r.MobilityClass), "-я группа маломобильности"_cp);
        m_out += ".\\par";

        if (m_footnotePending) {
            para("ql", "fs18",
                 "Где N - количество людей, f - средняя площадь горизонтальной "
                 "проекции человека, D - плотность потока.\\par"_cp);
            m_footnotePending = false;
        }
        m_out += RtfEndParagraph();

        m_out += RtfTableRowStart(7, 30);
        put(m_out, kCells,
            "\\b Участок\\cell Тип\\cell Длина, м\\cell Ширина, м\\cell Интенсив- "
            "ность\u00A0, м/мин.\\cell Скорость, м/мин.\\cell Время, мин. "
            "(общее)\\cell}"_cp);
        m_out += RtfTableRow(7, 30);
    }

    void areaRow(const TReport& r, Flow& flow) {
        m_out += RtfTableRowStart(7, 10);
        put(m_out, kCells, " ");
        AppendRtfData(m_out, r.StartName);
        m_out += '-';
        AppendRtfData(m_out, r.EndName);
        put(m_out, "\\cell ", pathName(r.PathType), "\\cell ", n(r.Length), "\\cell ", n(r.Width),
            "\\cell ", n(r.Intensity), "\\cell ", n(r.Speed), "\\cell ");

        flow.timeSum += r.Time;
        put(m_out, n(r.Time), "(", n(flow.timeSum), ")");
        if (r.Delay > 0) {
            put(m_out, " (время задержки "_cp, n(r.Delay), " мин."_cp);
            if (m_s.Settings.AccumulationTime)
                put(m_out, ", время скопления "_cp, n(r.AccumTime), " мин.)"_cp);
            else
                m_out += ')';
            m_out += "\\cell}";
        } else {
            m_out += " \\cell}";
        }
        m_out += RtfTableRow(7, 10);

        flow.lastTotal = r.TotalTime;
        flow.lengthSum += r.Length;
    }

    void flowEnd(int k, const Flow& flow) {
        m_out += RtfEndParagraph();
        para("ql", "fs24", "Общее время потока "_cp, bold(n(flow.lastTotal)), " мин.\\par\\par"_cp);

        const QByteArray number = RtfInteger(k);
        m_table += RtfTableRowStart(5, 10);
        put(m_table, kCells, " {\\*\\bkmkstart pt", number, "}",
            RtfHyperlink(number, "p" + number, "ql\\b\\ul", "fs20", "f1"), "\\cell ",
            n(flow.people), "\\cell ", n(flow.projArea), "\\cell ", n(flow.lengthSum), "\\cell ",
            n(flow.lastTotal), "\\cell}");
        m_table += RtfTableRow(5, 10);
    }

    void closing() {
        m_out += RtfEndParagraph();
        para("ql", "fs24", "Сводная таблица по потокам:\\par"_cp);
        m_out += RtfEndParagraph();
        m_out += m_table;
        m_out += RtfEndParagraph();
        para("ql\\ul", "fs24", "Определим общее расчетное время эвакуации\\par\\par"_cp);
        para("qc", "fs24", DesignTimeExpression(m_s.ExitTimes, m_s.DesignTime, m_sep),
             " мин. \\par\\par"_cp);
        para("ql\\ul", "fs24", "Итак, общее расчетное время эвакуации равно "_cp,
             bold(n(static_cast<double>(m_s.DesignTime))), " мин. (или "_cp,
             MinutesSecondsText(m_s.DesignTime), ")");
    }

    TPipeLine& m_s;
    QChar m_sep;
    QByteArray m_out;
    QByteArray m_table; // the summary table, placed near the end
    bool m_footnotePending = true;
    std::array<QByteArray, 7> m_pathNames; // [0] stays empty: codes outside 1..6 print nothing
};

} // namespace

QByteArray BuildSummaryReport(TPipeLine& s, QChar sep) {
    return SummaryReport(s, sep).build();
}
