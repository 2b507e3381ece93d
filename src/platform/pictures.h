#pragma once
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace platform {

// A picture file longer than this is refused unread (a 100-megapixel photograph is ~40 MB).
constexpr qint64 kMaxPictureBytes = 64 * 1024 * 1024;

// Loads a picture for a box of `boxSize` pixels. A JPEG is scaled in the decoder, so a
// large photograph costs little time and memory. Returns a null image when the file is
// missing, empty, not a regular file, longer than kMaxPictureBytes, truncated or damaged,
// not a picture, or too large to be a sensible photograph (jpegimage.h gives the limits).
QImage loadPicture(const QString& path, QSize boxSize);

// The same for bytes already read.
QImage decodePicture(const QByteArray& bytes, QSize boxSize);

}  // namespace platform
