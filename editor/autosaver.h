#pragma once
// Autosave of the open scheme. While the scheme has changes that neither the
// engineer's file nor the last copy holds, a copy goes to this run's slot in
// the private data folder at every interval (model/autosave.h). What is
// written is taken from the scheme on the window's thread, which is quick;
// the files are encoded and written on a thread of their own, so the window
// never waits for the disk. The scheme itself is never changed: not its file
// name, its modified flag, its undo history nor the recent files.

#include "model/autosave.h"
#include "model/scheme.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class QThread;

class Autosaver : public QObject {
    Q_OBJECT
public:
    explicit Autosaver(TPipeLine& scheme, QObject* parent = nullptr);
    // Waits for a write under way; this run's copy goes, the program ends
    // without a crash.
    ~Autosaver() override;

    // The interval of the settings (minutes; 0 turns autosave off).
    void applySettings();
    // Zero turns autosave off.
    void setInterval(std::chrono::milliseconds interval);
    // The interval in force; zero while autosave is off.
    std::chrono::milliseconds interval() const;

    // New or a plan read: the copy goes, and the scheme as it is now is what
    // the engineer's file holds (for New: nothing worth a copy).
    void documentReplaced();
    // Saved by the engineer: the copy goes.
    void documentSaved();
    // Closed: the copy goes.
    void documentClosed();
    // A left copy was read into the scheme: its slot becomes this run's, and
    // it stays until the scheme is saved or closed.
    void adopt(TLeftCopy copy);
    // A left copy the engineer did not take up: kept until this run ends
    // normally.
    void keep(TLeftCopy copy);
    // The program ends normally: this run's copy and the copies kept go.
    void endSession();

    // Starts writing a copy when the scheme has changes no copy holds yet;
    // true when a write started.
    bool autosaveNow();
    // A write is under way.
    bool busy() const { return m_thread != nullptr; }
    // The plan file of this run's copy; empty when there is none.
    QString copyPath() const;

signals:
    // An autosave failed after the last one that worked; shown once, the
    // next interval tries again.
    void failed(const QString& message);

private:
    struct Write;

    // Waits for the write under way, if any, and takes in its result.
    void collect();
    void dropCopy();
    void fail(const QString& reason);

    TPipeLine& m_scheme;
    QTimer m_timer;
    std::unique_ptr<AutosaveSlot> m_slot;
    std::vector<TKeptCopy> m_kept;
    // The document as the engineer's file holds it; none for a restored copy.
    std::optional<TSnapshot> m_baseline;
    // The document as the copy holds it, and the pictures of its files.
    std::optional<TSnapshot> m_written;
    std::vector<TBackground> m_onDisk;
    // The write under way.
    std::unique_ptr<QThread> m_thread;
    std::shared_ptr<Write> m_write;
    bool m_failing = false;
};
