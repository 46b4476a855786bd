// A floor picture from outside, in any format: refused or read, never a
// crash, and never more pixels than the loader allows.
#include "fuzz/fuzzcommon.h"
#include "model/picturefile.h"

#include <QBuffer>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzInit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const TPictureRead r = ReadPicture(buffer);
    if (r.status == TPictureRead::Ok) {
        if (r.image.isNull() || r.image.format() != QImage::Format_RGB32)
            FuzzFail("a picture read as nothing");
        if (r.image.width() > MaxPictureSide || r.image.height() > MaxPictureSide ||
            static_cast<long long>(r.image.width()) * r.image.height() > MaxPicturePixels)
            FuzzFail("a picture beyond the limits");
    }
    return 0;
}
