// The report to hand in, built from a real run of a small three-floor scheme.

#include "calc/graphcheck.h"
#include "calc/run.h"
#include "model/draw.h"
#include "report/cptext.h"
#include "report/documentreport.h"
#include "report/reports.h"
#include "report/rtf.h"
#include "tests/common/testutil.h"
#include "tests/model/testscheme.h"
#include "tests/report/rtfprint.h"
#include "tests/report/rtfreader.h"

#include <QDir>

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A fixed moment, so the title's date line can be compared exactly; the title shows it only to the
// minute, so its seconds never appear there.
const QDateTime kTime(QDate(2026, 12, 13), QTime(14, 5, 9));

// Floor 3: an entry of 30 people along a corridor to the staircase, down to
// floor 1 and out; floor 1: an M2 entry of 20 people to the same exit.
// Floor 2 has only a picture. Floor 1's picture is a grey plan.
void makeScheme(TPipeLine& s) {
    // Starts from a cleared scheme, so nodes get indices in placing order; the test later relies
    // on the exit, placed fourth, being Nodes[4].
    ResetScheme(s);
    // The title is expected to show only the file name, without this folder.
    s.FileName = u"/планы/школа.OVP"_s;
    s.FloorCount = 3;
    s.Settings.WorkWidth = 600;
    s.Settings.WorkHeight = 400;
    // These two settings reappear word for word in the title's list of calculation parameters:
    // rounding to the 2nd digit, and different arrival times taken into account.
    s.Settings.Precision = 2;
    s.Settings.DifferentArrivalTimes = true;
    s.Settings.ShowPeopleCount = true;
    // The two staircase nodes share coordinates but sit on floors 3 and 1, so the stair area
    // between them is listed with the floor range 1-3.
    const int entry3 = PlaceNode(s, KindEntry, 60, 60, 3);
    const int stair3 = PlaceNode(s, KindNode, 200, 60, 3);
    const int stair1 = PlaceNode(s, KindNode, 200, 60, 1);
    const int exit = PlaceNode(s, KindExit, 350, 60, 1);
    const int entry1 = PlaceNode(s, KindEntry, 60, 150, 1);
    s.Nodes[entry3].People = 30;
    s.Nodes[entry3].Number = u"К31"_s;
    s.Nodes[stair3].Number = u"Л3"_s;
    s.Nodes[stair1].Number = u"Л1"_s;
    s.Nodes[exit].Number = u"В1"_s;
    s.Nodes[entry1].People = 20;
    // Shown in the entries table as 0,125 with the ',' separator, while entry3 keeps its default
    // f, which appears as 0,1; Mobility 1 appears as the group М2.
    s.Nodes[entry1].ProjArea = 0.125;
    s.Nodes[entry1].Mobility = 1;
    // Braces and a backslash in a name must come out escaped in the RTF and still read back
    // unchanged in the visible text.
    s.Nodes[entry1].Number = u"К{1}\\"_s;
    // One row per area: JoinNodes takes the length, and width and path type are set afterwards on
    // the area index it returns.
    struct {
        int a, b;
        double length, width;
        uint8_t type;
    } areas[] = {
        {entry3, stair3, 12, 1.5, PathHorizontal},
        {stair3, stair1, 8, 1.2, PathStairsDown},
        {stair1, exit, 10, 2, PathHorizontal},
        {entry1, exit, 6, 1, PathDoorway},
    };
    for (const auto& a : areas) {
        const int i = JoinNodes(s, a.a, a.b, a.length);
        s.Areas[i].Width = a.width;
        s.Areas[i].PathType = a.type;
    }
    // Floor 1's grey plan is 420x220 pixels; its document picture is later expected to be 430x230.
    // Floor 2 gets a picture but no nodes, so the document has no scheme for it.
    auto plan = std::make_shared<QImage>(420, 220, QImage::Format_RGB32);
    plan->fill(qRgb(220, 220, 220));
    s.Backgrounds[1] = plan;
    auto other = std::make_shared<QImage>(100, 100, QImage::Format_RGB32);
    other->fill(qRgb(200, 200, 255));
    s.Backgrounds[2] = other;
    // The scheme must pass the check before Calculate fills in the results that the reports then
    // read.
    ASSERT_EQ(CheckScheme(s), QString());
    Calculate(s, u',');
}

