#pragma once
// The calculation reports, written as RTF from the records of the last run.

#include "model/scheme.h"
#include "report/documentreport.h"
#include "report/reportfiles.h"

#include <QByteArray>

// Whole documents as bytes (Windows-1251). The records are only read.
QByteArray BuildFullReport(const TPipeLine& s, QChar sep);
QByteArray BuildSummaryReport(const TPipeLine& s, QChar sep);

// The kind the settings ask for: the report to hand in, else the full or the
// summary report.
ReportKind SettingsReportKind(const TProgramSettings& settings);

// Builds the report of `kind` (the report to hand in with `document` on its
// title), then writes it through a temporary file and an atomic rename, so a
// failed write leaves an earlier report intact. False with a Russian message
// in `error` on failure.
bool WriteReport(const TPipeLine& s, const QString& path, QChar sep, ReportKind kind,
                 QString& error, const TDocumentInfo& document = {});
