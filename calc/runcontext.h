#pragma once
// The state of one calculation run that the area calculations share.

#include "calc/grouping.h"

#include <cstddef>
#include <vector>

// One area to calculate: the area, its downstream node and the flow number
// traced for it.
struct TTraceEntry {
    int Area = 0;
    int Down = 0;
    int Flow = 0;
};

struct TRunContext {
    static constexpr size_t Append = static_cast<size_t>(-1);

    int FlowCounter = 0; // the last flow number handed out in this run
    // Index in Reports of the next record. A run sets it to 1 and overwrites
    // the records of the run before, keeping their member lists, instead of
    // freeing and allocating them again; Append puts records at the end.
    size_t NextRecord = Append;
    std::vector<TTraceEntry> TraceList;
    TGrouping Grouping; // output of the last GroupArrivals

    // Scratch lists reused from area to area: the members of each group.
    std::vector<int> GroupStart;
    std::vector<int> GroupNext;
    std::vector<int> GroupMembers;
    std::vector<bool> Used;
};
