#include "platform/singleinstance.h"

#include "platform/programend.h"
#include "platform/runtimedirectory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSysInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <qt_windows.h>
#endif

namespace platform {

#ifdef Q_OS_UNIX

// flock() locks belong to the open file, so the kernel drops them when the holder ends in any
// way; the file itself only names the holder, for a person who looks.
struct SingleInstance::Lock {
    QByteArray path;
    int fd = -1;
    bool held = false;

    enum class Outcome { Held, HeldByAnother, Unavailable };

    ~Lock() { release(); }

    void setPath(const QString& name) { path = QFile::encodeName(name); }

    void release()
    {
        if (fd < 0)
            return;
        // Removed while still locked, so a copy that opened the old file sees it vanish
        // (below) instead of locking a file no longer under the name.
        if (held)
            ::unlink(path.constData());
        ::close(fd);
        fd = -1;
        held = false;
    }

    // What is under the name when it cannot be opened as a lock: only something of this user's
    // in its own directory is mended (a directory left there, a file made unreadable).
    bool mendPath()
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

    Outcome take()
    {
        // Bounded: each round either mends the name once or follows a file that a finishing
        // copy removed under us.
        for (int attempt = 0; attempt < 8; ++attempt) {
            fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
            struct stat opened {
            };
            if (fd >= 0 && (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode))) {
                ::close(fd);  // a FIFO or a device under the name
                fd = -1;
            }
            if (fd < 0) {
                if (mendPath())
                    continue;
                return Outcome::Unavailable;
            }
            if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
                const bool busy = errno == EWOULDBLOCK;
                ::close(fd);
                fd = -1;
                return busy ? Outcome::HeldByAnother : Outcome::Unavailable;
            }
            struct stat named {
            };
            if (::lstat(path.constData(), &named) != 0 || named.st_ino != opened.st_ino ||
                named.st_dev != opened.st_dev) {
                ::close(fd);  // the holder removed it as it ended: try the new one
                fd = -1;
                continue;
            }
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
};

#else

// Windows: a byte-range lock on the file (LockFileEx), which the system drops when its holder ends
// in any way, as flock is dropped on Linux. The file is opened sharing everything, so a second
// copy opens it and finds the lock taken rather than failing to open it.
struct SingleInstance::Lock {
    QString path;
    HANDLE handle = INVALID_HANDLE_VALUE;
    bool held = false;

    enum class Outcome { Held, HeldByAnother, Unavailable };

    ~Lock() { release(); }

    void setPath(const QString& name) { path = name; }

    void release()
    {
        if (handle == INVALID_HANDLE_VALUE)
            return;
        // Removed as on Linux, while still locked: gone once closed. A copy that opened the name
        // meanwhile sees it pending deletion (below) and tries again. (Holding the right to delete
        // instead would lock out every reader that does not share it, a person looking included.)
        if (held)
            DeleteFileW(QDir::toNativeSeparators(path).toStdWString().c_str());
        CloseHandle(handle);  // releases the lock
        handle = INVALID_HANDLE_VALUE;
        held = false;
    }

    bool pendingDeletion() const
    {
        FILE_STANDARD_INFO info{};
        return GetFileInformationByHandleEx(handle, FileStandardInfo, &info, sizeof info) && info.DeletePending;
    }

    // What is under the name when it cannot be opened as a lock, mended as on Linux: an empty
    // folder left there is removed, a file made read-only is made writable again.
    bool mendPath(const std::wstring& name)
    {
        const DWORD attributes = GetFileAttributesW(name.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES)
            return false;
        if (attributes & FILE_ATTRIBUTE_DIRECTORY)
            return RemoveDirectoryW(name.c_str());
        if (attributes & FILE_ATTRIBUTE_READONLY)
            return SetFileAttributesW(name.c_str(), attributes & ~DWORD(FILE_ATTRIBUTE_READONLY));
        return false;
    }

    Outcome take()
    {
        const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
        for (int attempt = 0; attempt < 3 && handle == INVALID_HANDLE_VALUE; ++attempt) {
            handle = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
            if (handle == INVALID_HANDLE_VALUE && !mendPath(name))
                return Outcome::Unavailable;
        }
        if (handle == INVALID_HANDLE_VALUE)
            return Outcome::Unavailable;
        if (GetFileType(handle) != FILE_TYPE_DISK) {
            release();
            return Outcome::Unavailable;
        }
        // One byte far past the end is the lock, so that the holder's name stays readable.
        OVERLAPPED beyond{};
        beyond.OffsetHigh = 0x40000000;
        if (!LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &beyond)) {
            const bool busy = GetLastError() == ERROR_LOCK_VIOLATION;
            release();
            return busy ? Outcome::HeldByAnother : Outcome::Unavailable;
        }
        if (pendingDeletion()) {
            release();  // the holder removed it as it ended, after this copy opened it
            return take();
        }
        held = true;
        // The holder's name, as on Linux: a courtesy for a person who looks; the lock is what counts.
        const QByteArray holder = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
            QCoreApplication::applicationName().toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8() + '\n';
        DWORD written = 0;
        if (SetEndOfFile(handle))
            WriteFile(handle, holder.constData(), DWORD(holder.size()), &written, nullptr);
        return Outcome::Held;
    }
};

#endif

SingleInstance::SingleInstance(const QString& lockPath) : lock_(std::make_shared<Lock>())
{
    QString path = lockPath;
    if (path.isEmpty()) {
        const QString directory = runtimeDirectory();
        if (!directory.isEmpty())
            path = QDir(directory).filePath(QStringLiteral("tessimora.lock"));
    }
    lock_->setPath(path);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::holdsLock() const { return lock_->held; }

bool SingleInstance::acquire()
{
    if (lock_->held)
        return true;
    if (lock_->path.isEmpty())
        return true;  // no private place for a lock: run rather than refuse
    switch (lock_->take()) {
    case Lock::Outcome::HeldByAnother: return false;
    case Lock::Outcome::Unavailable: return true;
    case Lock::Outcome::Held: break;
    }
    // endProgram skips destructors, so the lock file is removed there explicitly.
    atProgramEnd([weak = std::weak_ptr<Lock>(lock_)] {
        if (const auto lock = weak.lock())
            lock->release();
    });
    return true;
}

}  // namespace platform
