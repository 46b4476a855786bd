#pragma once
// Where the program keeps its files. Linux has no per-user temporary folder,
// so the two INI files live in the user's configuration folder and the reports
// in a private folder of the program that only its owner can read.

#include <QString>

QString ConfigDir();        // created on demand
QString SettingsFilePath(); // ConfigDir()/settings.ini
QString RecentFilePath();   // ConfigDir()/reopen.ini
// The private report folder, created with owner-only rights. Empty when it
// cannot be created.
QString ReportFolder();
// The folder of the autosave copies inside the private folder, owner-only
// too. Empty when it cannot be created.
QString AutosaveFolder();
