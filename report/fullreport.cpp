// The full report: every area of every flow with its data and the formulas
// of its derivation, numbers put in, then the design evacuation time.

#include "calc/movement.h"
#include "report/cptext.h"
#include "report/reports.h"
#include "report/reportwriter.h"

#include <algorithm>

namespace {

// Walks the records flow by flow and writes a section for each record. A flow's first record
// (Merged == 1) gets section A and every other record gets section B. A record with FlowStart == 0
// also gets section C after it. The design time closes the document.
class FullReport : ReportWriter {
public:
    using ReportWriter::ReportWriter;

    QByteArray build() {
        // openDocument receives 2048 per record, so 1000 records pass 2,048,000.
        openDocument(2048 * static_cast<qsizetype>(m_s.Reports.size()));
        // Flows are numbered from 1 to count(). records(k) yields the indices into m_s.Reports of
        // flow k, in the order they are written.
        for (int k = 1; k <= m_flows.count(); ++k) {
            for (int i : m_flows.records(k)) {
                const TReport& r = m_s.Reports[static_cast<size_t>(i)];
                if (r.Merged == 1)
                    flowHead(r, k);
                else
                    furtherArea(r);
                // A record that did not start at an entry gets its intensity derived from the
                // incoming flows. A first record that did start at one got its density section
                // inside flowHead instead.
                if (r.FlowStart == 0) intensity(r);
            }
        }
        // The closing section comes only after every flow, since it sums up the run as a whole.
        closing();
        return closeDocument();
    }

private:
    // One formula is built at a time; reusing its room spares two allocations
    // per formula in a report of millions of them.
    RtfEq& newFormula() { return m_formula.clear(); }

    // F: every formula of the report is centred, 10 pt.
    void formula(const RtfEq& f) {
        static constexpr QByteArrayView align = "qc", size = "fs20", font = "f1";
        AppendFormula(m_out, f, align, size, font);
    }

    // The second paragraph ends with ", " and no \par, so the width line each caller writes next
    // continues it.
    void areaHeading(const TReport& r) {
        para("ql\\ul", "fs26", "Участок "_cp, RtfText{r.StartName}, "-", RtfText{r.EndName},
             "\\par");
        para("ql", "fs24", pathName(r.PathType), ". l = ", n(r.Length), " м, "_cp);
    }

    // Section A: the first record of a flow, which starts at an entry or is
    // formed by a merge.
    void flowHead(const TReport& r, int k) {
        // The number shown is the flow's position k in m_flows, not the record's FlowNo.
        para("qc", "fs30", "Поток №"_cp, RtfInteger(k), "\\par");
        mergedFrom(r, "(Образован слиянием потоков "_cp, "№№ "_cp);
        // Only the first area that starts at an entry carries the footnotes;
        // its marks point to them.
        const QByteArrayView m1 = m_footnotesPending ? "*" : "";
        const QByteArrayView m2 = m_footnotesPending ? "**" : "";
        areaHeading(r);
        // The head uses the δ glyph at fs25; furtherArea writes the same line with the fs24 one.
        para("ql", "fs24", m_delta25, " = ", n(r.Width), " м, "_cp);
        para("ql", "fs24", "N = ", n(r.People), ", f = ", n(r.ProjArea), " м{\\super 2}"_cp, m1,
             ".\\par");
        // Group 1 is the ordinary case and is not named; only classes 2 and up get a line.
        if (r.MobilityClass > 1)
            para("ql", "fs24", RtfInteger(r.MobilityClass), "-я группа маломобильности.\\par"_cp);
        // A head formed by a merge has FlowStart 0 and gets section C from build instead.
        if (r.FlowStart == 1) density(r, m2);
    }