// Copies a byte view, such as a _cp literal, into an owned QByteArray so it can be joined with +
// and searched for in the RTF bytes.
QByteArray cp(QByteArrayView v) {
    return v.toByteArray();
}

// One picture group: its offset in the RTF, its size in pixels (picw, pich), its size on the page
// (picwgoal, pichgoal) in twips, and the decoded image.
struct Picture {
    qsizetype at;
    int picw, pich, picwgoal, pichgoal;
    QImage image;
};

// Finds the first occurrence of word at or after from and reads the decimal digits right after it;
// no digits give 0. Example: in "\picw430\pich230", the word "\picw" yields 430.
int wordValue(const QByteArray& rtf, qsizetype from, QByteArrayView word) {
    qsizetype at = rtf.indexOf(word, from) + word.size();
    qsizetype end = at;
    while (end < rtf.size() && rtf[end] >= '0' && rtf[end] <= '9')
        ++end;
    return rtf.mid(at, end - at).toInt();
}

// Every PNG picture of the document, decoded from its hex.
std::vector<Picture> pictures(const QByteArray& rtf) {
    // Each "{\pict\pngblip" group is found in document order; a PNG that fails to decode leaves a
    // null image, which the test asserts against.
    std::vector<Picture> found;
    for (qsizetype at = rtf.indexOf("{\\pict\\pngblip"); at >= 0;
         at = rtf.indexOf("{\\pict\\pngblip", at + 1)) {
        Picture p{at,
                  wordValue(rtf, at, "\\picw"),
                  wordValue(rtf, at, "\\pich"),
                  wordValue(rtf, at, "\\picwgoal"),
                  wordValue(rtf, at, "\\pichgoal"),
                  {}};
        // The hex digits start on the line after the group's control words and run up to the
        // group's closing brace.
        const qsizetype hex = rtf.indexOf('\n', at) + 1;
        const QByteArray digits = rtf.mid(hex, rtf.indexOf('}', hex) - hex);
        p.image = QImage::fromData(QByteArray::fromHex(digits), "PNG");
        found.push_back(p);
    }
    return found;
}

// Counts the pixels that are not pure white. Equal counts between the cropped picture and the full
// render mean the crop removed only white.
int countNotWhite(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) ++count;
    return count;
}

} // namespace

