#pragma once
// What both reports do alike: number the flows 1, 2, ... in the order of
// their first record and walk them, and write the design evacuation time.

#include "model/scheme.h"

#include <QByteArray>
#include <QChar>

#include <span>
#include <unordered_map>
#include <vector>

class ReportFlows {
public:
    // Numbers the flows of records 1.. without touching the records, so a
    // second report of the same run reads the same. Any flow number is fine.
    explicit ReportFlows(const std::vector<TReport>& reports);

    int count() const { return static_cast<int>(m_start.size()) - 1; }
    // Indices of the records of flow k (1..count), in list order.
    std::span<const int> records(int k) const;
    // The report's number of the flow a record calls `flowNo` (its FlowNo or
    // a member of InFlows); 0 when no record carries that flow.
    int number(int32_t flowNo) const;

private:
    std::unordered_map<int32_t, int> m_number;
    std::vector<int> m_order; // record indices grouped by flow
    std::vector<int> m_start; // flow k's records are m_order[m_start[k-1] .. m_start[k])
};

// "t{\sub p} = max \{a;b\} = t" over the exit times [1..], or "t{\sub p} = t"
// with fewer than two.
QByteArray DesignTimeExpression(const std::vector<long double>& exitTimes, long double designTime,
                                QChar sep);

// "M мин. S сек.", or "S сек." below a minute. Taken from the decimal text of
// the time as the report prints it, so 0,3 min reads 18 seconds.
QByteArray MinutesSecondsText(long double designTime);
