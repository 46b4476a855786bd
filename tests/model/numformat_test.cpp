/*
 * Tests the text form of numbers. FormatGeneral writes a double in its shortest form, with at most
 * 15 significant digits and the given decimal separator. ParseReal reads either separator back.
 * ParseLeadingInteger takes the integer a text starts with, and the cp1251 helpers map characters
 * to single bytes. The round-trip test ties FormatGeneral and ParseReal together.
 */
#include "model/cp1251.h"
#include "model/numformat.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

TEST(FormatGeneral, ShortestFormWithLocaleSeparator) {
    struct Case {
        double value;
        QChar sep;
        QString text;
    } cases[] = {
        {2.5, u',', u"2,5"_s},       {3.0, u',', u"3"_s},
        {0.12, u',', u"0,12"_s},     {0.1, u',', u"0,1"_s},
        {0.1, u'.', u"0.1"_s},       {0.1 + 0.2, u'.', u"0.3"_s},
        {12.5, u'.', u"12.5"_s},     {-4.25, u'.', u"-4.25"_s},
        {0.0001, u',', u"0,0001"_s}, {0.00001, u'.', u"1E-5"_s},
        {0.000015, u',', u"1,5E-5"_s}, {1e15, u'.', u"1E15"_s},
        {999999999999999.0, u'.', u"999999999999999"_s},
        {0.0, u'.', u"0"_s},         {-0.0, u'.', u"0"_s},
        {1.0 / 3.0, u'.', u"0.333333333333333"_s},
        {100000, u'.', u"100000"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatGeneral(c.value, c.sep), c.text) << c.value;
}

// Surrounding blanks are trimmed and a leading sign is allowed. A second separator, a trailing
// unit such as "12 м", inf, nan and an overflowing exponent all give no value.
TEST(ParseReal, AcceptsEitherSeparator) {
    struct Case {
        QString text;
        QChar sep;
        std::optional<double> value;
    } cases[] = {
        {u"0,1"_s, u'.', 0.1},     {u"0.1"_s, u',', 0.1},  {u"12.5"_s, u'.', 12.5},
        {u" 7 "_s, u',', 7.0},     {u"-3,25"_s, u',', -3.25}, {u"1E-5"_s, u'.', 0.00001},
        {u"+2"_s, u'.', 2.0},      {u"1,5E20"_s, u'.', 1.5e20},
        {u""_s, u'.', std::nullopt},   {u"abc"_s, u'.', std::nullopt},
        {u"1,2,3"_s, u'.', std::nullopt}, {u"1.2.3"_s, u',', std::nullopt},
        {u"inf"_s, u'.', std::nullopt},   {u"nan"_s, u'.', std::nullopt},
        {u"1e999"_s, u'.', std::nullopt}, {u"12 м"_s, u'.', std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseReal(c.text, c.sep), c.value) << c.text.toStdString();
}

TEST(ParseReal, RoundTripsFormattedNumbers) {
    // Values with at most 15 significant digits come back exactly.
    for (double v : {0.1, 0.3, 0.333333333333333, 123456.789, 1e-7, 2.5e17}) {
        // Each value goes through both separators, so neither may be lost on the way back.
        for (QChar sep : {QChar(u'.'), QChar(u',')}) {
            auto back = ParseReal(FormatGeneral(v, sep), sep);
            ASSERT_TRUE(back.has_value());
            EXPECT_DOUBLE_EQ(*back, v);
        }
    }
}

// A number too large for the result gives no value rather than a wrapped one.
TEST(ParseLeadingInteger, NumberThenAnything) {
    EXPECT_EQ(ParseLeadingInteger(u"12"_s), 12);
    EXPECT_EQ(ParseLeadingInteger(u"12 anything"_s), 12);
    EXPECT_EQ(ParseLeadingInteger(u"-3"_s), -3);
    EXPECT_EQ(ParseLeadingInteger(u"x12"_s), std::nullopt);
    EXPECT_EQ(ParseLeadingInteger(u""_s), std::nullopt);
    EXPECT_EQ(ParseLeadingInteger(u"99999999999999999999999"_s), std::nullopt);
}

// Each character becomes one byte, so the sizes match. A character cp1251 lacks gives -1 from
// Cp1251Byte and becomes '?' when encoded.
TEST(Cp1251, RoundTripsCyrillicAndSigns) {
    const QString text = u"Количество узлов: №1 Ёё «»"_s;
    const QByteArray bytes = EncodeCp1251(text);
    EXPECT_EQ(bytes.size(), text.size());
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xCA); // К
    EXPECT_EQ(DecodeCp1251(bytes), text);
    EXPECT_EQ(Cp1251Byte(u'№'), 0xB9);
    EXPECT_EQ(Cp1251Byte(QChar(0x00A0)), 0xA0);
    EXPECT_EQ(Cp1251Byte(u'δ'), -1);
    EXPECT_EQ(EncodeCp1251(u"aδb"_s), QByteArray("a?b"));
}
