/*
 * Turns report content into RTF bytes in Windows-1251: a fixed header built once, table row
 * definitions, escaped text and numbers, PNG pictures in hex, and formulas. Block builders fill a
 * buffer through the AppendPiece overloads, which the writers also use to write straight into
 * their own buffer. RtfEq fills two buffers from the same calls, the EQ field instruction and a
 * linear text of the formula, and keeps a stack of open structures that decides where the linear
 * text gets closing braces, slashes and brackets; holdsOperator reads that linear RTF to choose
 * the brackets.
 */
#include "report/rtf.h"

#include "model/cp1251.h"
#include "model/numformat.h"

#include <algorithm>
#include <cstdint>

namespace {

// The paragraph settings the document starts with.
constexpr QByteArrayView kFirstParagraph =
    R"(\pard\plain \ql \li0\ri0\nowidctlpar\faauto\rin0\lin0\itap0\fs24\lang1049)"
    R"(\langfe1049\cgrid\langnp1049\langfenp1049)";

// Builds the whole prologue: font, colour and style tables, document info, A4 page and margins,
// section and list numbering settings, ending with kFirstParagraph so RtfHeaderWithFooter can cut
// that tail off by its size.
QByteArray buildHeader() {
    QByteArray h;
    h += R"({\rtf1\ansi\ansicpg1251\uc1\deff0\stshfdbch37\stshfloch37\stshfhich37\stshfbi37)"
         R"(\deflang1049\deflangfe1049)";

    h += R"({\fonttbl)"
         R"({\f0\froman\fcharset204\fprq2{\*\panose 02020603050405020304}Times New Roman;})"
         // The text is written in font 1: defined, every reader shows it in
         // Times New Roman, not only those that fall back to font 0.
         R"({\f1\froman\fcharset204\fprq2 Times New Roman;})"
         R"({\f37\froman\fcharset204\fprq2{\*\panose 00000000000000000000};})"
         R"({\f83\froman\fcharset0\fprq2 Times New Roman;})"
         R"({\f81\froman\fcharset238\fprq2 Times New Roman CE;})"
         R"({\f84\froman\fcharset161\fprq2 Times New Roman Greek;})"
         R"({\f85\froman\fcharset162\fprq2 Times New Roman Tur;})"
         R"({\f86\froman\fcharset177\fprq2 Times New Roman (Hebrew);})"
         R"({\f87\froman\fcharset178\fprq2 Times New Roman (Arabic);})"
         R"({\f88\froman\fcharset186\fprq2 Times New Roman Baltic;})"
         R"({\f89\froman\fcharset163\fprq2 Times New Roman (Vietnamese);}})";

    // The table starts with an empty entry (the ';' right after \colortbl), so these sixteen
    // colours become indices 1..16.
    static constexpr int colours[16][3] = {
        {0, 0, 0},     {0, 0, 255},   {0, 255, 255},   {0, 255, 0},
        {255, 0, 255}, {255, 0, 0},   {255, 255, 0},   {255, 255, 255},
        {0, 0, 128},   {0, 128, 128}, {0, 128, 0},     {128, 0, 128},
        {128, 0, 0},   {128, 128, 0}, {128, 128, 128}, {192, 192, 192},
    };
    h += R"({\colortbl;)";
    for (const auto& c : colours) {
        h += "\\red" + QByteArray::number(c[0]) + "\\green" + QByteArray::number(c[1]) + "\\blue" +
             QByteArray::number(c[2]) + ';';
    }
    h += '}';

    h += R"({\stylesheet)"
         R"({\ql \li0\ri0\widctlpar\aspalpha\aspnum\faauto\adjustright\rin0\lin0\itap0 \fs24)"
         R"(\lang1049\langfe1049\cgrid\langnp1049\langfenp1049 \snext0 Normal;})"
         R"({\*\cs10 \additive \ssemihidden Default Paragraph Font;})"
         R"({\*\ts11\tsrowd\trftsWidthB3\trpaddl108\trpaddr108\trpaddfl3\trpaddft3\trpaddfb3)"
         R"(\trpaddfr3\trcbpat1\trcfpat1\tscellwidthfts0\tsvertalt\tsbrdrt\tsbrdrl\tsbrdrb)"
         R"(\tsbrdrr\tsbrdrdgl\tsbrdrdgr\tsbrdrh\tsbrdrv\ql \li0\ri0\widctlpar\aspalpha\aspnum)"
         R"(\faauto\adjustright\rin0\lin0\itap0 \fs20\lang1024\langfe1024\cgrid\langnp1024)"
         R"(\langfenp1024 \snext11 \ssemihidden Normal Table;}})";

    h += R"({\*\rsidtbl \rsid1\rsid15864250})";
    h += R"({\*\generator Microsoft Word 10.0.2627;})";

    // One fixed author: the report does not carry the name of whoever ran it.
    h += R"({\info{\author evakplan}{\operator evakplan})"
         R"({\creatim\yr2007\mo7\dy10\hr19\min34}{\revtim\yr2007\mo7\dy10\hr19\min34})"
         R"({\version2}{\edmins0}{\nofpages1}{\nofwords1}{\nofchars12}{\*\company Zarev})"
         R"({\nofcharsws12}{\vern16437}})";

    // A4: the margins are meant for it, and readers that are not told the
    // paper size take their own (Letter).
    h += R"(\paperw11906\paperh16838)";
    // Margins in twips, 567 to the centimetre: 3 cm on the left, 1.5 cm on the right, 2 cm at top
    // and bottom.
    h += R"(\margl1701\margr850\margt1134\margb1134\widowctrl\ftnbj\aenddoc\noxlattoyen)"
         R"(\expshrtn\noultrlspc\dntblnsbdb\nospaceforul\hyphcaps0\horzdoc\dghspace120)"
         R"(\dgvspace120\dghorigin1701\dgvorigin1984\dghshow0\dgvshow3\jcompress\viewkind1)"
         R"(\viewscale100\nolnhtadjtbl\rsidroot15864250 \fet0)";

    h += R"(\sectd\linex0\sectdefaultcl\sftnbj )"
         R"({\*\pnseclvl1\pnucrm\pnstart1\pnindent720\pnhang {\pntxta .}})"
         R"({\*\pnseclvl2\pnucltr\pnstart1\pnindent720\pnhang {\pntxta .}})"
         R"({\*\pnseclvl3\pndec\pnstart1\pnindent720\pnhang {\pntxta .}})"
         R"({\*\pnseclvl4\pnlcltr\pnstart1\pnindent720\pnhang {\pntxta )}})"
         R"({\*\pnseclvl5\pndec\pnstart1\pnindent720\pnhang {\pntxtb (}{\pntxta )}})"
         R"({\*\pnseclvl6\pnlcltr\pnstart1\pnindent720\pnhang {\pntxtb (}{\pntxta )}})"
         R"({\*\pnseclvl7\pnlcrm\pnstart1\pnindent720\pnhang {\pntxtb (}{\pntxta )}})"
         R"({\*\pnseclvl8\pnlcltr\pnstart1\pnindent720\pnhang {\pntxtb (}{\pntxta )}})"
         R"({\*\pnseclvl9\pnlcrm\pnstart1\pnindent720\pnhang {\pntxtb (}{\pntxta )}})";

    // Must stay last: RtfHeaderWithFooter relies on the header ending with exactly these bytes,
    // and RtfTableEnd returns the same bytes.
    h += kFirstParagraph;
    return h;
}

// Borders, paddings and cell boundaries of a row, without "\row". The cells
// share the width 10000 evenly; the step is rounded once, so the last
// boundary may pass 10000 (7 cells end at 10003).
QByteArray rowDefinition(int count, int border) {
    const QByteArray b = QByteArray::number(border);
    RtfBuffer d;
    AppendPieces(d, "\\trbrdrt\\brdrs\\brdrw", b,
                 "\\trautofit1\\trpaddl1\\trpaddr108\\trpaddf1\\trpaddfr3");
    if (count <= 0) return d.take();
    // The step is 10000 / count rounded half to even: 3 cells give 3333 (rest 1, last boundary
    // 9999), 7 give 1429 (rest 4), 32 give 312 (rest 16, a tie kept at the even step).
    int step = 10000 / count;
    const int rest = 10000 % count;
    if (2 * rest > count || (2 * rest == count && step % 2 != 0)) ++step;
    for (int i = 1; i <= count; ++i) {
        AppendPieces(d, "\\clvertalt\\clbrdrt\\brdrs\\brdrw", b, "\\clbrdrl\\brdrs\\brdrw", b,
                     "\\clbrdrb\\brdrs\\brdrw", b, "\\clbrdrr\\brdrs\\brdrw", b, "\\cellx",
                     QByteArray::number(static_cast<long long>(step) * i));
    }
    return d.take();
}

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether the readable text of a formula part joins terms at its own level,
// outside brackets and sub- or superscript groups: a middle dot, a plus, a
// minus, a slash or a Σ. The minus of a number's exponent (1E-5) and a sign
// at the start do not count.
bool holdsOperator(QByteArrayView rtf) {
    int groups = 0;
    int brackets = 0;
    const qsizetype n = rtf.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = rtf[i];
        bool joins = false;
        // Each branch leaves i on the last byte it consumed, so the loop's ++i moves on to the
        // next unread byte.
        if (c == '\\' && i + 1 < n) {
            const char next = rtf[i + 1];
            if (next == '\'') {
                // A hex escape is four bytes; only \'b7, the middle dot, joins terms.
                joins = rtf.sliced(i).startsWith("\\'b7");
                i += 3;
            } else if (isAsciiLetter(next)) {
                qsizetype end = i + 1;
                while (end < n && isAsciiLetter(rtf[end]))
                    ++end;
                const QByteArrayView word = rtf.sliced(i + 1, end - i - 1);
                // A control word's numeric parameter may carry a minus.
                qsizetype digits = end;
                if (digits < n && rtf[digits] == '-') ++digits;
                while (digits < n && isAsciiDigit(rtf[digits]))
                    ++digits;
                joins = word == "u" && rtf.sliced(end, digits - end) == "931"; // Σ
                i = digits < n && rtf[digits] == ' ' ? digits : digits - 1;
                // \uN is followed by the character shown by readers without
                // Unicode: one byte or a hex escape.
                if (word == "u" && i + 1 < n) i += rtf.sliced(i + 1).startsWith("\\'") ? 4 : 1;
            } else {
                ++i; // an escaped brace or backslash
            }
        } else if (c == '{') {
            ++groups;
        } else if (c == '}') {
            --groups;
        } else if (c == '(') {
            ++brackets;
        } else if (c == ')') {
            --brackets;
        } else if (c == '+' || c == '/') {
            joins = true;
        } else if (c == '-') {
            // In 1E-5 the minus at index 2 follows E after a digit and is no operator; in "a-b" it
            // counts, and a minus at index 0 never does.
            const bool exponent =
                i >= 2 && (rtf[i - 1] == 'E' || rtf[i - 1] == 'e') && isAsciiDigit(rtf[i - 2]);
            joins = i > 0 && !exponent;
        }
        // Only at depth zero: "(a+b)" or "{\super a+b}" is one term, so a part already bracketed
        // is not bracketed again.
        if (joins && groups == 0 && brackets == 0) return true;
    }
    return false;
}

