/*
 * Tests for reading and writing the program settings and window layout through an INI file. They
 * cover defaults when no file exists, a save and load round trip, the exact bytes against a
 * fixture, values that fall back to defaults, and lenient parsing of hand-edited files.
 * SettingsToIni and SettingsFromIni take the decimal separator explicitly, so a file written under
 * one separator can be read under the other. Each test starts by deleting the settings file at
 * SettingsFilePath, so LoadSettings in one test never sees a file left by another.
 */
#include "model/paths.h"
#include "model/settingsfile.h"
#include "tests/common/testutil.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class SettingsFile : public ::testing::Test {
protected:
    // Deleting the file before each test makes FirstStartGivesDefaults see a real first start and
    // keeps the round trip from reading older output.
    void SetUp() override { QFile::remove(SettingsFilePath()); }
};

// Builds an in-memory INI from a literal, so the parsing tests need no file on disk.
TIniFile Ini(const char* text) {
    return TIniFile::fromBytes(QByteArrayView(text));
}

} // namespace

TEST_F(SettingsFile, FirstStartGivesDefaults) {
    TProgramSettings s;
    TWindowLayout layout;
    // These window fields are preset so the test can show that a missing file leaves them as they
    // were.
    layout.Left = 33;
    layout.Height = 444;
    LoadSettings(s, layout);

    const TProgramSettings& st = s;
    EXPECT_EQ(st.AreaWidth, 6);
    EXPECT_EQ(st.NodeSize, 7);
    EXPECT_EQ(st.LabelOffset, 2);
    EXPECT_EQ(st.ArrowLength, 13);
    EXPECT_DOUBLE_EQ(st.ArrowAngle, 0.24);
    EXPECT_EQ(st.Precision, 3);
    EXPECT_TRUE(st.FullReport);
    EXPECT_TRUE(st.ShowQuestionMarks);
    EXPECT_FALSE(st.ShowArrows);
    EXPECT_FALSE(st.DifferentArrivalTimes);
    EXPECT_FALSE(st.AccumulationTime);
    EXPECT_FALSE(st.ShowPeopleCount);
    EXPECT_FALSE(st.DocumentReport);
    EXPECT_TRUE(st.ReportObject.isEmpty());
    EXPECT_TRUE(st.ReportAuthor.isEmpty());
    EXPECT_EQ(st.WorkWidth, 2000);
    EXPECT_EQ(st.WorkHeight, 2000);
    // Colours and font keep their start values.
    EXPECT_EQ(st.AreaColor, 32768u);
    EXPECT_EQ(st.NodeColor, 32768u);
    EXPECT_EQ(st.LabelFont.Name, u"arial"_s);
    EXPECT_EQ(st.LabelFont.Height, 12);
    EXPECT_EQ(st.LabelFont.Color, 0u);
    // Toolbars take their default places, the window keeps its own.
    const TWindowLayout def = DefaultWindowLayout();
    for (int i = 0; i < ToolbarCount; ++i) {
        EXPECT_EQ(layout.Toolbars[i].Pos, def.Toolbars[i].Pos) << i;
        EXPECT_EQ(layout.Toolbars[i].Row, def.Toolbars[i].Row) << i;
        EXPECT_EQ(layout.Toolbars[i].Dock, def.Toolbars[i].Dock) << i;
    }
    EXPECT_EQ(layout.Left, 33);
    EXPECT_EQ(layout.Height, 444);
    EXPECT_FALSE(layout.Maximized);
}

