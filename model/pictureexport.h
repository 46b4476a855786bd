#pragma once
// Picture files of a drawn floor: GIF, JPEG, MNG, PNG and BMP, chosen by the
// file name's extension. JPEG, PNG and BMP are Qt's own writers; GIF is
// giflib's (its colour reduction and encoder); MNG is the one-picture MNG
// container around the PNG that Qt encodes.

#include <QImage>
#include <QString>

#include <optional>

class QIODevice;

// In the order the export dialog offers them.
enum class PictureFormat { Gif, Jpeg, Mng, Png, Bmp };

// The export dialog's filter: "GIF (*.gif);;JPEG (*.jpg);;...".
QString ExportPictureFilter();

// The format that the extension of `path` selects, in any letter case;
// nothing for an extension no writer handles (or none at all).
std::optional<PictureFormat> PictureFormatOf(const QString& path);

// Encodes `image` into `out`; false with a Russian reason in `reason` when
// the encoder fails or the picture is too large for the format.
bool EncodePicture(const QImage& image, PictureFormat format, QIODevice& out, QString& reason);

// The message about a picture that could not be written to `path`.
QString PictureWriteError(const QString& path, const QString& reason);
// The message refusing `path` when no writer handles its extension; empty
// when one does.
QString PictureNameError(const QString& path);

// Writes `image` to `path` in the format its extension selects, through a
// temporary file that replaces the file only when everything was written. An
// extension no writer handles is refused before any file is made. False with
// a Russian message naming the file and the reason in `error`.
bool ExportPicture(const QImage& image, const QString& path, QString& error);
