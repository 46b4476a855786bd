/*
 * Builds the program's file locations from QStandardPaths and creates the folders each time one is
 * asked for.
 */
#include "model/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

QString ConfigDir() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir().mkpath(dir);
    return dir;
}

QString SettingsFilePath() {
    return ConfigDir() + u"/settings.ini"_s;
}

QString RecentFilePath() {
    return ConfigDir() + u"/reopen.ini"_s;
}

QString ReportFolder() {
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    // Empty when the system names no location or the folder cannot be made.
    if (dir.isEmpty() || !QDir().mkpath(dir)) return {};
    // The reports name the user's plans; keep them away from other users.
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return dir;
}

QString AutosaveFolder() {
    const QString parent = ReportFolder();
    if (parent.isEmpty()) return {};
    const QString dir = parent + u"/autosave"_s;
    // The isDir test rejects an existing path that is not a folder.
    if (!QDir().mkpath(dir) || !QFileInfo(dir).isDir()) return {};
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return dir;
}