// ReportObject holds '=', ';', brackets and backslashes, which could clash with INI syntax; the
// round trip must give back the exact text. AutosaveMinutes is 0, the value that turns autosave
// off, and it must survive as 0 rather than become the default.
TEST_F(SettingsFile, SaveAndLoadRoundTrip) {
    TProgramSettings s;
    TProgramSettings& st = s;
    st.AreaWidth = 9;
    st.NodeSize = 11;
    st.LabelOffset = 0;
    st.ArrowLength = 20;
    st.ArrowAngle = 0.57;
    st.AreaColor = RgbColor(1, 2, 3);
    st.NodeColor = RgbColor(250, 0, 7);
    st.LabelFont = {u"Шрифт для подписей"_s, 15, RgbColor(0, 0, 255)};
    st.ShowArrows = true;
    st.Precision = 5;
    st.DifferentArrivalTimes = true;
    st.AccumulationTime = true;
    st.FullReport = false;
    st.ShowQuestionMarks = false;
    st.WorkWidth = 3000;
    st.WorkHeight = 1200;
    st.ShowPeopleCount = true;
    st.DocumentReport = true;
    st.ReportObject = u"Школа №5 = корпус [Б]; \\сервер\\план"_s;
    st.ReportObjectPlan = u"/планы/школа.OVP"_s;
    st.ReportAuthor = u"Иванов И. И."_s;
    st.AutosaveMinutes = 0;
    TWindowLayout layout = DefaultWindowLayout();
    layout.Toolbars[TbElements] = {2, 1, u"TBDockRight"_s};
    layout.Toolbars[TbHelp] = {0, 0, u"nil"_s};
    layout.Left = -8;
    layout.Top = 40;
    layout.Width = 1280;
    layout.Height = 990;
    layout.Maximized = true;
    ASSERT_TRUE(SaveSettings(s, layout));

    TProgramSettings r;
    TWindowLayout back;
    LoadSettings(r, back);
    const TProgramSettings& rt = r;
    EXPECT_EQ(rt.AreaWidth, 9);
    EXPECT_EQ(rt.NodeSize, 11);
    EXPECT_EQ(rt.LabelOffset, 0);
    EXPECT_EQ(rt.ArrowLength, 20);
    EXPECT_DOUBLE_EQ(rt.ArrowAngle, 0.57);
    EXPECT_EQ(rt.AreaColor, st.AreaColor);
    EXPECT_EQ(rt.NodeColor, st.NodeColor);
    EXPECT_EQ(rt.LabelFont.Name, st.LabelFont.Name);
    EXPECT_EQ(rt.LabelFont.Height, 15);
    EXPECT_EQ(rt.LabelFont.Color, st.LabelFont.Color);
    EXPECT_TRUE(rt.ShowArrows);
    EXPECT_EQ(rt.Precision, 5);
    EXPECT_TRUE(rt.DifferentArrivalTimes);
    EXPECT_TRUE(rt.AccumulationTime);
    EXPECT_FALSE(rt.FullReport);
    EXPECT_FALSE(rt.ShowQuestionMarks);
    EXPECT_EQ(rt.WorkWidth, 3000);
    EXPECT_EQ(rt.WorkHeight, 1200);
    EXPECT_TRUE(rt.ShowPeopleCount);
    EXPECT_TRUE(rt.DocumentReport);
    EXPECT_EQ(rt.ReportObject, st.ReportObject);
    EXPECT_EQ(rt.ReportObjectPlan, st.ReportObjectPlan);
    EXPECT_EQ(rt.ReportAuthor, st.ReportAuthor);
    EXPECT_EQ(rt.AutosaveMinutes, 0);
    for (int i = 0; i < ToolbarCount; ++i) {
        EXPECT_EQ(back.Toolbars[i].Pos, layout.Toolbars[i].Pos) << i;
        EXPECT_EQ(back.Toolbars[i].Row, layout.Toolbars[i].Row) << i;
        EXPECT_EQ(back.Toolbars[i].Dock, layout.Toolbars[i].Dock) << i;
    }
    EXPECT_EQ(back.Left, -8);
    EXPECT_EQ(back.Top, 40);
    EXPECT_EQ(back.Width, 1280);
    EXPECT_EQ(back.Height, 990);
    EXPECT_TRUE(back.Maximized);
}

