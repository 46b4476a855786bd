/*
 * Encodes a QImage as GIF, JPEG, MNG, PNG or BMP, chosen by the file extension, and saves it
 * through WriteFileSafely. The table kFormats drives both the save dialog filter and the lookup
 * from extension to format. JPEG, PNG and BMP go through QImageWriter. GIF is cut down to a
 * 256-colour palette with giflib, the palette is corrected from the full colours, and the file is
 * built in memory. MNG wraps one PNG made by Qt between an MNG signature, an MHDR chunk and an
 * MEND chunk. Failures come back as message text, with the encoder's reason used unless the device
 * shows a disk error.
 */
#include "model/pictureexport.h"

#include "model/fileerror.h"
#include "model/safewrite.h"

#include <QBuffer>
#include <QFileDevice>
#include <QFileInfo>
#include <QIODevice>
#include <QImageWriter>
#include <QtEndian>

#include <gif_lib.h>
#include <zlib.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

struct FormatEntry {
    PictureFormat format;
    const char16_t* filter;
    std::initializer_list<const char16_t*> extensions;
};

// The order of the rows is the order of the dialog filters; extensions are lower case because
// lookups lower-case the suffix first.
const FormatEntry kFormats[] = {
    {PictureFormat::Gif, u"GIF (*.gif)", {u"gif"}},
    {PictureFormat::Jpeg, u"JPEG (*.jpg)", {u"jpg", u"jpeg"}},
    {PictureFormat::Mng, u"MNG (*.mng)", {u"mng"}},
    {PictureFormat::Png, u"PNG (*.png)", {u"png"}},
    {PictureFormat::Bmp, u"BMP (*.bmp)", {u"bmp"}},
};

QString EncoderFailed(const QString& detail) {
    return u"Ошибка кодирования рисунка: %1."_s.arg(detail);
}

// --- Qt's writers ------------------------------------------------------------

bool EncodeWithQt(const QImage& image, const char* format, QIODevice& out, QString& reason) {
    // The format name selects Qt's image plugin, and the image goes straight into the caller's
    // device.
    QImageWriter writer(&out, format);
    if (writer.write(image)) return true;
    reason = EncoderFailed(writer.errorString());
    return false;
}

// --- GIF through giflib ------------------------------------------------------

int AppendToBuffer(GifFileType* gif, const GifByteType* data, int length) {
    // giflib calls this for every piece of output; UserData is the QByteArray given to EGifOpen,
    // and returning `length` reports that every byte was taken.
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        // The deleter only runs on the failure paths, where an error is already being reported, so
        // the close error is not read.
        EGifCloseFile(gif, &error);
    }
};

struct MapFreer {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

// giflib's median cut works on colours cut to five bits a channel and gives
// each box the mean of its cut values, so white would come out as (248, 248,
// 248). Each palette entry becomes the mean of the full colours of the pixels
// that use it: a picture of up to 256 colours keeps them exactly.
void RefinePalette(const std::vector<GifByteType>& indices, const std::vector<GifByteType>& r,
                   const std::vector<GifByteType>& g, const std::vector<GifByteType>& b,
                   std::array<GifColorType, 256>& palette) {
    // The sums are 64-bit: 65535·65535 pixels times 255 would overflow 32 bits.
    std::array<std::array<uint64_t, 4>, 256> sums{};
    for (size_t i = 0; i < indices.size(); ++i) {
        auto& s = sums[indices[i]];
        s[0] += r[i];
        s[1] += g[i];
        s[2] += b[i];
        ++s[3];
    }
    for (size_t k = 0; k < palette.size(); ++k) {
        const auto& s = sums[k];
        // Entries that no pixel uses keep the values the quantizer gave them.
        if (s[3] == 0) continue;
        // The mean is rounded to the nearest value: two pixels of 255 and 254 give (509 + 1) / 2 =
        // 255.
        auto mean = [&](uint64_t sum) { return static_cast<GifByteType>((sum + s[3] / 2) / s[3]); };
        palette[k] = GifColorType{mean(s[0]), mean(s[1]), mean(s[2])};
    }
}

bool EncodeGif(const QImage& image, QIODevice& out, QString& reason) {
    const int width = image.width(), height = image.height();
    // GIF stores the width and the height in 16-bit fields.
    if (width > 0xFFFF || height > 0xFFFF) {
        reason = u"рисунок GIF может быть не больше 65535 точек в ширину и в высоту."_s;
        return false;
    }
    // RGB888 gives three bytes per pixel in R, G, B order; rows are read one scan line at a time
    // because lines may be padded.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::vector<GifByteType> r(count), g(count), b(count), indices(count);
    for (int y = 0; y < height; ++y) {
        const uchar* line = rgb.constScanLine(y);
        const size_t row = static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int x = 0; x < width; ++x) {
            r[row + static_cast<size_t>(x)] = line[3 * x];
            g[row + static_cast<size_t>(x)] = line[3 * x + 1];
            b[row + static_cast<size_t>(x)] = line[3 * x + 2];
        }
    }
    std::array<GifColorType, 256> palette{};
    int colours = static_cast<int>(palette.size());
    if (GifQuantizeBuffer(static_cast<unsigned>(width), static_cast<unsigned>(height), &colours,
                          r.data(), g.data(), b.data(), indices.data(),
                          palette.data()) == GIF_ERROR) {
        reason = EncoderFailed(u"не удалось уменьшить число цветов"_s);
        return false;
    }
    RefinePalette(indices, r, g, b, palette);
    // The map always has all 256 entries, which matches the 8-bit colour resolution declared in
    // the screen descriptor.
    const std::unique_ptr<ColorMapObject, MapFreer> map(
        GifMakeMapObject(static_cast<int>(palette.size()), palette.data()));
    if (!map) {
        reason = EncoderFailed(u"не хватило памяти"_s);
        return false;
    }

