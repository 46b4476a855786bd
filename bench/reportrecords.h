#pragma once
// Records as a calculation of a large scheme leaves them: many trees of
// entry flows that merge at a node and go on towards their exit, some areas
// held up by congestion.

#include "model/scheme.h"

// Fills Reports (about `areas` records), ExitTimes and DesignTime.
void MakeReportRecords(TPipeLine& s, int areas);
