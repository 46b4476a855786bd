#pragma once
// The two calculation reports, written as RTF from the records of the last run.

#include "model/scheme.h"

#include <QByteArray>

// Whole documents as bytes (Windows-1251). The records are only read.
QByteArray BuildFullReport(const TPipeLine& s, QChar sep);
QByteArray BuildSummaryReport(const TPipeLine& s, QChar sep);

// Builds the full or the summary report, then writes it through a temporary
// file and an atomic rename, so a failed write leaves an earlier report
// intact. False with a Russian message in `error` on failure.
bool WriteReport(const TPipeLine& s, const QString& path, QChar sep, bool full, QString& error);
