#include "platform/pictures.h"

#include <QFile>
#include <QImageReader>

namespace platform {
namespace {

// Beyond any camera's photograph (a 100-megapixel back is 11648 × 8736), and small enough
// that a file whose header promises more cannot cost seconds and gigabytes to decode.
constexpr int kMaxSide = 16384;
constexpr qint64 kMaxPixels = 100'000'000;

// At or above 50, Qt's JPEG reader decodes accurately and scales smoothly.
constexpr int kQuality = 75;

bool isSensibleSize(QSize size)
{
    return !size.isEmpty() && size.width() <= kMaxSide && size.height() <= kMaxSide
        && qint64(size.width()) * size.height() <= kMaxPixels;
}

bool isPadding(char byte)
{
    return byte == '\0' || byte == '\xFF' || byte == '\r' || byte == '\n' || byte == ' ';
}

// Qt's JPEG reader fills a cut-off stream with grey and reports success, so a complete
// file is recognised by its end-of-image marker (FF D9), which some writers pad after.
bool endsWithEndOfImage(QFile& file)
{
    constexpr qint64 kTail = 4096;
    if (!file.seek(qMax<qint64>(0, file.size() - kTail)))
        return false;
    const QByteArray tail = file.read(kTail);
    qsizetype end = tail.size();
    while (end > 0 && isPadding(tail[end - 1]))
        --end;
    return end >= 2 && tail[end - 2] == '\xFF' && tail[end - 1] == '\xD9';
}

}  // namespace

QImage loadPicture(const QString& path, QSize boxSize)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return {};
    const bool complete = endsWithEndOfImage(file);
    if (!file.seek(0))
        return {};

    QImageReader reader(&file);  // the format comes from the content, not the name
    if (!reader.canRead())
        return {};
    // The header's size, before any decoding. Every JPEG gives it; a format that cannot
    // is left to Qt's own allocation limit.
    const QSize size = reader.size();
    if (size.isValid() && !isSensibleSize(size))
        return {};
    if (reader.format() == "jpeg" && !complete)
        return {};
    if (!boxSize.isEmpty())
        reader.setScaledSize(boxSize);  // a JPEG is scaled by the decoder itself
    reader.setQuality(kQuality);
    return reader.read();
}

}  // namespace platform
