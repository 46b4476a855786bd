#pragma once
// Helpers shared by the tests.

#include <QByteArray>
#include <QString>

#include <functional>

// Absolute path of a file under tests/fixtures.
QString FixturePath(const QString& name);
QByteArray ReadFileBytes(const QString& path);
bool WriteFileBytes(const QString& path, const QByteArray& bytes);
// A fresh directory for this test process, removed at exit.
QString TestTempDir();

// Runs `body` in a child process in which no file may grow beyond
// `fileSizeLimit` bytes: writes past it fail with EFBIG, as on a full disk.
// Returns what `body` returned, or -1 when the child did not end normally.
int RunWithFileSizeLimit(long long fileSizeLimit, const std::function<int()>& body);
