/*
 * Main window of the editor. It owns the one scheme, the scroll box that draws it, the dialogs and
 * the status panels. Commands built by BuildCommands are wired to model functions in
 * connectCommands. TF sets itself as the scheme's Host and handles the SchemeHost callbacks, which
 * refresh the caption, floor selector, undo items, status panels and canvas. Document commands
 * stay disabled until a scheme is open, and start-up work waits for the first activation or show.
 * Keyboard, wheel and drop events are mapped onto the same editing, zoom and open paths as the
 * menus.
 */
#include "editor/mainwindow.h"

#include "editor/autosaver.h"
#include "editor/canvas.h"
#include "editor/helpwindow.h"
#include "editor/icons.h"
#include "editor/lengthsdialog.h"
#include "editor/paramsdialog.h"
#include "editor/prompts.h"
#include "editor/recentmenu.h"
#include "editor/shell.h"
#include "editor/statuspanels.h"
#include "model/background.h"
#include "model/edits.h"
#include "model/resultsoverlay.h"
#include "model/selection.h"
#include "model/undo.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QUrl>
#include <QWheelEvent>

using namespace Qt::Literals::StringLiterals;

namespace {

// Z and Y as a Russian keyboard layout reports them (Я and Н).
constexpr int KeyRussianZ = 0x042F;
constexpr int KeyRussianY = 0x041D;

} // namespace

