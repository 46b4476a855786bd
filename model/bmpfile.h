#pragma once
// The floor pictures of a plan are stored as 32-bit, uncompressed, top-down
// BMP files with the plain 54-byte header. Qt's own BMP writer writes 24-bit
// bottom-up files, so the bytes are put together here.

#include <QByteArray>
#include <QImage>

// The BMP file of `image`; empty for a null image or one too large for the
// format's 32-bit sizes.
QByteArray EncodeBmp32(const QImage& image);
