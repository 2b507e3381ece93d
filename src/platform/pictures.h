#pragma once
#include <QByteArray>
#if QT_CONFIG(future)
#include <QFuture>
#else
#include <QTimer>

#include <memory>
#endif
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

namespace platform {

// A picture file longer than this is refused unread (a 100-megapixel photograph is ~40 MB).
constexpr qint64 kMaxPictureBytes = 64 * 1024 * 1024;

// Loads a picture for a box of `boxSize` logical pixels on a screen of `devicePixelRatio`
// device pixels to the logical one: the picture is decoded at the box's size in device
// pixels and carries the ratio, so it stays sharp on a dense screen. A JPEG is scaled in the
// decoder, so a large photograph costs little time and memory. Returns a null image when the
// file is missing, empty, not a regular file, longer than kMaxPictureBytes, truncated or
// damaged, not a picture, or too large to be a sensible photograph (jpegimage.h gives the
// limits).
QImage loadPicture(const QString& path, QSize boxSize, qreal devicePixelRatio = 1.0);

// The same for bytes already read.
QImage decodePicture(const QByteArray& bytes, QSize boxSize, qreal devicePixelRatio = 1.0);

// The image quiz is about to draw among the rocks' further pictures (gazou/<name>-N.jpg). In
// the browser the page leaves them out of what it fetches before the program starts, so that a
// first visit stays small: this has it fetch them now, once, into the program's folder, where
// each arrives for the Starts after it. Elsewhere they are on the disk, and this does nothing.
void fetchFurtherPictures();

// Pictures loaded on every core at once, each as loadPicture loads it, and handed back in the
// order asked. Safe to drop at any time: pictures not yet begun are not read. Where Qt has no
// threads (the browser), one is loaded at each turn of the event loop, so that the batch is
// decoded while the program waits (the splash) and no one step holds up the page; a picture
// taken before its turn is loaded then.
class PictureBatch
{
public:
    struct Request {
        QString path;
        QSize boxSize;
        qreal devicePixelRatio = 1.0;
    };

    PictureBatch() = default;
    ~PictureBatch();
    PictureBatch(const PictureBatch&) = delete;
    PictureBatch& operator=(const PictureBatch&) = delete;

    // Begins loading the pictures; a batch begun before is dropped.
    void start(QList<Request> requests);
    qsizetype size() const { return size_; }
    // Picture `index`, waiting for it when it is still being decoded.
    QImage take(qsizetype index);
    // Stops the pictures not yet begun; those being decoded finish unseen.
    void cancel();

private:
#if QT_CONFIG(future)
    QFuture<QImage> future_;
#else
    void loadNext();
    QList<Request> pending_;
    QList<QImage> loaded_;
    std::unique_ptr<QTimer> turns_;
#endif
    qsizetype size_ = 0;
};

}  // namespace platform
