#pragma once
// Autosave copies of the open scheme, kept in the program's private data
// folder and never beside the engineer's own file.
//
// Every running program writes its copy into a slot of its own: a folder
// "<key>" with the plan, its floor pictures and "info.json" (the scheme's
// file name and the time of the copy), beside a lock file "<key>.lock" that
// records the process holding the slot. A copy whose lock no live process
// holds was left by a run that did not end normally.

#include "model/planfile.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QLockFile;

// What a copy says about itself.
struct TAutosaveInfo {
    QString FileName; // the scheme's FileName: the engineer's plan, or "Новый"
    QDateTime SavedAt;
};

class AutosaveSlot {
public:
    // A new slot of this process, locked. Null when it cannot be made; then
    // `reason` says why.
    static std::unique_ptr<AutosaveSlot> create(QString& reason);
    // The slot in `folder`, whose lock this process holds.
    AutosaveSlot(QString folder, std::unique_ptr<QLockFile> lock);
    // Releases the lock and leaves the files: a later start offers them.
    ~AutosaveSlot();
    AutosaveSlot(const AutosaveSlot&) = delete;
    AutosaveSlot& operator=(const AutosaveSlot&) = delete;

    QString folder() const { return m_folder; }
    QString planPath() const;
    // Removes the copy with its folder, then releases the lock.
    void remove();

private:
    QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
};

// A copy left by a run that did not end normally, locked by this process
// while it holds the slot.
struct TLeftCopy {
    std::unique_ptr<AutosaveSlot> Slot;
    TAutosaveInfo Info;
};

// The copies left by runs that did not end normally, newest first. Slots
// without a usable copy (a run that died before its first autosave) are
// removed on the way; slots of running programs are left alone.
std::vector<TLeftCopy> FindLeftCopies();

// A left copy the engineer did not take up: let go, so that another start
// may still offer it, and remembered so that the normal end of this run can
// remove it.
struct TKeptCopy {
    QString Folder;
    QDateTime PlanWritten;
};
TKeptCopy KeepLeftCopy(TLeftCopy copy);
// Removes a kept copy, unless a running program holds it now or it was
// written again since (new work of a run that took it up and died).
void RemoveKeptCopy(const TKeptCopy& copy);

// The info file of a slot folder; nothing when it is missing or damaged.
std::optional<TAutosaveInfo> ReadAutosaveInfo(const QString& folder);

// One autosave, detached from the scheme so that it can be written on
// another thread.
struct TAutosaveJob {
    TPlanFiles Files;
    QByteArray Info;
    // The pictures the slot's picture files hold from the last autosave into
    // it ([1..], null for none): those are not written again.
    std::vector<TBackground> OnDisk;
};

// Takes what an autosave writes from the scheme, which it leaves untouched.
// False, with the message, when the scheme cannot be written.
bool PrepareAutosave(const TPipeLine& s, QChar sep, const QDateTime& now, TAutosaveJob& job,
                     QString& error);

// Writes the copy into the slot folder as one transaction, like a save: an
// autosave that fails or is killed half-way leaves the previous copy whole.
// Safe to call on any thread. False, with the reason in Russian, on failure.
bool WriteAutosave(const TAutosaveJob& job, const QString& folder, QString& error);
