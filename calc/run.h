#pragma once
// The calculation run: flows traced from every exit, areas calculated
// upstream first, the design evacuation time taken from the exits.

#include "model/scheme.h"

// Runs the calculation on a scheme that passed CheckScheme and returns the
// result line "Итак, общее расчетное время эвакуации = … мин.", numbers
// written with `sep` as the decimal separator.
QString Calculate(TPipeLine& s, QChar sep);
