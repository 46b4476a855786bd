/*
 * Picks the report kind from the settings and sends each kind to its builder; every write goes
 * through one helper that turns a failed safe write into a Russian message.
 */
#include "report/reports.h"

#include "model/fileerror.h"
#include "model/safewrite.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The whole text is built before anything touches the disk, and replaces the
// old report only when every byte is out.
bool writeReport(const QByteArray& text, const QString& path, QString& error) {
    QString reason;
    if (WriteFileSafely(path, text, &reason)) return true;
    // The message gives the path in quotes and, after a line break, the reason.
    error =
        u"Ошибка создания файла отчета \"%1\"!\r\n%2"_s.arg(path, WriteFailureReason(path, reason));
    return false;
}

} // namespace

ReportKind SettingsReportKind(const TProgramSettings& settings) {
    // The report to hand in wins over FullReport when both are set.
    if (settings.DocumentReport) return ReportKind::Document;
    return settings.FullReport ? ReportKind::Full : ReportKind::Summary;
}

bool WriteReport(const TPipeLine& s, const QString& path, QChar sep, ReportKind kind,
                 QString& error, const TDocumentInfo& document) {
    switch (kind) {
    case ReportKind::Full:
        return writeReport(BuildFullReport(s, sep), path, error);
    case ReportKind::Summary:
        return writeReport(BuildSummaryReport(s, sep), path, error);
    case ReportKind::Document:
        return writeReport(BuildDocumentReport(s, sep, document), path, error);
    }
    // Reached only for a value outside the three enumerators.
    return false;
}
