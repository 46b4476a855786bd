#include "model/bmpfile.h"

#include <QtEndian>

#include <cstdint>
#include <cstring>
#include <limits>

namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr int kHeaderSize = kFileHeaderSize + kInfoHeaderSize;

void put16(char*& p, uint16_t v) {
    qToLittleEndian(v, p);
    p += 2;
}

void put32(char*& p, uint32_t v) {
    qToLittleEndian(v, p);
    p += 4;
}

} // namespace

QByteArray EncodeBmp32(const QImage& image) {
    if (image.isNull()) return {};
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const uint32_t width = static_cast<uint32_t>(rgb.width());
    const uint32_t height = static_cast<uint32_t>(rgb.height());
    const uint64_t pixelBytes = uint64_t{width} * height * 4;
    if (pixelBytes + kHeaderSize > std::numeric_limits<uint32_t>::max() ||
        pixelBytes + kHeaderSize > uint64_t(std::numeric_limits<qsizetype>::max()))
        return {};

    QByteArray bytes(static_cast<qsizetype>(kHeaderSize + pixelBytes), Qt::Uninitialized);
    char* p = bytes.data();
    // File header.
    *p++ = 'B';
    *p++ = 'M';
    put32(p, static_cast<uint32_t>(kHeaderSize + pixelBytes));
    put32(p, 0); // two reserved words
    put32(p, kHeaderSize);
    // Information header; the negative height makes the rows run top to bottom.
    put32(p, kInfoHeaderSize);
    put32(p, width);
    put32(p, static_cast<uint32_t>(-static_cast<int64_t>(height)));
    put16(p, 1);  // planes
    put16(p, 32); // bits per pixel
    put32(p, 0);  // no compression
    put32(p, static_cast<uint32_t>(pixelBytes));
    put32(p, 0); // horizontal resolution, unspecified
    put32(p, 0); // vertical resolution, unspecified
    put32(p, 0); // colours used
    put32(p, 0); // important colours

    // An RGB32 pixel is 0xAARRGGBB, which is the B, G, R, A byte order of a
    // 32-bit BMP pixel when stored little-endian.
    const qsizetype rowBytes = static_cast<qsizetype>(width) * 4;
    for (uint32_t y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(rgb.constScanLine(static_cast<int>(y)));
        if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
            std::memcpy(p, row, static_cast<size_t>(rowBytes));
        } else {
            for (uint32_t x = 0; x < width; ++x)
                qToLittleEndian(row[x], p + 4 * x);
        }
        p += rowBytes;
    }
    return bytes;
}
