#pragma once
// Which of the flows at a node go on together along the next area.

#include "model/scheme.h"

#include <vector>

enum class TGroupNumbering {
    Compact,       // groups 1..G in the order of their first member
    ByFirstMember, // a group's number is the index of its first member; G = n
};

struct TGrouping {
    std::vector<int> Group; // [1..n]: group of each arrival of the upstream node
    int Count = 0;          // G

    // Working lists, kept to be reused by the next call.
    std::vector<int> Label;
    std::vector<int> Rank;
};

// Groups the n = u.ArrivalCount arrivals of `u`, whose provisional arrivals
// on the next area are the last n arrivals of `d`. Two flows meet when the one
// that reached u later (or at the same time) reaches d no later than the
// other. With `differentArrivalTimes` off every flow is in group 1.
void GroupArrivals(const TNode& u, const TNode& d, TGroupNumbering numbering,
                   bool differentArrivalTimes, TGrouping& out);
