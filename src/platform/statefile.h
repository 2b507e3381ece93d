#pragma once
// Writing a file of the program's state (the study record) so that neither a crash, a power cut
// nor two writers at once can leave it damaged:
//   - a line is appended with one write to a file opened for appending, so lines from two
//     writers never interleave, and a line cut short by a crash stays on a line of its own;
//   - the whole file is replaced by writing a temporary file beside it, flushing it to disk and
//     renaming it over the old one, so a reader sees the old file or the new one, never a mix;
//   - a lock beside the file keeps a replacement from dropping a line appended meanwhile.
// Only a regular file is written: a FIFO, a device or a directory under the name is refused
// without waiting on it. Files are made readable by their owner only, folders 0700.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace platform {

// Makes `path` and its missing parents, new ones private to the user. True when it is then a
// directory.
bool makePrivateDirectory(const QString& path);

struct AppendResult {
    bool written = false;
    qint64 size = 0;  // the file's size after the line, when written
};

// Appends `line` (ending in '\n') to the regular file `path`, made if missing. A new or empty
// file gets `firstLine` before it in the same write. A file already `maxSize` bytes or larger
// is left as it is.
AppendResult appendLine(const QString& path, const QByteArray& line, const QByteArray& firstLine, qint64 maxSize);

// Replaces the whole content of `path` with `bytes`, atomically.
bool replaceFile(const QString& path, const QByteArray& bytes);

// An advisory lock on the file `path` (made if missing): shared by the appenders, exclusive for
// a replacement. It is released when the process ends, however it ends.
class FileLock
{
public:
    enum class Mode { Shared, Exclusive };
    // Tries for at most `patienceMs` milliseconds (0: once).
    FileLock(const QString& path, Mode mode, int patienceMs);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return held_; }

private:
    // What holds the lock: a descriptor on POSIX systems, a HANDLE on Windows; -1 for none.
    qintptr holder_ = -1;
    bool held_ = false;
};

}  // namespace platform
