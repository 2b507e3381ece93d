// flock() locks belong to the open file, so the kernel drops them when the holder ends in any
// way; the file itself only names the holder, for a person who looks.

#include "platform/singleinstance_lock.h"

#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// What is under the name when it cannot be opened as a lock: only something of this user's
// in its own directory is mended (a directory left there, a file made unreadable).
bool mendPath(const QByteArray& path)
{
    struct stat status {
    };
    if (::lstat(path.constData(), &status) != 0 || status.st_uid != ::geteuid())
        return false;
    if (S_ISREG(status.st_mode))
        return ::chmod(path.constData(), 0600) == 0;  // never removed: a live copy may hold it
    if (S_ISDIR(status.st_mode))
        return ::rmdir(path.constData()) == 0;
    return ::unlink(path.constData()) == 0;  // a link, a FIFO, a socket
}

}  // namespace

void SingleInstance::Lock::release()
{
    if (handle < 0)
        return;
    // Removed while still locked, so a copy that opened the old file sees it vanish
    // (below) instead of locking a file no longer under the name.
    if (held)
        ::unlink(QFile::encodeName(path).constData());
    ::close(int(handle));
    handle = -1;
    held = false;
}

SingleInstance::Lock::Outcome SingleInstance::Lock::take()
{
    const QByteArray name = QFile::encodeName(path);
    // Bounded: each round either mends the name once or follows a file that a finishing
    // copy removed under us.
    for (int attempt = 0; attempt < 8; ++attempt) {
        int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        struct stat opened {
        };
        if (fd >= 0 && (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode))) {
            ::close(fd);  // a FIFO or a device under the name
            fd = -1;
        }
        if (fd < 0) {
            if (mendPath(name))
                continue;
            return Outcome::Unavailable;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool busy = errno == EWOULDBLOCK;
            ::close(fd);
            return busy ? Outcome::HeldByAnother : Outcome::Unavailable;
        }
        struct stat named {
        };
        if (::lstat(name.constData(), &named) != 0 || named.st_ino != opened.st_ino || named.st_dev != opened.st_dev) {
            ::close(fd);  // the holder removed it as it ended: try the new one
            continue;
        }
        handle = fd;
        held = true;
        const QByteArray holder = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
            QCoreApplication::applicationName().toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8() + '\n';
        if (::ftruncate(fd, 0) == 0 && ::write(fd, holder.constData(), size_t(holder.size())) < 0) {
            // the name of the holder is a courtesy; the lock is what counts
        }
        return Outcome::Held;
    }
    return Outcome::Unavailable;
}

}  // namespace platform
