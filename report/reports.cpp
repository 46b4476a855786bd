// Placeholder until the reports are built.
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
