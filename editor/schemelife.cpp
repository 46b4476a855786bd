// The life cycle of the open scheme: start-up, new, open, save, close, exit.
#include "editor/mainwindow.h"

#include "editor/autosaver.h"
#include "editor/canvas.h"
#include "editor/prompts.h"
#include "editor/statuspanels.h"
#include "editor/toolbarplaces.h"
#include "model/autosave.h"
#include "model/numformat.h"
#include "model/paths.h"
#include "model/planfile.h"
#include "model/recent.h"
#include "model/settingsfile.h"
#include "report/reportfiles.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>

using namespace Qt::Literals::StringLiterals;

void TF::FirstActivation() {
    if (m_firstActivationDone) return;
    m_firstActivationDone = true;
    applySettingsLayout();
    m_autosave->applySettings();
    // Unsaved work comes before the plan named on the command line, which
    // is safe on disk and can be opened afterwards.
    if (!restoreLeftWork()) {
        if (!m_startArgument.isEmpty())
            loadStartupPlan(m_startArgument);
        else
            NewScheme();
    }
    RebuildRecentMenu();
    // Every calculation leaves a report of its own; old ones go at start-up.
    if (const QString folder = ReportFolder(); !folder.isEmpty())
        RemoveOldReports(folder, QDateTime::currentDateTime());
}

bool TF::restoreLeftWork() {
    std::vector<TLeftCopy> copies = FindLeftCopies();
    for (TLeftCopy& copy : copies) {
        const QString when = QLocale(QLocale::Russian)
                                 .toString(copy.Info.SavedAt.toLocalTime(), u"dd.MM.yyyy HH:mm"_s);
        const QString text = u"Обнаружена несохраненная работа от %1 (%2). Восстановить?"_s.arg(
            when, copy.Info.FileName);
        if (m_prompts.ask(this, u"Внимание!"_s, text, Prompts::Icon::Question,
                          Prompts::Buttons::YesNo) != Prompts::Answer::Yes) {
            m_autosave->keep(std::move(copy));
            continue;
        }
        QString error;
        if (!ReadPlanFile(m_scheme, copy.Slot->planPath(), LocaleDecimalSeparator(), error)) {
            m_prompts.showMessage(this, error);
            m_autosave->keep(std::move(copy));
            continue;
        }
        // Named after the engineer's file but not written there: Save asks
        // where, proposing the original name.
        m_scheme.FileName = copy.Info.FileName;
        enterOpenState();
        m_fileKnown = false;
        SetModified(m_scheme, true);
        UpdateCaption();
        m_autosave->adopt(std::move(copy));
        // The copies not offered yet stay for a later start.
        return true;
    }
    return false;
}

void TF::applySettingsLayout() {
    TWindowLayout layout = DefaultWindowLayout();
    const QRect current = geometry();
    layout.Left = current.x();
    layout.Top = current.y();
    layout.Width = current.width();
    layout.Height = current.height();
    LoadSettings(m_scheme.Settings, layout);

    m_scrollBox->setWorkSize(QSize(m_scheme.Settings.WorkWidth, m_scheme.Settings.WorkHeight));
    m_scrollBox->setZoom(layout.Zoom);
    ApplyToolbarPlaces(*this, m_cmd.Toolbars, layout.Toolbars);
    const QRect stored(layout.Left, layout.Top, layout.Width, layout.Height);
    if (layout.Maximized)
        showMaximized();
    else if (QGuiApplication::screenAt(stored.center()) != nullptr)
        setGeometry(stored);
    // A place on a screen that is no longer attached would hide the window:
    // it then stays where it opened, centred on the screen.
}

void TF::saveSettingsNow() {
    TWindowLayout layout;
    layout.Toolbars = CaptureToolbarPlaces(*this, m_cmd.Toolbars);
    const QRect placed = isMaximized() ? normalGeometry() : geometry();
    layout.Left = placed.x();
    layout.Top = placed.y();
    layout.Width = placed.width();
    layout.Height = placed.height();
    layout.Maximized = isMaximized();
    layout.Zoom = m_scrollBox->zoom();
    if (!SaveSettings(m_scheme.Settings, layout))
        m_prompts.showMessage(this, ConfigWriteErrorMessage());
}

void TF::settingsStored() {
    saveSettingsNow();
    m_autosave->applySettings();
    m_scrollBox->setWorkSize(QSize(m_scheme.Settings.WorkWidth, m_scheme.Settings.WorkHeight));
    changed();
}

