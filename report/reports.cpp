#include "report/reports.h"

#include "model/safewrite.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The whole text is built before anything touches the disk, and replaces the
// old report only when every byte is out.
bool writeReport(const QByteArray& text, const QString& path, QString& error) {
    QString reason;
    if (WriteFileSafely(path, text, &reason)) return true;
    error = u"Ошибка создания файла отчета \"%1\"!\r\n"
            u"Возможно у вас отсутствуют права записи на жесткий диск (%2)."_s.arg(path, reason);
    return false;
}

} // namespace

bool WriteFullReport(TPipeLine& s, const QString& path, QChar sep, QString& error) {
    return writeReport(BuildFullReport(s, sep), path, error);
}

bool WriteSummaryReport(TPipeLine& s, const QString& path, QChar sep, QString& error) {
    return writeReport(BuildSummaryReport(s, sep), path, error);
}
