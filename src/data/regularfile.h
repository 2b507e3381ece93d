#pragma once
// Reading the bytes of a file that came from outside: a picture or the data file.
//
// Only a regular file is read. A FIFO, a device (/dev/zero), a socket or a directory under an
// expected name is refused before anything could block on it, and no read takes more than
// `maxBytes`, so neither a hang nor unbounded memory can come from a file's name.

#include <QByteArray>
#include <QString>

namespace data {

struct FileBytes {
    bool opened = false;  // a regular file, opened and read
    bool cut = false;     // it held more than maxBytes; `bytes` are its first maxBytes
    QByteArray bytes;
};

FileBytes readRegularFile(const QString& path, qint64 maxBytes);

}  // namespace data
