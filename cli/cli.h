#pragma once
// The headless command line: evakplan --calculate PLAN.OVP [options].

#include <QStringList>

// True when the arguments ask for the command line rather than the window.
bool IsCommandLine(const QStringList& args);

// True when the command line will draw the floors (the report to hand in):
// it then needs a GUI application, on the offscreen platform.
bool CommandLineDrawsFloors(const QStringList& args);

// Runs the command line (args without the program name) and returns the exit code.
int RunCommandLine(const QStringList& args);

// For the window without a display: says in one line how to calculate
// without one, and returns the exit code.
int ReportNoDisplay();
