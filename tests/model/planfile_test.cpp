/*
 * Checks the plan format end to end. ReadPlanFile parses CR LF separated cp1251 lines: a version
 * line, labelled counts, floor settings, nine lines per node, six per area and a closing flag. It
 * also loads each floor's picture from a file beside the plan. WritePlanFile writes the same lines
 * with the caller's decimal separator and stores pictures as BMP. Tests build files from
 * ExampleLines, change, drop or cut lines, and compare either bytes or the Describe fingerprint. A
 * failed read leaves the open scheme and its host untouched, and a failed write keeps earlier
 * files and FileName.
 */
#include "model/cp1251.h"
#include "model/planfile.h"
#include "model/schemehost.h"
#include "tests/common/testutil.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {

// Records the name of each host notification in the order received, so a test can assert exactly
// which notifications a read raised.
struct PlanHost : SchemeHost {
    QStringList calls;
    void documentReplaced() override { calls << u"replaced"_s; }
    void changed() override { calls << u"changed"_s; }
    void modifiedChanged(bool) override { calls << u"modified"_s; }
    void undoAvailabilityChanged(bool, bool) override { calls << u"undo"_s; }
    void floorsChanged() override { calls << u"floors"_s; }
};

// A fresh folder for one test.
QString TestDir() {
    // The folder is named after the running test's suite and name, so no two tests share files.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString dir = QDir(TestTempDir())
                            .filePath(QString::fromUtf8(info->test_suite_name()) + u'_' +
                                      QString::fromUtf8(info->name()));
    // The folder is emptied first so that files from an earlier run cannot pass or break the
    // existence checks.
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    return dir;
}

// The example plan of the format description, line by line.
QStringList ExampleLines() {
    return QString(u"v4|Количество узлов:|2|Количество участков:|1|Количество этажей:|2|"
                   u"Активный этаж:|1|0|Данные по узлам:|"
                   u"1|1|40|0|0.1|102|57|<По умолчанию>|0|"
                   u"2|1|0|0|0.1|402|57|<По умолчанию>|0|"
                   u"Данные по участкам:|"
                   u"1|2|1|12.5|1.2|1|"
                   u"0"_s)
        .split(u'|');
}

// Every line, the last included, ends in CR LF before the text is encoded as cp1251, the byte form
// the write tests compare against.
QByteArray PlanBytes(const QStringList& lines) {
    QString text;
    for (const QString& l : lines)
        text += l + u"\r\n"_s;
    return EncodeCp1251(text);
}

// Returns the path so that one call both writes the file and names it.
QString WritePlan(const QString& path, const QStringList& lines) {
    EXPECT_TRUE(WriteFileBytes(path, PlanBytes(lines)));
    return path;
}

// Every document field, for "the scheme did not change" checks.
QString Describe(const TPipeLine& s) {
    // Pictures enter the fingerprint by object address, not by pixels, so a read that swapped in
    // an equal but new image would still show as a change.
    QString d = s.FileName;
    for (long long v :
         {(long long)s.FloorCount, (long long)s.ActiveFloor, (long long)s.Modified,
          (long long)s.Settings.DifferentArrivalTimes, (long long)s.Settings.AccumulationTime})
        d += u' ' + QString::number(v);
    // Nodes and areas are numbered from 1, so the loops run from 1 to the count inclusive.
    for (int i = 1; i <= NodeCount(s); ++i) {
        const TNode& n = s.Nodes[i];
        d += u"|N"_s + QString::number(n.Kind) + u' ' + QString::number(n.Floor) + u' ' +
             QString::number(n.People) + u' ' + QString::number(n.ArrivalCount) + u' ' +
             QString::number(n.ProjArea) + u' ' + QString::number(n.X) + u' ' +
             QString::number(n.Y) + u' ' + n.Number + u' ' + QString::number(n.Mobility);
    }
    for (int i = 1; i <= AreaCount(s); ++i) {
        const TArea& a = s.Areas[i];
        d += u"|A"_s + QString::number(a.Node1) + u' ' + QString::number(a.Node2) + u' ' +
             QString::number(a.Floor) + u' ' + QString::number(a.Length) + u' ' +
             QString::number(a.Width) + u' ' + QString::number(a.PathType);
    }
    for (int f = 1; f <= MaxFloors; ++f)
        if (s.Backgrounds[f])
            d += u"|P"_s + QString::number(f) + u'@' +
                 QString::number(reinterpret_cast<quintptr>(s.Backgrounds[f].get()));
    return d;
}