    // giflib writes into memory; the bytes go to the device in one piece.
    QByteArray bytes;
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(EGifOpen(&bytes, AppendToBuffer, &error));
    auto failed = [&](int code) {
        const char* text = GifErrorString(code);
        reason = EncoderFailed(text ? QString::fromLatin1(text) : QString::number(code));
        return false;
    };
    if (!gif) return failed(error);
    // Colour resolution 8, background index 0 and the global map; the picture covers the whole
    // screen, is not interlaced and has no local map.
    if (EGifPutScreenDesc(gif.get(), width, height, 8, 0, map.get()) == GIF_ERROR ||
        EGifPutImageDesc(gif.get(), 0, 0, width, height, false, nullptr) == GIF_ERROR)
        return failed(gif->Error);
    for (int y = 0; y < height; ++y)
        if (EGifPutLine(gif.get(),
                        indices.data() + static_cast<size_t>(y) * static_cast<size_t>(width),
                        width) == GIF_ERROR)
            return failed(gif->Error);
    // The handle is released before the explicit close so the deleter does not close it a second
    // time.
    GifFileType* closing = gif.release();
    if (EGifCloseFile(closing, &error) == GIF_ERROR) return failed(error);
    // A short write counts as a failure.
    return out.write(bytes) == bytes.size();
}

// --- MNG: one PNG picture in the MNG container -----------------------------------

void AppendUInt32(QByteArray& bytes, uint32_t value) {
    // MNG and PNG store their integers big-endian.
    const uint32_t big = qToBigEndian(value);
    bytes.append(reinterpret_cast<const char*>(&big), 4);
}

// A chunk is its data length, its 4-byte type, the data, then a CRC-32 over the type and the data;
// an empty MEND is therefore 12 bytes.
void AppendChunk(QByteArray& bytes, const char type[4], const QByteArray& data) {
    AppendUInt32(bytes, static_cast<uint32_t>(data.size()));
    const qsizetype start = bytes.size();
    bytes.append(type, 4);
    bytes.append(data);
    const auto* typed = reinterpret_cast<const Bytef*>(bytes.constData() + start);
    // crc32(0, nullptr, 0) gives zlib's starting value for a fresh checksum.
    AppendUInt32(bytes, static_cast<uint32_t>(crc32(crc32(0, nullptr, 0), typed,
                                                    static_cast<uInt>(4 + data.size()))));
}