constexpr QByteArrayView kEndParagraph = R"({\lang1\langfe1\langnp1\insrsid1 \par})";
constexpr QByteArrayView kDeltaLetter = "\\u948\\'3f";
constexpr QByteArrayView kTauLetter = "\\u964\\'3f";

} // namespace

QByteArray RtfHeader() {
    static const QByteArray header = buildHeader();
    return header;
}

QByteArray RtfHeaderWithFooter(QByteArrayView footer) {
    RtfBuffer out;
    const QByteArray header = RtfHeader();
    // Cuts off kFirstParagraph, puts the footer before it and appends it again, so the footer
    // lands among the section settings.
    AppendPieces(out, header.first(header.size() - kFirstParagraph.size()), footer,
                 kFirstParagraph);
    return out.take();
}

QByteArray RtfParagraph(QByteArrayView text, QByteArrayView align, QByteArrayView size,
                        QByteArrayView font) {
    RtfBuffer out;
    AppendParagraphOpen(out, align, size, font);
    AppendPieces(out, text, "}");
    return out.take();
}

QByteArray RtfHyperlink(QByteArrayView text, QByteArrayView target, QByteArrayView align,
                        QByteArrayView size, QByteArrayView font) {
    RtfBuffer out;
    // The \l switch, written "\\l" because a backslash in field instruction text is doubled, makes
    // `target` a bookmark in the same document.
    AppendPieces(out, R"({\field{\*\fldinst { HYPERLINK  \\l ")", target,
                 R"(" }}{\fldrslt {\cs15\)", size, "\\", align, "\\", font, " ", text, "}}}");
    return out.take();
}