    // The marks m1 and m2 were taken in flowHead before this clears m_footnotesPending, so the
    // marked area and its footnotes always come together.
    void density(const TReport& r, QByteArrayView m2) {
        para("ql", "fs24", "Определим плотность потока (D):\\par"_cp);
        RtfEq& d = newFormula();
        d << "D = ";
        d.fraction() << "N \\'b7 f";
        d.over() << "l \\'b7 ";
        // Each fraction() opens a numerator, over() switches to the denominator and end() closes
        // the group; superscript() and subscript() are closed by end() in the same way.
        d.delta("fs25").end() << " = ";
        d.fraction() << n(r.People) << " \\'b7 " << n(r.ProjArea);
        d.over() << n(r.Length) << "\\'b7" << n(r.Width);
        d.end() << " = " << n(r.Density) << " м"_cp;
        d.superscript() << "2";
        d.end() << "/м"_cp;
        d.superscript() << "2";
        d.end();
        formula(d);

        para("ql", "fs24", "Определим скорость и интенсивность"_cp, m2, ":\\par");
        // Speed and intensity are printed as the record holds them, not recomputed, since the
        // footnote sends the reader to the table.
        formula(newFormula() << "v = " << n(r.Speed) << " м/мин"_cp);
        formula(newFormula() << "q = " << n(r.Intensity) << " м/мин"_cp);

        para("ql", "fs24", "Рассчитаем время на участке:\\par"_cp);
        formula(timeOnArea(r, " := ", " мин."_cp));
        totalTime(r);

        // The footnotes are written once, after the first density section. Clearing the flag
        // leaves every later head without marks.
        if (m_footnotesPending) {
            para("ql", "fs18", "*Где l - длина участка,"_cp, m_delta25,
                 " - ширина участка, N - количество людей на участке, f - средняя площадь "
                 "горизонтальной проекции человека.\\par"_cp);
            para("ql", "fs18",
                 "**Здесь и далее, скорость и интенсивность определяется по таблице №2, ГОСТ "
                 "12.1.004-91* Приложение №2.\\par\\par"_cp);
            m_footnotesPending = false;
        }
    }

    // τ := l/v with the numbers, for an area without delay.
    RtfEq& timeOnArea(const TReport& r, QByteArrayView is, QByteArrayView tail) {
        // The returned reference is m_formula itself. The caller must hand it to formula() before
        // the next newFormula() clears it.
        RtfEq& t = newFormula();
        t.tau("fs20") << is;
        t.fraction() << "l";
        t.over() << "v";
        t.end() << " = ";
        t.fraction() << n(r.Length);
        t.over() << n(r.Speed);
        t.end() << " = " << n(r.Time) << tail;
        return t;
    }

    // Section B: a record that carries a flow on unchanged.
    void furtherArea(const TReport& r) {
        areaHeading(r);
        para("ql", "fs24", m_delta24, " = ", n(r.Width), " м, "_cp);
        para("ql", "fs24", "N = ", n(r.People), ", f = ", n(r.ProjArea), " м{\\super 2}"_cp,
             ".\\par");
    }

    // Σ of the incoming flows: (q·δ)+(q·δ)...
    QByteArray incomingTerms(const TReport& r) const {
        // Member slots run from 1 to memberEnd(), and slots with no positive intensity are left
        // out. Members with q = 5, δ = 1.2 and q = 3, δ = 0.8 give "(5·1.2)+(3·0.8)".
        RtfBuffer terms;
        for (int j = 1; j <= r.memberEnd(); ++j) {
            if (r.inIntensity(j) <= 0) continue;
            AppendPieces(terms, j == 1 ? "(" : "+(", n(r.inIntensity(j)), "\\'b7", n(r.inWidth(j)),
                         ")");
        }
        return terms.take();
    }

    // Section C: the intensity from the incoming flows, and the congestion
    // rule when it applies.
    void intensity(const TReport& r) {
        para("ql", "fs24", "Определим интенсивность потока (q):\\par"_cp);
        // The terms are built once: they form the numerator here and the second denominator of the
        // delay formula.
        const QByteArray terms = incomingTerms(r);
        RtfEq& q = newFormula();
        q << "q = ";
        q.fraction().sum() << "q";
        q.subscript() << "i-1";
        q.end() << " \\'b7 ";
        q.delta("fs20").subscript() << "i-1";
        q.end().end().over().instructionOnly(" ").delta("fs20").subscript() << "i";
        q.end().end() << " = ";
        q.fraction() << terms;
        q.over() << n(r.Width);
        // InletIntensity is the intensity that entered the area, before any congestion rule.
        q.end() << " = " << n(r.InletIntensity) << " м/мин"_cp;
        formula(q);

        // A positive delay marks a congested area. The intensity it then shows is the record's
        // value after the rule.
        const bool congested = r.Delay > 0;
        if (congested) {
            formula(newFormula() << "т.к. q>q{\\sub max} примем q = q{\\sub пред} = "_cp
                                 << n(r.Intensity) << " м/мин"_cp);
            para("ql", "fs24", "\\par");
        }
        para("ql", "fs24", "Определим скорость:\\par"_cp);
        if (congested) {
            // When congested, the delay section replaces the plain speed and time lines.
            delay(r, terms);
        } else {
            formula(newFormula() << "v = " << n(r.Speed) << " м/мин"_cp);
            para("ql", "fs24", "Рассчитаем время на участке: \\par"_cp);
            formula(timeOnArea(r, " = ", " мин. "_cp));
        }
        totalTime(r);
    }

