#pragma once
// Scripted dialogs and a started main window for the editor tests.

#include "editor/fpar.h"
#include "editor/fuzel.h"
#include "editor/mainwindow.h"
#include "editor/prompts.h"
#include "editor/shell.h"

#include <QString>

#include <deque>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

// Answers questions and file dialogs from queues and records what was shown.
// A question or dialog nobody scripted fails the test and is cancelled.
class ScriptedPrompts : public Prompts {
public:
    struct Question {
        QString caption;
        QString text;
        Icon icon;
        Buttons buttons;
    };

    std::deque<Answer> answers;
    std::deque<QString> openNames;
    std::deque<QString> saveNames;
    // Colour and font dialogs: a value is chosen, nothing is cancelled.
    std::deque<std::optional<QColor>> colors;
    std::deque<std::optional<QFont>> fonts;

    std::vector<Question> questions;
    std::vector<QString> messages;
    std::vector<QString> openFilters;
    std::vector<QString> saveFilters;
    std::vector<QString> saveSuffixes;
    std::vector<QString> proposedPaths;
    std::vector<QColor> colorsOffered; // the colour each colour dialog opened at
    std::vector<QFont> fontsOffered;

    Answer ask(QWidget*, const QString& caption, const QString& text, Icon icon,
               Buttons buttons) override;
    void showMessage(QWidget*, const QString& text) override;
    QString openFileName(QWidget*, const QString& filter, const QString& dir) override;
    QString saveFileName(QWidget*, const QString& filter, const QString& defaultSuffix,
                         const QString& proposedPath) override;
    std::optional<QColor> chooseColor(QWidget*, const QColor& initial) override;
    std::optional<QFont> chooseFont(QWidget*, const QFont& initial) override;
};

class RecordingShell : public DesktopShell {
public:
    std::vector<QString> opened;
    bool succeeds = true; // false: no program for the file's type
    bool openDocument(const QString& path) override {
        opened.push_back(path);
        return succeeds;
    }
};

// A main window shown offscreen whose start-up work has run, with its node
// and area windows, which open without a nested event loop.
struct StartedWindow {
    ScriptedPrompts prompts;
    RecordingShell shell;
    std::unique_ptr<TF> window;
    std::unique_ptr<TFpar> areaWindow;
    std::unique_ptr<TFuzel> nodeWindow;

    explicit StartedWindow(const QString& startArgument = {});
    ~StartedWindow();
    TPipeLine& scheme() { return window->scheme(); }
    const TCommands& cmd() const { return window->commands(); }
    QString panel(int i);
};

// Ctrl+Z pressed and released on the main window, as the user undoes a step.
void PressUndoKey(TF& window);

// Files dragged onto `target` and dropped, as from a file manager.
void DropFiles(QWidget* target, const QStringList& paths);

// The items of the floor selector.
QStringList FloorItems(const TCommands& cmd);

// Removes settings.ini and reopen.ini so that every test starts afresh.
void ForgetSettings();
// Writes reopen.ini with the given values for path_1 .. path_10.
void WriteRecentList(const QStringList& paths);
// The save prompts' texts.
QString NewPromptText();
QString ClosePromptText();
QString ExitPromptText();

// Writes a small valid plan by hand: two floors, an entry with 40 people and
// an exit on floor 1 joined by a 12.5 m horizontal path.
void WriteSmallPlan(const QString& path);
// A path in this test process's own folder.
QString TempPath(const QString& name);

// Readable QString values in failure messages.
void PrintTo(const QString& text, std::ostream* out);
