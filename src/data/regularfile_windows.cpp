#include "data/regularfile.h"

#include "data/boundedread.h"

#include <QDir>

#include <windows.h>

namespace data {

// A name a pupil's files have cannot be a pipe that blocks; the handle is asked whether it is a
// file on disk all the same.
OpenedForReading::OpenedForReading(const QString& path)
{
    HANDLE file = CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE && GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        file = INVALID_HANDLE_VALUE;
    }
    handle_ = reinterpret_cast<std::intptr_t>(file);
}

OpenedForReading::~OpenedForReading()
{
    if (isOpen())
        CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

bool OpenedForReading::isOpen() const { return reinterpret_cast<HANDLE>(handle_) != INVALID_HANDLE_VALUE; }

FileBytes OpenedForReading::read(qint64 maxBytes)
{
    const auto file = reinterpret_cast<HANDLE>(handle_);
    LARGE_INTEGER size{};
    if (!isOpen() || !GetFileSizeEx(file, &size))
        return {};
    return readBounded(size.QuadPart, maxBytes, [file](char* into, qint64 room) -> qint64 {
        DWORD got = 0;
        const DWORD asked = DWORD(qMin<qint64>(room, 1 << 30));
        return ReadFile(file, into, asked, &got, nullptr) ? qint64(got) : -1;
    });
}

}  // namespace data
