#pragma once
// The pieces both calculation reports are made of. Everything is bytes in
// Windows-1251. Texts handed to the blocks are RTF already: anything that
// comes from a plan file goes through RtfData first, so it cannot change the
// structure of the document.

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QStringView>

#include <vector>

// Block arguments are control words without their leading backslash:
// align "qc" or "ql\b\ul", size "fs24", font "f1".
QByteArray RtfHeader();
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

// "{\pard\<align>\<size>\<font> ": the opening of RtfParagraph, for writers
// that put the text in piece by piece and close it with '}'.
void AppendParagraphOpen(QByteArray& out, QByteArrayView align, QByteArrayView size,
                         QByteArrayView font);

// Text from outside the program as RTF text: backslash and braces escaped,
// a character Windows-1251 cannot hold as a Unicode escape.
QByteArray RtfData(QStringView text);
void AppendRtfData(QByteArray& out, QStringView text);

// A real in the general number format; an integer in plain decimal.
QByteArray RtfNumber(double x, QChar sep);
QByteArray RtfInteger(long long x);

// The symbol groups: δ (width) and τ (time) of a font size.
QByteArray RtfDelta(QByteArrayView size);
QByteArray RtfTau(QByteArrayView size);

// A formula: the EQ field instruction, and from the same pieces a linear form
// for its result group, which readers that do not lay EQ fields out show.
class RtfEq {
public:
    explicit RtfEq(QChar sep) : m_sep(sep) {}

    RtfEq& operator<<(QByteArrayView both); // RTF text, the same in both forms
    RtfEq& number(double x);
    RtfEq& instructionOnly(QByteArrayView text);
    RtfEq& delta(QByteArrayView size);
    RtfEq& tau(QByteArrayView size);

    // Structures, each closed by end(): \f(a;b) reads (a)/(b), \s\up3(x) and
    // \s\do3(x) read as super- and subscript, \i\su(;;x) reads Σx.
    RtfEq& fraction();
    RtfEq& over(); // between numerator and denominator
    RtfEq& superscript();
    RtfEq& subscript();
    RtfEq& sum();
    RtfEq& end();

    const QByteArray& instruction() const { return m_instruction; }
    const QByteArray& result() const { return m_result; }

private:
    QChar m_sep;
    QByteArray m_instruction;
    QByteArray m_result;
    std::vector<QByteArrayView> m_closers; // result text that closes each open structure
};

// A formula paragraph: the EQ field with the formula's linear form as result.
QByteArray RtfFormula(const RtfEq& formula, QByteArrayView align, QByteArrayView size,
                      QByteArrayView font);