// Colours are derived from position and seed, so pictures made with different sizes or seeds
// compare unequal.
QImage TestPicture(int w, int h, int seed) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(seed + 40 * x, 7 * y, 200 - seed));
    return img;
}

} // namespace

// Reading with ',' still accepts the fixture's "0.1" and "12.5", and writing with '.' reproduces
// the file byte for byte. After the read, FileName, Modified and DocumentOpen are set, and the
// saved coordinates equal X and Y.
TEST(PlanFile, ExampleRoundTripsByteForByte) {
    const QString fixture = FixturePath(u"example.OVP"_s);
    PlanHost host;
    TPipeLine s;
    s.Host = &host;
    QString error;
    ASSERT_TRUE(ReadPlanFile(s, fixture, u',', error)) << error.toStdString();
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(s.FileName, fixture);
    EXPECT_TRUE(s.Modified);
    EXPECT_TRUE(s.DocumentOpen);
    EXPECT_EQ(s.FloorCount, 2);
    EXPECT_EQ(s.ActiveFloor, 1);
    ASSERT_EQ(NodeCount(s), 2);
    ASSERT_EQ(AreaCount(s), 1);
    const TNode& entry = s.Nodes[1];
    EXPECT_EQ(entry.Kind, KindEntry);
    EXPECT_EQ(entry.People, 40);
    EXPECT_DOUBLE_EQ(entry.ProjArea, 0.1);
    EXPECT_EQ(entry.X, 102);
    EXPECT_EQ(entry.SavedX, 102);
    EXPECT_EQ(entry.SavedY, 57);
    EXPECT_EQ(entry.Number, DefaultNumber());
    EXPECT_EQ(s.Nodes[2].Kind, KindExit);
    EXPECT_EQ(s.Areas[1].Node2, 2);
    EXPECT_DOUBLE_EQ(s.Areas[1].Length, 12.5);
    EXPECT_DOUBLE_EQ(s.Areas[1].Width, 1.2);
    EXPECT_EQ(s.Areas[1].PathType, PathHorizontal);
    // The window hears of the new document once, when it is complete.
    EXPECT_EQ(host.calls, QStringList{u"replaced"_s});

    // A successful write moves FileName to the new path.
    const QString out = TestDir() + u"/copy.OVP"_s;
    ASSERT_TRUE(WritePlanFile(s, out, u'.', error));
    EXPECT_EQ(ReadFileBytes(out), ReadFileBytes(fixture));
    EXPECT_EQ(s.FileName, out);
}

// ResetScheme leaves no nodes or areas, one floor, floor 1 active and the arrival flag at 0. Only
// the accumulation flag is set, so the thirteenth line is "1", and it reads back as set.
TEST(PlanFile, EmptySchemeWritesThirteenLines) {
    TPipeLine s;
    ResetScheme(s);
    s.Settings.AccumulationTime = true;
    const QString path = TestDir() + u"/empty.OVP"_s;
    QString error;
    ASSERT_TRUE(WritePlanFile(s, path, u',', error));
    EXPECT_EQ(ReadFileBytes(path),
              PlanBytes({u"v4"_s, u"Количество узлов:"_s, u"0"_s, u"Количество участков:"_s, u"0"_s,
                         u"Количество этажей:"_s, u"1"_s, u"Активный этаж:"_s, u"1"_s, u"0"_s,
                         u"Данные по узлам:"_s, u"Данные по участкам:"_s, u"1"_s}));

    TPipeLine r;
    ASSERT_TRUE(ReadPlanFile(r, path, u',', error)) << error.toStdString();
    EXPECT_EQ(NodeCount(r), 0);
    EXPECT_EQ(AreaCount(r), 0);
    EXPECT_TRUE(r.Settings.AccumulationTime);
}