TEST(DocumentReport, HoldsTitleDataPicturesDerivationAndResults) {
    TPipeLine s;
    makeScheme(s);
    const TDocumentInfo info{u"Школа №5 {корпус Б}\t"_s, u"Иванов И. И."_s, kTime};
    const QByteArray rtf = BuildDocumentReport(s, u',', info);
    // The visible text ends each table cell with '|' and each row or paragraph with '\n'; the
    // expected strings below are written in that form. The result is empty if the RTF is not one
    // group.
    const std::optional<QString> visible = RtfVisibleText(rtf);
    ASSERT_TRUE(visible) << "not one RTF group";
    const QString& text = *visible;

    // The title block, texts from the user as data.
    EXPECT_TRUE(rtf.contains(cp("{\\b Объект:} Школа №5 \\{корпус Б\\} \\par}"_cp)));
    // The object line is checked on the raw RTF above, because its braces must come out escaped
    // and its trailing tab dropped. These lines are checked on the visible text, with the plan
    // file named without its folder.
    const QString title[] = {
        u"Расчет времени эвакуации людей\n"_s,
        u"Исполнитель: Иванов И. И.\n"_s,
        u"Дата и время расчета: 13.12.2026 14:05\n"_s,
        u"Файл плана: школа.OVP\n"_s,
        u"Программа: evakplan "_s + QStringLiteral(EVAKPLAN_VERSION) + u'\n',
        u"Методика: ГОСТ 12.1.004-91, приложение 2\n"_s,
        u"Параметры расчета:\n- округление чисел при расчете до 2-го знака после запятой;\n"
        u"- различное время подхода к точке слияния потоков: учитывается;\n"
        u"- время скопления: не рассчитывается.\n"_s,
    };
    for (const QString& line : title)
        EXPECT_TRUE(text.contains(line)) << line.toStdString();

    // The initial data: entries and areas in index order, then the totals.
    const QString data[] = {
        u"Вход|Этаж|Количество людей, чел.|f, м2|Группа мобильности|\n"
        u"К31|3|30|0,1|Без огранич.|\n"
        u"К{1}\\|1|20|0,125|М2|\n"_s,
        u"Участок|Тип пути|Длина, м|Ширина, м|Этаж|\n"
        u"К31-Л3|Горизонтальный путь|12|1,5|3|\n"
        u"Л3-Л1|Лестница вниз|8|1,2|1-3|\n"
        u"Л1-В1|Горизонтальный путь|10|2|1|\n"
        u"К{1}\\-В1|Дверной проем|6|1|1|\n"_s,
        u"Всего: людей - 50, входов - 2, участков - 4, этажей - 3.\n"_s,
    };
    // The stair area spans floors 1-3, and numbers use the ',' separator given to
    // BuildDocumentReport.
    for (const QString& part : data)
        EXPECT_TRUE(text.contains(part)) << part.toStdString();
    // The header rows repeat on every page a table runs over.
    EXPECT_EQ(rtf.count("\\trowd\\trhdr"), 3);

    // One picture for each floor with nodes, as the floor's picture shows it:
    // everything drawn is there.
    const std::vector<Picture> pics = pictures(rtf);
    // Floors 1 and 3 have nodes and come in ascending order; floor 2 has only a picture, so there
    // is none for it.
    ASSERT_EQ(pics.size(), 2u);
    const int floors[] = {1, 3};
    for (size_t i = 0; i < pics.size(); ++i) {
        const Picture& p = pics[i];
        const int floor = floors[i];
        ASSERT_FALSE(p.image.isNull()) << floor;
        // The PNG may decode to another pixel format, hence the conversion before comparing. The
        // same non-white count in a smaller image means the picture is a crop of the whole render
        // that keeps everything drawn.
        const QImage whole = RenderFloorImage(s, floor);
        EXPECT_EQ(p.image.convertToFormat(QImage::Format_RGB32), DocumentFloorPicture(s, floor))
            << floor;
        EXPECT_EQ(countNotWhite(p.image), countNotWhite(whole)) << floor;
        EXPECT_LT(p.image.width() * p.image.height(), whole.width() * whole.height()) << floor;
        EXPECT_EQ(QSize(p.picw, p.pich), p.image.size()) << floor;
        // The text width, for floor 3's few lines at most twice their size on a screen.
        const double scale = std::min(9355.0 / p.picw, 30.0);
        EXPECT_EQ(p.picwgoal, std::lround(p.picw * scale)) << floor;
        EXPECT_EQ(p.pichgoal, std::lround(p.pich * scale)) << floor;
        const QByteArray heading = cp("Схема эвакуации, этаж №"_cp) + QByteArray::number(floor);
        // Each picture's heading must lie between the previous picture and this one, so no picture
        // shares or lacks its heading.
        const qsizetype titleAt = rtf.lastIndexOf(heading, p.at);
        EXPECT_GT(titleAt, i == 0 ? 0 : pics[i - 1].at) << floor;
    }
    // Floor 1's plan is in its picture.
    EXPECT_EQ(pics[0].image.size(), QSize(420 + 10, 220 + 10)); // the plan, margin to the right
    // (5,5) lies inside the 420x220 plan, and its grey comes through, so the plan is drawn into
    // the picture.
    EXPECT_EQ(pics[0].image.pixel(5, 5), qRgb(220, 220, 220));
    EXPECT_FALSE(rtf.contains(cp("этаж №2"_cp)));

    // The full derivation, byte for byte, after the pictures.
    const QByteArray full = BuildFullReport(s, u',');
    const qsizetype header = RtfHeader().size();
    const QByteArray body = full.mid(header, full.size() - header - 1);
    ASSERT_TRUE(body.contains(cp("Поток №1"_cp)));
    const qsizetype bodyAt = rtf.indexOf(body);
    ASSERT_GT(bodyAt, pics.back().at);

    // The results after it: every arrival at the exit, the latest in bold,
    // and the design time.
    const QString exitTimes = text.mid(text.indexOf(u"Результаты"_s));
    EXPECT_TRUE(rtf.indexOf(cp("Результаты"_cp), bodyAt) > bodyAt);
    // Both flows, from entry3 and entry1, reach this exit, so it has two arrivals; Arr is read
    // from index 1.
    const TNode& exit = s.Nodes[4];
    ASSERT_EQ(exit.ArrivalCount, 2);
    double latest = 0;
    for (int k = 1; k <= 2; ++k) {
        const double t = exit.Arr[static_cast<size_t>(k)].ArrTotalTime;
        latest = std::max(latest, t);
        const QString row = u"В1|1|"_s + QString::fromLatin1(RtfNumber(t, u',')) + u"|\n"_s;
        EXPECT_TRUE(exitTimes.contains(row)) << row.toStdString();
    }
    EXPECT_TRUE(rtf.contains("{\\b " + RtfNumber(latest, u',') + "}\\cell}"));
    // DesignTime is converted to double so it goes through the same number formatting as the table
    // cells.
    const QByteArray design = RtfNumber(static_cast<double>(s.DesignTime), u',');
    EXPECT_TRUE(rtf.contains(cp("Расчетное время эвакуации t{\\sub p} = {\\b "_cp) + design +
                             cp(" мин. (или "_cp)))
        << design.toStdString();

    // Page numbers in the footer, set among the section's settings.
    const QByteArray footer =
        cp("{\\footer\\pard\\plain\\qc\\fs20\\f1 Страница {\\field{\\*\\fldinst PAGE }"
           "{\\fldrslt 1}} из {\\field{\\*\\fldinst NUMPAGES }{\\fldrslt 1}}\\par}"_cp);
    // The footer appears once, after "\sectd" and before the first body paragraph, so it belongs
    // to the section's settings rather than the text. PAGE and NUMPAGES are fields, with 1 as the
    // shown result until a reader updates them.
    EXPECT_EQ(rtf.count(footer), 1);
    EXPECT_LT(rtf.indexOf(footer), rtf.indexOf("\\pard\\plain \\ql"));
    EXPECT_GT(rtf.indexOf(footer), rtf.indexOf("\\sectd"));
    EXPECT_TRUE(rtf.endsWith("}"));
}

