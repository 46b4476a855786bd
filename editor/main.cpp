#include "cli/cli.h"
#include "editor/app.h"
#include "editor/display.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>

namespace {

void QuietQtNotices(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtCriticalMsg && type != QtFatalMsg) return;
    const QByteArray text = message.toUtf8() + '\n';
    std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stderr);
}

} // namespace

int main(int argc, char* argv[]) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);

    QCoreApplication::setApplicationName(QStringLiteral("evakplan"));
    if (IsCommandLine(args)) {
        if (CommandLineDrawsFloors(args)) {
            // Text is drawn only with a GUI application; the offscreen
            // platform needs no display. Its own notices (a missing runtime
            // folder, say) would mix with the check messages on stderr.
            qputenv("QT_QPA_PLATFORM", "offscreen");
            qInstallMessageHandler(QuietQtNotices);
            QGuiApplication app(argc, argv);
            return RunCommandLine(args);
        }
        QCoreApplication app(argc, argv);
        return RunCommandLine(args);
    }
    if (!DisplayAvailable()) return ReportNoDisplay();
    QApplication app(argc, argv);
    return RunEditor(args);
}
