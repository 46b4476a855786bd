#pragma once
// The growing text of a report. A report of a large scheme is millions of
// small pieces, so an append is a plain copy into spare room, and the bytes
// are handed over at the end without another copy.

#include <QByteArray>
#include <QByteArrayView>

#include <cstring>

class RtfBuffer {
public:
    void append(QByteArrayView bytes) { append(bytes.data(), bytes.size()); }
    void append(const char* bytes, qsizetype n) {
        if (m_end - m_pos < n) grow(n);
        if (n > 0) std::memcpy(m_pos, bytes, static_cast<size_t>(n));
        m_pos += n;
    }
    // A string literal, without looking for its end.
    template <size_t N> void append(const char (&literal)[N]) { append(literal, N - 1); }
    void append(char c) {
        if (m_pos == m_end) grow(1);
        *m_pos++ = c;
    }

    // Puts `bytes` in at `at` (0..size()), moving what follows.
    void insert(qsizetype at, QByteArrayView bytes) {
        const qsizetype n = bytes.size();
        if (m_end - m_pos < n) grow(n);
        std::memmove(m_begin + at + n, m_begin + at, static_cast<size_t>(size() - at));
        if (n > 0) std::memcpy(m_begin + at, bytes.data(), static_cast<size_t>(n));
        m_pos += n;
    }

    void clear() { m_pos = m_begin; }
    qsizetype size() const { return m_pos - m_begin; }
    QByteArrayView view() const { return QByteArrayView(m_begin, size()); }
    void reserve(qsizetype n);
    // The bytes so far; the buffer is empty afterwards.
    QByteArray take();

private:
    void grow(qsizetype n);

    QByteArray m_bytes; // its size is the room; m_pos marks what is written
    char* m_begin = nullptr;
    char* m_pos = nullptr;
    char* m_end = nullptr;
};
