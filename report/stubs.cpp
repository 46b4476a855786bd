// Placeholders for operations that are not built yet, so that every target links.
#include "report/reports.h"

QByteArray BuildFullReport(TPipeLine&, QChar) { return {}; }
QByteArray BuildSummaryReport(TPipeLine&, QChar) { return {}; }
bool WriteFullReport(TPipeLine&, const QString&, QChar, QString& error) {
    error = QStringLiteral("not built yet");
    return false;
}
bool WriteSummaryReport(TPipeLine&, const QString&, QChar, QString& error) {
    error = QStringLiteral("not built yet");
    return false;
}
