// The browser: Qt's own download and file picker (the page's file input, several files at once).
// The picker says nothing when it is cancelled, so the caller is called back only when files come.
#include "platform/filetransfer.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include <memory>
#include <private/qwasmlocalfileaccess_p.h>

namespace platform {
namespace {

// Beyond this a chosen file is not read at all (a record handed in is a few hundred kilobytes): it
// is copied empty and read as no record.
constexpr quint64 kMostRead = 256 * 1024 * 1024;

// The chosen files, one after another: Qt asks for a buffer per file, then says it is filled.
struct Picked {
    QString folder;
    qint64 mostBytes = 0;
    int expected = 0;
    int done = 0;
    QString name;
    QByteArray buffer;
    std::function<void(const QString&)> ready;

    void write(QByteArrayView bytes)
    {
        QFile file(QDir(folder).filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes.data(), bytes.size());
    }
    void finishOne()
    {
        buffer.clear();
        if (++done == expected && ready)
            ready(folder);
    }
};

QString newFolder()
{
    for (int n = 1;; ++n) {
        const QString folder = n == 1 ? u"/選んだファイル"_qs : u"/選んだファイル-%1"_qs.arg(n);
        if (!QDir(folder).exists() && QDir().mkpath(folder))
            return folder;
    }
}

}  // namespace

bool savesAsDownload() { return true; }

void offerDownload(const QByteArray& bytes, const QString& fileName) { QFileDialog::saveFileContent(bytes, fileName); }

void offerFileAsDownload(const QString& path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        offerDownload(file.readAll(), QFileInfo(path).fileName());
    file.remove();
}

void pickFilesIntoFolder(const QString& nameFilter, qint64 mostBytes, std::function<void(const QString& folder)> ready)
{
    auto picked = std::make_shared<Picked>();
    picked->mostBytes = mostBytes;
    picked->ready = std::move(ready);
    QWasmLocalFileAccess::openFiles(
        nameFilter.toStdString(), QWasmLocalFileAccess::MultipleFiles,
        [picked](int count) {
            picked->expected = count;
            if (count > 0)
                picked->folder = newFolder();
        },
        [picked](uint64_t size, const std::string& name) -> char* {
            // Only the name's last part: a picker gives no folders, but the name is the user's.
            picked->name = QFileInfo(QString::fromStdString(name)).fileName();
            if (picked->name.isEmpty() || picked->name == u".."_qs)
                picked->name = u"ファイル%1"_qs.arg(picked->done + 1);
            if (size > kMostRead) {
                picked->write({});
                picked->finishOne();
                return nullptr;
            }
            picked->buffer.resize(qsizetype(size));
            return picked->buffer.data();
        },
        [picked]() {
            // A file beyond what a reader takes keeps one byte more than that, so that it is said to
            // be too large rather than read in part.
            picked->write(QByteArrayView(picked->buffer)
                              .first(std::min(picked->buffer.size(), qsizetype(picked->mostBytes + 1))));
            picked->finishOne();
        });
}

}  // namespace platform