// The exact bytes, key order and code page of a written file; the comma of
// "angle_str" written under one locale reads back under the other. The
// report's texts come after every defined key, each on its one line.
TEST_F(SettingsFile, WritesFixedBytesAndReadsOtherSeparator) {
    TProgramSettings st;
    // The tab, the CR and the LF each come back as one space. The trailing control character in
    // the author's name is gone after reading.
    st.ReportObject = u"Школа\tкорпус\r\nБ"_s;
    st.ReportAuthor = u"Петров\x01"_s;
    st.AreaWidth = 9;
    st.ArrowAngle = 0.3;
    st.NodeColor = RgbColor(255, 0, 0);
    st.DifferentArrivalTimes = true;
    st.WorkHeight = 1500;
    st.LabelFont.Name = u"Шрифт"_s;
    TWindowLayout layout = DefaultWindowLayout();
    layout.Toolbars[TbHelp].Dock = u"nil"_s;
    layout.Zoom = 150;
    const QByteArray expected = ReadFileBytes(FixturePath(u"settings.ini"_s));
    ASSERT_FALSE(expected.isEmpty());
    // Written with ',' as the separator and read back with '.', the angle is still 0.3.
    EXPECT_EQ(SettingsToIni(st, layout, u',').toBytes(), expected);

    TProgramSettings back;
    TWindowLayout backLayout;
    SettingsFromIni(TIniFile::fromBytes(expected), back, backLayout, u'.');
    EXPECT_DOUBLE_EQ(back.ArrowAngle, 0.3);
    EXPECT_EQ(back.LabelFont.Name, u"Шрифт"_s);
    // RgbColor(255, 0, 0) is stored as 255, with red in the lowest byte.
    EXPECT_EQ(back.NodeColor, 255u);
    EXPECT_EQ(backLayout.Toolbars[TbHelp].Dock, u"nil"_s);
    EXPECT_EQ(backLayout.Zoom, 150);
    EXPECT_EQ(back.ReportObject, u"Школа корпус  Б"_s);
    EXPECT_EQ(back.ReportAuthor, u"Петров"_s); // surrounding blanks are not kept
    EXPECT_FALSE(back.DocumentReport);
}

