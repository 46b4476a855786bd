// Takes the guide's pictures of the real windows, offscreen, so that they
// stay current: run help/make-screenshots.sh after a change of a window.
//
//   help_screenshots REPOSITORY OUTDIR
//
// Each picture is one entry of the table in main(); a window that is added to
// the program gets its picture by adding an entry there and an <img> in its
// page of the guide.

#include "editor/about.h"
#include "editor/canvas.h"
#include "editor/fcalc.h"
#include "editor/helpwindow.h"
#include "editor/icons.h"
#include "editor/lengthsdialog.h"
#include "editor/mainwindow.h"
#include "editor/paramsdialog.h"
#include "editor/printdialog.h"
#include "editor/printerport.h"
#include "editor/prompts.h"
#include "editor/shell.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <cstdio>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

// Pictures never ask anything: every question is answered No.
class SilentPrompts : public Prompts {
public:
    Answer ask(QWidget*, const QString&, const QString&, Icon, Buttons buttons) override {
        return buttons == Buttons::YesNoCancel ? Answer::Cancel : Answer::No;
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

void settle(int milliseconds = 200) {
    const QDeadlineTimer until(milliseconds);
    while (!until.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// A main window started on `plan`, the way the program starts.
struct Window {
    SilentPrompts prompts;
    NoShell shell;
    TF tf;
    Window(const QString& plan, QSize size) : tf(prompts, shell, plan) {
        tf.resize(size);
        tf.show();
        const QDeadlineTimer until(10000);
        while (!tf.firstActivationDone() && !until.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        settle();
    }
};

bool save(const QImage& image, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG", 0) || !file.commit()) {
        std::fprintf(stderr, "help_screenshots: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

QImage grab(QWidget& widget) {
    settle();
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB888);
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The pictures show a first start: no settings or recent files of the user.
    QTemporaryDir home;
    for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(var, home.path().toLocal8Bit() + '/' + var);
    QCoreApplication::setApplicationName(u"evakplan"_s);
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: help_screenshots REPOSITORY OUTDIR\n");
        return 64;
    }
    const QDir repo(args[1]);
    const QDir out(args[2]);
    const QString school = repo.filePath(u"examples/school.OVP"_s);
    const QString merge = repo.filePath(u"help/examples/merge.OVP"_s);
    const QString faults = repo.filePath(u"help/examples/faults.OVP"_s);

    const std::vector<std::pair<QString, std::function<QImage()>>> shots = {
        {u"window.png"_s,
         [&] {
             Window w(school, QSize(760, 520));
             return grab(w.tf);
         }},
        {u"merge-scheme.png"_s,
         [&] {
             Window w(merge, QSize(700, 400));
             QWidget* canvas = w.tf.scrollBox()->canvas();
             return grab(*canvas).copy(70, 35, 390, 175);
         }},
        {u"results.png"_s,
         [&] {
             Window w(school, QSize(900, 640));
             TFcalc calc(w.tf.scheme(), w.prompts, w.shell, &w.tf);
             w.tf.setCalcDialog(&calc);
             calc.btnCalcClick(); // the result line is answered No: no report
             // At 1:1, round the doors where people queue and the main exit.
             TScrollBox* box = w.tf.scrollBox();
             box->setZoom(100);
             const TNode& middle = w.tf.scheme().Nodes[45];
             QRect shown(0, 0, 740, 480);
             shown.moveCenter(
                 box->canvas()->viewPoint(QPoint(middle.X - 120, middle.Y + 90)).toPoint());
             return grab(*box->canvas()).copy(shown);
         }},
        {u"calc-ok.png"_s,
         [&] {
             Window w(merge, QSize(700, 400));
             TFcalc calc(w.tf.scheme(), w.prompts, w.shell, &w.tf);
             calc.show();
             return grab(calc);
         }},
        {u"calc-errors.png"_s,
         [&] {
             Window w(faults, QSize(700, 400));
             TFcalc calc(w.tf.scheme(), w.prompts, w.shell, &w.tf);
             calc.show();
             return grab(calc);
         }},
        {u"print.png"_s,
         [&] {
             Window w(school, QSize(760, 520));
             // The file output: the same on every machine.
             SystemPrinterPort printers;
             printers.selectPrinter(
                 static_cast<int>(printers.printerNames().indexOf(PdfPrinterName())));
             TForm3 print(w.prompts, printers, &w.tf);
             print.setPrintSource(w.tf.canvasPicture(), w.tf.scheme().FileName);
             print.show();
             settle();
             print.Button8->click();
             return grab(print);
         }},
        {u"lengths.png"_s,
         [&] {
             Window w(school, QSize(760, 520));
             TForm2& lengths = *w.tf.lengthsDialog();
             lengths.show();
             return grab(lengths);
         }},
        {u"settings.png"_s,
         [&] {
             Window w(school, QSize(760, 520));
             TFParams& params = *w.tf.paramsDialog();
             params.show();
             return grab(params);
         }},
        {u"about.png"_s,
         [&] {
             TAboutBox about;
             about.show();
             return grab(about);
         }},
        {u"help.png"_s,
         [&] {
             THelpWindow help;
             help.resize(740, 460);
             help.show();
             help.Tabs->setCurrentIndex(1);
             help.SearchField->setText(u"время скопления"_s);
             const auto found = help.Results->findItems(u"Расчет"_s, Qt::MatchExactly);
             if (!found.isEmpty()) help.Results->setCurrentItem(found.first());
             return grab(help);
         }},
    };

    bool ok = QDir().mkpath(out.path());
    for (const auto& [name, take] : shots)
        ok = save(take(), out.filePath(name)) && ok;

    // The toolbar pictures, for the tables of commands.
    const std::pair<const char16_t*, CommandPicture> buttons[] = {
        {u"new", CommandPicture::New},
        {u"open", CommandPicture::Open},
        {u"save", CommandPicture::Save},
        {u"print", CommandPicture::Print},
        {u"params", CommandPicture::Params},
        {u"undo", CommandPicture::Undo},
        {u"redo", CommandPicture::Redo},
        {u"cursor", CommandPicture::Cursor},
        {u"entry", CommandPicture::Entry},
        {u"node", CommandPicture::Node},
        {u"exit", CommandPicture::Exit},
        {u"area", CommandPicture::Area},
        {u"delete", CommandPicture::Delete},
        {u"run", CommandPicture::Run},
        {u"lengths", CommandPicture::Lengths},
        {u"help", CommandPicture::Help},
        {u"about", CommandPicture::About},
        {u"loadpicture", CommandPicture::LoadPicture},
        {u"deletepicture", CommandPicture::DeletePicture},
        {u"addfloor", CommandPicture::AddFloor},
        {u"deletefloor", CommandPicture::DeleteFloor},
    };
    for (const auto& [name, picture] : buttons) {
        const QImage icon = CommandIcon(picture).pixmap(24, 24).toImage();
        ok = save(icon, out.filePath(u"button-"_s + QString::fromUtf16(name) + u".png"_s)) && ok;
    }
    return ok ? 0 : 1;
}
