// Windows: the same promises as on Linux with the system's own calls. A handle opened for
// FILE_APPEND_DATA alone places each write whole at the end of the file, past any other
// writer's; byte-range locks (LockFileEx) stand in for flock and, like it, end with their holder.
// Every file is opened sharing read, write and delete, so the program's own writers, readers and
// a replacement never shut each other out; another program that holds the file without sharing
// (a virus scanner, a backup tool) costs the line being written, never a wait.

#include "platform/statefile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>
#include <qt_windows.h>

#include <io.h>
#include <utility>

namespace platform {
namespace {

std::wstring native(const QString& path) { return QDir::toNativeSeparators(path).toStdWString(); }

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A handle that closes itself.
struct Handle {
    HANDLE h = INVALID_HANDLE_VALUE;
    explicit Handle(HANDLE handle) : h(handle) {}
    ~Handle()
    {
        if (valid())
            CloseHandle(h);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    bool valid() const { return h != INVALID_HANDLE_VALUE; }
    HANDLE release() { return std::exchange(h, INVALID_HANDLE_VALUE); }
};

bool isRegularDiskFile(HANDLE handle)
{
    BY_HANDLE_FILE_INFORMATION info{};
    return GetFileType(handle) == FILE_TYPE_DISK && GetFileInformationByHandle(handle, &info) &&
        !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

qint64 sizeOf(HANDLE handle)
{
    LARGE_INTEGER size{};
    return GetFileSizeEx(handle, &size) ? size.QuadPart : -1;
}

bool writeAll(HANDLE handle, const QByteArray& bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        DWORD n = 0;
        const DWORD chunk = DWORD(qMin<qint64>(bytes.size() - done, 1 << 30));
        if (!WriteFile(handle, bytes.constData() + done, chunk, &n, nullptr) || n == 0)
            return false;
        done += n;
    }
    return true;
}

}  // namespace

bool makePrivateDirectory(const QString& path)
{
    // %LOCALAPPDATA% is the user's own: what is made below it inherits that.
    return QDir().mkpath(path) && QFileInfo(path).isDir();
}

AppendResult appendLine(const QString& path, const QByteArray& line, const QByteArray& firstLine, qint64 maxSize)
{
    AppendResult result;
    const Handle file(CreateFileW(native(path).c_str(), FILE_APPEND_DATA | FILE_READ_DATA | SYNCHRONIZE, kShareAll,
                                  nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid() || !isRegularDiskFile(file.h))
        return result;
    const qint64 size = sizeOf(file.h);
    if (size < 0 || size >= maxSize)
        return result;
    QByteArray bytes;
    if (size == 0) {
        bytes = firstLine;
    } else {
        // A line cut short by a crash or a full disk is closed first, so this one starts afresh.
        char last = '\n';
        DWORD n = 0;
        OVERLAPPED at{};
        at.Offset = DWORD(size - 1);
        at.OffsetHigh = DWORD((size - 1) >> 32);
        if (ReadFile(file.h, &last, 1, &n, &at) && n == 1 && last != '\n')
            bytes = "\n";
    }
    bytes += line;
    DWORD written = 0;
    result.written =
        WriteFile(file.h, bytes.constData(), DWORD(bytes.size()), &written, nullptr) && written == DWORD(bytes.size());
    result.size = size + written;
    return result;
}

bool replaceFile(const QString& path, const QByteArray& bytes)
{
    // Named as the reader's clean-up expects of a rewrite's leftovers: the file's name and a suffix.
    const QString temporary = path + u'.' + QString::number(QRandomGenerator::global()->generate() | 0x80000000u, 36);
    bool written = false;
    {
        const Handle file(CreateFileW(native(temporary).c_str(), GENERIC_WRITE, kShareAll, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.valid())
            return false;
        written = writeAll(file.h, bytes) && FlushFileBuffers(file.h);
    }
    // A reader of ours holding the old file open without delete sharing delays the rename a little.
    QDeadlineTimer patience(2000);
    while (written) {
        if (MoveFileExW(native(temporary).c_str(), native(path).c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        if (GetLastError() != ERROR_ACCESS_DENIED && GetLastError() != ERROR_SHARING_VIOLATION)
            break;
        if (patience.hasExpired())
            break;
        QThread::msleep(20);
    }
    DeleteFileW(native(temporary).c_str());
    return false;
}

FileLock::FileLock(const QString& path, Mode mode, int patienceMs)
{
    Handle file(CreateFileW(native(path).c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid() || !isRegularDiskFile(file.h))
        return;
    const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (mode == Mode::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    const QDeadlineTimer deadline(qMax(patienceMs, 0));
    for (;;) {
        OVERLAPPED whole{};
        if (LockFileEx(file.h, flags, 0, MAXDWORD, MAXDWORD, &whole)) {
            held_ = true;
            break;
        }
        if (GetLastError() != ERROR_LOCK_VIOLATION || deadline.hasExpired())
            return;
        QThread::msleep(1);
    }
    // Kept as a C runtime descriptor, so that closing it releases the lock as on other systems.
    fd_ = _open_osfhandle(reinterpret_cast<intptr_t>(file.release()), 0);
    if (fd_ < 0)
        held_ = false;
}

FileLock::~FileLock()
{
    if (fd_ >= 0)
        _close(fd_);  // releases the lock
}

}  // namespace platform
