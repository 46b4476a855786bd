#pragma once
// The pieces both calculation reports are made of. Everything is bytes in
// Windows-1251. Texts handed to the blocks are RTF already: anything that
// comes from a plan file goes through RtfData first, so it cannot change the
// structure of the document.

#include "report/rtfbuffer.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QStringView>
#include <QVarLengthArray>

// Block arguments are control words without their leading backslash:
// align "qc" or "ql\b\ul", size "fs24", font "f1".
QByteArray RtfHeader();
// The same header with `footer`, a "{\footer ...}" group, among the section
// settings, before the first paragraph.
QByteArray RtfHeaderWithFooter(QByteArrayView footer);
QByteArray RtfParagraph(QByteArrayView text, QByteArrayView align, QByteArrayView size,
                        QByteArrayView font);
QByteArray RtfHyperlink(QByteArrayView text, QByteArrayView target, QByteArrayView align,
                        QByteArrayView size, QByteArrayView font);
QByteArray RtfEndParagraph();
QByteArray RtfClose();

// The definition that closes a table row, "{...\cellx...\row}".
QByteArray RtfTableRow(int count, int border);
// The same definition without "\row", after "\trowd": a row opened with it is
// a table row for readers that do not take the definition from its end.
QByteArray RtfTableRowStart(int count, int border);
// After a table's last row: the paragraph settings the document starts with,
// so that a reader which took the rows from their start stops there and
// does not take what follows as part of another row.
QByteArray RtfTableEnd();

// Text from outside the program as RTF text: backslash and braces escaped,
// a character Windows-1251 cannot hold as a Unicode escape, a control
// character as a blank.
QByteArray RtfData(QStringView text);

// A real in the general number format; an integer in plain decimal.
QByteArray RtfNumber(double x, QChar sep);
QByteArray RtfInteger(long long x);

// Pieces the writers append one after another without building each as a
// text of its own first: RTF bytes, a number, text from outside.
struct RtfNum {
    double value;
    QChar sep;
};
struct RtfText {
    QStringView text;
};
inline void AppendPiece(RtfBuffer& out, QByteArrayView rtf) {
    out.append(rtf);
}
template <size_t N> void AppendPiece(RtfBuffer& out, const char (&rtf)[N]) {
    out.append(rtf);
}
void AppendPiece(RtfBuffer& out, RtfNum number);
void AppendPiece(RtfBuffer& out, RtfText text);
template <typename... Pieces> void AppendPieces(RtfBuffer& out, const Pieces&... pieces) {
    (AppendPiece(out, pieces), ...);
}

// "{\pard\<align>\<size>\<font> ": the opening of RtfParagraph, for writers
// that put the text in piece by piece and close it with '}'.
template <typename Align, typename Size, typename Font>
void AppendParagraphOpen(RtfBuffer& out, const Align& align, const Size& size, const Font& font) {
    AppendPieces(out, "{\\pard\\", align, "\\", size, "\\", font, " ");
}

// A PNG picture, "{\pict\pngblip...}": its size in pixels, the size it is
// shown at in twips, and its bytes in hex, 128 digits a line.
void AppendPngPicture(RtfBuffer& out, QByteArrayView png, int widthPx, int heightPx, int widthTwips,
                      int heightTwips);

// The symbol groups: δ (width) and τ (time) of a font size.
QByteArray RtfDelta(QByteArrayView size);
QByteArray RtfTau(QByteArrayView size);

// A formula: the EQ field instruction, and from the same pieces a linear form
// for its result group, which readers that do not lay EQ fields out show.
class RtfEq {
public:
    // Empties the formula and keeps its room, for the next one.
    RtfEq& clear();

    template <typename Piece> RtfEq& operator<<(const Piece& both) {
        AppendPiece(m_instruction, both);
        AppendPiece(m_result, both);
        return *this;
    }
    RtfEq& instructionOnly(QByteArrayView text);
    RtfEq& delta(QByteArrayView size);
    RtfEq& tau(QByteArrayView size);

    // Structures, each closed by end(): \f(a;b) reads a/b, with brackets
    // around a part only where it holds an operator ((a · b)/c); \s\up3(x)
    // and \s\do3(x) read as super- and subscript, \i\su(;;x) reads Σx.
    RtfEq& fraction();
    RtfEq& over(); // between numerator and denominator
    RtfEq& superscript();
    RtfEq& subscript();
    RtfEq& sum();
    RtfEq& end();

    QByteArrayView instruction() const { return m_instruction.view(); }
    QByteArrayView result() const { return m_result.view(); }

private:
    // An open structure: the result text that closes it, or for a fraction
    // where its current part (numerator or denominator) starts.
    struct Open {
        QByteArrayView closer;
        qsizetype partStart = -1;
    };

    RtfEq& symbol(QByteArrayView letter, QByteArrayView size);
    void bracketPart(qsizetype start);

    RtfBuffer m_instruction;
    RtfBuffer m_result;
    QVarLengthArray<Open, 8> m_open;
};

// A formula paragraph: the EQ field with the formula's linear form as result.
QByteArray RtfFormula(const RtfEq& formula, QByteArrayView align, QByteArrayView size,
                      QByteArrayView font);
void AppendFormula(RtfBuffer& out, const RtfEq& formula, QByteArrayView align, QByteArrayView size,
                   QByteArrayView font);
