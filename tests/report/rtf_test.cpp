/*
 * Unit tests that check the RTF building blocks and report helpers byte for byte. They cover fixed
 * paragraphs and links, table-row definitions with their cell boundaries, the document header,
 * escaping of data text, number formatting, the RtfEq builder, flow renumbering and the closing
 * time texts. RtfEq is driven by one sequence of calls and yields two outputs: an EQ field
 * instruction and a linear form readable without equation layout. Each test builds its own values,
 * so no state is shared and the tests can run in any order.
 */
#include "report/cptext.h"
#include "report/reportflows.h"
#include "report/rtf.h"
#include "tests/report/rtfprint.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Gives an owned QByteArray, so both sides of EXPECT_EQ have the same type when the expected text
// is a `_cp` literal.
QByteArray cp(QByteArrayView v) {
    return v.toByteArray();
}

} // namespace

TEST(RtfBlocks, Paragraph) {
    EXPECT_EQ(RtfParagraph("Поток №1\\par"_cp, "qc", "fs30", "f1"),
              cp("{\\pard\\qc\\fs30\\f1 Поток №1\\par}"_cp));
    EXPECT_EQ(RtfDelta("fs25"), "{\\pard\\ql\\fs25\\f84 \\u948\\'3f}");
    EXPECT_EQ(RtfTau("fs20"), "{\\pard\\ql\\fs20\\f84 \\u964\\'3f}");
    EXPECT_EQ(RtfEndParagraph(), "{\\lang1\\langfe1\\langnp1\\insrsid1 \\par}");
    EXPECT_EQ(RtfClose(), "}");
}

TEST(RtfBlocks, HyperlinkToFlowHeading) {
    EXPECT_EQ(RtfHyperlink(" {\\*\\bkmkstart p1} Поток №1\\par"_cp, "pt1", "qc", "fs28", "f1"),
              cp("{\\field{\\*\\fldinst { HYPERLINK  \\\\l \"pt1\" }}{\\fldrslt "
                 "{\\cs15\\fs28\\qc\\f1  {\\*\\bkmkstart p1} Поток №1\\par}}}"_cp));
}

TEST(RtfBlocks, TableRows) {
    const QByteArray cell30 = "\\clvertalt\\clbrdrt\\brdrs\\brdrw30\\clbrdrl\\brdrs\\brdrw30"
                              "\\clbrdrb\\brdrs\\brdrw30\\clbrdrr\\brdrs\\brdrw30\\cellx";
    const QByteArray def30 = "\\trbrdrt\\brdrs\\brdrw30\\trautofit1\\trpaddl1\\trpaddr108\\trpaddf1"
                             "\\trpaddfr3" +
                             cell30 + "2000" + cell30 + "4000" + cell30 + "6000" + cell30 + "8000" +
                             cell30 + "10000";
    // The full row and the row start share one definition: the row wraps it in a group closed by
    // \row, the start puts \trowd before it. Five cells give boundaries every 2000, ending at
    // 10000.
    EXPECT_EQ(RtfTableRow(5, 30), '{' + def30 + "\\row}");
    EXPECT_EQ(RtfTableRowStart(5, 30), "\\trowd" + def30);

    // 10000 / 7 rounds to 1429 once; the last boundary passes 10000.
    const QByteArray row7 = RtfTableRow(7, 10);
    EXPECT_TRUE(row7.startsWith("{\\trbrdrt\\brdrs\\brdrw10\\trautofit1\\trpaddl1\\trpaddr108"
                                "\\trpaddf1\\trpaddfr3\\clvertalt\\clbrdrt\\brdrs\\brdrw10"));
    EXPECT_TRUE(row7.endsWith("\\cellx10003\\row}"));
    QList<QByteArray> bounds;
    // In this row only \cellx contains an 'x', so every piece after the first starts with one
    // boundary number, which is cut at the next control word.
    for (const QByteArray& part : row7.split('x').mid(1))
        bounds << part.left(part.indexOf('\\'));
    EXPECT_EQ(bounds, (QList<QByteArray>{"1429", "2858", "4287", "5716", "7145", "8574", "10003"}));
    // A tie goes to the even step: 10000 / 32 = 312.5 gives 312.
    EXPECT_TRUE(RtfTableRow(32, 10).endsWith("\\cellx9984\\row}"));
}

