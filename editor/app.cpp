/*
 * Starts the window program. It installs Qt's Russian texts when they are found, sets the icon and
 * the desktop entry, and shows the splash until it is done. It then builds the main window and
 * each dialog as a local object, hands each one to the window, and runs the message loop. All of
 * these objects outlive exec, so the window's pointers to them stay valid for the whole loop.
 */
#include "editor/app.h"

#include "editor/about.h"
#include "editor/fcalc.h"
#include "editor/fpar.h"
#include "editor/fuzel.h"
#include "editor/icons.h"
#include "editor/mainwindow.h"
#include "editor/printdialog.h"
#include "editor/printerport.h"
#include "editor/prompts.h"
#include "editor/shell.h"
#include "editor/splash.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

using namespace Qt::Literals::StringLiterals;

int RunEditor(const QStringList& args) {
    // Every text of the program is Russian; Qt's own dialogs follow when its
    // translations are installed.
    QTranslator qtTexts;
    // qtTexts lives until RunEditor returns, because the application keeps only a pointer to an
    // installed translator.
    if (qtTexts.load(QLocale(QLocale::Russian), u"qtbase"_s, u"_"_s,
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts);

    QGuiApplication::setWindowIcon(ApplicationIcon());
    // Ties the windows to the installed desktop entry (taskbar icon and name).
    QGuiApplication::setDesktopFileName(u"evakplan"_s);

    {
        // The inner scope destroys the splash before any window is built.
        TSplash splash;
        splash.showUntilDone();
    }
    WidgetPrompts prompts;
    SystemShell shell;
    // args.value(0) is an empty string when no plan is named.
    TF window(prompts, shell, args.value(0));
    // Each dialog works on the main window's scheme and is parented to that window.
    TFpar areaWindow(window.scheme(), prompts, &window);
    window.setAreaWindow(&areaWindow);
    TFcalc calc(window.scheme(), prompts, shell, &window);
    window.setCalcDialog(&calc);
    TFuzel nodeWindow(window.scheme(), prompts, &window);
    window.setNodeWindow(&nodeWindow);
    TAboutBox about(&window);
    window.setAboutBox(&about);
    SystemPrinterPort printers;
    TForm3 print(prompts, printers, &window);
    window.setPrintDialog(&print);
    window.show();
    return QApplication::exec();
}