QByteArray RtfEndParagraph() {
    return kEndParagraph.toByteArray();
}

QByteArray RtfClose() {
    return QByteArrayLiteral("}");
}

QByteArray RtfTableRow(int count, int border) {
    return '{' + rowDefinition(count, border) + "\\row}";
}

QByteArray RtfTableEnd() {
    return kFirstParagraph.toByteArray();
}

QByteArray RtfTableRowStart(int count, int border) {
    return "\\trowd" + rowDefinition(count, border);
}

void AppendPiece(RtfBuffer& out, RtfText data) {
    // Gathered on the stack and appended once: numbers and node numbers are
    // short, and a report holds millions of them.
    QVarLengthArray<char, 128> bytes;
    for (QChar c : data.text) {
        const char16_t u = c.unicode();
        // A control character is no text: a raw one may end the document
        // early in some readers.
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F)) {
            // Covers 0x00..0x1F, DEL and the C1 controls 0x80..0x9F; each becomes one blank.
            bytes.append(' ');
            continue;
        }
        if (u < 0x80 && u != u'\\' && u != u'{' && u != u'}') {
            bytes.append(static_cast<char>(u));
            continue;
        }
        if (u == u'\\' || u == u'{' || u == u'}') {
            bytes.append('\\');
            bytes.append(static_cast<char>(u));
            continue;
        }
        // A character Windows-1251 holds is written as its single byte; a negative result means it
        // has none.
        const int b = Cp1251Byte(c);
        if (b >= 0) {
            bytes.append(static_cast<char>(b));
        } else {
            // RTF takes the code unit as a signed 16-bit number; the '?' is
            // what readers without Unicode show (the header declares \uc1).
            const QByteArray escape = "\\u" + QByteArray::number(static_cast<int16_t>(u)) + '?';
            bytes.append(escape.constData(), escape.size());
        }
    }
    out.append(bytes.constData(), bytes.size());
}

