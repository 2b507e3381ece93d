// Windows: a byte-range lock on the file (LockFileEx), which the system drops when its holder ends
// in any way, as flock is dropped on Linux. The file is opened sharing everything, so a second
// copy opens it and finds the lock taken rather than failing to open it.

#include "platform/singleinstance_lock.h"

#include <QCoreApplication>
#include <QDir>
#include <QSysInfo>
#include <qt_windows.h>

#include <string>

namespace platform {
namespace {

HANDLE asHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

bool pendingDeletion(HANDLE handle)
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

}  // namespace

void SingleInstance::Lock::release()
{
    if (asHandle(handle) == INVALID_HANDLE_VALUE)
        return;
    // Removed as on Linux, while still locked: gone once closed. A copy that opened the name
    // meanwhile sees it pending deletion (below) and tries again. (Holding the right to delete
    // instead would lock out every reader that does not share it, a person looking included.)
    if (held)
        DeleteFileW(QDir::toNativeSeparators(path).toStdWString().c_str());
    CloseHandle(asHandle(handle));  // releases the lock
    handle = reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE);
    held = false;
}

SingleInstance::Lock::Outcome SingleInstance::Lock::take()
{
    const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    for (int attempt = 0; attempt < 3 && asHandle(handle) == INVALID_HANDLE_VALUE; ++attempt) {
        handle = reinterpret_cast<std::intptr_t>(CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE,
                                                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                                             nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (asHandle(handle) == INVALID_HANDLE_VALUE && !mendPath(name))
            return Outcome::Unavailable;
    }
    if (asHandle(handle) == INVALID_HANDLE_VALUE)
        return Outcome::Unavailable;
    if (GetFileType(asHandle(handle)) != FILE_TYPE_DISK) {
        release();
        return Outcome::Unavailable;
    }
    // One byte far past the end is the lock, so that the holder's name stays readable.
    OVERLAPPED beyond{};
    beyond.OffsetHigh = 0x40000000;
    if (!LockFileEx(asHandle(handle), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &beyond)) {
        const bool busy = GetLastError() == ERROR_LOCK_VIOLATION;
        release();
        return busy ? Outcome::HeldByAnother : Outcome::Unavailable;
    }
    if (pendingDeletion(asHandle(handle))) {
        release();  // the holder removed it as it ended, after this copy opened it
        return take();
    }
    held = true;
    // The holder's name, as on Linux: a courtesy for a person who looks; the lock is what counts.
    const QByteArray holder = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
        QCoreApplication::applicationName().toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8() + '\n';
    DWORD written = 0;
    if (SetEndOfFile(asHandle(handle)))
        WriteFile(asHandle(handle), holder.constData(), DWORD(holder.size()), &written, nullptr);
    return Outcome::Held;
}

}  // namespace platform