TEST(DocumentReport, PictureFitsThePageAndALittleFloorIsNotBlownUp) {
    // A floor plan filling the work area, or a lone entry: the picture is
    // the text's width, the page's height less its title, or twice its size
    // on a screen (30 twips a pixel), whichever is least.
    const struct {
        QSize work;
        bool plan;
        // A nonzero width means the text width bounds the picture; a nonzero height means the page
        // height less the title does. Both zero means the 30-twips-a-pixel cap applies.
        int width, height; // twips; 0: follows from the other
    } cases[] = {
        {{3000, 400}, true, 9355, 0},
        {{400, 6000}, true, 0, 13570},
        {{2000, 2000}, false, 0, 0},
    };
    for (const auto& c : cases) {
        TPipeLine s;
        ResetScheme(s);
        s.Settings.WorkWidth = c.work.width();
        s.Settings.WorkHeight = c.work.height();
        if (c.plan) {
            auto plan = std::make_shared<QImage>(c.work, QImage::Format_RGB32);
            plan->fill(qRgb(200, 200, 200));
            s.Backgrounds[1] = plan;
        }
        // One node per case, so the report holds exactly one picture.
        PlaceNode(s, KindEntry, 100, 100);
        const std::vector<Picture> pics = pictures(BuildDocumentReport(s, u',', {}));
        ASSERT_EQ(pics.size(), 1u);
        const Picture& p = pics[0];
        // The expected twips per pixel. Example: a 3000x400 plan is width-bound, so the scale is
        // 9355 divided by picw.
        const double scale = c.width    ? double(c.width) / p.picw
                             : c.height ? double(c.height) / p.pich
                                        : 30.0;
        EXPECT_EQ(p.picwgoal, std::lround(p.picw * scale)) << c.work.width();
        EXPECT_EQ(p.pichgoal, std::lround(p.pich * scale)) << c.work.width();
        // Whatever bound applied, the picture never exceeds the text width or the usable page
        // height.
        EXPECT_LE(p.picwgoal, 9355);
        EXPECT_LE(p.pichgoal, 13570);
    }
}

