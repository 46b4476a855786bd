#pragma once
// Helpers shared by the tests.

#include <QByteArray>
#include <QString>

// Absolute path of a file under tests/fixtures.
QString FixturePath(const QString& name);
QByteArray ReadFileBytes(const QString& path);
bool WriteFileBytes(const QString& path, const QByteArray& bytes);
// A fresh directory for this test process, removed at exit.
QString TestTempDir();
