#include "data/regularfile.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QFileInfo>
#endif

namespace data {

#ifdef Q_OS_UNIX

// The kind of file is asked of the open descriptor, so a name swapped between a check and the
// open cannot slip a FIFO past it; O_NONBLOCK keeps the open itself from waiting on a FIFO.
FileBytes readRegularFile(const QString& path, qint64 maxBytes)
{
    FileBytes result;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return result;
    struct stat status {
    };
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return result;
    }
    // One byte more than allowed tells a file at the limit from a longer one.
    const qint64 wanted = maxBytes + 1;
    QByteArray bytes(qsizetype(qMin<qint64>(wanted, qMax<qint64>(status.st_size, 0) + 1)), Qt::Uninitialized);
    qint64 got = 0;
    bool failed = false;
    while (got < wanted) {
        if (got == bytes.size())  // the file grew while it was read
            bytes.resize(qsizetype(qMin<qint64>(wanted, bytes.size() * 2)));
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            failed = true;
        if (n <= 0)
            break;
        got += n;
    }
    ::close(fd);
    if (failed)
        return result;
    bytes.truncate(qsizetype(got));
    result.opened = true;
    result.cut = got > maxBytes;
    if (result.cut)
        bytes.truncate(qsizetype(maxBytes));
    result.bytes = std::move(bytes);
    return result;
}

#else

// Elsewhere the names a pupil's files have cannot be pipes or devices that block, so a check
// of the kind before a normal open suffices.
FileBytes readRegularFile(const QString& path, qint64 maxBytes)
{
    FileBytes result;
    if (!QFileInfo(path).isFile())
        return result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return result;
    result.opened = true;
    result.cut = bytes.size() > maxBytes;
    if (result.cut)
        bytes.truncate(qsizetype(maxBytes));
    result.bytes = std::move(bytes);
    return result;
}

#endif

}  // namespace data
