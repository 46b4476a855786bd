/*
 * Writes through QSaveFile into a temporary file beside the target, checking the producer, the
 * error state and the flush before commit renames it over the target; any failure before commit
 * cancels the write. The byte overload wraps its bytes in a producer that checks the count
 * written.
 */
#include "model/safewrite.h"

#include <QSaveFile>

bool WriteFileSafely(const QString& path, const std::function<bool(QIODevice&)>& produce,
                     QString* reason) {
    QSaveFile file(path);
    // The reason is taken before cancelWriting drops the temporary file.
    auto fail = [&]() {
        if (reason) *reason = file.errorString();
        file.cancelWriting();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly)) return fail();
    if (!produce(file) || file.error() != QFileDevice::NoError) return fail();
    // The flush is where a full disk shows for a file that fits in the buffer.
    if (!file.flush() || file.error() != QFileDevice::NoError) return fail();
    if (!file.commit()) {
        if (reason) *reason = file.errorString();
        return false;
    }
    return true;
}

bool WriteFileSafely(const QString& path, QByteArrayView bytes, QString* reason) {
    return WriteFileSafely(
        path,
        [bytes](QIODevice& out) { return out.write(bytes.data(), bytes.size()) == bytes.size(); },
        reason);
}
