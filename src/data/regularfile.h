#pragma once
// Reading the bytes of a file that came from outside: a picture, the data file or the record.
//
// Only a regular file is read. A FIFO, a device (/dev/zero), a socket or a directory under an
// expected name is refused before anything could block on it, and no read takes more than
// `maxBytes`, so neither a hang nor unbounded memory can come from a file's name.
//
// On Windows a file is opened with delete sharing: the record's rewrite renames its new copy over
// the record, and a reader that held the record without it would make that rename fail.

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace data {

struct FileBytes {
    bool opened = false;  // a regular file, opened and read
    bool cut = false;     // it held more than maxBytes; `bytes` are its first maxBytes
    QByteArray bytes;
};

FileBytes readRegularFile(const QString& path, qint64 maxBytes);

// A regular file held open for reading, as readRegularFile opens it.
class OpenedForReading
{
public:
    explicit OpenedForReading(const QString& path);
    ~OpenedForReading();
    OpenedForReading(const OpenedForReading&) = delete;
    OpenedForReading& operator=(const OpenedForReading&) = delete;

    bool isOpen() const;
    // Reads from where the last read stopped; not opened: nothing.
    FileBytes read(qint64 maxBytes);

private:
    std::intptr_t handle_;  // a descriptor, or a Windows HANDLE
};

}  // namespace data
