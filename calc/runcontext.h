#pragma once
// The state of one calculation run that the area calculations share.

#include "calc/grouping.h"

#include <vector>

// One area to calculate: the area, its downstream node and the flow number
// traced for it.
struct TTraceEntry {
    int Area = 0;
    int Down = 0;
    int Flow = 0;
};

struct TRunContext {
    int FlowCounter = 0; // the last flow number handed out in this run
    std::vector<TTraceEntry> TraceList;
    TGrouping Grouping; // output of the last GroupArrivals

    // Scratch lists reused from area to area: the members of each group.
    std::vector<int> GroupStart;
    std::vector<int> GroupNext;
    std::vector<int> GroupMembers;
    std::vector<bool> Used;
};
