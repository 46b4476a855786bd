// A run of the program that does not end normally, for the recovery tests:
// it opens the plan named as its argument (or starts a new scheme), adds an
// entry (and, for a new scheme, a picture on floor 1), writes its autosave
// copy, prints "ready <copy>" and waits until the test kills it.
#include "editor/autosaver.h"
#include "editor/mainwindow.h"
#include "editor/prompts.h"
#include "editor/shell.h"
#include "model/edits.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTest>

#include <cstdio>

namespace {

// Declines everything it is asked, copies left by other runs included.
class DecliningPrompts : public Prompts {
public:
    Answer ask(QWidget*, const QString&, const QString&, Icon, Buttons) override {
        return Answer::No;
    }
    void showMessage(QWidget*, const QString&) override {}
    QString openFileName(QWidget*, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
};

class NoShell : public DesktopShell {
public:
    bool openDocument(const QString&) override { return false; }
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setApplicationName(QStringLiteral("evakplan"));
    QApplication app(argc, argv);
    const QString plan = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();

    DecliningPrompts prompts;
    NoShell shell;
    TF window(prompts, shell, plan);
    window.show();
    if (!QTest::qWaitFor([&] { return window.firstActivationDone(); }, 10000)) return 2;

    TPipeLine& s = window.scheme();
    AddNode(s, KindEntry, 150, 150);
    if (plan.isEmpty()) {
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(QColor(10, 200, 30));
        SetBackground(s, 1, std::make_shared<const QImage>(picture));
    }
    Autosaver& autosaver = window.autosaver();
    if (!autosaver.autosaveNow()) return 3;
    if (!QTest::qWaitFor([&] { return !autosaver.busy(); }, 10000)) return 4;
    if (autosaver.copyPath().isEmpty() || !QFile::exists(autosaver.copyPath())) return 5;

    std::printf("ready %s\n", autosaver.copyPath().toLocal8Bit().constData());
    std::fflush(stdout);
    return QApplication::exec();
}