void AppendPiece(RtfBuffer& out, RtfNum number) {
    // The number's text goes through the same escaping, so the separator is written like any other
    // character.
    AppendPiece(out, RtfText{FormatGeneral(number.value, number.sep)});
}

QByteArray RtfData(QStringView text) {
    RtfBuffer out;
    AppendPiece(out, RtfText{text});
    return out.take();
}

QByteArray RtfNumber(double x, QChar sep) {
    RtfBuffer out;
    AppendPiece(out, RtfNum{x, sep});
    return out.take();
}

QByteArray RtfInteger(long long x) {
    return QByteArray::number(x);
}

void AppendPngPicture(RtfBuffer& out, QByteArrayView png, int widthPx, int heightPx, int widthTwips,
                      int heightTwips) {
    AppendPieces(out, "{\\pict\\pngblip\\picw", RtfInteger(widthPx), "\\pich", RtfInteger(heightPx),
                 "\\picwgoal", RtfInteger(widthTwips), "\\pichgoal", RtfInteger(heightTwips), "\n");
    static constexpr char digits[] = "0123456789abcdef";
    constexpr qsizetype perLine = 64; // bytes
    char line[2 * perLine + 1];
    for (qsizetype at = 0; at < png.size(); at += perLine) {
        const qsizetype n = std::min(perLine, png.size() - at);
        for (qsizetype i = 0; i < n; ++i) {
            const auto b = static_cast<unsigned char>(png[at + i]);
            line[2 * i] = digits[b >> 4];
            line[2 * i + 1] = digits[b & 0xF];
        }
        // RTF readers skip line ends inside picture data; the last line holds what is left, and an
        // empty png gives only the opening and '}'.
        line[2 * n] = '\n';
        out.append(line, 2 * n + 1);
    }
    out.append('}');
}

QByteArray RtfDelta(QByteArrayView size) {
    // Font 84 is the header's Greek Times New Roman entry (charset 161).
    return RtfParagraph(kDeltaLetter, "ql", size, "f84");
}

