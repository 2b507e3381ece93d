// Linux, the browser (emscripten's file system) and other POSIX systems.

#include "data/regularfile.h"

#include "data/boundedread.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace data {

// The kind of file is asked of the open descriptor, so a name swapped between a check and the
// open cannot slip a FIFO past it; O_NONBLOCK keeps the open itself from waiting on a FIFO.
OpenedForReading::OpenedForReading(const QString& path)
    : handle_(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC))
{
    struct stat status {
    };
    if (handle_ >= 0 && (::fstat(int(handle_), &status) != 0 || !S_ISREG(status.st_mode))) {
        ::close(int(handle_));
        handle_ = -1;
    }
}

OpenedForReading::~OpenedForReading()
{
    if (handle_ >= 0)
        ::close(int(handle_));
}

bool OpenedForReading::isOpen() const { return handle_ >= 0; }

FileBytes OpenedForReading::read(qint64 maxBytes)
{
    struct stat status {
    };
    if (handle_ < 0 || ::fstat(int(handle_), &status) != 0)
        return {};
    return readBounded(status.st_size, maxBytes, [this](char* into, qint64 room) -> qint64 {
        for (;;) {
            const ssize_t n = ::read(int(handle_), into, size_t(room));
            if (n < 0 && errno == EINTR)
                continue;
            return n;
        }
    });
}

}  // namespace data
