/*
 * Turns doubles into the program's number text and back using std::to_chars and std::from_chars,
 * which ignore the C locale. The decimal separator is put in or taken out by hand, so the user's
 * locale only matters through the `sep` argument.
 */
#include "model/numformat.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <string>

QString FormatGeneral(double x, QChar sep) {
    if (std::isnan(x)) return QStringLiteral("NAN");
    if (std::isinf(x)) return x > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // Zero is written as "0" because to_chars would give "-0" for negative zero.
    if (x == 0) return QStringLiteral("0"); // also for -0

    char buf[64];
    // General format with 15 digits follows %g: trailing zeros are dropped, and the exponent form
    // is used below 1E-4 and from 1E15 up.
    auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15);
    std::string text(buf, res.ptr);

    // to_chars writes the exponent as "e-05" / "e+20"; the file format wants "E-5" / "E20".
    auto e = text.find('e');
    QString out;
    if (e != std::string::npos) {
        std::string mantissa = text.substr(0, e);
        // stoi reads "-05" as -5 and "+20" as 20, so "1.5e+20" becomes "1.5E20" and "1e-05"
        // becomes "1E-5".
        int exponent = std::stoi(text.substr(e + 1));
        text = mantissa + 'E' + std::to_string(exponent);
    }
    out.reserve(static_cast<qsizetype>(text.size()));
    for (char c : text) out.append(c == '.' ? sep : QChar::fromLatin1(c));
    return out;
}

std::optional<double> ParseReal(QStringView text, QChar sep) {
    QStringView t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    std::string ascii;
    ascii.reserve(static_cast<size_t>(t.size()));
    bool haveSep = false;
    for (QChar c : t) {
        char16_t u = c.unicode();
        // Either separator is accepted: a file written under the other
        // locale reads the same.
        if (u == '.' || u == ',' || c == sep) {
            // A second separator makes the text invalid: "1.2.3" and "1,5.0" both give nothing.
            if (haveSep) return std::nullopt;
            haveSep = true;
            ascii.push_back('.');
        } else if ((u >= '0' && u <= '9') || u == '+' || u == '-' || u == 'e' || u == 'E') {
            ascii.push_back(static_cast<char>(u));
        } else {
            return std::nullopt;
        }
    }
    const char* first = ascii.data();
    const char* last = first + ascii.size();
    // The string is not empty here, because every character was either copied or caused a return.
    if (*first == '+') ++first; // from_chars takes no plus sign
    if (first == last) return std::nullopt;
    double value = 0;
    auto res = std::from_chars(first, last, value, std::chars_format::general);
    // A parse that stops early, such as "1e", a value out of range and a non-finite value all give
    // nothing.
    if (res.ec != std::errc() || res.ptr != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<long long> ParseLeadingInteger(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    qsizetype start = i;
    long long value = 0;
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
        // The value is checked before each digit is added, so the last accepted value stays below
        // 10·2^53+10, far inside long long; a longer run of digits gives nothing.
        if (value > (1LL << 53)) return std::nullopt;
        value = value * 10 + (text[i].unicode() - u'0');
        ++i;
    }
    // No digit after the optional sign, as in "-" or "abc", gives nothing.
    if (i == start) return std::nullopt;
    return negative ? -value : value;
}

QChar LocaleDecimalSeparator() {
    QString dp = QLocale::system().decimalPoint();
    // Only the first character of the locale's decimal point is used, and an empty one falls back
    // to '.'.
    return dp.isEmpty() ? QChar(u'.') : dp.front();
}
