#pragma once
// The one way the program writes a file. Every writer (plan, pictures,
// reports, settings, recent files, exports, printouts, autosaves) goes
// through here, so that a full disk or a lost permission is reported and the
// earlier file stays as it was.
//
// The bytes go to a temporary file beside the target, every write and the
// final flush are checked, and only then is the temporary file renamed over
// the target. QSaveFile alone is not enough: Qt 6.4 commits a small buffered
// file whose last flush failed and reports success.

#include <QByteArrayView>
#include <QIODevice>
#include <QString>

#include <functional>

// Writes `bytes` to `path`. False on any failure, with the system's reason in
// `reason` (for the caller's own message); the file at `path` is untouched then.
bool WriteFileSafely(const QString& path, QByteArrayView bytes, QString* reason = nullptr);

// The same for writers that produce their output piece by piece into a device
// (QImageWriter, a streamed report, ...): `produce` writes into it and returns
// false when it failed on its own.
bool WriteFileSafely(const QString& path, const std::function<bool(QIODevice&)>& produce,
                     QString* reason = nullptr);
