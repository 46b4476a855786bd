/*
 * Builds a Russian sentence explaining why a file could not be written. It tests the target's
 * folder and the file with QFileInfo, going from a missing folder, through something else standing
 * in the place, to missing write permission. Only when none of these applies does it fall back to
 * the device's own reason. Four common English Qt messages are reworded there through the C
 * library's strerror.
 */
#include "model/fileerror.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>

using namespace Qt::Literals::StringLiterals;

namespace {

// Qt words the reasons of a few common error codes itself, in English
// whatever the language; the C library has them in the user's language.
QString LocalSystemReason(const QString& qtReason) {
    static constexpr struct {
        const char* text;
        int code;
    } kFixed[] = {
        {"Permission denied", EACCES},
        {"Too many open files", EMFILE},
        {"No such file or directory", ENOENT},
        {"No space left on device", ENOSPC},
    };
    // Matching needs the exact English wording; any other text passes through unchanged.
    for (const auto& f : kFixed)
        if (qtReason == QLatin1StringView(f.text))
            return QString::fromLocal8Bit(std::strerror(f.code));
    return qtReason;
}

} // namespace

QString WriteFailureReason(const QString& path, const QString& systemReason) {
    const QFileInfo file(path);
    const QFileInfo dir(file.absolutePath());
    const QString dirName = dir.absoluteFilePath();
    if (!dir.exists()) return u"Папка \"%1\" не существует."_s.arg(dirName);
    if (!dir.isDir()) return u"\"%1\" не является папкой."_s.arg(dirName);
    if (file.isDir()) return u"На месте файла находится папка."_s;
    if (file.exists() && !file.isWritable()) return u"Нет прав на запись в этот файл."_s;
    if (!dir.isWritable()) return u"Нет прав на запись в папку \"%1\"."_s.arg(dirName);
    // A reason that is empty or only blanks gives the "unknown" sentence instead of an empty
    // "Причина: .".
    const QString reason = LocalSystemReason(systemReason).trimmed();
    if (reason.isEmpty()) return u"Причина неизвестна."_s;
    return u"Причина: %1."_s.arg(reason);
}
