#pragma once
// The two calculation reports, written as RTF from the records of the last run.

#include "model/scheme.h"

#include <QByteArray>

// Whole documents as bytes (Windows-1251). Both renumber the flows of the
// records first, as the reports print them.
QByteArray BuildFullReport(TPipeLine& s, QChar sep);
QByteArray BuildSummaryReport(TPipeLine& s, QChar sep);

// Build, then write through a temporary file and an atomic rename, so a failed
// write leaves an earlier report intact. False with a message on failure.
bool WriteFullReport(TPipeLine& s, const QString& path, QChar sep, QString& error);
bool WriteSummaryReport(TPipeLine& s, const QString& path, QChar sep, QString& error);
