#include "platform/statefile.h"

#include "platform/statedirectory.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace platform {

namespace {

QByteArray native(const QString& path) { return QFile::encodeName(path); }

bool writeAll(int fd, const char* bytes, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes += n;
        size -= n;
    }
    return true;
}

}  // namespace

bool makePrivateDirectory(const QString& path)
{
    const QString clean = QDir::cleanPath(path);
    struct stat status {
    };
    if (::stat(native(clean).constData(), &status) == 0)
        return S_ISDIR(status.st_mode);
    const qsizetype slash = clean.lastIndexOf(u'/');
    if (slash > 0 && !makePrivateDirectory(clean.left(slash)))
        return false;
    if (::mkdir(native(clean).constData(), 0700) != 0 && errno != EEXIST)
        return false;
    return ::stat(native(clean).constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

AppendResult appendLine(const QString& path, const QByteArray& line, const QByteArray& firstLine, qint64 maxSize)
{
    AppendResult result;
    // O_NONBLOCK: opening a FIFO with no reader fails at once instead of waiting for one.
    const int fd =
        ::open(native(path).constData(), O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0)
        return result;
    struct stat status {
    };
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size >= maxSize) {
        ::close(fd);
        return result;
    }
    QByteArray bytes;
    if (status.st_size == 0) {
        bytes = firstLine;
    } else {
        // A line cut short by a crash or a full disk is closed first, so this one starts afresh.
        char last = '\n';
        if (::pread(fd, &last, 1, status.st_size - 1) == 1 && last != '\n')
            bytes = "\n";
    }
    bytes += line;
    // One write: with O_APPEND the kernel places it whole at the end, past any other writer's.
    const ssize_t n = ::write(fd, bytes.constData(), size_t(bytes.size()));
    result.written = n == bytes.size();
    result.size = status.st_size + qMax<ssize_t>(n, 0);
    ::close(fd);
    if (result.written)
        persistStateDirectory();
    return result;
}

bool replaceFile(const QString& path, const QByteArray& bytes)
{
    QByteArray temporary = native(path) + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);  // 0600
    if (fd < 0)
        return false;
    const bool written = writeAll(fd, bytes.constData(), bytes.size()) && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !written || ::rename(temporary.constData(), native(path).constData()) != 0) {
        ::unlink(temporary.constData());
        return false;
    }
    // The rename itself reaches the disk with its folder.
    const qsizetype slash = path.lastIndexOf(u'/');
    const int folder = ::open(native(slash > 0 ? path.left(slash) : QStringLiteral(".")).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    persistStateDirectory();
    return true;
}

FileLock::FileLock(const QString& path, Mode mode, int patienceMs)
{
    const int fd = ::open(native(path).constData(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    holder_ = fd;
    struct stat status {
    };
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        return;
    const int operation = (mode == Mode::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
    // A deadline, not a count of sleeps: on a busy machine each short sleep lasts far longer.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(patienceMs);
    for (;;) {
        if (::flock(fd, operation) == 0) {
            held_ = true;
            return;
        }
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

FileLock::~FileLock()
{
    if (holder_ >= 0)
        ::close(int(holder_));  // releases the lock
}

}  // namespace platform