// Order matters here: the scroll box and dialogs are created before the scheme's Host is set, and
// the autosaver is created after it.
TF::TF(Prompts& prompts, DesktopShell& shell, const QString& startArgument, QWidget* parent)
    : QMainWindow(parent), m_prompts(prompts), m_shell(shell), m_startArgument(startArgument) {
    setObjectName(u"TF"_s);
    setWindowTitle(ApplicationTitle());
    setWindowIcon(ApplicationIcon());
    setAcceptDrops(true);
    // No context menu that could hide a toolbar for good.
    setContextMenuPolicy(Qt::PreventContextMenu);

    m_cmd = BuildCommands(*this);
    m_panels = std::make_unique<StatusPanels>(statusBar());
    m_help = std::make_unique<THelpWindow>();
    statusBar()->setSizeGripEnabled(true);
    // The canvas is hidden until enterOpenState shows it for an open scheme.
    m_scrollBox = new TScrollBox(m_scheme, this);
    setCentralWidget(m_scrollBox);
    m_scrollBox->setWorkSize(QSize(m_scheme.Settings.WorkWidth, m_scheme.Settings.WorkHeight));
    m_scrollBox->hide();

    // Both dialogs are children of this window, so Qt deletes them with it.
    m_lengthsDialog = new TForm2(m_scheme, m_prompts, this);
    m_paramsDialog = new TFParams(m_scheme, m_prompts, this);

    // Until the first activation there is no scheme: only the commands that
    // need none are available.
    setDocumentCommandsEnabled(false);
    // From here on the scheme reports its changes to this window through the SchemeHost overrides
    // below.
    m_scheme.Host = this;
    m_autosave = std::make_unique<Autosaver>(m_scheme);
    // A failing autosave must not stop the engineer with a box every few
    // minutes: the status bar says so once.
    connect(m_autosave.get(), &Autosaver::failed, this,
            [this](const QString& message) { m_panels->setText(0, message); });
    connectCommands();
    connectCanvas();
    connectView();

    // The default size is centred on the available area of the primary screen; with no screen the
    // window keeps its default position.
    resize(881, 567);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

// Clears the scheme's pointer to this window before the members, the autosaver first, are
// destroyed.
TF::~TF() {
    m_scheme.Host = nullptr;
}

void TF::connectCommands() {
    connect(m_cmd.New, &QAction::triggered, this, [this] { NewScheme(); });
    connect(m_cmd.Close, &QAction::triggered, this, &TF::CloseScheme);
    connect(m_cmd.Open, &QAction::triggered, this, &TF::OpenWithDialog);
    connect(m_cmd.Save, &QAction::triggered, this, &TF::SaveCommand);
    connect(m_cmd.SaveAs, &QAction::triggered, this, &TF::SaveAsCommand);
    connect(m_cmd.Print, &QAction::triggered, this, &TF::PrintCommand);
    connect(m_cmd.Export, &QAction::triggered, this, &TF::ExportCommand);
    connect(m_cmd.Exit, &QAction::triggered, this, &QWidget::close);

    // The edit commands act at the pointer: the last position over the
    // canvas or of the last right click.
    connect(m_cmd.Undo, &QAction::triggered, this, [this] { Undo(m_scheme); });
    connect(m_cmd.Redo, &QAction::triggered, this, [this] { Redo(m_scheme); });
    connect(m_cmd.Copy, &QAction::triggered, this, [this] {
        // The copy takes the pointer position as its origin; the selection is then cleared and the
        // canvas redrawn.
        CopySelection(m_scheme, m_scheme.MouseX, m_scheme.MouseY);
        ClearSelection(m_scheme);
        changed();
    });
    connect(m_cmd.Cut, &QAction::triggered, this,
            [this] { CutSelection(m_scheme, m_scheme.MouseX, m_scheme.MouseY); });
    connect(m_cmd.Paste, &QAction::triggered, this,
            [this] { PasteClipboard(m_scheme, m_scheme.MouseX, m_scheme.MouseY); });
    connect(m_cmd.Delete, &QAction::triggered, this,
            [this] { DeleteAt(m_scheme, m_scheme.MouseX, m_scheme.MouseY); });
    connect(m_cmd.SelectAll, &QAction::triggered, this, [this] {
        SelectActiveFloor(m_scheme);
        changed();
    });
    // Delete, Copy and Cut are enabled only for a selection, and Paste only when the clipboard
    // holds something.
    connect(m_cmd.EditMenu, &QMenu::aboutToShow, this, &TF::enableEditItems);
    // The items reflect the selection while the menu is open; closed, they
    // must not keep their shortcuts from working on a later selection.
    connect(m_cmd.EditMenu, &QMenu::aboutToHide, this, [this] {
        // Once the menu closes, these items follow only whether a document is open.
        for (QAction* a : {m_cmd.Delete, m_cmd.Copy, m_cmd.Cut, m_cmd.Paste})
            a->setEnabled(m_scheme.DocumentOpen);
    });

    // Snapping only changes how later positions are taken, so nothing is redrawn.
    connect(m_cmd.Snap, &QAction::toggled, this, [this](bool on) { m_scheme.SnapToGrid = on; });
    connect(m_cmd.Numbers, &QAction::toggled, this, [this](bool on) {
        m_scheme.ShowNumbers = on;
        changed();
    });

    // Modes is indexed by the mode constants, so each action selects the mode equal to its index.
    for (int mode = ModeNone; mode <= ModeDelete; ++mode)
        connect(m_cmd.Modes[static_cast<size_t>(mode)], &QAction::triggered, this,
                [this, mode] { SetEditMode(mode); });

    connect(m_cmd.Run, &QAction::triggered, this, [this] {
        // The calculation dialog is null until setCalcDialog is called, and the command does
        // nothing until then.
        if (m_calcDialog) m_calcDialog->exec();
    });
    connect(m_cmd.Help, &QAction::triggered, this, &TF::ShowHelp);
    connect(m_cmd.About, &QAction::triggered, this, [this] {
        if (m_aboutBox) m_aboutBox->exec();
    });

    connect(m_cmd.FloorSelector, &QComboBox::activated, this, [this](int index) {
        // Combo positions start at 0 and floor numbers at 1: position 2 selects floor 3.
        m_scheme.ActiveFloor = static_cast<uint8_t>(index + 1);
        changed();
    });
    connect(m_cmd.AddFloor, &QAction::triggered, this, &TF::AddFloorCommand);
    connect(m_cmd.DeleteFloor, &QAction::triggered, this, &TF::DeleteFloorCommand);
    connect(m_cmd.LoadPicture, &QAction::triggered, this, &TF::LoadBackgroundCommand);
    connect(m_cmd.DeletePicture, &QAction::triggered, this, &TF::DeleteBackgroundCommand);

    // Both dialogs are modal to this window only, and neither blocks here.
    connect(m_cmd.Lengths, &QAction::triggered, m_lengthsDialog, &QDialog::open);
    connect(m_cmd.Params, &QAction::triggered, m_paramsDialog, &QDialog::open);
    connect(m_paramsDialog, &TFParams::stored, this, &TF::settingsStored);
}

// Undo and Redo are only forced off here; when a document is open, undoAvailabilityChanged decides
// them.
void TF::setDocumentCommandsEnabled(bool enabled) {
    for (QAction* a :
         {m_cmd.Close, m_cmd.SaveAs, m_cmd.Save, m_cmd.Print, m_cmd.Export, m_cmd.Run, m_cmd.Delete,
          m_cmd.Copy, m_cmd.Cut, m_cmd.Paste, m_cmd.SelectAll, m_cmd.Lengths, m_cmd.AddFloor,
          m_cmd.DeleteFloor, m_cmd.LoadPicture, m_cmd.DeletePicture})
        a->setEnabled(enabled);
    for (QAction* a : m_cmd.Modes)
        a->setEnabled(enabled);
    for (QAction* a : {m_cmd.ZoomIn, m_cmd.ZoomOut, m_cmd.ZoomFit, m_cmd.Zoom100})
        a->setEnabled(enabled);
    // Showing results also needs a result overlay to exist.
    m_cmd.ShowResults->setEnabled(enabled && m_results);
    for (QMenu* menu : {m_cmd.ElementsMenu, m_cmd.ViewMenu, m_cmd.EditMenu, m_cmd.OperationsMenu})
        menu->menuAction()->setEnabled(enabled);
    m_cmd.FloorSelector->setEnabled(enabled);
    if (!enabled) {
        m_cmd.Undo->setEnabled(false);
        m_cmd.Redo->setEnabled(false);
    }
}

void TF::enterOpenState() {
    setDocumentCommandsEnabled(true);
    // The scheme takes the current state of the numbers action, since toggled fires only on a
    // change.
    m_scheme.ShowNumbers = m_cmd.Numbers->isChecked();
    m_scrollBox->show();
    SetEditMode(ModeNone);
}

void TF::enableEditItems() {
    const bool selected = HasSelection(m_scheme);
    m_cmd.Delete->setEnabled(selected);
    m_cmd.Copy->setEnabled(selected);
    m_cmd.Cut->setEnabled(selected);
    m_cmd.Paste->setEnabled(ClipboardHasContent(m_scheme));
}

void TF::rebuildFloorSelector() {
    QComboBox* selector = m_cmd.FloorSelector;
    // Blocking signals keeps the refill from reaching the selector's signal handlers.
    const QSignalBlocker block(selector);
    selector->clear();
    if (!m_scheme.DocumentOpen) return;
    for (int floor = 1; floor <= m_scheme.FloorCount; ++floor)
        selector->addItem(u"Этаж №"_s + QString::number(floor));
    // The selector always shows the floor that is drawn.
    selector->setCurrentIndex(std::clamp<int>(m_scheme.ActiveFloor, 1, m_scheme.FloorCount) - 1);
}

void TF::SetEditMode(int mode) {
    // The edit mode and the cursor mode are set together, and exactly one mode action is left
    // checked.
    m_scheme.EditMode = static_cast<uint8_t>(mode);
    m_scheme.CursorMode = static_cast<uint8_t>(mode);
    m_scrollBox->canvas()->setModeCursor(mode);
    for (int i = ModeNone; i <= ModeDelete; ++i)
        m_cmd.Modes[static_cast<size_t>(i)]->setChecked(i == mode);
}

void TF::UpdateCaption() {
    setWindowTitle(ApplicationTitle() + u" ("_s + m_scheme.FileName + u')');
}

void TF::RebuildRecentMenu() {
    // Each recent item calls back with its slot number, which OpenRecent resolves.
    FillRecentMenu(m_cmd.RecentMenu, [this](int slot) { OpenRecent(slot); });
}

void TF::EscapeKey() {
    // Cancels any drag and any area still waiting for its second node, clears the selection and
    // redraws.
    SetEditMode(ModeNone);
    m_scheme.DragState = 0;
    m_scheme.AreaStartNode = 0;
    ClearSelection(m_scheme);
    changed();
}

void TF::ShowHelp() {
    ::ShowHelp(u"contents"_s);
}

void TF::DropFiles(const QStringList& paths) {
    if (paths.isEmpty()) return;
    // Only the first path is used. Case is ignored for the plan extension, so "PLAN.OVP" opens. A
    // picture is taken only while a scheme is open; anything else is ignored.
    const QString& path = paths.constFirst();
    if (QFileInfo(path).suffix().toLower() == u"ovp"_s)
        OpenByName(path);
    else if (IsPictureFileName(path) && m_scheme.DocumentOpen)
        LoadBackground(path);
}

// --- events ---------------------------------------------------------------

bool TF::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::WindowActivate:
        // The first activation runs the start-up work.
        if (!m_firstActivationDone) FirstActivation();
        break;
    case QEvent::Show:
        // Without a window manager the window may never become active; the
        // start-up work must still run once the window is up.
        if (!m_firstActivationDone)
            QMetaObject::invokeMethod(this, &TF::FirstActivation, Qt::QueuedConnection);
        break;
    case QEvent::StatusTip:
        // The long part of a hint goes to the first panel, not to a
        // temporary message that would hide the others.
        m_panels->setText(0, static_cast<QStatusTipEvent*>(event)->tip());
        // Handled here, so the base class never shows the tip as a temporary message.
        return true;
    default:
        break;
    }
    return QMainWindow::event(event);
}

