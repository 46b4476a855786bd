#include "cli/cli.h"
#include "editor/app.h"
#include "editor/display.h"

#include <QApplication>
#include <QCoreApplication>

int main(int argc, char* argv[]) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);

    QCoreApplication::setApplicationName(QStringLiteral("evakplan"));
    if (IsCommandLine(args)) {
        QCoreApplication app(argc, argv);
        return RunCommandLine(args);
    }
    if (!DisplayAvailable()) return ReportNoDisplay();
    QApplication app(argc, argv);
    return RunEditor(args);
}