TEST(DocumentReport, EmptyTitleFieldsAreLinesToFillIn) {
    TPipeLine s;
    makeScheme(s);
    s.FileName = NewFileName();
    // value_or turns a malformed document into an empty text, so the checks below fail instead of
    // crashing.
    const QString text =
        RtfVisibleText(BuildDocumentReport(s, u'.', {QString(), u"  "_s, kTime})).value_or(u""_s);
    const QString line(40, u'_');
    // Both a null object and an executor of only blanks become a line of 40 underscores. A new,
    // unsaved plan gets no plan file line at all.
    EXPECT_TRUE(text.contains(u"Объект: "_s + line + u'\n')) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Исполнитель: "_s + line + u'\n'));
    EXPECT_FALSE(text.contains(u"Файл плана"_s));
}

TEST(DocumentReport, ObjectProposedFromThePlanUnlessGivenForIt) {
    TProgramSettings st;
    st.ReportObject = u"Школа №5"_s;
    st.ReportObjectPlan = u"/планы/школа.OVP"_s;
    const struct {
        QString object, plan, proposed;
    } cases[] = {
        {u"Школа №5"_s, u"/планы/школа.OVP"_s, u"Школа №5"_s},
        {u"Школа №5"_s, u"/планы/больница.корпус 2.OVP"_s, u"больница.корпус 2"_s},
        {u" "_s, u"/планы/школа.OVP"_s, u"школа"_s},
        {u"Школа №5"_s, NewFileName(), QString()},
    };
    for (const auto& c : cases) {
        st.ReportObject = c.object;
        // The stored object is proposed only for the plan it was entered for and only if it is not
        // blank; otherwise the plan's name is proposed without its last suffix, as
        // "больница.корпус 2" shows. A new plan gets an empty proposal.
        EXPECT_EQ(DocumentObjectFor(st, c.plan), c.proposed) << c.plan.toStdString();
    }
}

TEST(DocumentReport, WrittenWholeOrNotAtAll) {
    TPipeLine s;
    makeScheme(s);
    const TDocumentInfo info{u"Школа"_s, u"Иванов"_s, kTime};
    const QString dir = QDir(TestTempDir()).filePath(u"document"_s);
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString path = QDir(dir).filePath(u"doc.rtf"_s);
    QString error;
    ASSERT_TRUE(WriteReport(s, path, u',', ReportKind::Document, error, info))
        << error.toStdString();
    // The written file holds exactly the bytes BuildDocumentReport gives for the same scheme and
    // info.
    EXPECT_EQ(ReadFileBytes(path), BuildDocumentReport(s, u',', info));

    // A path under the file just written: its folder is a regular file, so the file cannot be
    // created.
    const QString blocked = path + u"/doc.rtf"_s;
    EXPECT_FALSE(WriteReport(s, blocked, u',', ReportKind::Document, error, info));
    EXPECT_TRUE(error.startsWith(u"Ошибка создания файла отчета"_s)) << error.toStdString();
}
