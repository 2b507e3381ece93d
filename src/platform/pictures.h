#pragma once
#include <QImage>
#include <QSize>
#include <QString>

namespace platform {

// Loads a picture for a box of `boxSize` pixels. A JPEG is scaled in the decoder, so a
// large photograph costs little time and memory. Returns a null image when the file is
// missing, empty, truncated, not a picture, or too large to be a sensible photograph.
QImage loadPicture(const QString& path, QSize boxSize);

}  // namespace platform
