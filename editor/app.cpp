#include "editor/app.h"

#include "editor/about.h"
#include "editor/fcalc.h"
#include "editor/mainwindow.h"
#include "editor/prompts.h"
#include "editor/shell.h"
#include "editor/splash.h"

#include <QApplication>

int RunEditor(const QStringList& args) {
    {
        TSplash splash;
        splash.showUntilDone();
    }
    WidgetPrompts prompts;
    SystemShell shell;
    TF window(prompts, shell, args.value(0));
    TFcalc calc(window.scheme(), prompts, shell, &window);
    window.setCalcDialog(&calc);
    TAboutBox about(&window);
    window.setAboutBox(&about);
    window.show();
    return QApplication::exec();
}
