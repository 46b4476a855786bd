#pragma once
// The command table of the main window: menus, their items with shortcuts,
// the toolbars with their buttons and hints. A menu item and the toolbar
// button for the same command share one action.

#include "model/settings.h"

#include <array>

class QAction;
class QComboBox;
class QMainWindow;
class QMenu;
class QToolBar;
class QToolButton;

struct TCommands {
    // "Файл"
    QMenu* FileMenu = nullptr;
    QAction* New = nullptr;
    QAction* Close = nullptr;
    QAction* Open = nullptr;
    QMenu* RecentMenu = nullptr; // "Открытые", also the drop-down part of TBOpen
    QAction* Save = nullptr;
    QAction* SaveAs = nullptr;
    QAction* Print = nullptr;
    QAction* Export = nullptr;
    QAction* Params = nullptr;
    QAction* Exit = nullptr;
    // "Правка"
    QMenu* EditMenu = nullptr;
    QAction* Undo = nullptr;
    QAction* Redo = nullptr;
    QAction* Copy = nullptr;
    QAction* Cut = nullptr;
    QAction* Paste = nullptr;
    QAction* Delete = nullptr;
    QAction* SelectAll = nullptr;
    // "Вид"
    QMenu* ViewMenu = nullptr;
    QAction* Snap = nullptr;
    QAction* Numbers = nullptr;
    QAction* ZoomIn = nullptr;
    QAction* ZoomOut = nullptr;
    QAction* ZoomFit = nullptr;
    QAction* Zoom100 = nullptr;
    QAction* ShowResults = nullptr; // checkable; enabled while there are results

    // "Элементы"; indexed by the editor mode number 0..5
    QMenu* ElementsMenu = nullptr;
    std::array<QAction*, 6> Modes{};
    // "Операции"
    QMenu* OperationsMenu = nullptr;
    QAction* Run = nullptr;
    QAction* Lengths = nullptr;
    // "Помощь"
    QMenu* HelpMenu = nullptr;
    QAction* Help = nullptr;
    QAction* About = nullptr;
    // Toolbar-only commands
    QAction* LoadPicture = nullptr;
    QAction* DeletePicture = nullptr;
    QAction* AddFloor = nullptr;
    QAction* DeleteFloor = nullptr;
    QComboBox* FloorSelector = nullptr;
    QToolButton* OpenButton = nullptr;
    // The popup menu of the canvas: "Параметры" and "Вставить узел" of its
    // own, the element, edit and help commands shared with the menus.
    QMenu* CanvasMenu = nullptr;
    QAction* ElementParams = nullptr;
    QAction* InsertNode = nullptr;

    std::array<QToolBar*, ToolbarCount> Toolbars{};
};

// Creates the menus, actions and toolbars on `window`; the toolbars start at
// their default docks.
TCommands BuildCommands(QMainWindow& window);
