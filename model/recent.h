#pragma once
// "reopen.ini": the ten most recently used plan files, most recent first.

#include <QStringList>

constexpr int RecentSlots = 10;

// Values of path_1 .. path_10 in order; "none" for an empty or missing slot.
QStringList ReadRecentFiles();

// Moves or adds `path` to the top without duplicates (case-sensitive).
// False when the file cannot be written.
bool AddRecentFile(const QString& path);

// Puts `path` on top by a plain shift; an earlier occurrence stays.
bool PushRecentFile(const QString& path);