// Manual numbers are stored as they are; an empty one stays a manual number.
// A line break would split the record, so it is written as a blank.
TEST(PlanFile, ManualNumbersSurvive) {
    TPipeLine s;
    ResetScheme(s);
    // The numbers are an empty one, a Cyrillic one, the default text in lower case (which differs
    // from the file's "<По умолчанию>" and so stays a manual number), one with surrounding blanks,
    // and one with a CR LF pair.
    const QString numbers[] = {u""_s, u"В1"_s, u"<по умолчанию>"_s, u" 2a "_s, u"a\r\nb"_s};
    for (const QString& number : numbers) {
        // AppendNode adds the node at the end, so Nodes.back() is the one just added.
        AppendNode(s, KindNode, 2, 2);
        s.Nodes.back().Number = number;
    }
    const QString path = TestDir() + u"/numbers.OVP"_s;
    QString error;
    ASSERT_TRUE(WritePlanFile(s, path, u'.', error));
    TPipeLine r;
    ASSERT_TRUE(ReadPlanFile(r, path, u'.', error)) << error.toStdString();
    ASSERT_EQ(NodeCount(r), 5);
    EXPECT_EQ(r.Nodes[1].Number, u""_s);
    // An empty manual number gives an empty label, not a default one.
    EXPECT_EQ(NodeLabel(r, 1), u""_s);
    EXPECT_EQ(r.Nodes[2].Number, u"В1"_s);
    EXPECT_EQ(r.Nodes[3].Number, u"<по умолчанию>"_s);
    EXPECT_EQ(r.Nodes[4].Number, u" 2a "_s);
    // CR and LF each became a blank, so "a\r\nb" reads back as "a  b" with two blanks.
    EXPECT_EQ(r.Nodes[5].Number, u"a  b"_s);
}

// A file without a version line and without both Mobility lines is read in the older layout.
// Mobility reads as 0 and the other fields line up as before. Writing it again gives the current
// fixture exactly.
TEST(PlanFile, OldFormatReadsWithoutMobilityAndSavesCurrent) {
    QStringList old = ExampleLines();
    old.removeAt(28);  // node 2's Mobility line
    old.removeAt(19);  // node 1's Mobility line
    old.removeFirst(); // no version line
    const QString dir = TestDir();
    const QString path = WritePlan(dir + u"/old.OVP"_s, old);
    TPipeLine s;
    QString error;
    ASSERT_TRUE(ReadPlanFile(s, path, u'.', error)) << error.toStdString();
    ASSERT_EQ(NodeCount(s), 2);
    EXPECT_EQ(s.Nodes[1].Mobility, 0);
    EXPECT_EQ(s.Nodes[2].X, 402);
    EXPECT_EQ(s.Nodes[2].Number, DefaultNumber());
    ASSERT_TRUE(WritePlanFile(s, dir + u"/new.OVP"_s, u'.', error));
    EXPECT_EQ(ReadFileBytes(dir + u"/new.OVP"_s), ReadFileBytes(FixturePath(u"example.OVP"_s)));
}

