#pragma once
// Why a file could not be written, said so that the user knows what to do.

#include <QString>

// One Russian sentence for a message about `path` that could not be written:
// a missing folder, something else in the folder's or the file's place, or a
// file or folder without write permission; otherwise the system's reason,
// `systemReason` being the failed device's errorString(), in the user's
// language where the system has it.
QString WriteFailureReason(const QString& path, const QString& systemReason);
