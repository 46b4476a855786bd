#pragma once
// The main window: the one open scheme, the canvas, the commands, and the
// scheme's life cycle (new, open, save, close, exit).

#include "editor/commands.h"
#include "model/scheme.h"
#include "model/schemehost.h"

#include <QMainWindow>

#include <memory>

struct TResultsOverlay;

class Autosaver;
class DesktopShell;
class Prompts;
class QDialog;
class StatusPanels;
class TFcalc;
class TFParams;
class TForm2;
class TForm3;
class TFpar;
class TFuzel;
class THelpWindow;
class TScrollBox;

class TF : public QMainWindow, private SchemeHost {
    Q_OBJECT
public:
    // `startArgument`: the plan file named on the command line, or empty.
    TF(Prompts& prompts, DesktopShell& shell, const QString& startArgument,
       QWidget* parent = nullptr);
    ~TF() override;

    TPipeLine& scheme() { return m_scheme; }
    const TCommands& commands() const { return m_cmd; }
    StatusPanels& panels() { return *m_panels; }
    TScrollBox* scrollBox() const { return m_scrollBox; }
    THelpWindow* helpWindow() const { return m_help.get(); }
    TForm2* lengthsDialog() const { return m_lengthsDialog; }
    TFParams* paramsDialog() const { return m_paramsDialog; }
    bool fileKnown() const { return m_fileKnown; }
    bool firstActivationDone() const { return m_firstActivationDone; }
    Autosaver& autosaver() { return *m_autosave; }

    // The dialogs created after the main window; null until then. Every run
    // of the calculation dialog puts its results on the plan.
    void setCalcDialog(TFcalc* dialog);
    void setAboutBox(QDialog* dialog) { m_aboutBox = dialog; }
    void setPrintDialog(TForm3* dialog) { m_printDialog = dialog; }
    void setAreaWindow(TFpar* window) { m_areaWindow = window; }
    void setNodeWindow(TFuzel* window) { m_nodeWindow = window; }
    TFpar* areaWindow() const { return m_areaWindow; }
    TFuzel* nodeWindow() const { return m_nodeWindow; }

    // The start-up work of the first activation: settings, then the plan of
    // the command line or a new scheme, then the recent-files menu.
    void FirstActivation();

    // False when the user cancelled in the save prompt.
    bool NewScheme();
    void CloseScheme();
    void UpdateCaption();
    void RebuildRecentMenu();
    void SetEditMode(int mode);

    void OpenWithDialog();
    // Opens a plan by name, as the recent items and dropped files do.
    void OpenByName(const QString& path);
    void OpenRecent(int slot);
    // True when the scheme was written.
    bool SaveCommand();
    bool SaveAsCommand();
    // The first of the dropped files: a plan is opened, a picture becomes
    // the active floor's.
    void DropFiles(const QStringList& paths);
    void EscapeKey();
    // Opens the guide at its contents.
    void ShowHelp();
    // The picture of the active floor that printing and export take, in
    // scheme pixels whatever the zoom: the whole canvas (the work area, or
    // the window's part when that is larger) over the floor's background
    // picture, with the results while they are shown on the plan, without
    // the marks of editing.
    QImage canvasPicture() const;
    // Opens the print dialog with the picture of the active floor.
    void PrintCommand();
    // Saves the picture of the active floor in the file and format chosen.
    void ExportCommand();
    // The canvas popup menu at a screen point, its items enabled for what
    // lies at the pointer.
    void ShowCanvasMenu(QPoint globalPosition);

    // After a calculation: its results are worked out for the plan and shown
    // ("Результаты на плане" on) until the document changes.
    void ShowCalculationResults();
    // The results of the last calculation while they are shown on the plan,
    // else null: printing and the picture export draw the floor with them
    // (RenderFloorImage, DrawScheme).
    const TResultsOverlay* shownResults() const;
    // "По размеру окна": the active floor whole in the window.
    void ZoomToFit();
    // Floors and background pictures of the active floor.
    void AddFloorCommand();
    void DeleteFloorCommand();
    // Reads the file as the active floor's picture, reduced to the work area
    // when the user agrees; a file that cannot be read leaves the floor's
    // picture as it was and says so. False when nothing was loaded.
    bool LoadBackground(const QString& path);
    void LoadBackgroundCommand();
    void DeleteBackgroundCommand();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // SchemeHost
    void documentReplaced() override;
    void changed() override;
    void modifiedChanged(bool modified) override;
    void undoAvailabilityChanged(bool canUndo, bool canRedo) override;
    void floorsChanged() override;

    void connectCommands();
    // The canvas: its requests and the commands of its popup menu.
    void connectCanvas();
    // Zoom and the results on the plan.
    void connectView();
    // "Параметры": the window of the node, else of the area, at the pointer.
    void elementParameters();
    // "Вставить узел": the area at the pointer is split there.
    void insertNode();
    void openNodeWindow(int node);
    void openAreaWindow(int area);
    // Runs the save prompt `text`; false when the caller must stop. With
    // `needSaved` a Yes whose save did not happen also stops.
    bool askSaveFirst(const QString& text, bool needSaved);
    // Reads a plan after the save prompt of New; false when cancelled or
    // unreadable (its message shown, the open scheme unchanged).
    bool loadPlan(const QString& path);
    // Asks to save a changed scheme first; false when it must stay.
    bool mayReplaceScheme();
    void loadStartupPlan(const QString& argument);
    // Offers the work left by runs that did not end normally; true when one
    // was restored.
    bool restoreLeftWork();
    // Window state of an open scheme: commands enabled, canvas shown,
    // editor state reset.
    void enterOpenState();
    void setDocumentCommandsEnabled(bool enabled);
    void rebuildFloorSelector();
    // Status bar panels 2..4: nodes, areas, floors.
    void showCounts();
    void enableEditItems();
    // Puts a plan on top of the recent files and rebuilds the menu.
    void rememberRecent(const QString& path);
    void applySettingsLayout();
    void saveSettingsNow();
    // The results no longer belong to the document: off the plan, the
    // command disabled.
    void dropResults();
    void showZoom(int percent);
    // "Принять" of the settings dialog: the file and the work area.
    void settingsStored();

    Prompts& m_prompts;
    DesktopShell& m_shell;
    QString m_startArgument;
    TPipeLine m_scheme;
    TCommands m_cmd;
    std::unique_ptr<StatusPanels> m_panels;
    // The program's one help window, a window of its own beside this one.
    std::unique_ptr<THelpWindow> m_help;
    TScrollBox* m_scrollBox = nullptr;
    // The results of the last calculation until the document changes.
    std::unique_ptr<const TResultsOverlay> m_results;
    QDialog* m_calcDialog = nullptr;
    QDialog* m_aboutBox = nullptr;
    TForm2* m_lengthsDialog = nullptr;
    TFParams* m_paramsDialog = nullptr;
    TForm3* m_printDialog = nullptr;
    TFpar* m_areaWindow = nullptr;
    TFuzel* m_nodeWindow = nullptr;
    bool m_firstActivationDone = false;
    bool m_fileKnown = false;
    // Last, so that it goes first: its end waits for a write under way.
    std::unique_ptr<Autosaver> m_autosave;
};