// One changed line of the example and the value it gives.
TEST(PlanFile, FieldValues) {
    using Get = double (*)(const TPipeLine&);
    // Each getter returns its field as a double, so one function-pointer type serves the bool, int
    // and double fields.
    const Get diff = [](const TPipeLine& s) -> double { return s.Settings.DifferentArrivalTimes; };
    const Get accum = [](const TPipeLine& s) -> double { return s.Settings.AccumulationTime; };
    const Get proj = [](const TPipeLine& s) { return s.Nodes[1].ProjArea; };
    const Get length = [](const TPipeLine& s) { return s.Areas[1].Length; };
    const Get mobility = [](const TPipeLine& s) -> double { return s.Nodes[1].Mobility; };
    const Get people = [](const TPipeLine& s) -> double { return s.Nodes[1].People; };
    const Get y = [](const TPipeLine& s) -> double { return s.Nodes[1].Y; };
    // Only the exact text "1" sets a flag: "1 ", "2", "true" and an empty last line all give 0.
    // Decimals accept either separator whatever sep is. Mobility 4, -1 or 99999999999 becomes 0
    // rather than an error. People takes the leading integer of "40 человек", and Y accepts the
    // lowest int, -2147483648.
    struct Case {
        int line;
        QString text;
        QChar sep;
        Get get;
        double expected;
    } cases[] = {
        {10, u"1"_s, u'.', diff, 1},
        {10, u"0"_s, u'.', diff, 0},
        {10, u"2"_s, u'.', diff, 0},
        {10, u"1 "_s, u'.', diff, 0},
        {10, u"true"_s, u'.', diff, 0},
        {37, u"1"_s, u'.', accum, 1},
        {37, u""_s, u'.', accum, 0},
        {37, u"11"_s, u'.', accum, 0},
        {16, u"0,1"_s, u'.', proj, 0.1},
        {16, u"0.1"_s, u',', proj, 0.1},
        {16, u"0,1"_s, u',', proj, 0.1},
        {16, u"1E-5"_s, u',', proj, 1e-5},
        {34, u"12,5"_s, u'.', length, 12.5},
        {34, u"12.5"_s, u',', length, 12.5},
        {20, u"2"_s, u'.', mobility, 2},
        {20, u"3"_s, u'.', mobility, 3},
        {20, u"4"_s, u'.', mobility, 0},
        {20, u"-1"_s, u'.', mobility, 0},
        {20, u"99999999999"_s, u'.', mobility, 0},
        {14, u"40 человек"_s, u'.', people, 40},
        {14, u"-5"_s, u'.', people, -5},
        {18, u"-2147483648"_s, u'.', y, -2147483648.0},
    };
    const QString path = TestDir() + u"/values.OVP"_s;
    for (const Case& c : cases) {
        QStringList lines = ExampleLines();
        // c.line is 1-based, while the list is indexed from 0.
        lines[c.line - 1] = c.text;
        WritePlan(path, lines);
        TPipeLine s;
        QString error;
        // Every variant must still read successfully; only the value differs.
        ASSERT_TRUE(ReadPlanFile(s, path, c.sep, error))
            << c.line << " " << c.text.toStdString() << ": " << error.toStdString();
        EXPECT_DOUBLE_EQ(c.get(s), c.expected) << c.line << " " << c.text.toStdString();
    }
}

// With both flags set and ',' chosen, only the flag lines (10 and 37) and the four decimals (16,
// 25, 34 and 35) differ from the example.
TEST(PlanFile, WritesTheUsersSeparatorAndBothSwitches) {
    TPipeLine s;
    QString error;
    ASSERT_TRUE(ReadPlanFile(s, FixturePath(u"example.OVP"_s), u'.', error));
    s.Settings.DifferentArrivalTimes = true;
    s.Settings.AccumulationTime = true;
    const QString path = TestDir() + u"/comma.OVP"_s;
    ASSERT_TRUE(WritePlanFile(s, path, u',', error));
    QStringList expected = ExampleLines();
    expected[9] = u"1"_s;
    expected[15] = expected[24] = u"0,1"_s;
    expected[33] = u"12,5"_s;
    expected[34] = u"1,2"_s;
    expected[36] = u"1"_s;
    EXPECT_EQ(ReadFileBytes(path), PlanBytes(expected));
}

