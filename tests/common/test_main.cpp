// Test main shared by every test program.
#include "tests/common/testutil.h"

#include <QApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // Discovery runs the binary without CTest's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);

    QCoreApplication::setApplicationName(QStringLiteral("evakplan"));
    QApplication app(argc, argv);

    // Settings, recent files and reports of a test never touch the user's own.
    const QString home = TestTempDir();
    qputenv("XDG_CONFIG_HOME", QDir(home).filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", QDir(home).filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", QDir(home).filePath(QStringLiteral("cache")).toLocal8Bit());

    return RUN_ALL_TESTS();
}
