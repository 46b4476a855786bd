#pragma once
// What the two report writers share: the document being built and how
// paragraphs, numbers and path type names go into it.

#include "model/scheme.h"
#include "report/reportflows.h"
#include "report/rtf.h"

#include <array>

class ReportWriter {
public:
    ReportWriter(const TPipeLine& s, QChar sep);

protected:
    // The header, with room for `expectedSize` bytes: growing a buffer of a
    // hundred megabytes step by step copies it and touches its pages again.
    void openDocument(qsizetype expectedSize);
    // The closing brace; the whole document.
    QByteArray closeDocument();

    // P[align, size]: one paragraph block of pieces in font 1.
    template <typename Align, typename Size, typename... Pieces>
    void para(const Align& align, const Size& size, const Pieces&... pieces) {
        AppendParagraphOpen(m_out, align, size, "f1");
        AppendPieces(m_out, pieces..., "}");
    }

    // "(Образован слиянием потоков …)\par" of a flow formed by a merge, the
    // report's numbers of its members after `head`, the first one led by
    // `first`.
    void mergedFrom(const TReport& r, QByteArrayView head, QByteArrayView first);

    RtfNum n(double x) const { return RtfNum{x, m_sep}; }
    // Empty for a code outside 1..6.
    QByteArrayView pathName(uint8_t type) const;

    const TPipeLine& m_s;
    const QChar m_sep;
    // The flows as the report numbers them.
    const ReportFlows m_flows;
    RtfBuffer m_out;

private:
    std::array<QByteArray, 7> m_pathNames;
};