QByteArray RtfTau(QByteArrayView size) {
    return RtfParagraph(kTauLetter, "ql", size, "f84");
}

RtfEq& RtfEq::clear() {
    m_instruction.clear();
    m_result.clear();
    m_open.clear();
    return *this;
}

RtfEq& RtfEq::instructionOnly(QByteArrayView text) {
    m_instruction.append(text);
    return *this;
}

RtfEq& RtfEq::delta(QByteArrayView size) {
    return symbol(kDeltaLetter, size);
}

RtfEq& RtfEq::tau(QByteArrayView size) {
    return symbol(kTauLetter, size);
}

RtfEq& RtfEq::symbol(QByteArrayView letter, QByteArrayView size) {
    // The instruction gets the letter in a group of its own with font 84 and `size`; the result
    // takes the bare letter in the result group's font.
    AppendParagraphOpen(m_instruction, "ql", size, "f84");
    AppendPieces(m_instruction, letter, "}");
    m_result.append(letter);
    return *this;
}

RtfEq& RtfEq::fraction() {
    // Two backslashes in the bytes: field instruction text doubles its backslash, so the EQ field
    // reads \f(.
    m_instruction.append("\\\\f(");
    // partStart at the result's current end marks where the numerator begins; the closer stays
    // empty because end() brackets instead.
    m_open.push_back({{}, m_result.size()});
    return *this;
}

RtfEq& RtfEq::over() {
    m_instruction.append(';');
    // Only when the innermost open structure is a fraction; otherwise only the ';' goes into the
    // instruction. From here on partStart marks the denominator.
    if (!m_open.isEmpty() && m_open.back().partStart >= 0) {
        bracketPart(m_open.back().partStart);
        m_result.append('/');
        m_open.back().partStart = m_result.size();
    }
    return *this;
}

void RtfEq::bracketPart(qsizetype start) {
    // The part runs from start to the result's end, so inserting "(" at start and appending ')'
    // wraps exactly that part.
    if (!holdsOperator(m_result.view().sliced(start))) return;
    m_result.insert(start, "(");
    m_result.append(')');
}

RtfEq& RtfEq::superscript() {
    m_instruction.append("\\\\s\\\\up3(");
    m_result.append("{\\super ");
    // The closer views a string literal, which lives for the whole program, so the stored view
    // never dangles.
    m_open.push_back({"}"});
    return *this;
}

RtfEq& RtfEq::subscript() {
    m_instruction.append("\\\\s\\\\do3(");
    m_result.append("{\\sub ");
    m_open.push_back({"}"});
    return *this;
}

RtfEq& RtfEq::sum() {
    m_instruction.append("\\\\i\\\\su(;;");
    m_result.append("\\u931?"); // Σ
    m_open.push_back({""});
    return *this;
}

RtfEq& RtfEq::end() {
    m_instruction.append(')');
    // With nothing open only ')' is added. Example: fraction() << "a+b", over() << "c", end()
    // gives the instruction \f(a+b;c) and the result (a+b)/c, since the numerator holds a plus and
    // the denominator does not.
    if (!m_open.isEmpty()) {
        const Open open = m_open.back();
        m_open.removeLast();
        if (open.partStart >= 0)
            bracketPart(open.partStart);
        else
            m_result.append(open.closer);
    }
    return *this;
}

void AppendFormula(RtfBuffer& out, const RtfEq& formula, QByteArrayView align, QByteArrayView size,
                   QByteArrayView font) {
    // Instruction and result both carry `size` and `font`; \insrsid1 matches revision id 1 in the
    // header's revision table.
    AppendPieces(out, "{\\pard\\", align, R"({\field{\*\fldinst{\insrsid1}{\)", size, "\\", font,
                 R"(\insrsid1 EQ )", formula.instruction(), R"(}{\insrsid1}}{\fldrslt{\)", size,
                 "\\", font, " ", formula.result(), "}}}", kEndParagraph, "}");
}

QByteArray RtfFormula(const RtfEq& formula, QByteArrayView align, QByteArrayView size,
                      QByteArrayView font) {
    RtfBuffer out;
    AppendFormula(out, formula, align, size, font);
    return out.take();
}
