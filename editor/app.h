#pragma once
// The window program: splash, windows created once in their order, the
// message loop.

#include <QStringList>

// `args` without the program name; the first one, when given, names a plan.
int RunEditor(const QStringList& args);
