#pragma once
// Reading a picture file: the floor pictures of a plan and the background
// pictures the user loads go through here, so that every reader refuses the
// same things. The size is read from the header first and absurd sizes are
// refused before anything is decoded (a BMP of 66 bytes can claim a gigabyte
// of pixels); a file whose data ends early, or that the decoder reports as
// broken, is unreadable instead of opening blank.

#include <QIODevice>
#include <QImage>
#include <QSize>
#include <QString>

constexpr int MaxPictureSide = 16384;
constexpr long long MaxPicturePixels = 256'000'000;

struct TPictureRead {
    enum Status { Ok, Unreadable, TooLarge };
    Status status = Unreadable;
    QImage image; // Format_RGB32 when Ok, null otherwise
    QSize size;   // the size the file gives, when it gives one
};

// Any format Qt reads, told by the content, not by the file name.
TPictureRead ReadPictureFile(const QString& path);
TPictureRead ReadPicture(QIODevice& device);

// "2 × 83886062": the size for messages.
QString PictureSizeText(QSize size);
// " слишком велик (2 × 83886062 точек); допускается не более 16384 точек по
// стороне и не более 256 мегапикселей." - the end of a message whose start
// names the picture.
QString PictureTooLargeText(QSize size);
