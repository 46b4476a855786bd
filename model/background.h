#pragma once
// Background pictures of the floors: which files are taken as pictures, and
// how a picture larger than the work area is fitted to it.

#include "model/scheme.h"

#include <QImage>
#include <QSize>
#include <QString>

// The filter of the picture open dialog: all readable formats in one entry,
// then GIF, JPEG, MNG, PNG and BMP each on its own.
QString PictureOpenFilter();
// A file whose extension (any letter case) is one of the filter's; a file
// without extension never is.
bool IsPictureFileName(const QString& path);

// The picture is higher or wider than the work area.
bool ExceedsWorkArea(QSize picture, QSize workArea);
// The size a picture takes when the user agrees to reduce it: a picture
// higher than wide takes the work area's height and w / h of its width,
// any other its width and h / w of its height, rounded half to even and
// never below one pixel.
QSize ReducedPictureSize(QSize picture, QSize workArea);

// The picture stretched to `size` with smooth filtering, as a floor's
// background. Null when the picture cannot be made (no memory for it).
TBackground StretchedBackground(const QImage& picture, QSize size);
