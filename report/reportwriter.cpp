/*
 * Sets up what the report writers share: the flow numbering and the path type names, made once per
 * writer, and the buffer the document grows in between openDocument and closeDocument.
 */
#include "report/reportwriter.h"

#include "calc/movement.h"
#include "model/cp1251.h"

ReportWriter::ReportWriter(const TPipeLine& s, QChar sep) : m_s(s), m_sep(sep), m_flows(s.Reports) {
    // Slot 0 stays empty, so pathName(0) and any code above 6 give an empty view.
    for (int t = 1; t <= 6; ++t)
        m_pathNames[static_cast<size_t>(t)] = EncodeCp1251(PathTypeName(t));
}

void ReportWriter::openDocument(qsizetype expectedSize) {
    const QByteArray header = RtfHeader();
    m_out.reserve(header.size() + expectedSize);
    m_out.append(header);
}

QByteArray ReportWriter::closeDocument() {
    m_out.append(RtfClose());
    return m_out.take();
}

QByteArrayView ReportWriter::pathName(uint8_t type) const {
    return type < m_pathNames.size() ? QByteArrayView(m_pathNames[type]) : QByteArrayView();
}

void ReportWriter::mergedFrom(const TReport& r, QByteArrayView head, QByteArrayView first) {
    if (r.InCount <= 1) return;
    AppendParagraphOpen(m_out, "ql", "fs24", "f1");
    m_out.append(head);
    for (int j = 1; j <= r.memberEnd(); ++j) {
        const int member = r.inFlow(j) > 0 ? m_flows.number(r.inFlow(j)) : 0;
        // A member whose flow is not positive or unnumbered is left out; `first` leads only member
        // 1, the others are led by ", ".
        if (member == 0) continue;
        AppendPieces(m_out, j == 1 ? first : QByteArrayView(", "), RtfInteger(member));
    }
    m_out.append(")\\par}");
}
