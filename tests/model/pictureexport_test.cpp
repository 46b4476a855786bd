// Picture files of a drawn floor: each format read back by Qt's readers.
#include "model/pictureexport.h"
#include "tests/common/testutil.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>

#include <zlib.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A floor as export sees one: a plan picture with soft shades (more colours
// than a GIF holds) on the left, white elsewhere, and scheme lines and
// circles in a few pure colours.
QImage FloorPicture() {
    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            image.setPixel(x, y, qRgb(150 + x % 100, 180 + y % 70, 200 + (x + y) % 50));
    QPainter p(&image);
    p.setPen(QPen(QColor(0, 128, 0), 2));
    p.drawLine(20, 300, 600, 300);
    p.setPen(QColor(0, 0, 255));
    p.drawEllipse(QPoint(20, 300), 5, 5);
    p.setPen(QColor(255, 0, 0));
    p.drawEllipse(QPoint(600, 300), 5, 5);
    p.setPen(Qt::black);
    p.drawText(QPoint(400, 100), u"12 чел."_s);
    return image;
}

struct Difference {
    int largest = 0; // of any channel of any pixel
    double mean = 0; // over all channels of all pixels
};

Difference Compare(const QImage& a, const QImage& b) {
    Difference d;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            for (int e : {std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q))}) {
                d.largest = std::max(d.largest, e);
                sum += e;
            }
        }
    d.mean = sum / (3.0 * a.width() * a.height());
    return d;
}

QString FreshDir(const QString& name) {
    const QString dir = QDir(TestTempDir()).filePath(name);
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    return dir;
}

