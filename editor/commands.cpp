/*
 * Builds all of the main window's commands in one pass. makeAction turns each command into a
 * QAction owned by the window, with its shortcut and, for toolbar commands, an icon and a split
 * hint. The same action object is then added to every menu, toolbar and popup that offers it, so
 * its enabling and checked state show alike in all of them. No signals are connected here: the
 * TCommands holding the pointers goes back to the window for that. Toolbars are made last, once
 * every action they take exists.
 */
#include "editor/commands.h"

#include "editor/icons.h"
#include "model/scheme.h"

#include <QAction>
#include <QComboBox>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// A hint "short | long" shows the short part as tool tip and the long part in
// the status bar; a hint without a bar shows the whole text in both.
void SetHint(QAction* action, const QString& hint) {
    // Only the first bar splits. For example, "Save | Save the plan" has its bar at index 5:
    // left(5) trimmed gives the tool tip "Save", and mid(6) trimmed gives the status tip "Save the
    // plan". Any later bar stays in the status text.
    const qsizetype bar = hint.indexOf(u'|');
    if (bar < 0) {
        action->setToolTip(hint);
        action->setStatusTip(hint);
        return;
    }
    action->setToolTip(hint.left(bar).trimmed());
    action->setStatusTip(hint.mid(bar + 1).trimmed());
}

// What a command shows on its toolbar button.
struct Button {
    // Turned into the button's icon by CommandIcon in makeAction.
    CommandPicture picture;
    QString hint;
};

// The window is the parent, so it owns and deletes the action. An empty shortcut sets none.
// Without a button no hint or icon is set, so the tool tip stays Qt's default, taken from the
// text.
QAction* makeAction(QMainWindow& window, const QString& text, const QString& name,
                    const QKeySequence& shortcut = {}, const std::optional<Button>& button = {}) {
    auto* action = new QAction(text, &window);
    action->setObjectName(name);
    if (!shortcut.isEmpty()) action->setShortcut(shortcut);
    if (button) {
        SetHint(action, button->hint);
        action->setIcon(CommandIcon(button->picture));
    }
    return action;
}

QToolBar* makeToolbar(QMainWindow& window, const QString& name, const QString& title,
                      Qt::ToolBarArea area) {
    auto* bar = new QToolBar(title, &window);
    // The object name is what QMainWindow::saveState and restoreState use to tell toolbars apart.
    bar->setObjectName(name);
    window.addToolBar(area, bar);
    return bar;
}

// The commands whose keys the window handles when they are released
// (Ctrl+Z, Ctrl+Y) show their shortcut in the menu without owning the key:
// one key press must run the command once.
void showShortcutOnly(QAction* action, const QString& keys) {
    // Qt draws the text after a tab in a menu item as its shortcut column, so the keys show there
    // while the action itself holds no shortcut.
    action->setText(action->text() + u'\t' + keys);
}

} // namespace

