/*
 * Saves a main file and side files as one all-or-nothing step. write() stages bytes as
 * path.evk-new, and remove() only records a path. commit() writes a journal naming the side files,
 * moves each existing one aside to .evk-old, renames the staged ones into place, and renames the
 * main file's staged copy last; that rename is the commit point. A failed rename puts the old
 * files back. recover() reads a leftover journal and, depending on whether the main .evk-new still
 * exists, either rolls back or finishes. The step hook lets tests refuse single renames and
 * removals.
 */
#include "model/filetransaction.h"

#include "model/safewrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kNew = u".evk-new"_s;
const QString kOld = u".evk-old"_s;
const QString kJournal = u".evk-journal"_s;
const QByteArray kMagic = "evakplan save journal 1";
// readJournal refuses a journal larger than this (1 MiB) instead of reading it in.
constexpr qint64 kJournalLimit = 1 << 20;

// One hook is shared by all transactions. While it is empty, every step is allowed.
std::function<bool(const QString&)>& stepHook() {
    static std::function<bool(const QString&)> hook;
    return hook;
}

bool hookAllows(const QString& path) {
    return !stepHook() || stepHook()(path);
}

// A dangling symbolic link also counts, so it is treated as something in the way.
bool exists(const QString& path) {
    return QFileInfo(path).exists() || QFileInfo(path).isSymLink();
}

// Renames over an existing file in one step; QFile::rename refuses to.
bool renameOver(const QString& from, const QString& to, QString* reason = nullptr) {
    if (!hookAllows(from)) {
        if (reason) *reason = u"operation refused"_s;
        return false;
    }
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    if (reason) *reason = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

bool removeFile(const QString& path) {
    if (!hookAllows(path)) return false;
    // Also succeeds when the file is already gone, so removing twice counts as done.
    return QFile::remove(path) || !exists(path);
}

// write marks a staged file. hadOld marks a file that stood at path before and is moved aside to
// path.evk-old.
struct Entry {
    QString path;
    bool write;
    bool hadOld;
};

// Puts the old files back. Only when every step worked are the journal and
// the staged files dropped; otherwise the journal stays for the next recovery.
bool rollBack(const QString& main, const std::vector<Entry>& entries) {
    bool ok = true;
    for (const Entry& e : entries) {
        // Without an .evk-old there is nothing to restore: the old file was never moved, or is
        // back already. A written file with no predecessor is deleted.
        if (e.hadOld) {
            if (exists(e.path + kOld)) ok = renameOver(e.path + kOld, e.path) && ok;
        } else if (e.write) {
            ok = removeFile(e.path) && ok;
        }
    }
    // The journal goes only once every old file is back. The staged copies are removed after it,
    // and with no journal, recover clears any left behind.
    if (!ok || !removeFile(main + kJournal)) return false;
    for (const Entry& e : entries)
        if (e.write) removeFile(e.path + kNew);
    removeFile(main + kNew);
    return true;
}

// After the commit: the files moved aside are no longer needed.
void finish(const QString& main, const std::vector<Entry>& entries) {
    bool ok = true;
    for (const Entry& e : entries)
        if (e.hadOld) ok = removeFile(e.path + kOld) && ok;
    // A leftover .evk-old keeps the journal, so a later recover runs finish again.
    if (ok) removeFile(main + kJournal);
}

// Example line: "W 1 plan.dat". Only file names are stored, and readJournal rebuilds them in the
// main file's folder.
QByteArray journalText(const std::vector<Entry>& entries) {
    QByteArray text = kMagic + '\n';
    for (const Entry& e : entries) {
        text += e.write ? 'W' : 'R';
        text += e.hadOld ? " 1 " : " 0 ";
        text += QFileInfo(e.path).fileName().toUtf8() + '\n';
    }
    return text;
}

// The entries of a journal; false when it is not one this program wrote or
// names a file it may not touch.
bool readJournal(const QString& main, const std::function<bool(const QString&)>& mayTouch,
                 std::vector<Entry>& entries) {
    QFile file(main + kJournal);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kJournalLimit) return false;
    const QList<QByteArray> lines = file.readAll().split('\n');
    if (lines.isEmpty() || lines.front() != kMagic) return false;
    const QDir dir = QFileInfo(main).dir();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        if (line.isEmpty()) continue;
        // Four characters of prefix plus a name of at least one character gives a minimum of 5.
        if (line.size() < 5 || (line[0] != 'W' && line[0] != 'R') || line[1] != ' ' ||
            (line[2] != '0' && line[2] != '1') || line[3] != ' ')
            return false;
        const QString name = QString::fromUtf8(line.mid(4));
        // A name with a separator, "." or ".." is refused, so every entry stays a plain file in
        // the main file's folder.
        if (name.contains(u'/') || name.contains(u'\\') || name == u"."_s || name == u".."_s ||
            !mayTouch(name))
            return false;
        entries.push_back({dir.filePath(name), line[0] == 'W', line[2] == '1'});
    }
    return true;
}

} // namespace

