#pragma once
// Replacing several files together, such as a plan and its floor pictures:
// after a failed save every file is as it was, after a successful one every
// file is new, and a save killed half-way is completed or undone the next
// time the main file is read or saved (recover()).
//
// The new contents are staged beside their targets as "<file>.evk-new", the
// files they replace or remove are moved aside as "<file>.evk-old", and a
// journal "<main>.evk-journal" lists what the save is doing. Renaming the
// staged main file over the main file is the one step that commits; until
// then recovery puts the old files back, after it recovery finishes.

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <vector>

class FileTransaction {
public:
    // `mainPath` is the file whose replacement commits the transaction; every
    // other file lies in the same folder.
    explicit FileTransaction(QString mainPath);
    // Drops whatever was staged but not committed.
    ~FileTransaction();
    FileTransaction(const FileTransaction&) = delete;
    FileTransaction& operator=(const FileTransaction&) = delete;

    // The new content of a file (the main file too); written and checked
    // now, put in place by commit(). False when it could not be written.
    bool write(const QString& path, QByteArrayView bytes);
    // A file that commit() removes (nothing happens when it does not exist).
    void remove(const QString& path);
    // Puts every file in place, the main file last. False when anything
    // failed; then every file is as it was before.
    bool commit();
    // The system's reason of the last failure.
    QString errorString() const { return m_error; }

    // Completes or undoes an interrupted transaction of `mainPath`. Only files
    // that `mayTouch` accepts (by file name) are ever renamed or removed; a
    // journal naming any other file is left alone.
    static void recover(const QString& mainPath,
                        const std::function<bool(const QString& fileName)>& mayTouch);

    // Tests only: called with the file about to be renamed or removed during
    // commit(), rollback and recovery; returning false fails that step.
    static void setStepHookForTests(std::function<bool(const QString& path)> hook);

private:
    struct Target {
        QString path;
        bool write = false;  // new content staged, else removed
        bool hadOld = false; // a file existed at commit time
    };

    void dropStaged();

    QString m_main;
    std::vector<Target> m_targets; // the main file, if written, is kept last
    bool m_mainStaged = false;
    bool m_done = false;
    QString m_error;
};