bool EncodeMng(const QImage& image, QIODevice& out, QString& reason) {
    // An opaque picture: the container then promises no transparency.
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    // RGB888 drops the alpha channel, so the PNG has none, as the simplicity profile below
    // promises.
    if (!EncodeWithQt(image.convertToFormat(QImage::Format_RGB888), "png", png, reason))
        return false;
    static const char kPngSignature[] = "\x89PNG\r\n\x1a\n";
    const QByteArray& pngBytes = png.data();
    // The check covers exactly the 8 bytes that mid(8) later cuts off.
    if (!pngBytes.startsWith(QByteArrayView(kPngSignature, 8))) {
        reason = EncoderFailed(u"неверные данные PNG"_s);
        return false;
    }

    QByteArray header;
    AppendUInt32(header, static_cast<uint32_t>(image.width()));
    AppendUInt32(header, static_cast<uint32_t>(image.height()));
    // MHDR holds seven fields: width, height, ticks, layers, frames, play time and profile, 28
    // bytes in all.
    AppendUInt32(header, 1); // ticks per second
    // Layer count, frame count and play time: unspecified.
    AppendUInt32(header, 0);
    AppendUInt32(header, 0);
    AppendUInt32(header, 0);
    // Simplicity profile: valid, and none of the features beyond one PNG
    // (no transparency, no JNG, no delta pictures).
    AppendUInt32(header, 1);

    QByteArray bytes("\x8aMNG\r\n\x1a\n", 8);
    AppendChunk(bytes, "MHDR", header);
    // The PNG's own chunks, IHDR to IEND, with their checksums, follow as
    // they are.
    bytes.append(pngBytes.mid(8));
    AppendChunk(bytes, "MEND", {});
    return out.write(bytes) == bytes.size();
}

} // namespace

// Filters are joined with ";;", the separator QFileDialog uses between filters.
QString ExportPictureFilter() {
    QStringList filters;
    for (const FormatEntry& f : kFormats)
        filters << QString::fromUtf16(f.filter);
    return filters.join(u";;"_s);
}

std::optional<PictureFormat> PictureFormatOf(const QString& path) {
    // The suffix is taken after the last dot and lower-cased: "plan.tar.PNG" gives "png".
    const QString extension = QFileInfo(path).suffix().toLower();
    for (const FormatEntry& f : kFormats)
        for (const char16_t* e : f.extensions)
            if (extension == QStringView(e)) return f.format;
    return std::nullopt;
}

bool EncodePicture(const QImage& image, PictureFormat format, QIODevice& out, QString& reason) {
    // A null image is taken as the result of a failed allocation.
    if (image.isNull()) {
        reason = u"Недостаточно памяти для рисунка."_s;
        return false;
    }
    switch (format) {
    case PictureFormat::Gif:
        return EncodeGif(image, out, reason);
    case PictureFormat::Jpeg:
        return EncodeWithQt(image, "jpg", out, reason);
    case PictureFormat::Mng:
        return EncodeMng(image, out, reason);
    case PictureFormat::Png:
        return EncodeWithQt(image, "png", out, reason);
    case PictureFormat::Bmp:
        return EncodeWithQt(image, "bmp", out, reason);
    }
    // Reached only for a value that no case lists.
    return false;
}

QString PictureWriteError(const QString& path, const QString& reason) {
    return u"Не удалось сохранить рисунок в файл:\r\n%1\r\n%2"_s.arg(path, reason);
}

QString PictureNameError(const QString& path) {
    // An empty result means that the name is acceptable.
    if (PictureFormatOf(path)) return {};
    const QString extension = QFileInfo(path).suffix();
    return PictureWriteError(
        path,
        (extension.isEmpty() ? u"У имени файла нет расширения."_s
                             : u"Рисунки с расширением \".%1\" не записываются."_s.arg(extension)) +
            u" Выберите GIF, JPEG, MNG, PNG или BMP."_s);
}

// The extension is checked first, so no file is touched for a name that cannot be written.
bool ExportPicture(const QImage& image, const QString& path, QString& error) {
    const std::optional<PictureFormat> format = PictureFormatOf(path);
    if (!format) {
        error = PictureNameError(path);
        return false;
    }
    QString encoderReason;
    QString systemReason;
    const bool written = WriteFileSafely(
        path,
        [&](QIODevice& out) {
            if (EncodePicture(image, *format, out, encoderReason)) return true;
            // A write that failed on the disk is told by the system's reason.
            if (const auto* file = qobject_cast<QFileDevice*>(&out);
                file && file->error() != QFileDevice::NoError)
                encoderReason.clear();
            return false;
        },
        &systemReason);
    if (written) return true;
    // The encoder's reason is used when there is one; otherwise the system's reason is turned into
    // a message for the path.
    error = PictureWriteError(path, encoderReason.isEmpty() ? WriteFailureReason(path, systemReason)
                                                            : encoderReason);
    return false;
}