// Every malformed file is refused with its file and line, and the plan that
// was open stays exactly as it was.
TEST(PlanFile, MalformedFilesLeaveTheOpenSchemeAlone) {
    // errorLine is the 1-based line of the rewritten file that the message must name.
    struct Case {
        int line;             // line to change, 0 for none
        const char16_t* text; // its new text; nullptr removes it
        int truncateTo;       // keep only this many lines, 0 for all
        int errorLine;
        const char16_t* message;
    } cases[] = {
        {3, u"abc", 0, 3, u"ожидалось целое число"},
        {3, u"-1", 0, 3, u"количество узлов не может быть отрицательным"},
        {3, u"100000", 0, 3, u"количество узлов (100000) больше, чем содержит файл"},
        {3, u"99999999999999999999", 0, 3, u"ожидалось целое число"},
        {5, u"-2", 0, 5, u"количество участков не может быть отрицательным"},
        {5, u"7", 0, 5, u"количество участков (7) больше"},
        {5, u"2", 0, 37, u"участок ссылается на несуществующий узел 0"},
        {5, u"0", 0, 32, u"лишние строки после конца данных"},
        {3, u"1", 0, 23, u"участок ссылается на несуществующий узел 0"},
        {7, u"0", 0, 7, u"количество этажей должно быть от 1 до 255"},
        {7, u"256", 0, 7, u"количество этажей должно быть от 1 до 255"},
        {9, u"0", 0, 9, u"активный этаж должен быть от 1 до 2"},
        {9, u"3", 0, 9, u"активный этаж должен быть от 1 до 2"},
        {12, u"0", 0, 12, u"тип узла должен быть 1, 2 или 3"},
        {21, u"4", 0, 21, u"тип узла должен быть 1, 2 или 3"},
        {13, u"0", 0, 13, u"этаж узла должен быть от 1 до 2"},
        {22, u"3", 0, 22, u"этаж узла должен быть от 1 до 2"},
        {14, u"2147483648", 0, 14, u"число слишком велико"},
        {15, u"x", 0, 15, u"ожидалось целое число"},
        {16, u"0.1x", 0, 16, u"ожидалось число"},
        {16, u"", 0, 16, u"ожидалось число"},
        {17, u"", 0, 17, u"ожидалось целое число"},
        {20, u"М2", 0, 20, u"ожидалось целое число"},
        {31, u"3", 0, 31, u"участок ссылается на несуществующий узел 3"},
        {32, u"0", 0, 32, u"участок ссылается на несуществующий узел 0"},
        {32, u"1", 0, 32, u"участок соединяет узел 1 с самим собой"},
        {33, u"0", 0, 33, u"этаж участка должен быть от 1 до 255"},
        {33, u"256", 0, 33, u"этаж участка должен быть от 1 до 255"},
        {35, u"nan", 0, 35, u"ожидалось число"},
        {36, u"0", 0, 36, u"тип пути участка должен быть от 1 до 6"},
        {36, u"7", 0, 36, u"тип пути участка должен быть от 1 до 6"},
        {0, nullptr, 36, 37, u"неожиданный конец файла"},
        {0, nullptr, 30, 31, u"неожиданный конец файла"},
        {0, nullptr, 20, 3, u"количество узлов (2) больше, чем содержит файл"},
        {0, nullptr, 1, 2, u"неожиданный конец файла"},
        {0, nullptr, -1, 1, u"неожиданный конец файла"},          // empty file
        {19, nullptr, 0, 22, u"этаж узла должен быть от 1 до 2"}, // a line missing inside
    };
    // All cases overwrite this one path.
    const QString path = TestDir() + u"/bad.OVP"_s;

    TPipeLine open;
    PlanHost host;
    QString error;
    ASSERT_TRUE(ReadPlanFile(open, FixturePath(u"example.OVP"_s), u'.', error));
    // The number, the picture and the cleared Modified flag give the open scheme a state no file
    // supplies, so any partial overwrite by a failed read changes Describe.
    open.Nodes[1].Number = u"Вход 1"_s;
    open.Backgrounds[2] = std::make_shared<const QImage>(TestPicture(2, 2, 1));
    SetModified(open, false);
    // The host is attached only after setup, so its list holds only what the failing reads raise.
    open.Host = &host;
    const QString before = Describe(open);

    for (const Case& c : cases) {
        QStringList lines = ExampleLines();
        if (c.line > 0) {
            if (c.text)
                lines[c.line - 1] = QString::fromUtf16(c.text);
            else
                lines.removeAt(c.line - 1);
        }
        // -1 stands for cutting to no lines, since 0 already means keep all; std::max turns it
        // into mid(0, 0), which writes an empty file.
        if (c.truncateTo != 0) lines = lines.mid(0, std::max(c.truncateTo, 0));
        WritePlan(path, lines);
        const QString expected = u"Ошибка чтения файла \""_s + path + u"\": строка "_s +
                                 QString::number(c.errorLine) + u": "_s +
                                 QString::fromUtf16(c.message);
        EXPECT_FALSE(ReadPlanFile(open, path, u'.', error)) << c.line;
        // startsWith is used because some messages, such as "количество участков (7) больше", are
        // given only by their beginning.
        EXPECT_TRUE(error.startsWith(expected)) << c.line << " " << error.toStdString();
        EXPECT_EQ(Describe(open), before) << c.line;
    }
    // None of the failed reads notified the host at all.
    EXPECT_TRUE(host.calls.isEmpty());
}

