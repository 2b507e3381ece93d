#include "platform/pictures.h"

#include "data/regularfile.h"
#include "platform/jpegimage.h"

#include <QBuffer>
#include <QImageReader>
#ifdef Q_OS_WASM
#include <emscripten.h>
#endif
#if QT_CONFIG(future)
#include <QtConcurrent/QtConcurrentMap>
#endif

namespace platform {
namespace {

// At or above 50, Qt's readers scale smoothly.
constexpr int kQuality = 75;

bool isSensibleSize(QSize size)
{
    return !size.isEmpty() && size.width() <= JpegLimits::kMaxSide && size.height() <= JpegLimits::kMaxSide &&
        qint64(size.width()) * size.height() <= JpegLimits::kMaxPixels;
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

// The box in device pixels; a ratio of 1.25 rounds as Qt rounds the box it paints into.
QSize deviceSize(QSize boxSize, qreal devicePixelRatio) { return (QSizeF(boxSize) * devicePixelRatio).toSize(); }

}  // namespace

QImage decodePicture(const QByteArray& bytes, QSize boxSize, qreal devicePixelRatio)
{
    if (bytes.isEmpty())
        return {};
    if (!(devicePixelRatio > 0))
        devicePixelRatio = 1.0;
    const QSize box = deviceSize(boxSize, devicePixelRatio);
    QImage picture = looksLikeJpeg(bytes) ? decodeJpeg(bytes, box) : decodeOther(bytes, box);
    if (!boxSize.isEmpty())
        picture.setDevicePixelRatio(devicePixelRatio);
    return picture;
}

QImage loadPicture(const QString& path, QSize boxSize, qreal devicePixelRatio)
{
    const data::FileBytes file = data::readRegularFile(path, kMaxPictureBytes);
    if (!file.opened || file.cut)
        return {};
    return decodePicture(file.bytes, boxSize, devicePixelRatio);
}

PictureBatch::~PictureBatch() { cancel(); }

#if QT_CONFIG(future)
void PictureBatch::start(QList<Request> requests)
{
    cancel();
    size_ = requests.size();
    future_ = QtConcurrent::mapped(std::move(requests),
                                   [](const Request& r) { return loadPicture(r.path, r.boxSize, r.devicePixelRatio); });
}

QImage PictureBatch::take(qsizetype index)
{
    Q_ASSERT(index >= 0 && index < size_);
    return future_.resultAt(int(index));
}

void PictureBatch::cancel() { future_.cancel(); }
#else
void PictureBatch::start(QList<Request> requests)
{
    cancel();
    size_ = requests.size();
    pending_ = std::move(requests);
    if (!turns_) {
        turns_ = std::make_unique<QTimer>();
        QObject::connect(turns_.get(), &QTimer::timeout, [this] { loadNext(); });
    }
    turns_->start(0);
}

void PictureBatch::loadNext()
{
    if (loaded_.size() >= pending_.size()) {
        turns_->stop();
        return;
    }
    const Request& r = pending_.at(loaded_.size());
    loaded_.append(loadPicture(r.path, r.boxSize, r.devicePixelRatio));
}

QImage PictureBatch::take(qsizetype index)
{
    Q_ASSERT(index >= 0 && index < size_);
    if (index >= pending_.size())
        return {};
    while (loaded_.size() <= index)
        loadNext();
    return loaded_.at(index);
}

void PictureBatch::cancel()
{
    if (turns_)
        turns_->stop();
    pending_.clear();
    loaded_.clear();
}
#endif

#ifdef Q_OS_WASM
// The page (packaging/web/index.html) hands over the names it left for later; each picture is
// written into the folder as it arrives, and one that cannot be fetched is simply not there.
EM_JS(void, fetchLaterFilesInPage, (), {
    var names = Module.tessimoraLater;
    if (!names || Module.tessimoraLaterAsked)
        return;
    Module.tessimoraLaterAsked = true;
    names.forEach(function(name) {
        fetch(encodeURI(name), {cache : "no-cache"})
            .then(function(response) { return response.ok ? response.arrayBuffer() : null; })
            .then(function(bytes) {
                if (!bytes)
                    return;
                var slash = name.lastIndexOf("/");
                if (slash > 0)
                    FS.mkdirTree("/tessimora/" + name.slice(0, slash));
                FS.writeFile("/tessimora/" + name, new Uint8Array(bytes));
            })
            .catch(function(){});
    });
});
void fetchFurtherPictures() { fetchLaterFilesInPage(); }
#else
void fetchFurtherPictures() {}
#endif

}  // namespace platform
