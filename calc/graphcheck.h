#pragma once
// The check that a scheme may be calculated: the input-data check, then the
// shape of the graph (every group of areas a tree hanging from one exit, and
// every entry in a group with an exit).

#include "model/scheme.h"

// All fault messages, each ended by CR LF; empty when the scheme may be calculated.
QString CheckScheme(const TPipeLine& s);
