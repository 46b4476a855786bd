#include "tests/report/rtfreader.h"

#include "model/cp1251.h"

#include <vector>

namespace {

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool skippedDestination(const QByteArray& word) {
    return word == "fonttbl" || word == "colortbl" || word == "stylesheet" || word == "info" ||
           word == "fldinst" || word == "pict";
}

} // namespace

std::optional<QString> RtfVisibleText(const QByteArray& rtf) {
    if (!rtf.startsWith('{')) return std::nullopt;
    std::vector<bool> skip; // per open group
    bool groupStart = false;
    int skipNext = 0; // fallback characters after \uN
    QString text;

    auto show = [&](QChar c) {
        if (skipNext > 0) {
            --skipNext;
            return;
        }
        if (!skip.back()) text += c;
    };

    const qsizetype n = rtf.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = rtf[i];
        if (c == '{') {
            skip.push_back(!skip.empty() && skip.back());
            groupStart = true;
            continue;
        }
        if (c == '}') {
            if (skip.empty()) return std::nullopt;
            skip.pop_back();
            if (skip.empty() && i != n - 1) return std::nullopt; // text after the document
            groupStart = false;
            continue;
        }
        if (skip.empty()) return std::nullopt;
        const bool first = groupStart;
        groupStart = false;
        if (c == '\r' || c == '\n') continue;
        if (c != '\\') {
            show(DecodeCp1251(QByteArrayView(&rtf.constData()[i], 1)).at(0));
            continue;
        }
        if (++i >= n) return std::nullopt;
        const char s = rtf[i];
        if (s == '\\' || s == '{' || s == '}') {
            show(QChar::fromLatin1(s));
        } else if (s == '\'') {
            if (i + 2 >= n) return std::nullopt;
            bool ok = false;
            const int byte = rtf.mid(i + 1, 2).toInt(&ok, 16);
            if (!ok) return std::nullopt;
            const char b = static_cast<char>(byte);
            show(DecodeCp1251(QByteArrayView(&b, 1)).at(0));
            i += 2;
        } else if (s == '*') {
            if (first) skip.back() = true;
        } else if (isLetter(s)) {
            qsizetype j = i;
            while (j < n && isLetter(rtf[j]))
                ++j;
            const QByteArray word = rtf.mid(i, j - i);
            qsizetype k = j;
            if (k < n && rtf[k] == '-') ++k;
            while (k < n && isDigit(rtf[k]))
                ++k;
            const QByteArray param = rtf.mid(j, k - j);
            if (k < n && rtf[k] == ' ') ++k; // the delimiter belongs to the word
            i = k - 1;
            if (first && skippedDestination(word)) skip.back() = true;
            if (word == "par" || word == "row") show(u'\n');
            if (word == "cell") show(u'|');
            if (word == "u") {
                show(QChar(static_cast<char16_t>(param.toInt())));
                skipNext = 1;
            }
        } else {
            show(QChar::fromLatin1(s)); // another control symbol: shown as itself
        }
    }
    return skip.empty() ? std::optional<QString>(text) : std::nullopt;
}