TEST(PictureExport, FilterAndFormatsByExtension) {
    EXPECT_EQ(ExportPictureFilter(),
              u"GIF (*.gif);;JPEG (*.jpg);;MNG (*.mng);;PNG (*.png);;BMP (*.bmp)"_s);
    const struct {
        const char16_t* path;
        std::optional<PictureFormat> format;
    } cases[] = {
        {u"a/plan.gif", PictureFormat::Gif}, {u"plan.JPG", PictureFormat::Jpeg},
        {u"plan.jpeg", PictureFormat::Jpeg}, {u"plan.mng", PictureFormat::Mng},
        {u"plan.Png", PictureFormat::Png},   {u"plan.bmp", PictureFormat::Bmp},
        {u"plan.tif", std::nullopt},         {u"plan", std::nullopt},
        {u"plan.png.txt", std::nullopt},     {u"dir.png/plan", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PictureFormatOf(QString::fromUtf16(c.path)), c.format)
            << QString::fromUtf16(c.path).toStdString();
}

TEST(PictureExport, EveryFormatIsReadBackByQtAsWritten) {
    const QImage floor = FloorPicture();
    const QString dir = FreshDir(u"formats"_s);
    const struct {
        const char16_t* name;
        const char* format;
        int largest; // the largest error of one channel
        double mean; // the mean error
    } cases[] = {
        {u"plan.png", "png", 0, 0},
        {u"plan.bmp", "bmp", 0, 0},
        {u"plan.mng", "mng", 0, 0},
        // 256 colours for the shaded plan; the scheme's own colours exact.
        {u"plan.gif", "gif", 24, 1.5},
        {u"plan.jpg", "jpeg", 255, 2},
    };
    for (const auto& c : cases) {
        const QString path = dir + u'/' + QString::fromUtf16(c.name);
        QString error;
        ASSERT_TRUE(ExportPicture(floor, path, error)) << error.toStdString();
        QImageReader reader(path);
        EXPECT_EQ(reader.format(), c.format) << c.format;
        const QImage back = reader.read();
        ASSERT_EQ(back.size(), floor.size()) << c.format << reader.errorString().toStdString();
        const Difference d = Compare(floor, back);
        EXPECT_LE(d.largest, c.largest) << c.format;
        EXPECT_LE(d.mean, c.mean) << c.format;
    }
    // Nothing is left beside the pictures.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden).size(), std::size(cases));
}

TEST(PictureExport, GifKeepsTheSchemesColoursExactly) {
    // Up to 256 colours come back as they were: white stays white, not the
    // grey of colours cut to five bits.
    QImage scheme(200, 100, QImage::Format_RGB32);
    scheme.fill(Qt::white);
    QPainter p(&scheme);
    p.fillRect(10, 10, 50, 50, QColor(0, 128, 0));
    p.fillRect(70, 10, 50, 50, QColor(70, 128, 0));
    p.fillRect(130, 10, 50, 50, QColor(166, 202, 240));
    p.end();
    QBuffer gif;
    gif.open(QIODevice::WriteOnly);
    QString reason;
    ASSERT_TRUE(EncodePicture(scheme, PictureFormat::Gif, gif, reason)) << reason.toStdString();
    QImage back;
    ASSERT_TRUE(back.loadFromData(gif.data(), "GIF"));
    EXPECT_EQ(Compare(scheme, back).largest, 0);
}

TEST(PictureExport, MngIsOneSignedContainerAroundThePng) {
    const QImage floor = FloorPicture();
    QBuffer mng;
    mng.open(QIODevice::WriteOnly);
    QString reason;
    ASSERT_TRUE(EncodePicture(floor, PictureFormat::Mng, mng, reason));
    const QByteArray& bytes = mng.data();
    ASSERT_TRUE(bytes.startsWith(QByteArray("\x8aMNG\r\n\x1a\n", 8)));
    // Every chunk whole, with its checksum over type and data.
    auto be32 = [&](qsizetype at) { return qFromBigEndian<quint32>(bytes.constData() + at); };
    QList<QByteArray> types;
    qsizetype at = 8;
    while (at + 12 <= bytes.size()) {
        const qsizetype length = be32(at);
        ASSERT_LE(at + 12 + length, bytes.size());
        const auto* typed = reinterpret_cast<const Bytef*>(bytes.constData() + at + 4);
        EXPECT_EQ(be32(at + 8 + length),
                  crc32(crc32(0, nullptr, 0), typed, static_cast<uInt>(4 + length)))
            << bytes.mid(at + 4, 4).toStdString();
        types << bytes.mid(at + 4, 4);
        if (types.back() == "MHDR") {
            EXPECT_EQ(be32(at + 8), static_cast<quint32>(floor.width()));
            EXPECT_EQ(be32(at + 12), static_cast<quint32>(floor.height()));
        }
        at += 12 + length;
    }
    EXPECT_EQ(at, bytes.size());
    ASSERT_GE(types.size(), 5);
    EXPECT_EQ(types.front(), "MHDR");
    EXPECT_EQ(types[1], "IHDR");
    EXPECT_TRUE(types.contains("IDAT"));
    EXPECT_EQ(types[types.size() - 2], "IEND");
    EXPECT_EQ(types.back(), "MEND");
}

TEST(PictureExport, RefusalsNameTheFileAndTheReason) {
    const QString dir = FreshDir(u"refused"_s);
    QString error;
    // No writer: nothing is made.
    EXPECT_FALSE(ExportPicture(FloorPicture(), dir + u"/plan.tif"_s, error));
    EXPECT_TRUE(
        error.startsWith(u"Не удалось сохранить рисунок в файл:\r\n"_s + dir + u"/plan.tif\r\n"_s))
        << error.toStdString();
    EXPECT_TRUE(error.contains(u".tif"_s));
    // Wider than a GIF can be.
    QImage wide(70000, 2, QImage::Format_RGB32);
    wide.fill(Qt::white);
    EXPECT_FALSE(ExportPicture(wide, dir + u"/wide.gif"_s, error));
    EXPECT_TRUE(error.contains(u"65535"_s)) << error.toStdString();
    // A folder that is not there.
    const QString missing = dir + u"/no/such/plan.png"_s;
    EXPECT_FALSE(ExportPicture(FloorPicture(), missing, error));
    EXPECT_TRUE(error.contains(missing) && error.contains(u"не существует"_s))
        << error.toStdString();
    EXPECT_TRUE(QDir(dir).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST(PictureExport, FullDiskLeavesTheEarlierPictureWhole) {
    const QString dir = FreshDir(u"full"_s);
    const QByteArray earlier = "the earlier picture";
    // Drawn before the child is forked, and small enough for Qt to convert it
    // without its thread pool: the child has none of the parent's threads.
    const QImage floor = FloorPicture().copy(0, 0, 320, 240);
    // Qt's writers stream into the file; giflib's and the MNG's bytes come
    // in one piece.
    for (const char16_t* name : {u"plan.bmp", u"plan.png", u"plan.gif", u"plan.mng"}) {
        const QString path = dir + u'/' + QString::fromUtf16(name);
        ASSERT_TRUE(WriteFileBytes(path, earlier));
        const int result = RunWithFileSizeLimit(1024, [&] {
            QString error;
            if (ExportPicture(floor, path, error)) return 1;
            return error.startsWith(u"Не удалось сохранить рисунок в файл:\r\n"_s + path) ? 0 : 2;
        });
        EXPECT_EQ(result, 0) << path.toStdString();
        EXPECT_EQ(ReadFileBytes(path), earlier) << path.toStdString();
        QFile::remove(path);
    }
    EXPECT_TRUE(QDir(dir).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

} // namespace
