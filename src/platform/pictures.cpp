#include "platform/pictures.h"

#include "data/regularfile.h"
#include "platform/jpegimage.h"

#include <QBuffer>
#include <QImageReader>

namespace platform {
namespace {

// At or above 50, Qt's readers scale smoothly.
constexpr int kQuality = 75;

bool isSensibleSize(QSize size)
{
    return !size.isEmpty() && size.width() <= JpegLimits::kMaxSide
        && size.height() <= JpegLimits::kMaxSide
        && qint64(size.width()) * size.height() <= JpegLimits::kMaxPixels;
}

// Any other format a school's photograph may come in (PNG, BMP, …) goes through Qt.
QImage decodeOther(const QByteArray& bytes, QSize boxSize)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);  // the format comes from the content, not the name
    if (!reader.canRead() || reader.format() == "jpeg")
        return {};
    // The header's size, before any decoding; a format that cannot give it is left to Qt's
    // own allocation limit.
    const QSize size = reader.size();
    if (size.isValid() && !isSensibleSize(size))
        return {};
    if (!boxSize.isEmpty())
        reader.setScaledSize(boxSize);
    reader.setQuality(kQuality);
    return reader.read();
}

}  // namespace

QImage decodePicture(const QByteArray& bytes, QSize boxSize)
{
    if (bytes.isEmpty())
        return {};
    return looksLikeJpeg(bytes) ? decodeJpeg(bytes, boxSize) : decodeOther(bytes, boxSize);
}

QImage loadPicture(const QString& path, QSize boxSize)
{
    const data::FileBytes file = data::readRegularFile(path, kMaxPictureBytes);
    if (!file.opened || file.cut)
        return {};
    return decodePicture(file.bytes, boxSize);
}

}  // namespace platform
