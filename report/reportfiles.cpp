/*
 * Names, finds, clears away and copies report files named "<plan> <yyyy-MM-dd HH-mm-ss> <kind
 * word>[ (n)].rtf". NewReportPath builds a free name of that form, shortening the plan part to fit
 * the file system. ReportFileTime reads the stamp back through a pattern made from the same kind
 * words and time format. RemoveOldReports relies on that stamp, and on the file's modification
 * time, to delete reports older than kReportKeepDays. SaveReportCopy copies a report's bytes to a
 * chosen target and refuses to overwrite a plan or picture file.
 */
#include "report/reportfiles.h"

#include "model/fileerror.h"
#include "model/planfile.h"
#include "model/safewrite.h"
#include "model/scheme.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace {

// Every kind of report with the last word of its file names; the names of
// all kinds are known, so that old ones of each are cleared away.
struct KindWord {
    ReportKind kind;
    const char16_t* word;
};
// ReportKindWord and the name pattern both read this one table, so a new kind needs only a row
// here.
constexpr KindWord kKindWords[] = {
    {ReportKind::Full, u"полный"},
    {ReportKind::Summary, u"сводный"},
    {ReportKind::Document, u"для экспертизы"},
};

// Longest file name, in bytes, that Linux file systems take.
constexpr qsizetype kMaxNameBytes = 255;

// The same format writes the stamp and parses it back. Hyphens keep colons, which Windows forbids
// in file names, out of the time.
QString timeFormat() {
    return u"yyyy-MM-dd HH-mm-ss"_s;
}

const QRegularExpression& reportName() {
    // The pattern is built once, on first use, as a function-local static.
    static const QRegularExpression pattern = [] {
        QStringList words;
        for (const KindWord& k : kKindWords)
            words << QString::fromUtf16(k.word);
        // The plan part may be anything, blanks and dates included: the
        // name is read from its end.
        return QRegularExpression(
            uR"(^.* (\d{4}-\d\d-\d\d \d\d-\d\d-\d\d) (?:%1)(?: \((?:[2-9]|[1-9]\d+)\))?\.rtf$)"_s
                .arg(words.join(u'|')),
            QRegularExpression::DotMatchesEverythingOption);
    }();
    return pattern;
}

} // namespace

QString ReportKindWord(ReportKind kind) {
    for (const KindWord& k : kKindWords)
        if (k.kind == kind) return QString::fromUtf16(k.word);
    // A kind missing from the table gets an empty word.
    return {};
}

QString ReportPlanName(const QString& planFile) {
    if (planFile.isEmpty() || planFile == NewFileName()) return NewFileName();
    // completeBaseName drops only the last suffix, so "a.b.plan" gives "a.b".
    return QFileInfo(planFile).completeBaseName();
}

QString NewReportPath(const QString& folder, const QString& planFile, ReportKind kind,
                      const QDateTime& time) {
    const QDir dir(folder);
    const QString stamp = u' ' + time.toString(timeFormat()) + u' ' + ReportKindWord(kind);
    // The loop has no upper bound. The first try has no suffix, then " (2)", " (3)" and so on
    // until a name is free.
    for (int n = 1;; ++n) {
        const QString tail = stamp + (n > 1 ? u" (%1)"_s.arg(n) : QString()) + u".rtf"_s;
        QString plan = ReportPlanName(planFile);
        // The plan part is cut from its end until the encoded name fits 255 bytes. A surrogate
        // pair is dropped whole, so no character is split. The plan part may end up empty.
        while (!plan.isEmpty() && QFile::encodeName(plan + tail).size() > kMaxNameBytes)
            plan.chop(plan.size() >= 2 && plan.back().isLowSurrogate() ? 2 : 1);
        const QString path = dir.filePath(plan + tail);
        const QFileInfo taken(path);
        // A dangling symlink has exists() false but still counts as taken.
        if (!taken.exists() && !taken.isSymLink()) return path;
    }
}

std::optional<QDateTime> ReportFileTime(const QString& fileName) {
    const QRegularExpressionMatch match = reportName().match(fileName);
    if (!match.hasMatch()) return std::nullopt;
    QDateTime time = QDateTime::fromString(match.captured(1), timeFormat());
    if (!time.isValid()) return std::nullopt;
    return time;
}

int RemoveOldReports(const QString& folder, const QDateTime& now) {
    const QDateTime limit = now.addDays(-kReportKeepDays);
    int removed = 0;
    // Hidden files are included and symlinks left out; the loop below checks again.
    const QFileInfoList files =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& file : files) {
        if (!file.isFile() || file.isSymLink()) continue;
        const std::optional<QDateTime> written = ReportFileTime(file.fileName());
        // A report the engineer has changed lately is kept whatever its name says.
        if (!written || *written >= limit || file.lastModified() >= limit) continue;
        // Only successful removals are counted; a file that cannot be removed is passed over.
        if (QFile::remove(file.filePath())) ++removed;
    }
    return removed;
}

bool SaveReportCopy(const QString& report, const QString& target, const QString& planFile,
                    QString& error) {
    const QString place = QDir::toNativeSeparators(QFileInfo(target).absoluteFilePath());
    if (IsPlanOrPictureFile(target, planFile)) {
        error =
            u"Отчет нельзя записать поверх файла плана:\r\n%1\r\nВыберите другое имя файла."_s.arg(
                place);
        return false;
    }

    QFile source(report);
    QByteArray bytes;
    if (source.open(QIODevice::ReadOnly)) bytes = source.readAll();
    // An open failure leaves the file closed. A read error after opening shows up in error().
    if (!source.isOpen() || source.error() != QFileDevice::NoError) {
        error = u"Не удалось прочитать файл отчета:\r\n%1\r\n(%2)"_s.arg(
            QDir::toNativeSeparators(report), source.errorString());
        return false;
    }

    QString reason;
    // On failure, WriteFailureReason turns the target and the reason WriteFileSafely filled in
    // into the message text.
    if (WriteFileSafely(target, bytes, &reason)) return true;
    error = u"Не удалось сохранить отчет в файл:\r\n%1\r\n%2"_s.arg(
        place, WriteFailureReason(target, reason));
    return false;
}
