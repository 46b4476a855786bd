#pragma once
// A large scheme for the benchmarks: a grid of nodes joined to their
// neighbours, with labels, people counts, arrows and question marks on.

#include "model/resultsoverlay.h"
#include "model/scheme.h"

#include <QSize>

// `nodes` nodes on a square grid spread over `work`, `areas` areas between
// grid neighbours (rows first, then columns). With `picture` the floor gets
// an opaque background of the work-area size.
void FillBigScheme(TPipeLine& s, int nodes, int areas, QSize work, bool picture);

// Results for every area and exit of such a scheme, states, the path of the
// last flow and texts varied as a calculation leaves them.
TResultsOverlay BigSchemeResults(const TPipeLine& s);
