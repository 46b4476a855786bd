#include "model/background.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// Masks of the readable formats, in the order the filter lists them.
struct PictureFormat {
    const char16_t* name;
    std::initializer_list<const char16_t*> extensions;
};

const PictureFormat kFormats[] = {
    {u"GIF", {u"gif"}}, {u"JPEG", {u"jpg", u"jpeg", u"jpe"}},
    {u"MNG", {u"mng"}}, {u"PNG", {u"png"}},
    {u"BMP", {u"bmp"}},
};

QString masks(const PictureFormat& format) {
    QStringList list;
    for (const char16_t* ext : format.extensions)
        list << u"*."_s + QString::fromUtf16(ext);
    return list.join(u' ');
}

int roundedSide(double side) {
    // Halves go to the even neighbour in the default rounding mode.
    return std::max(1, static_cast<int>(std::nearbyint(side)));
}

} // namespace

QString PictureOpenFilter() {
    QStringList all, entries;
    for (const PictureFormat& f : kFormats) {
        all << masks(f);
        entries << QString::fromUtf16(f.name) + u" ("_s + masks(f) + u')';
    }
    return u"Все рисунки ("_s + all.join(u' ') + u");;"_s + entries.join(u";;"_s);
}

bool IsPictureFileName(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix.isEmpty()) return false;
    for (const PictureFormat& f : kFormats)
        for (const char16_t* ext : f.extensions)
            if (suffix == QString::fromUtf16(ext)) return true;
    return false;
}

bool ExceedsWorkArea(QSize picture, QSize workArea) {
    return picture.height() > workArea.height() || picture.width() > workArea.width();
}

QSize ReducedPictureSize(QSize picture, QSize workArea) {
    const double w = picture.width(), h = picture.height();
    if (w < h) return {roundedSide(w / h * workArea.width()), workArea.height()};
    return {workArea.width(), roundedSide(h / w * workArea.height())};
}

TBackground StretchedBackground(const QImage& picture, QSize size) {
    QImage stretched = picture.size() == size
                           ? picture
                           : picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (stretched.isNull()) return nullptr;
    if (stretched.format() != QImage::Format_RGB32)
        stretched = std::move(stretched).convertToFormat(QImage::Format_RGB32);
    if (stretched.isNull()) return nullptr;
    return std::make_shared<const QImage>(std::move(stretched));
}