TEST(RtfBlocks, HeaderFrameAndOpenGroup) {
    const QByteArray h = RtfHeader();
    // The document declares code page 1251 and font 0 as its default.
    EXPECT_TRUE(h.startsWith("{\\rtf1\\ansi\\ansicpg1251\\uc1\\deff0\\stshfdbch37"));
    EXPECT_TRUE(h.endsWith("\\pard\\plain \\ql \\li0\\ri0\\nowidctlpar\\faauto\\rin0\\lin0\\itap0"
                           "\\fs24\\lang1049\\langfe1049\\cgrid\\langnp1049\\langfenp1049"));
    EXPECT_TRUE(h.contains("{\\f84\\froman\\fcharset161\\fprq2 Times New Roman Greek;}"));
    EXPECT_TRUE(h.contains(
        "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red0\\green255\\blue255;"));
    EXPECT_TRUE(h.contains("\\red192\\green192\\blue192;}{\\stylesheet"));
    EXPECT_TRUE(h.contains("{\\creatim\\yr2007\\mo7\\dy10\\hr19\\min34}"));
    EXPECT_EQ(h.count('{') - h.count('}'), 1); // the document group stays open
}

TEST(RtfData, EscapesWhatWouldBeRtf) {
    struct Case {
        QString text;
        QByteArray rtf;
    } cases[] = {
        {u"12"_s, "12"},
        {u"{\\b x}"_s, "\\{\\\\b x\\}"},
        {u"a\\par"_s, "a\\\\par"},
        {u"Л-1 №2"_s, cp("Л-1 №2"_cp)},
        {u"α"_s, "\\u945?"},
        {u"€"_s, "\x88"}, // in the code page
        // Beyond 0x7FFF the code unit is written as a negative number; a
        // character outside the BMP is its two surrogates.
        {u"\uFF21"_s, "\\u-223?"},
        {u"😀"_s, "\\u-10179?\\u-8704?"},
        // Control characters are blanks.
        {u"a\tb\r\nc\x01\x7F\u0085"_s, "a b  c   "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RtfData(c.text), c.rtf) << c.text.toStdString();
}

TEST(RtfNumber, GeneralFormatWithLocaleSeparator) {
    struct Case {
        double x;
        QChar sep;
        QByteArray text;
    } cases[] = {
        {2.5, u',', "2,5"},       {3.0, u',', "3"},         {0.12, u',', "0,12"},
        {0.1, u',', "0,1"},       {0.1 + 0.2, u'.', "0.3"}, {0.00001, u',', "1E-5"},
        {5.6875, u',', "5,6875"},
    };
    // The separator replaces the decimal point. Trailing zeros are dropped (3.0 gives "3"), 0.1 +
    // 0.2 prints as 0.3, and a small value switches to exponent form.
    for (const Case& c : cases)
        EXPECT_EQ(RtfNumber(c.x, c.sep), c.text) << c.x;
}

TEST(RtfEq, InstructionAndLinearFormFromTheSamePieces) {
    // Each end() closes the innermost open part, and over() moves a fraction to its denominator.
    // instructionOnly adds text to the instruction alone, which is why the blank before δ is
    // missing from the linear form.
    RtfEq f;
    f << "q = ";
    f.fraction().sum() << "q";
    f.subscript() << "i-1";
    f.end().end().over().instructionOnly(" ").delta("fs20");
    f.end() << " = ";
    f << RtfNum{13.82, u','} << " м"_cp;
    f.superscript() << "2";
    f.end();
    EXPECT_EQ(
        f.instruction(),
        cp("q = \\\\f(\\\\i\\\\su(;;q\\\\s\\\\do3(i-1)); {\\pard\\ql\\fs20\\f84 \\u948\\'3f}) "
           "= 13,82 м\\\\s\\\\up3(2)"_cp));
    EXPECT_EQ(f.result().toByteArray(),
              cp("q = (\\u931?q{\\sub i-1})/\\u948\\'3f = 13,82 м{\\super 2}"_cp));

    // The instruction follows "EQ " in fldinst and the linear form goes in fldrslt, so a reader
    // that cannot lay out equations still shows the readable text.
    EXPECT_EQ(RtfFormula(RtfEq() << "v = 33", "qc", "fs20", "f1"),
              "{\\pard\\qc{\\field{\\*\\fldinst{\\insrsid1}{\\fs20\\f1\\insrsid1 EQ v = 33}"
              "{\\insrsid1}}{\\fldrslt{\\fs20\\f1 v = 33}}}"
              "{\\lang1\\langfe1\\langnp1\\insrsid1 \\par}}");
}

TEST(RtfEq, FractionPartsAreBracketedOnlyWhenTheyHoldAnOperator) {
    struct Case {
        QByteArray numerator;
        QByteArray denominator;
        QByteArray result;
    } cases[] = {
        {"l", "v", "l/v"},
        {"6", "53.5", "6/53.5"},
        {"30 \\'b7 0.1", "6\\'b72", "(30 \\'b7 0.1)/(6\\'b72)"},
        {"(15,6\\'b71)", "1,5", "(15,6\\'b71)/1,5"},
        {"(15,6\\'b71)+(15,78\\'b71,2)", "1,5", "((15,6\\'b71)+(15,78\\'b71,2))/1,5"},
        {"1", "q{\\sub i-1}", "1/q{\\sub i-1}"},
        {"1E-5", "-2", "1E-5/-2"},
        {"a-b", "2", "(a-b)/2"},
        {"\\u948\\'3f", "x\\'b7", "\\u948\\'3f/(x\\'b7)"},
        {"\\u931?q", "2", "(\\u931?q)/2"},
    };
    for (const Case& c : cases) {
        RtfEq f;
        f.fraction() << c.numerator;
        f.over() << c.denominator;
        f.end();
        EXPECT_EQ(f.result().toByteArray(), c.result) << c.numerator.toStdString();
        EXPECT_EQ(f.instruction().toByteArray(),
                  "\\\\f(" + c.numerator + ';' + c.denominator + ')');
    }

    // A fraction inside a part is an operator of that part; the numbers of
    // the inner one decide its own brackets.
    RtfEq nested;
    nested.fraction().fraction() << "a";
    nested.over() << "b+c";
    nested.end().over() << "d";
    nested.end();
    EXPECT_EQ(nested.result().toByteArray(), "(a/(b+c))/d");
}

TEST(ReportFlows, NumbersInOrderOfFirstRecord) {
    // Flow numbers of any size, 200 and far beyond included.
    std::vector<TReport> reports(6);
    const int32_t numbers[] = {0, 5, 2, 5, 9, 100000};
    for (int i = 1; i <= 5; ++i)
        reports[i].FlowNo = numbers[i];
    const std::vector<int32_t> members = {0, 9, 2, 0, 7};
    reports[5].InFlows = members;

    // Record 0 is skipped. Numbers are given in the order of first appearance: 5→1, 2→2, 9→3,
    // 100000→4. An InFlows member that no record carries, here 7, maps to 0, and records(n) lists
    // the record indices of renumbered flow n.
    const ReportFlows flows(reports);
    ASSERT_EQ(flows.count(), 4);
    const int renumbered[] = {0, 1, 2, 1, 3, 4};
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(flows.number(reports[i].FlowNo), renumbered[i]) << i;
    // Members follow the flows they name; a number no record carries has none.
    EXPECT_EQ(flows.number(9), 3);
    EXPECT_EQ(flows.number(7), 0);

    EXPECT_EQ(std::vector<int>(flows.records(1).begin(), flows.records(1).end()),
              (std::vector<int>{1, 3}));
    EXPECT_EQ(flows.records(4).size(), 1u);
    EXPECT_EQ(flows.records(4)[0], 5);

    // The records are only read.
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(reports[i].FlowNo, numbers[i]) << i;
    EXPECT_EQ(reports[5].InFlows, members);

    std::vector<TReport> none(1);
    EXPECT_EQ(ReportFlows(none).count(), 0);
}

TEST(ReportClosing, DesignTimeExpression) {
    // ExitTimes[0] is skipped. Two or more exits are listed inside escaped braces, separated by
    // ';'. One exit shows just its time, and none shows the design time alone.
    EXPECT_EQ(DesignTimeExpression({0, 3.5L, 4.25L}, 4.25L, u','),
              "t{\\sub p} = max \\{3,5;4,25\\} = 4,25");
    EXPECT_EQ(DesignTimeExpression({0, 1.0L / 3, 2.5L, 0.5L}, 2.5L, u'.'),
              "t{\\sub p} = max \\{0.333333333333333;2.5;0.5\\} = 2.5");
    EXPECT_EQ(DesignTimeExpression({0, 0.3L}, 0.3L, u','), "t{\\sub p} = 0,3");
    EXPECT_EQ(DesignTimeExpression({0}, 0, u','), "t{\\sub p} = 0");
}

TEST(ReportClosing, MinutesAndSecondsOfThePrintedTime) {
    struct Case {
        long double t;
        QByteArray text;
    } cases[] = {
        {0.5L, cp("30 сек."_cp)},
        {2.75L, cp("2 мин. 45 сек."_cp)},
        {12.5L, cp("12 мин. 30 сек."_cp)},
        {0.75L, cp("45 сек."_cp)},
        // 0.3 × 60 on the nearest double is 17.999...; the printed 0,3 is 18 s.
        {0.3L, cp("18 сек."_cp)},
        {1.3L, cp("1 мин. 18 сек."_cp)},
        {0.999L, cp("59 сек."_cp)},
        {0, cp("0 сек."_cp)},
        {10, cp("10 мин. 0 сек."_cp)},
        {0.00005L, cp("0 сек."_cp)},
        {1.5e16L, cp("15000000000000000 мин. 0 сек."_cp)},
    };
    // Whole minutes come first, and below one minute only seconds are shown. Seconds are not
    // rounded up: 0.999 × 60 = 59.94 gives 59. Large values print every minute digit without an
    // exponent.
    for (const Case& c : cases)
        EXPECT_EQ(MinutesSecondsText(c.t), c.text) << static_cast<double>(c.t);
}
