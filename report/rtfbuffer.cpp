#include "report/rtfbuffer.h"

#include <algorithm>

void RtfBuffer::reserve(qsizetype n) {
    if (m_end - m_begin < n) grow(n - size());
}

void RtfBuffer::grow(qsizetype n) {
    const qsizetype used = size();
    const qsizetype room = std::max<qsizetype>({used + n, 2 * (m_end - m_begin), 256});
    // Growing leaves the new bytes uninitialised, so untouched room costs no memory.
    m_bytes.resize(room);
    m_begin = m_bytes.data();
    m_pos = m_begin + used;
    m_end = m_begin + room;
}

QByteArray RtfBuffer::take() {
    m_bytes.resize(size());
    m_begin = m_pos = m_end = nullptr;
    return std::move(m_bytes);
}
