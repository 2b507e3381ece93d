// Windows: the same promises as on Linux with the system's own calls. Appenders take turns through
// a byte-range lock far past the end of the file, so each reads the file's end and writes its line
// there whole, whatever the file system (or Wine) makes of FILE_APPEND_DATA alone; byte-range locks
// (LockFileEx) stand in for flock and, like it, end with their holder. Every file is opened sharing
// read, write and delete, and a replacement is renamed over the old file with POSIX semantics, so
// the program's own writers, readers and a replacement never shut each other out; another program
// that holds the file without sharing (a virus scanner, a backup tool) costs the line being
// written, never a long wait.

#include "platform/statefile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>
#include <qt_windows.h>

#include <algorithm>
#include <cstddef>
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

// The byte that appenders lock in turn: past any file's end, so no read or write of the content
// ever meets it.
constexpr DWORD kTurnOffsetHigh = 0x7fffffff;

AppendResult appendLine(const QString& path, const QByteArray& line, const QByteArray& firstLine, qint64 maxSize)
{
    AppendResult result;
    const Handle file(CreateFileW(native(path).c_str(), FILE_APPEND_DATA | FILE_READ_DATA | SYNCHRONIZE, kShareAll,
                                  nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid() || !isRegularDiskFile(file.h))
        return result;
    // Another appender's turn lasts one read and one write: it is waited for, a stuck one not for
    // long. A file system without byte-range locks has no turns: the line is written all the same.
    OVERLAPPED turn{};
    turn.OffsetHigh = kTurnOffsetHigh;
    bool inTurn = false;
    const QDeadlineTimer patience(1000);
    for (;;) {
        if (LockFileEx(file.h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &turn)) {
            inTurn = true;
            break;
        }
        if (GetLastError() != ERROR_LOCK_VIOLATION)
            break;
        if (patience.hasExpired())
            return result;
        QThread::msleep(1);
    }
    const qint64 size = sizeOf(file.h);
    if (size >= 0 && size < maxSize) {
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
        // Written where this turn found the end.
        DWORD written = 0;
        OVERLAPPED end{};
        end.Offset = DWORD(size);
        end.OffsetHigh = DWORD(size >> 32);
        result.written =
            WriteFile(file.h, bytes.constData(), DWORD(bytes.size()), &written, &end) && written == DWORD(bytes.size());
        result.size = size + written;
    }
    if (inTurn)
        UnlockFileEx(file.h, 0, 1, 0, &turn);
    return result;
}

namespace {

// Renames the open file `from` over `path` with POSIX semantics: readers holding the old file
// (opened with delete sharing, as all of ours are) keep reading it, and the rename goes through.
// Windows 10 1607 and later; false where the system has no such rename.
bool renameOver(HANDLE from, const QString& path)
{
    constexpr DWORD kReplaceIfExists = 0x1, kPosixSemantics = 0x2;
    constexpr auto kFileRenameInfoEx = FILE_INFO_BY_HANDLE_CLASS(22);
    struct RenameInfo {
        DWORD flags;
        HANDLE rootDirectory;
        DWORD nameBytes;
        WCHAR name[1];
    };
    const std::wstring target = native(path);
    QByteArray buffer(int(offsetof(RenameInfo, name) + (target.size() + 1) * sizeof(WCHAR)), '\0');
    auto* info = reinterpret_cast<RenameInfo*>(buffer.data());
    info->flags = kReplaceIfExists | kPosixSemantics;
    info->nameBytes = DWORD(target.size() * sizeof(WCHAR));
    std::copy(target.begin(), target.end(), info->name);
    return SetFileInformationByHandle(from, kFileRenameInfoEx, info, DWORD(buffer.size()));
}

}  // namespace

bool replaceFile(const QString& path, const QByteArray& bytes)
{
    // Named as the reader's clean-up expects of a rewrite's leftovers: the file's name and a suffix.
    const QString temporary = path + u'.' + QString::number(QRandomGenerator::global()->generate() | 0x80000000u, 36);
    bool written = false;
    {
        const Handle file(CreateFileW(native(temporary).c_str(), GENERIC_WRITE | DELETE, kShareAll, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.valid())
            return false;
        written = writeAll(file.h, bytes) && FlushFileBuffers(file.h);
        if (written && renameOver(file.h, path))
            return true;
    }
    // An older system renames only over a file nobody holds: a reader of ours delays it a little.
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
    holder_ = reinterpret_cast<qintptr>(file.release());
}

FileLock::~FileLock()
{
    if (held_)
        CloseHandle(reinterpret_cast<HANDLE>(holder_));  // releases the lock
}

}  // namespace platform
