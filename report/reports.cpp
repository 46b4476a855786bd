#include "report/reports.h"

#include "model/fileerror.h"

#include <QSaveFile>

using namespace Qt::Literals::StringLiterals;

namespace {

// The whole text is built before anything touches the disk; QSaveFile then
// writes a temporary file beside the target and renames it over the old
// report only when every byte is out.
bool writeReport(const QByteArray& text, const QString& path, QString& error) {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit())
        return true;
    error = u"Ошибка создания файла отчета \"%1\"!\r\n%2"_s.arg(
        path, WriteFailureReason(path, file.errorString()));
    return false;
}

} // namespace

ReportKind SettingsReportKind(const TProgramSettings& settings) {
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
    return false;
}
