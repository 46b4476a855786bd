#include "model/picturefile.h"
#include "model/planfile.h"
#include "tests/common/testutil.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

QString Picture(const char* name) {
    return FixturePath(u"pictures/"_s + QString::fromLatin1(name));
}

} // namespace

// The fixtures: two BMP headers of 66 bytes that claim gigabytes of pixels,
// a BMP cut short 100 bytes into its pixel data, a GIF cut short in its
// image data.
TEST(PictureFile, RefusesAbsurdSizesAndDataThatEndsEarly) {
    const struct {
        const char* file;
        TPictureRead::Status status;
        QSize size;
    } cases[] = {
        {"small.bmp", TPictureRead::Ok, {40, 30}},
        {"small.png", TPictureRead::Ok, {16, 12}},
        {"small.jpg", TPictureRead::Ok, {16, 12}},
        {"absurd.bmp", TPictureRead::TooLarge, {2, 83886062}},
        {"absurd_wide.bmp", TPictureRead::TooLarge, {4104, 65297}},
        {"truncated.bmp", TPictureRead::Unreadable, {40, 30}},
        {"small.gif", TPictureRead::Ok, {1, 1}},
        {"truncated.gif", TPictureRead::Unreadable, {300, 200}},
    };
    for (const auto& c : cases) {
        const TPictureRead r = ReadPictureFile(Picture(c.file));
        EXPECT_EQ(r.status, c.status) << c.file;
        EXPECT_EQ(r.size, c.size) << c.file;
        EXPECT_EQ(r.image.isNull(), c.status != TPictureRead::Ok) << c.file;
        if (r.status == TPictureRead::Ok) {
            EXPECT_EQ(r.image.format(), QImage::Format_RGB32);
        }
    }
    EXPECT_EQ(ReadPictureFile(Picture("missing.bmp")).status, TPictureRead::Unreadable);
}

// Every format the loader takes is cut short at a few points; none opens.
TEST(PictureFile, CutFilesAreUnreadable) {
    const QString dir = QDir(TestTempDir()).filePath(u"cut"_s);
    ASSERT_TRUE(QDir().mkpath(dir));
    QImage picture(120, 90, QImage::Format_RGB32);
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 120; ++x)
            picture.setPixel(x, y, qRgb(x * 2, y * 2, (x * y) % 256));
    for (const char* format : {"BMP", "PNG", "JPEG"}) {
        const QString path = QDir(dir).filePath(u"whole"_s);
        ASSERT_TRUE(picture.save(path, format));
        const QByteArray whole = ReadFileBytes(path);
        ASSERT_EQ(ReadPictureFile(path).status, TPictureRead::Ok) << format;
        for (double part : {0.95, 0.6, 0.3}) {
            const QString cut = QDir(dir).filePath(u"cut"_s);
            ASSERT_TRUE(WriteFileBytes(cut, whole.left(qsizetype(whole.size() * part))));
            EXPECT_EQ(ReadPictureFile(cut).status, TPictureRead::Unreadable)
                << format << " " << part;
        }
    }
}

// A floor picture of either kind stops the plan from opening, with the file
// named; the size of an absurd one is in the message.
TEST(PictureFile, PlanWithABrokenFloorPictureDoesNotOpen) {
    const QString dir = QDir(TestTempDir()).filePath(u"planpictures"_s);
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString plan = QDir(dir).filePath(u"p.OVP"_s);
    ASSERT_TRUE(WriteFileBytes(plan, ReadFileBytes(FixturePath(u"example.OVP"_s))));
    const QString picture = QDir(dir).filePath(u"p.im2"_s);
    const struct {
        const char* fixture;
        QString message;
    } cases[] = {
        {"absurd.bmp", u"рисунок этажа 2 слишком велик (2 × 83886062 точек); допускается не более "
                       u"16384 точек по стороне и не более 256 мегапикселей."_s},
        {"truncated.bmp", u"не удалось прочитать рисунок этажа 2."_s},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(WriteFileBytes(picture, ReadFileBytes(Picture(c.fixture))));
        TPipeLine s;
        QString error;
        EXPECT_FALSE(ReadPlanFile(s, plan, u'.', error)) << c.fixture;
        EXPECT_EQ(error, u"Ошибка чтения файла \""_s + picture + u"\": "_s + c.message);
        EXPECT_EQ(NodeCount(s), 0);
    }
}
