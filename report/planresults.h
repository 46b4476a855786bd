#pragma once
// The results of the last calculation worked out for the plan: the state,
// time and delay of every area, the latest arrival at every exit, the design
// exit and the path of the flow that reaches it last.

#include "model/resultsoverlay.h"
#include "model/scheme.h"

#include <QChar>

// Reads the records, arrivals and exit times a run of Calculate left in `s`
// (the document unchanged since), numbering the flows as the reports do;
// numbers are written with `sep` as the decimal separator. The result
// belongs to the scheme's current revision.
TResultsOverlay BuildResultsOverlay(const TPipeLine& s, QChar sep);
