#include "data/regularfile.h"

#include <QFile>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#elif defined(Q_OS_WIN)
#include <QDir>

#include <windows.h>
#else
#include <QFileInfo>
#endif

namespace data {
namespace {

// Reads up to one byte more than allowed, which tells a file at the limit from a longer one.
// `readSome` reads into a buffer and returns the count, 0 at the end, or -1 on failure.
template <typename ReadSome> FileBytes readBounded(qint64 sizeHint, qint64 maxBytes, ReadSome readSome)
{
    FileBytes result;
    const qint64 wanted = maxBytes + 1;
    QByteArray bytes(qsizetype(qMin<qint64>(wanted, qMax<qint64>(sizeHint, 0) + 1)), Qt::Uninitialized);
    qint64 got = 0;
    while (got < wanted) {
        if (got == bytes.size())  // the file grew while it was read
            bytes.resize(qsizetype(qMin<qint64>(wanted, bytes.size() * 2)));
        const qint64 n = readSome(bytes.data() + got, bytes.size() - got);
        if (n < 0)
            return result;
        if (n == 0)
            break;
        got += n;
    }
    bytes.truncate(qsizetype(got));
    result.opened = true;
    result.cut = got > maxBytes;
    if (result.cut)
        bytes.truncate(qsizetype(maxBytes));
    result.bytes = std::move(bytes);
    return result;
}

}  // namespace

FileBytes readRegularFile(const QString& path, qint64 maxBytes) { return OpenedForReading(path).read(maxBytes); }

#if defined(Q_OS_UNIX)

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

#elif defined(Q_OS_WIN)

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

#else

// The browser's files are the page's memory: no pipes, no devices.
OpenedForReading::OpenedForReading(const QString& path)
{
    auto* file = new QFile(path);
    if (!QFileInfo(path).isFile() || !file->open(QIODevice::ReadOnly)) {
        delete file;
        file = nullptr;
    }
    handle_ = reinterpret_cast<std::intptr_t>(file);
}

OpenedForReading::~OpenedForReading() { delete reinterpret_cast<QFile*>(handle_); }

bool OpenedForReading::isOpen() const { return handle_ != 0; }

FileBytes OpenedForReading::read(qint64 maxBytes)
{
    auto* file = reinterpret_cast<QFile*>(handle_);
    if (!file)
        return {};
    return readBounded(file->size(), maxBytes, [file](char* into, qint64 room) { return file->read(into, room); });
}

#endif

}  // namespace data
