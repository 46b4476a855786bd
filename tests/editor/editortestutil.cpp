/*
 * Implements the editor test helpers. ScriptedPrompts answers each dialog from the front of its
 * queue and records what was asked or offered. StartedWindow builds the main window on those
 * prompts and the recording shell, attaches node and area windows that do not block, shows it, and
 * waits for its first activation. The destructor clears the flags that would hold a close. The
 * free helpers send Ctrl+Z and drop events, and they write the settings and plan files as CP1251
 * with CRLF line ends.
 */
#include "tests/editor/editortestutil.h"

#include "editor/statuspanels.h"
#include "model/cp1251.h"
#include "model/paths.h"
#include "tests/common/testutil.h"

#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <QtCore/qtestsupport_core.h>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The next scripted answer. A dialog nobody scripted fails the test and is
// cancelled.
template <class T>
T nextAnswer(std::deque<T>& script, const std::string& dialog, T cancelled = {}) {
    // An empty queue records a non-fatal failure and the test goes on with `cancelled`, a default
    // T unless the caller passes one.
    if (script.empty()) {
        ADD_FAILURE() << "unexpected " << dialog;
        return cancelled;
    }
    T answer = std::move(script.front());
    script.pop_front();
    return answer;
}

} // namespace

Prompts::Answer ScriptedPrompts::ask(QWidget*, const QString& caption, const QString& text,
                                     Icon icon, Buttons buttons) {
    questions.push_back({caption, text, icon, buttons});
    // An unscripted question counts as cancelled: Cancel when the buttons are YesNoCancel, No for
    // any other buttons.
    return nextAnswer(answers, "question: " + text.toStdString(),
                      buttons == Buttons::YesNoCancel ? Answer::Cancel : Answer::No);
}

void ScriptedPrompts::showMessage(QWidget*, const QString& text) {
    messages.push_back(text);
}

QString ScriptedPrompts::openFileName(QWidget*, const QString& filter, const QString&) {
    openFilters.push_back(filter);
    return nextAnswer(openNames, "open dialog");
}

QString ScriptedPrompts::saveFileName(QWidget*, const QString& filter, const QString& defaultSuffix,
                                      const QString& proposedPath) {
    saveFilters.push_back(filter);
    saveSuffixes.push_back(defaultSuffix);
    proposedPaths.push_back(proposedPath);
    return nextAnswer(saveNames, "save dialog");
}

std::optional<QColor> ScriptedPrompts::chooseColor(QWidget*, const QColor& initial) {
    colorsOffered.push_back(initial);
    return nextAnswer(colors, "colour dialog");
}

std::optional<QFont> ScriptedPrompts::chooseFont(QWidget*, const QFont& initial) {
    fontsOffered.push_back(initial);
    return nextAnswer(fonts, "font dialog");
}

StartedWindow::StartedWindow(const QString& startArgument,
                             std::deque<Prompts::Answer> startAnswers) {
    // The answers must be queued before TF is built, since the constructor runs start-up
    // questions. The child windows need the window's scheme, so they are made after it.
    prompts.answers = std::move(startAnswers);
    window = std::make_unique<TF>(prompts, shell, startArgument);
    areaWindow = std::make_unique<TFpar>(window->scheme(), prompts, window.get());
    areaWindow->setBlocking(false);
    window->setAreaWindow(areaWindow.get());
    nodeWindow = std::make_unique<TFuzel>(window->scheme(), prompts, window.get());
    nodeWindow->setBlocking(false);
    window->setNodeWindow(nodeWindow.get());
    window->show();
    // Events are processed for up to 5000 ms until the window reports its first activation, so
    // start-up work has run before any test step.
    EXPECT_TRUE(QTest::qWaitFor([this] { return window->firstActivationDone(); }, 5000));
}

StartedWindow::~StartedWindow() {
    // Nothing may stop the window from closing at the end of a test.
    window->scheme().Modified = false;
    window->scheme().DocumentOpen = false;
}

QString StartedWindow::panel(int i) {
    return window->panels().text(i);
}

void PressUndoKey(TF& window) {
    // The window must be active before the key click, so that Ctrl+Z reaches it.
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
}

void DropFiles(QWidget* target, const QStringList& paths) {
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString& p : paths)
        urls << QUrl::fromLocalFile(p);
    mime.setUrls(urls);
    // The drop is sent only after the enter event. The enter event must be accepted, or the target
    // is not taking the drag.
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
}

QStringList FloorItems(const TCommands& cmd) {
    QStringList items;
    for (int i = 0; i < cmd.FloorSelector->count(); ++i)
        items << cmd.FloorSelector->itemText(i);
    return items;
}

void ForgetSettings() {
    QFile::remove(SettingsFilePath());
    QFile::remove(RecentFilePath());
}

void WriteRecentList(const QStringList& paths) {
    QByteArray text = "[PATH]\r\n";
    // Exactly ten entries are always written, and missing values become "none". For example, one
    // path gives path_1 set to it and path_2 through path_10 set to "none".
    for (int k = 1; k <= 10; ++k) {
        const QString value = paths.value(k - 1, u"none"_s);
        text += "path_" + QByteArray::number(k) + "=" + EncodeCp1251(value) + "\r\n";
    }
    ASSERT_TRUE(WriteFileBytes(RecentFilePath(), text));
}

QString NewPromptText() {
    return u"Возможно перед созданием нового проекта\r\nвы хотите сохранить старый?"_s;
}
QString ClosePromptText() {
    return u"Возможно перед закрытием\r\nвы хотите сохранить работу?"_s;
}
QString ExitPromptText() {
    return u"Возможно перед закрытием приложения\r\nвы хотите сохранить работу?"_s;
}

void WriteSmallPlan(const QString& path) {
    const QStringList lines = {
        u"v4"_s, u"Количество узлов:"_s, u"2"_s, u"Количество участков:"_s, u"1"_s,
        u"Количество этажей:"_s, u"2"_s, u"Активный этаж:"_s, u"1"_s, u"0"_s, u"Данные по узлам:"_s,
        // entry
        u"1"_s, u"1"_s, u"40"_s, u"0"_s, u"0.1"_s, u"102"_s, u"57"_s, u"<По умолчанию>"_s, u"0"_s,
        // exit
        u"2"_s, u"1"_s, u"0"_s, u"0"_s, u"0.1"_s, u"402"_s, u"57"_s, u"<По умолчанию>"_s, u"0"_s,
        u"Данные по участкам:"_s, u"1"_s, u"2"_s, u"1"_s, u"12.5"_s, u"1.2"_s, u"1"_s, u"0"_s};
    // The lines are joined with CRLF and end with one, then encoded as CP1251 like the files the
    // program reads.
    ASSERT_TRUE(WriteFileBytes(path, EncodeCp1251(lines.join(u"\r\n"_s) + u"\r\n"_s)));
}

QString TempPath(const QString& name) {
    // Names are joined onto the shared test temp folder with a forward slash.
    return TestTempDir() + u'/' + name;
}

void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
