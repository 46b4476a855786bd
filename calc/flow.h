#pragma once
// The calculation of one area: the flows that pass it from its upstream node
// to its downstream node, recorded as arrivals at the downstream node and as
// TReport records. Values are rounded to the scheme's precision exactly where
// they are stored.

#include "calc/runcontext.h"
#include "model/scheme.h"

// x rounded to `precision` decimals (1..9), ties to even. The quotient by the
// factor is formed and rounded in extended precision, so a stored value just
// above a tie stays above it: 0.165, held as 0.16500000000000000777, gives
// 0.17, where a double division would make the quotient exactly 16.5 and
// round it to 0.16.
double RoundToPrecision(double x, int precision);

// A record with every field zero or empty at index `next` of `reports`
// (appended when `next` is TRunContext::Append or past the end); a stale
// record there is overwritten, keeping the storage of its member lists.
// `next` moves on by one.
TReport& NewRecord(std::vector<TReport>& reports, size_t& next);

// Standard variant: every flow moves by the relations without mobility
// restriction; flows that meet on the area join into one.
void CalculateArea(TPipeLine& s, TRunContext& ctx, int area, int down, int flow);

// Variant for schemes with mobility groups: every flow keeps its group, and
// where flows join, one joint flow is made per group present.
void CalculateAreaMobility(TPipeLine& s, TRunContext& ctx, int area, int down, int flow);
