#pragma once
// Scripted dialogs and a started main window for the editor tests.

#include "editor/canvas.h"
#include "editor/fpar.h"
#include "editor/fuzel.h"
#include "editor/mainwindow.h"
#include "editor/prompts.h"
#include "editor/shell.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QString>
#include <QWheelEvent>

#include <gtest/gtest.h>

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

    // `startAnswers`: the answers to the questions of the start-up itself.
    explicit StartedWindow(const QString& startArgument = {},
                           std::deque<Prompts::Answer> startAnswers = {});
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

// Sends mouse events to the canvas at canvas pixels, with the buttons held
// as a real mouse reports them.
class Mouse {
public:
    explicit Mouse(TCanvas* canvas) : m_canvas(canvas) {}

    void move(int x, int y) { send(QEvent::MouseMove, QPoint(x, y), Qt::NoButton, m_held); }
    void press(int x, int y, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        m_held |= button;
        send(QEvent::MouseButtonPress, QPoint(x, y), button, m_held, modifiers);
    }
    void release(int x, int y, Qt::MouseButton button = Qt::LeftButton) {
        m_held &= ~Qt::MouseButtons(button);
        send(QEvent::MouseButtonRelease, QPoint(x, y), button, m_held);
    }
    // As a hand does it: the pointer arrives, then the button goes down and up.
    void click(int x, int y, Qt::MouseButton button = Qt::LeftButton) {
        move(x, y);
        press(x, y, button);
        release(x, y, button);
    }
    // The toolkit turns the second press of a double click into the double
    // click event itself.
    void doubleClick(int x, int y) {
        click(x, y);
        m_held |= Qt::LeftButton;
        send(QEvent::MouseButtonDblClick, QPoint(x, y), Qt::LeftButton, m_held);
        release(x, y);
        QCoreApplication::sendPostedEvents();
    }
    // Press at `from`, move in `steps` to `to`, release there.
    void drag(QPoint from, QPoint to, int steps = 4) {
        move(from.x(), from.y());
        press(from.x(), from.y());
        for (int i = 1; i <= steps; ++i) {
            const QPoint p = from + (to - from) * i / steps;
            move(p.x(), p.y());
        }
        release(to.x(), to.y());
    }
    // Turns the wheel by `angleDelta` (120 a notch, up positive) with the
    // pointer at a canvas pixel.
    void wheel(int x, int y, int angleDelta, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const QPointF at(x, y);
        QWheelEvent e(at, QPointF(m_canvas->mapToGlobal(at)), QPoint(), QPoint(0, angleDelta),
                      m_held, modifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(m_canvas, &e);
    }

private:
    void send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QMouseEvent e(type, QPointF(at), QPointF(m_canvas->mapToGlobal(at)), button, buttons,
                      modifiers);
        QCoreApplication::sendEvent(m_canvas, &e);
    }

    TCanvas* m_canvas;
    Qt::MouseButtons m_held;
};

// Removes settings.ini and reopen.ini so that every test starts afresh.
void ForgetSettings();

// A test that starts without settings.ini and reopen.ini. They go before the
// members of a fixture derived from it are made, so that a window started
// there reads none.
class FreshSettingsTest : public ::testing::Test {
protected:
    FreshSettingsTest() { ForgetSettings(); }
};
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
