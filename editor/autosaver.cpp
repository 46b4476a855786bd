#include "editor/autosaver.h"

#include "model/numformat.h"
#include "model/undo.h"

#include <QFileInfo>
#include <QThread>

using namespace Qt::Literals::StringLiterals;

namespace {

// The active floor is no part of the work: switching floors alone is no
// reason for a copy.
bool sameDocument(const TSnapshot& a, const TSnapshot& b) {
    return a.FloorCount == b.FloorCount && a.DifferentArrivalTimes == b.DifferentArrivalTimes &&
           a.AccumulationTime == b.AccumulationTime && a.Nodes == b.Nodes && a.Areas == b.Areas &&
           a.Backgrounds == b.Backgrounds;
}

} // namespace

struct Autosaver::Write {
    TAutosaveJob job;
    QString folder;
    bool ok = false;
    QString error;
};

Autosaver::Autosaver(TPipeLine& scheme, QObject* parent) : QObject(parent), m_scheme(scheme) {
    connect(&m_timer, &QTimer::timeout, this, &Autosaver::autosaveNow);
}

Autosaver::~Autosaver() {
    // The window that shows failures may be half gone already.
    blockSignals(true);
    dropCopy();
}

void Autosaver::applySettings() {
    setInterval(std::chrono::minutes(m_scheme.Settings.AutosaveMinutes));
}

void Autosaver::setInterval(std::chrono::milliseconds interval) {
    // The same interval again keeps the time already counted.
    if (m_timer.isActive() && m_timer.intervalAsDuration() == interval) return;
    if (interval.count() > 0)
        m_timer.start(interval);
    else
        m_timer.stop();
}

std::chrono::milliseconds Autosaver::interval() const {
    return m_timer.isActive() ? m_timer.intervalAsDuration() : std::chrono::milliseconds(0);
}

QString Autosaver::copyPath() const {
    return m_slot ? m_slot->planPath() : QString();
}

void Autosaver::documentReplaced() {
    dropCopy();
    m_baseline = CaptureSnapshot(m_scheme);
}

void Autosaver::documentSaved() {
    dropCopy();
    m_baseline = CaptureSnapshot(m_scheme);
}

void Autosaver::documentClosed() {
    dropCopy();
    m_baseline.reset();
}

void Autosaver::adopt(TLeftCopy copy) {
    dropCopy();
    m_slot = std::move(copy.Slot);
    // The copy's files hold the scheme just read from them, pictures and all.
    m_written = CaptureSnapshot(m_scheme);
    m_onDisk = m_written->Backgrounds;
    m_baseline.reset();
}

void Autosaver::keep(TLeftCopy copy) {
    m_kept.push_back(KeepLeftCopy(std::move(copy)));
}

void Autosaver::endSession() {
    m_timer.stop();
    dropCopy();
    for (const TKeptCopy& copy : m_kept)
        RemoveKeptCopy(copy);
    m_kept.clear();
}

bool Autosaver::autosaveNow() {
    if (busy() || !m_scheme.DocumentOpen || !m_scheme.Modified) return false;
    // Only a copy of the document is taken here; the plan text is formatted
    // and the pictures encoded on the write's own thread.
    auto write = std::make_shared<Write>();
    QString error;
    if (!PrepareAutosave(m_scheme, LocaleDecimalSeparator(), QDateTime::currentDateTime(),
                         write->job, error)) {
        fail(error.replace(u"\r\n"_s, u" "_s));
        return false;
    }
    const TSnapshot& now = write->job.Files.Document;
    if (m_written && sameDocument(now, *m_written)) return false;
    if (m_baseline && sameDocument(now, *m_baseline)) {
        // Undone back to what the engineer's file holds: no copy is needed.
        dropCopy();
        return false;
    }
    if (!m_slot) {
        m_slot = AutosaveSlot::create(error);
        if (!m_slot) {
            fail(error);
            return false;
        }
        m_onDisk.clear();
    }
    write->job.OnDisk = m_onDisk;
    write->folder = m_slot->folder();
    m_write = write;
    // The thread reads only the job, whose pictures are shared and never change.
    m_thread.reset(QThread::create(
        [write] { write->ok = WriteAutosave(write->job, write->folder, write->error); }));
    QThread* thread = m_thread.get();
    connect(thread, &QThread::finished, this, [this, thread] {
        if (m_thread.get() == thread) collect();
    });
    thread->start();
    return true;
}

void Autosaver::collect() {
    if (!m_thread) return;
    m_thread->wait();
    m_thread.reset();
    const std::shared_ptr<Write> write = std::move(m_write);
    if (write->ok) {
        m_onDisk = write->job.Files.Document.Backgrounds;
        m_written = std::move(write->job.Files.Document);
        m_failing = false;
    } else {
        // The previous copy, if any, is whole: a transaction that fails
        // leaves it as it was. A slot whose folder has gone is made anew.
        if (m_slot && !QFileInfo(m_slot->folder()).isDir()) m_slot.reset();
        fail(write->error);
    }
}

void Autosaver::dropCopy() {
    collect();
    if (m_slot) m_slot->remove();
    m_slot.reset();
    m_written.reset();
    m_onDisk.clear();
    m_failing = false;
}

void Autosaver::fail(const QString& reason) {
    if (m_failing) return;
    m_failing = true;
    QString message = u"Автосохранение не удалось. "_s + reason;
    if (const int minutes = m_scheme.Settings.AutosaveMinutes; minutes > 0)
        message += u" Следующая попытка через %1 мин."_s.arg(minutes);
    emit failed(message);
}