FileTransaction::FileTransaction(QString mainPath) : m_main(std::move(mainPath)) {}

FileTransaction::~FileTransaction() {
    // Without a commit, the staged copies are deleted.
    if (!m_done) dropStaged();
}

void FileTransaction::setStepHookForTests(std::function<bool(const QString&)> hook) {
    stepHook() = std::move(hook);
}

void FileTransaction::dropStaged() {
    for (const Target& t : m_targets)
        if (t.write) QFile::remove(t.path + kNew);
}

bool FileTransaction::write(const QString& path, QByteArrayView bytes) {
    if (!WriteFileSafely(path + kNew, bytes, &m_error)) return false;
    Target t{path, true, false};
    if (path == m_main) {
        m_mainStaged = true;
        m_targets.push_back(t);
    } else {
        // The main file stays last.
        m_targets.insert(m_mainStaged ? m_targets.end() - 1 : m_targets.end(), t);
    }
    return true;
}

void FileTransaction::remove(const QString& path) {
    m_targets.insert(m_mainStaged ? m_targets.end() - 1 : m_targets.end(), {path, false, false});
}

bool FileTransaction::commit() {
    // Set at once, so the destructor never deletes staged files after a commit; commit cleans up
    // itself.
    m_done = true;
    if (!m_mainStaged) {
        m_error = u"nothing to commit"_s;
        dropStaged();
        return false;
    }
    std::vector<Entry> entries;
    for (Target& t : m_targets) {
        // The main file gets no journal line; its fate is decided by whether its .evk-new still
        // exists.
        if (t.path == m_main) continue;
        // Only files are replaced: a folder in the way is not moved aside.
        if (QFileInfo(t.path).isDir()) {
            m_error = t.path + u": is a directory"_s;
            dropStaged();
            return false;
        }
        t.hadOld = exists(t.path);
        // Removing a file that does not exist needs no entry.
        if (t.write || t.hadOld) entries.push_back({t.path, t.write, t.hadOld});
    }
    // The journal is written before any rename, so a failure here leaves every target untouched.
    if (!WriteFileSafely(m_main + kJournal, journalText(entries), &m_error)) {
        dropStaged();
        return false;
    }
    auto fail = [&]() {
        rollBack(m_main, entries);
        return false;
    };
    // All old files are moved aside before any new one is placed. For a removal, moving aside is
    // the removal, and finish deletes the .evk-old.
    for (const Entry& e : entries)
        if (e.hadOld && !renameOver(e.path, e.path + kOld, &m_error)) return fail();
    for (const Entry& e : entries)
        if (e.write && !renameOver(e.path + kNew, e.path, &m_error)) return fail();
    if (!renameOver(m_main + kNew, m_main, &m_error)) return fail();
    finish(m_main, entries);
    return true;
}

void FileTransaction::recover(const QString& mainPath,
                              const std::function<bool(const QString&)>& mayTouch) {
    const QFileInfo info(mainPath);
    if (!exists(mainPath + kJournal)) {
        // Files staged by a save that died before its journal was written.
        const QStringList staged = info.dir().entryList({u'*' + kNew}, QDir::Files | QDir::Hidden);
        for (const QString& name : staged)
            if (mayTouch(name.chopped(kNew.size()))) removeFile(info.dir().filePath(name));
        return;
    }
    std::vector<Entry> entries;
    // A journal that cannot be read or checked leaves every file as it is.
    if (!readJournal(mainPath, mayTouch, entries)) return;
    // The staged main file disappears only by the rename that commits.
    if (exists(mainPath + kNew))
        rollBack(mainPath, entries);
    else
        finish(mainPath, entries);
}
