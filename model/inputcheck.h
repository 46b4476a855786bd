#pragma once
// The check of the numbers typed into the scheme, run before a calculation.

#include "model/scheme.h"

// Empties `text`, then appends one line per fault (each ended by CR LF).
// True when at least one fault was found.
bool CheckInputData(const TPipeLine& s, QString& text);
