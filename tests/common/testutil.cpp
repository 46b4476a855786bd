#include "tests/common/testutil.h"

#include <QFile>
#include <QTemporaryDir>

QString FixturePath(const QString& name) {
    return QString::fromUtf8(EVAKPLAN_FIXTURES_DIR) + QLatin1Char('/') + name;
}

QByteArray ReadFileBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

bool WriteFileBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return f.write(bytes) == bytes.size();
}

QString TestTempDir() {
    static QTemporaryDir dir;
    return dir.path();
}
