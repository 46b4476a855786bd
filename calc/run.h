#pragma once
// The calculation run: flows traced from every exit, areas calculated
// upstream first, the design evacuation time taken from the exits.

#include "calc/incidence.h"
#include "calc/runcontext.h"
#include "model/scheme.h"

// Runs the calculation on a scheme that passed CheckScheme and returns the
// result line "Итак, общее расчетное время эвакуации = … мин.", numbers
// written with `sep` as the decimal separator. Precision and the two
// switches come from the scheme's settings.
// A run in which any value overflowed or lost its meaning (not a finite
// number) is refused: the results are cleared, the return is empty and
// `fault`, when given, holds the message line (ended by CR LF).
QString Calculate(TPipeLine& s, QChar sep, QString* fault = nullptr);

// Appends to ctx.TraceList the exit area `area` (with its downstream node)
// and, depth first in area order, every area upstream of it. Where several
// areas join, each branch takes a new flow number just before it is traced.
// Needs a loop-free scheme.
void Trace(const TPipeLine& s, const TIncidence& inc, TRunContext& ctx, int area, int down,
           int flow);