bool TF::askSaveFirst(const QString& text, bool needSaved) {
    switch (AskToSave(m_prompts, this, text)) {
    case Prompts::Answer::Yes:
        return SaveCommand() || !needSaved;
    case Prompts::Answer::No:
        return true;
    case Prompts::Answer::Cancel:
        break;
    }
    return false;
}

bool TF::mayReplaceScheme() {
    // A Yes whose save did not happen (dialog cancelled, write failed) keeps
    // the work: going on would throw away what the engineer asked to keep.
    return !(m_scheme.DocumentOpen && m_scheme.Modified) ||
           askSaveFirst(u"Возможно перед созданием нового проекта\r\nвы хотите сохранить старый?"_s,
                        true);
}

bool TF::NewScheme() {
    if (!mayReplaceScheme()) return false;
    ResetScheme(m_scheme); // documentReplaced() shows the new scheme
    enterOpenState();
    return true;
}

void TF::CloseScheme() {
    if (m_scheme.Modified &&
        !askSaveFirst(u"Возможно перед закрытием\r\nвы хотите сохранить работу?"_s, true))
        return;
    m_scheme.DocumentOpen = false;
    m_autosave->documentClosed();
    dropResults();
    setDocumentCommandsEnabled(false);
    rebuildFloorSelector();
    m_scrollBox->hide();
}

bool TF::loadPlan(const QString& path) {
    if (!mayReplaceScheme()) return false;
    QString error;
    if (!ReadPlanFile(m_scheme, path, LocaleDecimalSeparator(), error)) {
        m_prompts.showMessage(this, error);
        return false;
    }
    // The reader reset the scheme as New does and told documentReplaced(),
    // which shows it as NewScheme does.
    enterOpenState();
    return true;
}

void TF::loadStartupPlan(const QString& argument) {
    // The caption and the recent list name the plan by its full path, also
    // when it was given relative to the folder the program started in.
    const QString path = QFileInfo(argument).absoluteFilePath();
    // The first activation rebuilds the recent menu afterwards.
    if (!PushRecentFile(path)) m_prompts.showMessage(this, ConfigWriteErrorMessage());
    // A plan that cannot be read still leaves the program with a scheme.
    if (!loadPlan(path)) {
        NewScheme();
        return;
    }
    m_fileKnown = false;
    UpdateCaption();
}

void TF::OpenWithDialog() {
    const QString path =
        m_prompts.openFileName(this, u"Файл данных (*.OVP)"_s, QDir::currentPath());
    if (path.isEmpty())
        UpdateCaption();
    else
        OpenByName(path);
}

void TF::rememberRecent(const QString& path) {
    if (AddRecentFile(path))
        RebuildRecentMenu();
    else
        m_prompts.showMessage(this, ConfigWriteErrorMessage());
}

void TF::OpenByName(const QString& path) {
    rememberRecent(path);
    if (loadPlan(path)) {
        m_fileKnown = true;
        SetModified(m_scheme, false);
    }
    UpdateCaption();
}

void TF::OpenRecent(int slot) {
    const QString path = ReadRecentFiles().value(slot - 1);
    if (path.isEmpty() || path == u"none"_s) return;
    OpenByName(path);
}

bool TF::SaveCommand() {
    if (m_scheme.FileName == NewFileName()) m_fileKnown = false;
    QString path = m_scheme.FileName;
    if (!m_fileKnown) {
        path = m_prompts.saveFileName(this, u"Файл данных Ovelta (*.OVP)"_s, u"OVP"_s,
                                      QDir::current().absoluteFilePath(m_scheme.FileName));
        if (path.isEmpty()) return false;
    }
    // The plan is saved even when only the recent list cannot be written.
    rememberRecent(path);
    QString error;
    if (!WritePlanFile(m_scheme, path, LocaleDecimalSeparator(), error)) {
        m_prompts.showMessage(this, error);
        return false;
    }
    UpdateCaption();
    m_fileKnown = true;
    SetModified(m_scheme, false);
    m_autosave->documentSaved();
    return true;
}

bool TF::SaveAsCommand() {
    m_fileKnown = false;
    if (!SaveCommand()) return false;
    m_panels->setText(0, u"Сохранено"_s);
    return true;
}

void TF::closeEvent(QCloseEvent* event) {
    bool close = true;
    if (m_scheme.DocumentOpen && m_scheme.Modified)
        close = askSaveFirst(
            u"Возможно перед закрытием приложения\r\nвы хотите сохранить работу?"_s, true);
    // The settings are written even when the closing is cancelled.
    saveSettingsNow();
    if (!close) {
        event->ignore();
        return;
    }
    m_autosave->endSession();
    event->accept();
}