TCommands BuildCommands(QMainWindow& window) {
    TCommands c;
    QMenuBar* bar = window.menuBar();

    // "Файл"
    c.FileMenu = bar->addMenu(u"Файл"_s);
    c.New = makeAction(window, u"Создать"_s, u"TBNew"_s, QKeySequence(u"Ctrl+N"_s),
                       Button{CommandPicture::New, u"Создать | Создать новый план эвакуации"_s});
    // Commands made without a Button, like Close, get no icon and appear only in menus.
    c.Close = makeAction(window, u"Закрыть"_s, u"Close"_s, QKeySequence(u"Ctrl+E"_s));
    c.Open =
        makeAction(window, u"Открыть"_s, u"TBOpen"_s, QKeySequence(u"Ctrl+O"_s),
                   Button{CommandPicture::Open, u"Открыть | Открыть сохраненный план эвакуации"_s});
    c.Save = makeAction(window, u"Сохранить"_s, u"TBSave"_s, QKeySequence(u"Ctrl+S"_s),
                        Button{CommandPicture::Save, u"Сохранить | Сохранить план эвакуации"_s});
    c.SaveAs = makeAction(window, u"Сохранить как..."_s, u"SaveAs"_s);
    c.Print = makeAction(window, u"Печать..."_s, u"TBPrint"_s, QKeySequence(u"Ctrl+P"_s),
                         Button{CommandPicture::Print, u"Печать..."_s});
    c.Export = makeAction(window, u"Экспорт..."_s, u"Export"_s);
    c.Params = makeAction(window, u"Параметры..."_s, u"TBParams"_s, {},
                          Button{CommandPicture::Params, u"Настройка программы"_s});
    c.Exit = makeAction(window, u"Выход"_s, u"Exit"_s);

    c.FileMenu->addAction(c.New);
    c.FileMenu->addAction(c.Close);
    c.FileMenu->addAction(c.Open);
    // This same QMenu later becomes the drop-down of the Open toolbar button, so both places show
    // one list.
    c.RecentMenu = c.FileMenu->addMenu(u"Открытые"_s);
    c.RecentMenu->setObjectName(u"RecentMenu"_s);
    c.FileMenu->addAction(c.Save);
    c.FileMenu->addAction(c.SaveAs);
    c.FileMenu->addAction(c.Print);
    c.FileMenu->addAction(c.Export);
    c.FileMenu->addAction(c.Params);
    c.FileMenu->addAction(c.Exit);

    // "Правка"
    c.EditMenu = bar->addMenu(u"Правка"_s);
    // Undo and Redo are made with an empty shortcut; the keys are only written into their text.
    c.Undo = makeAction(window, u"Отменить"_s, u"TBUndo"_s, {},
                        Button{CommandPicture::Undo, u"Отменить"_s});
    showShortcutOnly(c.Undo, u"Ctrl+Z"_s);
    c.Redo = makeAction(window, u"Вернуть"_s, u"TBRendo"_s, {},
                        Button{CommandPicture::Redo, u"Вернуть"_s});
    showShortcutOnly(c.Redo, u"Ctrl+Y"_s);
    c.Copy = makeAction(window, u"Копировать"_s, u"Copy"_s, QKeySequence(u"Ctrl+C"_s));
    c.Cut = makeAction(window, u"Вырезать"_s, u"Cut"_s, QKeySequence(u"Ctrl+X"_s));
    c.Paste = makeAction(window, u"Вставить"_s, u"Paste"_s, QKeySequence(u"Ctrl+V"_s));
    c.Delete = makeAction(window, u"Удалить"_s, u"Delete"_s, QKeySequence(Qt::Key_Delete));
    c.SelectAll = makeAction(window, u"Выделить все"_s, u"SelectAll"_s, QKeySequence(u"Ctrl+A"_s));
    for (QAction* a : {c.Undo, c.Redo, c.Copy, c.Cut, c.Paste, c.Delete, c.SelectAll})
        c.EditMenu->addAction(a);

    // "Вид"
    c.ViewMenu = bar->addMenu(u"Вид"_s);
    c.Snap = makeAction(window, u"Привязка"_s, u"Snap"_s);
    c.Numbers = makeAction(window, u"Номера узлов"_s, u"Numbers"_s);
    // Snap and Numbers both start checked.
    for (QAction* a : {c.Snap, c.Numbers}) {
        a->setCheckable(true);
        a->setChecked(true);
        c.ViewMenu->addAction(a);
    }
    c.ViewMenu->addSeparator();
    c.ZoomIn = makeAction(window, u"Увеличить"_s, u"ZoomIn"_s);
    // Ctrl and the key of "+" and "=" alike, so that no Shift is needed.
    c.ZoomIn->setShortcuts({QKeySequence(u"Ctrl++"_s), QKeySequence(u"Ctrl+="_s)});
    c.ZoomOut = makeAction(window, u"Уменьшить"_s, u"ZoomOut"_s, QKeySequence(u"Ctrl+-"_s));
    c.ZoomFit = makeAction(window, u"По размеру окна"_s, u"ZoomFit"_s, QKeySequence(u"Ctrl+0"_s));
    c.Zoom100 = makeAction(window, u"Масштаб 100%"_s, u"Zoom100"_s, QKeySequence(u"Ctrl+1"_s));
    for (QAction* a : {c.ZoomIn, c.ZoomOut, c.ZoomFit, c.Zoom100})
        c.ViewMenu->addAction(a);
    c.ViewMenu->addSeparator();
    c.ShowResults = makeAction(window, u"Результаты на плане"_s, u"ShowResults"_s);
    c.ShowResults->setCheckable(true);
    // Starts unchecked and disabled, since a new window has no results to show.
    c.ShowResults->setEnabled(false);
    c.ViewMenu->addAction(c.ShowResults);

    // "Элементы"
    c.ElementsMenu = bar->addMenu(u"Элементы"_s);
    // Modes is indexed by the mode constants, so Modes[m] is the action of mode m. Escape chooses
    // ModeNone; the other modes have plain letter keys without modifiers.
    c.Modes[ModeNone] =
        makeAction(window, u"Нет элемента"_s, u"TBcursor"_s, QKeySequence(Qt::Key_Escape),
                   Button{CommandPicture::Cursor, u"Нет элемента"_s});
    c.Modes[ModeEntry] = makeAction(window, u"Вход"_s, u"TBNodeIn"_s, QKeySequence(Qt::Key_S),
                                    Button{CommandPicture::Entry, u"Элемент \"Вход\""_s});
    c.Modes[ModeNode] = makeAction(window, u"Узел"_s, u"TBNode"_s, QKeySequence(Qt::Key_N),
                                   Button{CommandPicture::Node, u"Элемент \"Узел\""_s});
    c.Modes[ModeExit] = makeAction(window, u"Выход"_s, u"TBNodeOut"_s, QKeySequence(Qt::Key_E),
                                   Button{CommandPicture::Exit, u"Элемент \"Выход\""_s});
    c.Modes[ModeArea] = makeAction(window, u"Участок"_s, u"TBArea"_s, QKeySequence(Qt::Key_A),
                                   Button{CommandPicture::Area, u"Элемент \"Участок\""_s});
    // ModeDelete has no shortcut. It is added only to the Elements toolbar, not to the Elements
    // menu or the popup's submenu.
    c.Modes[ModeDelete] = makeAction(window, u"Удалить узел/участок"_s, u"TBDel"_s, {},
                                     Button{CommandPicture::Delete, u"Удалить узел/участок"_s});
    // All six mode actions are checkable, so the current mode shows as checked wherever its action
    // appears.
    for (QAction* a : c.Modes)
        a->setCheckable(true);
    // The loop variable is an int, hence the cast before indexing the std::array.
    for (int mode : {ModeNone, ModeEntry, ModeNode, ModeExit, ModeArea})
        c.ElementsMenu->addAction(c.Modes[static_cast<size_t>(mode)]);

    // "Операции"
    c.OperationsMenu = bar->addMenu(u"Операции"_s);
    c.Run = makeAction(window, u"Расчет времени эвакуации"_s, u"TBRun"_s, QKeySequence(Qt::Key_F5),
                       Button{CommandPicture::Run, u"Начать расчет времени эвакуации"_s});
    c.Lengths = makeAction(window, u"Определение длин участков"_s, u"TBItem2"_s, {},
                           Button{CommandPicture::Lengths, u"Расчет длин участков"_s});
    c.OperationsMenu->addAction(c.Run);
    c.OperationsMenu->addAction(c.Lengths);

    // "Помощь"
    c.HelpMenu = bar->addMenu(u"Помощь"_s);
    c.Help = makeAction(window, u"Справка"_s, u"TBXItemHelp"_s, QKeySequence(Qt::Key_F1),
                        Button{CommandPicture::Help, u"Справка по программе"_s});
    c.About = makeAction(window, u"О программе"_s, u"TBAbout"_s, {},
                         Button{CommandPicture::About, u"О программе"_s});
    c.HelpMenu->addAction(c.Help);
    c.HelpMenu->addAction(c.About);

    // Toolbar-only commands
    c.LoadPicture =
        makeAction(window, u"Добавить изображение"_s, u"TBLoadIm"_s, {},
                   Button{CommandPicture::LoadPicture, u"Добавить изображение на задний план"_s});
    c.DeletePicture =
        makeAction(window, u"Удалить изображение"_s, u"TBDelIm"_s, {},
                   Button{CommandPicture::DeletePicture, u"Удалить изображение заднего плана"_s});
    c.AddFloor = makeAction(window, u"Добавить этаж"_s, u"TBAddEtag"_s, {},
                            Button{CommandPicture::AddFloor, u"Добавить этаж"_s});
    c.DeleteFloor = makeAction(window, u"Удалить этаж"_s, u"TBDelEtag"_s, {},
                               Button{CommandPicture::DeleteFloor, u"Удалить этаж"_s});

    // The canvas popup menu.
    c.ElementParams = makeAction(window, u"Параметры"_s, u"ElementParams"_s);
    c.InsertNode = makeAction(window, u"Вставить узел"_s, u"InsertNode"_s);
    // The popup is owned by the window but is in no menu bar. ShowCanvasMenu sets the enabling of
    // its shared Copy, Cut, Paste and Delete before opening it with popup(), and the aboutToHide
    // handler in connectCanvas resets them afterwards.
    c.CanvasMenu = new QMenu(&window);
    c.CanvasMenu->setObjectName(u"CanvasMenu"_s);
    c.CanvasMenu->addAction(c.ElementParams);
    c.CanvasMenu->addSeparator();
    QMenu* elementsSub = c.CanvasMenu->addMenu(u"Элементы"_s);
    // The submenu reuses the mode actions themselves, so a mode chosen here checks the same
    // actions as the menu and toolbar.
    elementsSub->addAction(c.Modes[ModeNone]);
    elementsSub->addSeparator();
    for (int mode : {ModeEntry, ModeNode, ModeExit, ModeArea})
        elementsSub->addAction(c.Modes[static_cast<size_t>(mode)]);
    c.CanvasMenu->addSeparator();
    for (QAction* a : {c.InsertNode, c.Copy, c.Cut, c.Paste, c.Delete, c.SelectAll})
        c.CanvasMenu->addAction(a);
    c.CanvasMenu->addSeparator();
    // Help is the same action as in the Help menu and on its toolbar.
    c.CanvasMenu->addAction(c.Help);

    // Toolbars, in the order of their settings keys.
    QToolBar* main = makeToolbar(window, u"TBMain"_s, u"Файл"_s, Qt::TopToolBarArea);
    for (QAction* a : {c.New, c.Open, c.Save, c.Print, c.Params})
        main->addAction(a);
    // widgetForAction gives the QToolButton the toolbar made for Open; Open must already be on
    // this toolbar, or the result is null. MenuButtonPopup splits the button: a click runs Open,
    // and its arrow drops down RecentMenu.
    c.OpenButton = qobject_cast<QToolButton*>(main->widgetForAction(c.Open));
    c.OpenButton->setMenu(c.RecentMenu);
    c.OpenButton->setPopupMode(QToolButton::MenuButtonPopup);

    QToolBar* undo = makeToolbar(window, u"TBUndoRendo"_s, u"Правка"_s, Qt::TopToolBarArea);
    undo->addAction(c.Undo);
    undo->addAction(c.Redo);

    QToolBar* elements = makeToolbar(window, u"TBElements"_s, u"Элементы"_s, Qt::LeftToolBarArea);
    for (int mode : {ModeNone, ModeEntry, ModeNode, ModeExit, ModeArea, ModeDelete})
        elements->addAction(c.Modes[static_cast<size_t>(mode)]);

    QToolBar* floors = makeToolbar(window, u"TBEtag"_s, u"Этажи"_s, Qt::TopToolBarArea);
    // The combo box is parented to the floors toolbar and placed with addWidget, ahead of the
    // floor and picture buttons.
    c.FloorSelector = new QComboBox(floors);
    c.FloorSelector->setObjectName(u"FloorSelector"_s);
    c.FloorSelector->setToolTip(u"Выбор этажа"_s);
    c.FloorSelector->setStatusTip(u"Выбор этажа"_s);
    // Keeps the box wide enough for about 8 characters even when it is empty. NoFocus leaves
    // keyboard focus where it was when the box is clicked.
    c.FloorSelector->setMinimumContentsLength(8);
    c.FloorSelector->setFocusPolicy(Qt::NoFocus);
    floors->addWidget(c.FloorSelector);
    for (QAction* a : {c.AddFloor, c.DeleteFloor, c.LoadPicture, c.DeletePicture})
        floors->addAction(a);

    QToolBar* calculate = makeToolbar(window, u"TBcalculate"_s, u"Расчет"_s, Qt::TopToolBarArea);
    calculate->addAction(c.Run);
    calculate->addAction(c.Lengths);

    QToolBar* help = makeToolbar(window, u"TBHelp"_s, u"Помощь"_s, Qt::TopToolBarArea);
    help->addAction(c.Help);
    help->addAction(c.About);

    // The toolbars fill the array in the order they were created here.
    c.Toolbars = {main, undo, elements, floors, calculate, help};
    return c;
}
