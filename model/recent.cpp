#include "model/recent.h"

#include "model/cp1251.h"
#include "model/inifile.h"
#include "model/paths.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kSection = u"PATH"_s;
const QString kNone = u"none"_s;

QString slotKey(int k) {
    return u"path_"_s + QString::number(k);
}

bool writeRecentFiles(const QStringList& paths) {
    TIniFile ini;
    for (int k = 1; k <= RecentSlots; ++k)
        ini.writeString(kSection, slotKey(k), paths[k - 1]);
    return ini.saveToFile(RecentFilePath());
}

// A path the file cannot hold as it is: a line break would split the entry,
// and a character outside the code page would come back as '?', which may
// name a different file.
bool storable(const QString& path) {
    if (path.isEmpty()) return false;
    for (QChar c : path)
        if (c == u'\r' || c == u'\n' || Cp1251Byte(c) < 0) return false;
    return true;
}

} // namespace

QStringList ReadRecentFiles() {
    const TIniFile ini = TIniFile::fromFile(RecentFilePath());
    QStringList paths;
    for (int k = 1; k <= RecentSlots; ++k) {
        QString value = ini.readString(kSection, slotKey(k), kNone);
        paths.append(value.isEmpty() ? kNone : value);
    }
    return paths;
}

bool AddRecentFile(const QString& path) {
    if (!storable(path)) return true;
    QStringList paths = ReadRecentFiles();
    const qsizetype found = paths.indexOf(path);
    if (found >= 0) {
        paths.removeAt(found);
        paths.append(kNone);
    }
    paths.prepend(path);
    paths.removeLast();
    return writeRecentFiles(paths);
}

bool PushRecentFile(const QString& path) {
    if (!storable(path)) return true;
    QStringList paths = ReadRecentFiles();
    paths.prepend(path);
    paths.removeLast();
    return writeRecentFiles(paths);
}