void TF::keyReleaseEvent(QKeyEvent* event) {
    // Auto-repeats are ignored, so holding a key acts once; with no document every key goes to the
    // base class.
    if (event->isAutoRepeat() || !m_scheme.DocumentOpen) {
        QMainWindow::keyReleaseEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Delete:
        DeleteSelection(m_scheme);
        break;
    case Qt::Key_Z:
    case KeyRussianZ:
        Undo(m_scheme);
        break;
    case Qt::Key_Y:
    case KeyRussianY:
        Redo(m_scheme);
        break;
    case Qt::Key_Escape:
        EscapeKey();
        break;
    default:
        QMainWindow::keyReleaseEvent(event);
        return;
    }
    // Only keys handled above reach here; the rest returned after the base class took them.
    event->accept();
}

void TF::wheelEvent(QWheelEvent* event) {
    // Outside the canvas, Ctrl and the wheel zoom about the window's centre.
    if (event->modifiers() & Qt::ControlModifier) {
        if (m_scheme.DocumentOpen) {
            const QSize visible = m_scrollBox->viewport()->size();
            // The centre of the visible area is the zoom anchor: an 800 by 600 viewport zooms
            // about (400, 300).
            m_scrollBox->wheelZoom(event->angleDelta().y(),
                                   QPointF(visible.width() / 2.0, visible.height() / 2.0));
        }
    } else {
        // Without Ctrl the wheel scrolls, whether or not a document is open.
        m_scrollBox->wheelScroll(event->angleDelta().y());
    }
    event->accept();
}