// A missing plan and a .im2 file that starts with "BM" but holds no bitmap both fail with the file
// named, and the open scheme keeps the same fingerprint.
TEST(PlanFile, MissingFileOrBrokenPictureLeaveTheOpenSchemeAlone) {
    const QString dir = TestDir();
    TPipeLine open;
    QString error;
    ASSERT_TRUE(ReadPlanFile(open, FixturePath(u"example.OVP"_s), u'.', error));
    const QString before = Describe(open);

    const QString missing = dir + u"/missing.OVP"_s;
    EXPECT_FALSE(ReadPlanFile(open, missing, u'.', error));
    EXPECT_EQ(error, u"Ошибка чтения файла \""_s + missing + u"\": файл не найден."_s);

    const QString plan = WritePlan(dir + u"/pic.OVP"_s, ExampleLines());
    // The floor 2 picture is found by the plan's base name followed by ".im" and the floor number.
    ASSERT_TRUE(WriteFileBytes(dir + u"/pic.im2"_s, "BM this is no picture"));
    EXPECT_FALSE(ReadPlanFile(open, plan, u'.', error));
    EXPECT_EQ(error, u"Ошибка чтения файла \""_s + dir +
                         u"/pic.im2\": не удалось прочитать рисунок этажа 2."_s);
    EXPECT_EQ(Describe(open), before);
}

TEST(PlanFile, PicturesAreTopDownBmpBesideThePlan) {
    const QString dir = TestDir();
    const QString path = dir + u"/a.OVP"_s;
    // Left-overs of an earlier plan under the same name.
    ASSERT_TRUE(WriteFileBytes(dir + u"/a.im2"_s, "stale"));
    // After the write neither stale file exists: floor 2 has no picture, and floor 9 is beyond
    // FloorCount.
    ASSERT_TRUE(WriteFileBytes(dir + u"/a.im9"_s, "stale"));

    TPipeLine s;
    ResetScheme(s);
    s.FloorCount = 3;
    const QImage one = TestPicture(3, 2, 10);
    const QImage three = TestPicture(5, 4, 90);
    s.Backgrounds[1] = std::make_shared<const QImage>(one);
    s.Backgrounds[3] = std::make_shared<const QImage>(three);
    QString error;
    ASSERT_TRUE(WritePlanFile(s, path, u'.', error));
    EXPECT_TRUE(QFile::exists(dir + u"/a.im1"_s));
    EXPECT_FALSE(QFile::exists(dir + u"/a.im2"_s));
    EXPECT_TRUE(QFile::exists(dir + u"/a.im3"_s));
    EXPECT_FALSE(QFile::exists(dir + u"/a.im9"_s));

    const QByteArray bmp = ReadFileBytes(dir + u"/a.im1"_s);
    // The 78 bytes are the 54-byte header plus 3 × 2 pixels of 4 bytes each; the header's own
    // comments mark the width, the negated height of a top-down picture, the planes and the bits
    // per pixel.
    const unsigned char header[54] = {'B', 'M', 78, 0, 0,  0, 0, 0, 0,    0,    54,   0,
                                      0,   0, // file header
                                      40,  0,   0,  0, 3,  0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF,
                                      1,   0,   32, 0, // size, w, -h, planes, bpp
                                      0,   0,   0,  0, 24, 0, 0, 0, 0,    0,    0,    0,
                                      0,   0,   0,  0, 0,  0, 0, 0, 0,    0,    0,    0};
    ASSERT_EQ(bmp.size(), 78);
    EXPECT_EQ(bmp.left(54), QByteArray(reinterpret_cast<const char*>(header), 54));
    // First pixel of the top row, blue-green-red-alpha.
    const QRgb p = one.pixel(0, 0);
    // The fourth byte of each pixel is written as 0xFF.
    const char pixel[4] = {char(qBlue(p)), char(qGreen(p)), char(qRed(p)), char(0xFF)};
    EXPECT_EQ(bmp.mid(54, 4), QByteArray(pixel, 4));

    TPipeLine r;
    ASSERT_TRUE(ReadPlanFile(r, path, u'.', error)) << error.toStdString();
    ASSERT_TRUE(r.Backgrounds[1]);
    EXPECT_FALSE(r.Backgrounds[2]);
    ASSERT_TRUE(r.Backgrounds[3]);
    EXPECT_EQ(r.Backgrounds[1]->format(), QImage::Format_RGB32);
    // The images compare equal, so the BMP round trip loses no pixel.
    EXPECT_EQ(*r.Backgrounds[1], one);
    EXPECT_EQ(*r.Backgrounds[3], three);

    // A picture deleted since the last save does not come back.
    r.Backgrounds[3].reset();
    // Saving after the picture was removed deletes a.im3 as well.
    ASSERT_TRUE(WritePlanFile(r, path, u'.', error));
    EXPECT_FALSE(QFile::exists(dir + u"/a.im3"_s));
}