// Values that would break the program fall back to the key's default; other
// out-of-range values are used as they stand.
TEST_F(SettingsFile, UnusableValuesTakeDefaults) {
    // A pointer to a member lets one loop check several byte-sized fields. Zero, a negative value,
    // 256, which does not fit a byte, and trailing text all give the width default of 6, while 40
    // is kept. LabelOffset accepts 0 and 99. Precision accepts 1..9, with 0 and 10 going back to
    // 3.
    struct ByteCase {
        const char* ini;
        uint8_t TProgramSettings::*field;
        int expected;
    } bytes[] = {
        {"[AREA]\r\nwidth=0\r\n", &TProgramSettings::AreaWidth, 6},
        {"[AREA]\r\nwidth=-3\r\n", &TProgramSettings::AreaWidth, 6},
        {"[AREA]\r\nwidth=256\r\n", &TProgramSettings::AreaWidth, 6},
        {"[AREA]\r\nwidth=15px\r\n", &TProgramSettings::AreaWidth, 6},
        {"[AREA]\r\nwidth=40\r\n", &TProgramSettings::AreaWidth, 40},
        {"[NODE]\r\nwidth=0\r\n", &TProgramSettings::NodeSize, 7},
        {"[NODE]\r\nLNum=0\r\n", &TProgramSettings::LabelOffset, 0},
        {"[NODE]\r\nLNum=99\r\n", &TProgramSettings::LabelOffset, 99},
        {"[AREA]\r\ndl_str=abc\r\n", &TProgramSettings::ArrowLength, 13},
        {"[PARAMS]\r\nprecision=0\r\n", &TProgramSettings::Precision, 3},
        {"[PARAMS]\r\nprecision=10\r\n", &TProgramSettings::Precision, 3},
        {"[PARAMS]\r\nprecision=9\r\n", &TProgramSettings::Precision, 9},
    };
    for (const ByteCase& c : bytes) {
        TProgramSettings st;
        TWindowLayout layout;
        SettingsFromIni(Ini(c.ini), st, layout, u'.');
        EXPECT_EQ(st.*c.field, c.expected) << c.ini;
    }

    // Width and height are each accepted from 100 to 10000. Below or above that, as with 0, -100,
    // 99 or 50000, the value becomes 2000.
    struct WorkCase {
        const char* ini;
        int width, height;
    } work[] = {
        {"[PARAMS]\r\nWSpaceG=0\r\nWSpaceV=-100\r\n", 2000, 2000},
        {"[PARAMS]\r\nWSpaceG=99\r\nWSpaceV=50000\r\n", 2000, 2000},
        {"[PARAMS]\r\nWSpaceG=100\r\nWSpaceV=10000\r\n", 100, 10000},
        {"[PARAMS]\r\nWSpaceG=400\r\nWSpaceV=6000\r\n", 400, 6000},
    };
    for (const WorkCase& c : work) {
        TProgramSettings st;
        TWindowLayout layout;
        SettingsFromIni(Ini(c.ini), st, layout, u'.');
        EXPECT_EQ(st.WorkWidth, c.width) << c.ini;
        EXPECT_EQ(st.WorkHeight, c.height) << c.ini;
    }

    // Autosave minutes: 0 turns it off; negative or beyond a day is damage.
    for (auto [text, minutes] :
         {std::pair{"0", 0}, {"30", 30}, {"1440", 1440}, {"1441", 5}, {"-1", 5}, {"5 min", 5}}) {
        TProgramSettings st;
        TWindowLayout layout;
        SettingsFromIni(TIniFile::fromBytes("[AUTOSAVE]\r\nminutes="_ba + text + "\r\n"_ba), st,
                        layout, u'.');
        EXPECT_EQ(st.AutosaveMinutes, minutes) << text;
    }

    // A zoom the canvas cannot show opens at 1:1.
    for (auto [text, zoom] : {std::pair{"5", 100}, {"801", 100}, {"10", 10}, {"800", 800}}) {
        TProgramSettings st;
        TWindowLayout layout;
        SettingsFromIni(TIniFile::fromBytes("[VIEW]\r\nzoom="_ba + text + "\r\n"_ba), st, layout,
                        u'.');
        EXPECT_EQ(layout.Zoom, zoom) << text;
    }

    // A damaged font height keeps the current one.
    for (auto [text, height] : {std::pair{"-2147483648", 12}, {"1001", 12}, {"-16", -16}}) {
        TProgramSettings st;
        TWindowLayout layout;
        SettingsFromIni(TIniFile::fromBytes("[FONT]\r\nheight="_ba + text + "\r\n"_ba), st, layout,
                        u'.');
        EXPECT_EQ(st.LabelFont.Height, height) << text;
    }

    // A broken angle does not stop the reading: later keys still count.
    for (const char* angle : {"abc", "nan", "inf", "1e999", "", "0.2.4"}) {
        const QByteArray text = "[AREA]\r\nangle_str="_ba + angle +
                                "\r\n[PARAMS]\r\nstr_v=1\r\nFull_Report=maybe\r\n"_ba;
        TProgramSettings st;
        TWindowLayout layout;
        SettingsFromIni(TIniFile::fromBytes(text), st, layout, u',');
        EXPECT_DOUBLE_EQ(st.ArrowAngle, 0.24) << angle;
        EXPECT_TRUE(st.ShowArrows) << angle;
        EXPECT_TRUE(st.FullReport) << angle; // not a number: the default
    }
}

// Hand-edited and foreign files: LF-only lines, blank lines, blanks around
// "=", other letter case, unknown sections, a repeated key (first wins).
TEST_F(SettingsFile, ReadsTolerantly) {
    TProgramSettings st;
    TWindowLayout layout;
    SettingsFromIni(
        Ini("; comment\n\n[area]\nWIDTH = 9\nwidth=3\n\n[Other]\nprecision=7\n"
            "[params]\nFULL_REPORT=0\nprecision=2\nstr_v=5\n[Panels]\nMAIN_DOCK=TBDockBottom\n"),
        st, layout, u'.');
    EXPECT_EQ(st.AreaWidth, 9);
    EXPECT_FALSE(st.FullReport);
    EXPECT_EQ(st.Precision, 2);
    EXPECT_TRUE(st.ShowArrows);
    EXPECT_EQ(layout.Toolbars[TbMain].Dock, u"TBDockBottom"_s);
}
