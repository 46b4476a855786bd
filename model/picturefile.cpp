#include "model/picturefile.h"

#include <QFile>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {

// What Qt may allocate for one decoded picture: the largest allowed picture
// at four bytes a pixel, for formats whose header does not give the size.
constexpr int kAllocationLimitMb = int(MaxPicturePixels * 4 / (1024 * 1024)) + 1;

bool tooLarge(QSize size) {
    return size.width() > MaxPictureSide || size.height() > MaxPictureSide ||
           static_cast<long long>(size.width()) * size.height() > MaxPicturePixels;
}

template <typename T> T at(const QByteArray& bytes, qsizetype pos) {
    return qFromLittleEndian<T>(bytes.constData() + pos);
}

// An uncompressed BMP holds its rows in full: fewer bytes than the header
// promises means the file was cut short. Compressed and unusual layouts are
// left to the decoder.
bool bmpComplete(QIODevice& device, qint64 start) {
    const qint64 pos = device.pos();
    device.seek(start);
    const QByteArray head = device.read(54);
    device.seek(pos);
    if (head.size() < 30) return false;
    const qint64 offset = at<quint32>(head, 10);
    const quint32 infoSize = at<quint32>(head, 14);
    qint64 width = 0, height = 0;
    int bits = 0;
    quint32 compression = 0;
    if (infoSize == 12) {
        width = at<quint16>(head, 18);
        height = at<quint16>(head, 20);
        bits = at<quint16>(head, 24);
    } else {
        if (head.size() < 34) return false;
        width = at<qint32>(head, 18);
        height = at<qint32>(head, 22);
        bits = at<quint16>(head, 28);
        compression = at<quint32>(head, 30);
    }
    const qint64 size = device.size() - start;
    if (offset > size) return false;
    const bool plain = compression == 0 || compression == 3 || compression == 6;
    if (!plain || width <= 0 || bits <= 0 || bits > 32) return true;
    const qint64 rowBytes = (width * bits + 31) / 32 * 4;
    const qint64 rows = height < 0 ? -height : height;
    // Divided, not multiplied: the header's numbers may be anything.
    return rows == 0 || rowBytes <= (size - offset) / rows;
}

// A JPEG whose last scan is not followed by the end-of-image marker was cut
// short; the decoder would fill the rest with grey and say nothing.
bool jpegComplete(QIODevice& device, qint64 start) {
    const qint64 pos = device.pos();
    device.seek(start);
    bool marker = false, eoi = false;
    char buffer[65536];
    for (;;) {
        const qint64 n = device.read(buffer, sizeof buffer);
        if (n <= 0) break;
        for (qint64 i = 0; i < n; ++i) {
            const auto c = static_cast<unsigned char>(buffer[i]);
            if (marker) {
                if (c == 0xDA) eoi = false;
                if (c == 0xD9) eoi = true;
            }
            marker = c == 0xFF;
        }
    }
    device.seek(pos);
    return eoi;
}

// A GIF is a chain of blocks; one cut short inside an image's data would open
// with the rest of the picture blank. Complete means the chain reaches its
// trailer, or ends between blocks after a whole image (some writers leave
// the trailer out).
bool gifComplete(QIODevice& device, qint64 start) {
    const qint64 pos = device.pos();
    device.seek(start);
    const QByteArray bytes = device.readAll();
    device.seek(pos);
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const qsizetype n = bytes.size();
    qsizetype i = 13;
    if (n < i) return false;
    if (byte(10) & 0x80) i += 3 * (qsizetype(2) << (byte(10) & 7));
    // Sub-blocks up to their zero-length end; false when the file ends first.
    const auto skipSubBlocks = [&]() {
        while (i < n) {
            const int length = byte(i++);
            if (length == 0) return true;
            i += length;
        }
        return false;
    };
    bool image = false;
    while (i < n) {
        const unsigned char kind = byte(i++);
        if (kind == 0x3B) return true;
        if (kind == 0x21) {
            if (++i > n || !skipSubBlocks()) return false;
        } else if (kind == 0x2C) {
            if (i + 9 > n) return false;
            const unsigned char flags = byte(i + 8);
            i += 9;
            if (flags & 0x80) i += 3 * (qsizetype(2) << (flags & 7));
            if (++i > n || !skipSubBlocks()) return false; // the LZW code size, then the data
            image = true;
        } else {
            return image;
        }
    }
    return image && i == n;
}

} // namespace

TPictureRead ReadPicture(QIODevice& device) {
    TPictureRead result;
    const qint64 start = device.pos();
    QImageReader reader(&device);
    reader.setDecideFormatFromContent(true);
    reader.setAllocationLimit(kAllocationLimitMb);
    if (!reader.canRead()) return result;
    const QByteArray format = reader.format();
    // Top-down BMP files report a negative height.
    const QSize stated = reader.size();
    if (stated.isValid() || (stated.width() > 0 && stated.height() < 0))
        result.size = QSize(stated.width(), static_cast<int>(std::min<long long>(
                                                std::abs(static_cast<long long>(stated.height())),
                                                std::numeric_limits<int>::max())));
    if (result.size.isValid() && tooLarge(result.size)) {
        result.status = TPictureRead::TooLarge;
        return result;
    }
    if (format == "bmp" && !bmpComplete(device, start)) return result;
    if (format == "jpeg" && !jpegComplete(device, start)) return result;
    if (format == "gif" && !gifComplete(device, start)) return result;
    QImage image;
    if (!reader.read(&image) || image.isNull()) return result;
    result.size = image.size();
    if (tooLarge(image.size())) {
        result.status = TPictureRead::TooLarge;
        return result;
    }
    // In place where Qt can: a picture of a few hundred megabytes need not
    // exist twice.
    image.convertTo(QImage::Format_RGB32);
    if (image.isNull()) return result;
    result.image = std::move(image);
    result.status = TPictureRead::Ok;
    return result;
}

TPictureRead ReadPictureFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return ReadPicture(file);
}

QString PictureSizeText(QSize size) {
    return QString::number(size.width()) + u" × "_s + QString::number(size.height());
}

QString PictureTooLargeText(QSize size) {
    return u" слишком велик ("_s + PictureSizeText(size) + u" точек); допускается не более "_s +
           QString::number(MaxPictureSide) + u" точек по стороне и не более 256 мегапикселей."_s;
}
