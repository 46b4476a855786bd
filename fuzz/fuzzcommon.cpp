#include "fuzz/fuzzcommon.h"

#include "model/safewrite.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

QTemporaryDir& dir() {
    static QTemporaryDir d;
    return d;
}

} // namespace

void FuzzInit() {
    static int argc = 1;
    static char name[] = "evakplan-fuzz";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_CONFIG_HOME", QDir(dir().path()).filePath(QStringLiteral("config")).toLocal8Bit());
    QCoreApplication::setApplicationName(QStringLiteral("evakplan"));
    // The report to hand in draws the floors, and text needs a GUI application.
    static QGuiApplication app(argc, argv);
}

QString FuzzDir() {
    return dir().path();
}

QString FuzzFile(const QString& name, const uint8_t* data, size_t size) {
    const QString path = QDir(dir().path()).filePath(name);
    if (!WriteFileSafely(path, QByteArrayView(reinterpret_cast<const char*>(data),
                                              static_cast<qsizetype>(size))))
        FuzzFail("cannot write the input file");
    return path;
}

void FuzzFail(const char* what) {
    std::fprintf(stderr, "evakplan fuzz: %s\n", what);
    std::abort();
}