    void delay(const TReport& r, const QByteArray& terms) {
        // In a congested area the record's Speed is the limited speed v_пред.
        formula(newFormula() << "v{\\sub пред} = "_cp << n(r.Speed) << " м/мин"_cp);
        para("ql", "fs24",
             "Т.к. интенсивность движения на участке больше максимальной вычислим время "
             "задержки: \\par"_cp);
        // The congested intensity is looked up afresh: the record keeps only
        // the value after the rule.
        const RtfNum qMax = n(CongestedIntensity(r.PathType, r.MobilityClass - 1, r.Width));

        RtfEq& d = newFormula();
        // τз = N·f(1/(q_пред·δ_i) − 1/(q_{i-1}·δ_{i-1})). In numbers, the second denominator is
        // the same sum of incoming terms as in section C.
        d.tau("fs20") << "{\\super з} = N \\'b7 f ( "_cp;
        d.fraction() << "1";
        d.over() << "q{\\sub пред}\\'b7"_cp;
        d.delta("fs20") << "{\\sub i}";
        d.end() << " - ";
        d.fraction() << "1";
        d.over() << "q{\\sub i-1}\\'b7";
        d.delta("fs20") << "{\\sub i-1}";
        d.end() << " ) = " << n(r.People) << " \\'b7 " << n(r.ProjArea) << " ( ";
        d.fraction() << "1";
        d.over() << qMax << "\\'b7" << n(r.Width);
        d.end() << " - ";
        d.fraction() << "1";
        d.over() << terms;
        d.end() << " ) = " << n(r.Delay) << " мин."_cp;
        formula(d);

        // The accumulation time is written only when the setting asks for it; its value comes from
        // the record's AccumTime.
        if (m_s.Settings.AccumulationTime) {
            para("ql", "fs24", "Вычислим время скопления: \\par"_cp);
            RtfEq& a = newFormula();
            a.tau("fs20") << "{\\sub ск} = "_cp;
            a.fraction() << "N \\'b7 f";
            a.over() << "q{\\sub пред}\\'b7"_cp;
            a.delta("fs20") << "{\\sub i}";
            a.end() << " = ";
            a.fraction() << n(r.People) << " \\'b7 " << n(r.ProjArea);
            a.over() << qMax << "\\'b7" << n(r.Width);
            a.end() << " = " << n(r.AccumTime) << " мин."_cp;
            formula(a);
        }

        para("ql", "fs24", "Рассчитаем время на участке: \\par"_cp);
        RtfEq& t = newFormula();
        // τ = l/v_пред + τз, with the length, limited speed and delay put in.
        t.tau("fs20") << " = ";
        t.fraction() << "l";
        t.over() << "v{\\sub пред}"_cp;
        t.end() << " + ";
        t.tau("fs20") << "{\\super з} = "_cp;
        t.fraction() << n(r.Length);
        t.over() << n(r.Speed);
        t.end() << "+" << n(r.Delay) << " = " << n(r.Time) << " мин."_cp;
        formula(t);
    }

    void totalTime(const TReport& r) {
        para("ql", "fs24", "Общее время от начала эвакуации "_cp, n(r.TotalTime),
             " мин.\\par\\par"_cp);
    }

    // Section Z: the design evacuation time.
    void closing() {
        para("ql\\ul", "fs26", "Определим общее расчетное время эвакуации\\par\\par"_cp);
        // The centred line shows the expression built from the exit times and design time, with
        // m_sep as the decimal separator.
        para("qc", "fs24", DesignTimeExpression(m_s.ExitTimes, m_s.DesignTime, m_sep),
             " мин. \\par\\par"_cp);
        // The design time is given twice: as a decimal number of minutes and as minutes and
        // seconds.
        para("ql\\ul", "fs26", "Итак, общее расчетное время эвакуации равно "_cp,
             n(static_cast<double>(m_s.DesignTime)), " мин. (или "_cp,
             MinutesSecondsText(m_s.DesignTime), ")");
    }

    // Stays true until the first density section has written the footnotes.
    bool m_footnotesPending = true;
    // The single formula that newFormula() clears and hands out each time.
    RtfEq m_formula;
    // The δ glyphs are built once at the two sizes the headings use.
    const QByteArray m_delta25 = RtfDelta("fs25");
    const QByteArray m_delta24 = RtfDelta("fs24");
};

} // namespace

// A writer is built for this one call and discarded with its buffers.
QByteArray BuildFullReport(const TPipeLine& s, QChar sep) {
    return FullReport(s, sep).build();
}
