#pragma once
// "Поток №"_cp: a UTF-8 string literal turned into Windows-1251 bytes at
// compile time, so the report texts stand in the code as they read and cost
// nothing to encode. Only the characters the reports use are known; any other
// one stops the build.

#include <QByteArrayView>

#include <algorithm>
#include <array>
#include <cstddef>

namespace cptext {

template <size_t N> struct Utf8Literal {
    char bytes[N];
    constexpr Utf8Literal(const char (&s)[N]) { std::copy_n(s, N, bytes); }
};

// Code point of the UTF-8 sequence at i; i moves past it.
constexpr char32_t decodeUtf8(const char* s, size_t& i) {
    auto b = [&](size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(s[k])); };
    char32_t c = b(i);
    if (c < 0x80) {
        i += 1;
        return c;
    }
    if ((c & 0xE0) == 0xC0) {
        char32_t r = ((c & 0x1F) << 6) | (b(i + 1) & 0x3F);
        i += 2;
        return r;
    }
    if ((c & 0xF0) == 0xE0) {
        char32_t r = ((c & 0x0F) << 12) | ((b(i + 1) & 0x3F) << 6) | (b(i + 2) & 0x3F);
        i += 3;
        return r;
    }
    throw "unsupported UTF-8 sequence in a report text";
}

constexpr char toCp1251(char32_t c) {
    if (c < 0x80) return static_cast<char>(c);
    if (c >= 0x0410 && c <= 0x044F) return static_cast<char>(0xC0 + (c - 0x0410));
    switch (c) {
    case 0x0401:
        return static_cast<char>(0xA8); // Ё
    case 0x0451:
        return static_cast<char>(0xB8); // ё
    case 0x2116:
        return static_cast<char>(0xB9); // №
    case 0x00A0:
        return static_cast<char>(0xA0); // no-break space
    }
    throw "character without a Windows-1251 byte in a report text";
}

template <Utf8Literal S> constexpr size_t encodedLength() {
    size_t n = 0;
    for (size_t i = 0; i + 1 < sizeof S.bytes;) {
        decodeUtf8(S.bytes, i);
        ++n;
    }
    return n;
}

template <Utf8Literal S> constexpr auto encode() {
    std::array<char, encodedLength<S>()> out{};
    size_t n = 0;
    for (size_t i = 0; i + 1 < sizeof S.bytes;)
        out[n++] = toCp1251(decodeUtf8(S.bytes, i));
    return out;
}

template <Utf8Literal S> inline constexpr auto encoded = encode<S>();

} // namespace cptext

template <cptext::Utf8Literal S> constexpr QByteArrayView operator""_cp() {
    return QByteArrayView(cptext::encoded<S>.data(),
                          static_cast<qsizetype>(cptext::encoded<S>.size()));
}
