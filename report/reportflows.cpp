/*
 * Numbers the flows of a run's records and lays their record indices out flow by flow in one flat
 * array, then writes the design evacuation time as RTF. ReportFlows does all its work in the
 * constructor, a counting sort over records 1..n-1 with slot 0 skipped; number() and records()
 * then only look up. MinutesSecondsText works on the digits of the printed value, not on the
 * binary number.
 */
#include "report/reportflows.h"

#include "model/numformat.h"
#include "report/cptext.h"
#include "report/rtf.h"

// Example: FlowNo 7, 3, 7, 5 in records 1..4 are numbered 7→1, 3→2, 5→3; try_emplace keeps the
// first number, so a repeated flow takes no new one, and m_order ends as {1, 3, 2, 4}.
ReportFlows::ReportFlows(const std::vector<TReport>& reports) {
    const int n = static_cast<int>(reports.size());
    m_number.reserve(static_cast<size_t>(n));
    for (int i = 1; i < n; ++i) {
        const auto next = static_cast<int>(m_number.size()) + 1;
        m_number.try_emplace(reports[i].FlowNo, next);
    }

    std::vector<int> sizes(m_number.size() + 1, 0);
    for (int i = 1; i < n; ++i)
        ++sizes[static_cast<size_t>(m_number.at(reports[i].FlowNo))];

    // Records grouped by flow, each group in list order.
    m_start.assign(sizes.size(), 0);
    for (size_t k = 1; k < sizes.size(); ++k)
        m_start[k] = m_start[k - 1] + sizes[k];
    std::vector<int> fill(m_start.begin(), m_start.end() - 1);
    // Slot 0 of the records is not indexed, so n records give n-1 entries; an empty list gives
    // none, m_start stays {0} and count() is 0.
    m_order.resize(n > 0 ? static_cast<size_t>(n - 1) : 0);
    for (int i = 1; i < n; ++i)
        m_order[static_cast<size_t>(fill[m_number.at(reports[i].FlowNo) - 1]++)] = i;
}

int ReportFlows::number(int32_t flowNo) const {
    const auto it = m_number.find(flowNo);
    return it == m_number.end() ? 0 : it->second;
}

std::span<const int> ReportFlows::records(int k) const {
    return std::span<const int>(m_order).subspan(static_cast<size_t>(m_start[k - 1]),
                                                 static_cast<size_t>(m_start[k] - m_start[k - 1]));
}

QByteArray DesignTimeExpression(const std::vector<long double>& exitTimes, long double designTime,
                                QChar sep) {
    QByteArray out = "t{\\sub p} = ";
    // More than two entries means at least two exits, since entry 0 is unused: exit times 1.5 and
    // 2 give "max \{1.5;2\} = " before the design time.
    if (exitTimes.size() > 2) {
        out += "max \\{";
        for (size_t i = 1; i < exitTimes.size(); ++i) {
            if (i > 1) out += ';';
            out += RtfNumber(static_cast<double>(exitTimes[i]), sep);
        }
        out += "\\} = ";
    }
    out += RtfNumber(static_cast<double>(designTime), sep);
    return out;
}

QByteArray MinutesSecondsText(long double designTime) {
    // Digits and decimal exponent of the printed value: "2.75" is 275 and
    // -2, "1.5E-5" is 15 and -6.
    const QString text = FormatGeneral(static_cast<double>(designTime), u'.');
    QByteArray digits;
    int exponent = 0;
    bool afterPoint = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isDigit()) {
            digits += static_cast<char>(c.unicode());
            if (afterPoint) --exponent;
        } else if (c == u'.') {
            afterPoint = true;
        } else if (c == u'E') {
            exponent += text.mid(i + 1).toInt();
            break;
        }
    }

    // Split into whole minutes and the fraction's digits.
    const qsizetype intLength = digits.size() + exponent;
    QByteArray minutes;
    QByteArray fraction;
    // With "0.3": digits 03, exponent -1, intLength 1, minutes "0" and fraction "3"; the zero is
    // stripped below, so only seconds are printed. A negative intLength pads the fraction with
    // leading zeros.
    if (intLength <= 0) {
        fraction = QByteArray(-intLength, '0') + digits;
    } else if (intLength >= digits.size()) {
        minutes = digits + QByteArray(intLength - digits.size(), '0');
    } else {
        minutes = digits.left(intLength);
        fraction = digits.mid(intLength);
    }
    while (minutes.startsWith('0'))
        minutes.remove(0, 1);

    // Seconds: the whole part of fraction × 60, multiplied out digit by digit
    // from the right so no binary rounding enters.
    int carry = 0;
    // For fraction 75: 5×60/10 gives carry 30, then (7×60+30)/10 gives 45, so 2.75 reads 2 мин. 45
    // сек.; the seconds are cut, not rounded.
    for (qsizetype i = fraction.size() - 1; i >= 0; --i)
        carry = ((fraction[i] - '0') * 60 + carry) / 10;

    QByteArray out;
    if (!minutes.isEmpty()) out.append(minutes).append(" мин. "_cp);
    out.append(QByteArray::number(carry)).append(" сек."_cp);
    return out;
}
