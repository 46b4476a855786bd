#include "model/autosave.h"

#include "model/fileerror.h"
#include "model/filetransaction.h"
#include "model/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QStandardPaths>
#include <QUuid>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kPlanName = u"plan.OVP"_s;
const QString kPictureStem = u"plan.im"_s;
const QString kInfoName = u"info.json"_s;
const QString kLockSuffix = u".lock"_s;
constexpr qint64 kInfoLimit = 64 * 1024;

std::unique_ptr<QLockFile> slotLock(const QString& folder) {
    auto lock = std::make_unique<QLockFile>(folder + kLockSuffix);
    // Only a process that is gone leaves a stale lock, however long a
    // program has been running.
    lock->setStaleLockTime(0);
    return lock;
}

bool isSlotFile(const QString& name) {
    if (name == kPlanName || name == kInfoName) return true;
    if (!name.startsWith(kPictureStem)) return false;
    bool ok = false;
    const int floor = QStringView(name).mid(kPictureStem.size()).toInt(&ok);
    return ok && floor >= 1 && floor <= MaxFloors && name == kPictureStem + QString::number(floor);
}

// Completes or undoes an autosave killed half-way.
void recoverSlot(const QString& folder) {
    FileTransaction::recover(folder + u'/' + kPlanName, isSlotFile);
}

} // namespace

AutosaveSlot::AutosaveSlot(QString folder, std::unique_ptr<QLockFile> lock)
    : m_folder(std::move(folder)), m_lock(std::move(lock)) {}

AutosaveSlot::~AutosaveSlot() = default;

QString AutosaveSlot::planPath() const {
    return m_folder + u'/' + kPlanName;
}

void AutosaveSlot::remove() {
    QDir(m_folder).removeRecursively();
    if (m_lock) m_lock->unlock();
}

std::unique_ptr<AutosaveSlot> AutosaveSlot::create(QString& reason) {
    const QString root = AutosaveFolder();
    if (root.isEmpty()) {
        const QString wanted =
            QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
            u"/autosave/"_s + kPlanName;
        reason = WriteFailureReason(wanted, {});
        return nullptr;
    }
    // A key that another program took at the same moment is simply skipped.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const QString folder = root + u'/' + QUuid::createUuid().toString(QUuid::WithoutBraces);
        std::unique_ptr<QLockFile> lock = slotLock(folder);
        if (!lock->tryLock(0)) {
            if (lock->error() == QLockFile::LockFailedError) continue;
            reason = WriteFailureReason(folder + kLockSuffix, {});
            return nullptr;
        }
        // The lock comes first: a program that starts meanwhile sees the
        // folder only once it is held.
        if (!QDir().mkdir(folder)) {
            reason = WriteFailureReason(folder + u'/' + kPlanName, {});
            return nullptr;
        }
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return std::unique_ptr<AutosaveSlot>(new AutosaveSlot(folder, std::move(lock)));
    }
    reason = u"Причина неизвестна."_s;
    return nullptr;
}

std::optional<TAutosaveInfo> ReadAutosaveInfo(const QString& folder) {
    QFile file(folder + u'/' + kInfoName);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kInfoLimit) return std::nullopt;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
    const QJsonObject info = doc.object();
    TAutosaveInfo result;
    result.FileName = info.value(u"file"_s).toString();
    result.SavedAt = QDateTime::fromString(info.value(u"saved"_s).toString(), Qt::ISODateWithMs);
    if (result.FileName.isEmpty() || !result.SavedAt.isValid()) return std::nullopt;
    return result;
}

std::vector<TLeftCopy> FindLeftCopies() {
    std::vector<TLeftCopy> copies;
    const QString root = AutosaveFolder();
    if (root.isEmpty()) return copies;
    const QDir dir(root);
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString folder = dir.filePath(name);
        std::unique_ptr<QLockFile> lock = slotLock(folder);
        if (!lock->tryLock(0)) continue; // the copy of a running program
        std::unique_ptr<AutosaveSlot> slot(new AutosaveSlot(folder, std::move(lock)));
        recoverSlot(folder);
        const QFileInfo plan(slot->planPath());
        if (!plan.isFile()) {
            // The run ended before its first autosave was complete.
            slot->remove();
            continue;
        }
        // The info is written with the plan; without it the plan is still
        // somebody's work, offered under the name of a new scheme.
        TAutosaveInfo info = ReadAutosaveInfo(folder).value_or(
            TAutosaveInfo{NewFileName(), plan.lastModified().toUTC()});
        copies.push_back({std::move(slot), std::move(info)});
    }
    // Lock files without a folder: runs killed while they made or removed
    // their slot.
    for (const QString& name : dir.entryList({u'*' + kLockSuffix}, QDir::Files | QDir::Hidden)) {
        const QString folder = dir.filePath(name.chopped(kLockSuffix.size()));
        if (QFileInfo::exists(folder)) continue;
        std::unique_ptr<QLockFile> lock = slotLock(folder);
        if (lock->tryLock(0)) lock->unlock();
    }
    std::stable_sort(copies.begin(), copies.end(), [](const TLeftCopy& a, const TLeftCopy& b) {
        return a.Info.SavedAt > b.Info.SavedAt;
    });
    return copies;
}

TKeptCopy KeepLeftCopy(TLeftCopy copy) {
    TKeptCopy kept{copy.Slot->folder(), QFileInfo(copy.Slot->planPath()).lastModified()};
    // The lock goes with the slot; the files stay.
    copy.Slot.reset();
    return kept;
}

void RemoveKeptCopy(const TKeptCopy& copy) {
    std::unique_ptr<QLockFile> lock = slotLock(copy.Folder);
    if (!lock->tryLock(0)) return; // another program has taken it up
    AutosaveSlot slot(copy.Folder, std::move(lock));
    // Written again since, by a program that took it up and then died: that
    // is other work, offered at the next start.
    const QFileInfo plan(slot.planPath());
    if (plan.exists() && plan.lastModified() != copy.PlanWritten) return;
    slot.remove();
}

bool PrepareAutosave(const TPipeLine& s, QChar sep, const QDateTime& now, TAutosaveJob& job,
                     QString& error) {
    if (!PreparePlanFiles(s, sep, job.Files, error)) return false;
    const QJsonObject info{{u"file"_s, s.FileName},
                           {u"saved"_s, now.toUTC().toString(Qt::ISODateWithMs)}};
    job.Info = QJsonDocument(info).toJson();
    return true;
}

bool WriteAutosave(const TAutosaveJob& job, const QString& folder, QString& error) {
    const QString plan = folder + u'/' + kPlanName;
    recoverSlot(folder);
    FileTransaction save(plan);
    const auto unchanged = [&](int floor) {
        const auto n = static_cast<size_t>(floor);
        return n < job.OnDisk.size() && job.OnDisk[n] &&
               job.OnDisk[n] == job.Files.Document.Backgrounds[n] &&
               QFileInfo::exists(PictureFilePath(plan, floor));
    };
    if (save.write(folder + u'/' + kInfoName, job.Info) &&
        StagePlanFiles(job.Files, plan, save, unchanged) && save.commit())
        return true;
    error = WriteFailureReason(plan, save.errorString());
    return false;
}