// The content decides the format, not the suffix: PNG bytes under the name p.im2 load and are
// converted to RGB32.
TEST(PlanFile, PictureInAnotherFormat) {
    const QString dir = TestDir();
    const QString path = WritePlan(dir + u"/p.OVP"_s, ExampleLines());
    const QImage picture = TestPicture(6, 3, 30);
    ASSERT_TRUE(picture.save(dir + u"/p.im2"_s, "PNG"));
    TPipeLine s;
    QString error;
    ASSERT_TRUE(ReadPlanFile(s, path, u'.', error)) << error.toStdString();
    EXPECT_FALSE(s.Backgrounds[1]);
    ASSERT_TRUE(s.Backgrounds[2]);
    EXPECT_EQ(s.Backgrounds[2]->format(), QImage::Format_RGB32);
    EXPECT_EQ(*s.Backgrounds[2], picture);
}

TEST(PlanFile, FailedSaveKeepsPreviousFiles) {
    const QString dir = TestDir();
    TPipeLine s;
    QString error;
    ASSERT_TRUE(ReadPlanFile(s, FixturePath(u"example.OVP"_s), u'.', error));
    const QString oldName = s.FileName;

    // A folder that does not exist gives the fixed save message, and FileName stays as it was.
    EXPECT_FALSE(WritePlanFile(s, dir + u"/no/such/folder/x.OVP"_s, u'.', error));
    EXPECT_EQ(error, PlanSaveErrorMessage());
    EXPECT_EQ(s.FileName, oldName);

    // The plan is written, then its picture cannot be: the old plan must stay.
    const QString path = dir + u"/keep.OVP"_s;
    const QByteArray previous = "previous plan\r\n";
    ASSERT_TRUE(WriteFileBytes(path, previous));
    // A non-empty directory occupies the name floor 1's picture needs, so that picture cannot be
    // written.
    ASSERT_TRUE(QDir().mkpath(dir + u"/keep.im1/blocked"_s));
    s.Backgrounds[1] = std::make_shared<const QImage>(TestPicture(2, 2, 5));
    error.clear();
    EXPECT_FALSE(WritePlanFile(s, path, u'.', error));
    EXPECT_EQ(error, PlanSaveErrorMessage());
    EXPECT_EQ(ReadFileBytes(path), previous);
    // FileName is unchanged. entryList with QDir::Files leaves out the keep.im1 directory, so
    // keep.OVP must be the only file.
    EXPECT_EQ(s.FileName, oldName);
    // No temporary files are left behind.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList{u"keep.OVP"_s});
}

// An infinite length is refused with a message that names the area by its node numbers, 1-2, and
// the file keeps its previous bytes.
TEST(PlanFile, ValueThatIsNotANumberIsNotSaved) {
    const QString dir = TestDir();
    TPipeLine s;
    QString error;
    ASSERT_TRUE(ReadPlanFile(s, FixturePath(u"example.OVP"_s), u'.', error));
    const QString path = dir + u"/plan.OVP"_s;
    const QByteArray previous = ReadFileBytes(FixturePath(u"example.OVP"_s));
    ASSERT_TRUE(WriteFileBytes(path, previous));
    s.Areas[1].Length = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(WritePlanFile(s, path, u'.', error));
    EXPECT_EQ(error, u"Ошибка сохранения проекта!\r\nДлина участка №1-2 не является числом."_s);
    EXPECT_EQ(ReadFileBytes(path), previous);
}