void TF::dragEnterEvent(QDragEnterEvent* event) {
    // Only drags that carry URLs are accepted, so only they can be dropped.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TF::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) paths << url.toLocalFile();
    event->acceptProposedAction();
    DropFiles(paths);
}

// --- SchemeHost -----------------------------------------------------------

void TF::documentReplaced() {
    // The autosaver hears of the new document first, and the old results are dropped before
    // anything is redrawn.
    m_autosave->documentReplaced();
    dropResults();
    UpdateCaption();
    rebuildFloorSelector();
    modifiedChanged(m_scheme.Modified);
    // The undo items follow the depths of the new document's history: a depth of 0 disables the
    // item.
    undoAvailabilityChanged(UndoDepth(m_scheme) > 0, RedoDepth(m_scheme) > 0);
    // A new document is shown from its top-left corner.
    m_scrollBox->scrollToOrigin();
    changed();
}

void TF::changed() {
    // Any change of the document ends the results; a change of the view
    // (hover, selection, another floor) keeps them.
    if (m_results && m_results->Revision != m_scheme.Revision) dropResults();
    // Counts are refreshed and the canvas repainted on every change, whether of the document or of
    // the view.
    showCounts();
    m_scrollBox->canvas()->update();
}

void TF::showCounts() {
    // Panel 0 carries hints and autosave messages, panel 1 the saved state, and panels 2 to 4
    // these counts.
    m_panels->setText(2, u"Узлов "_s + QString::number(NodeCount(m_scheme)));
    m_panels->setText(3, u"Участков "_s + QString::number(AreaCount(m_scheme)));
    m_panels->setText(4, u"Этажей "_s + QString::number(m_scheme.FloorCount));
}

void TF::modifiedChanged(bool modified) {
    m_panels->setText(1, modified ? u"Изменено"_s : u"Сохранено"_s);
}

void TF::undoAvailabilityChanged(bool canUndo, bool canRedo) {
    m_cmd.Undo->setEnabled(canUndo);
    m_cmd.Redo->setEnabled(canRedo);
}

void TF::floorsChanged() {
    // Adding or deleting a floor changes the selector's items as well as the floor count.
    rebuildFloorSelector();
    showCounts();
}
