#include "help/chmarchive.h"

#include "help/helptext.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mspack.h>

namespace platform {
namespace {

// Entry codes of the #SYSTEM object: a 32-bit version, then entries of
// (16-bit code, 16-bit length, data), all little-endian.
constexpr quint16 kSystemDefaultTopic = 2;
constexpr quint16 kSystemTitle = 3;

// A directory names each file once; a damaged one must not make us walk it for ever.
constexpr int kMaxEntries = 100000;

// The ITSF header carries two GUIDs, {7C01FD10-7BAA-11D0-9E0C-00A0C922E6EC} at offset 24 and
// {7C01FD11-…} at offset 40. Some compilers write the first one twice; HTML Help does not
// mind, libmspack does, so such a header is mended in our copy before the library sees it.
constexpr qsizetype kFirstGuid = 24;
constexpr qsizetype kSecondGuid = 40;
constexpr char kGuidFirstByte = '\x10';
constexpr char kSecondGuidFirstByte = '\x11';

void mendSecondGuid(QByteArray& chm)
{
    if (chm.size() < kSecondGuid + 16 || !chm.startsWith("ITSF"))
        return;
    const char* header = chm.constData();
    if (header[kSecondGuid] == kGuidFirstByte && std::memcmp(header + kFirstGuid, header + kSecondGuid, 16) == 0)
        chm[kSecondGuid] = kSecondGuidFirstByte;
}

QString folded(const QString& path) { return (path.startsWith(u'/') ? path : u'/' + path).toCaseFolded(); }

bool isPage(const QString& path)
{
    return path.endsWith(u".html", Qt::CaseInsensitive) || path.endsWith(u".htm", Qt::CaseInsensitive);
}

// A NUL-terminated string inside an entry's data.
QByteArray entryString(const char* data, qsizetype length) { return QByteArray(data, qstrnlen(data, length)); }

// libmspack reaches files only through an mspack_system. Ours knows two names: the help file,
// read from our copy of it, and the one object being extracted, written into a byte array that
// may not grow past the object's stated length.
const char kArchiveName[] = "archive";
const char kOutputName[] = "output";

struct MemoryFile {
    const QByteArray* source = nullptr;  // when reading
    QByteArray* sink = nullptr;          // when writing
    qint64 limit = 0;                    // most bytes the sink may take
    qint64 position = 0;
};

struct MemorySystem {
    mspack_system base;  // first, so that the library's pointer is also ours
    const QByteArray* archive = nullptr;
    QByteArray* output = nullptr;
    qint64 outputLimit = 0;
};

mspack_file* memoryOpen(mspack_system* self, const char* name, int mode)
{
    auto* system = reinterpret_cast<MemorySystem*>(self);
    auto* file = new MemoryFile;
    if (mode == MSPACK_SYS_OPEN_READ && std::strcmp(name, kArchiveName) == 0 && system->archive) {
        file->source = system->archive;
    } else if (mode == MSPACK_SYS_OPEN_WRITE && std::strcmp(name, kOutputName) == 0 && system->output) {
        file->sink = system->output;
        file->sink->clear();
        file->limit = system->outputLimit;
    } else {
        delete file;
        return nullptr;
    }
    return reinterpret_cast<mspack_file*>(file);
}

void memoryClose(mspack_file* file) { delete reinterpret_cast<MemoryFile*>(file); }

int memoryRead(mspack_file* handle, void* buffer, int bytes)
{
    auto* file = reinterpret_cast<MemoryFile*>(handle);
    if (!file || !file->source || bytes < 0)
        return -1;
    const qint64 left = std::max<qint64>(0, file->source->size() - file->position);
    const int count = int(std::min<qint64>(bytes, left));
    if (count > 0)
        std::memcpy(buffer, file->source->constData() + file->position, size_t(count));
    file->position += count;
    return count;
}

int memoryWrite(mspack_file* handle, void* buffer, int bytes)
{
    auto* file = reinterpret_cast<MemoryFile*>(handle);
    if (!file || !file->sink || bytes < 0 || file->sink->size() + bytes > file->limit)
        return -1;
    file->sink->append(static_cast<const char*>(buffer), bytes);
    return bytes;
}

int memorySeek(mspack_file* handle, off_t offset, int mode)
{
    auto* file = reinterpret_cast<MemoryFile*>(handle);
    if (!file || !file->source)
        return -1;
    qint64 base = 0;
    switch (mode) {
    case MSPACK_SYS_SEEK_START: base = 0; break;
    case MSPACK_SYS_SEEK_CUR: base = file->position; break;
    case MSPACK_SYS_SEEK_END: base = file->source->size(); break;
    default: return -1;
    }
    const qint64 target = base + qint64(offset);
    if (offset < -ChmArchive::kMaxFileSize || offset > ChmArchive::kMaxFileSize || target < 0 ||
        target > file->source->size())
        return -1;
    file->position = target;
    return 0;
}

off_t memoryTell(mspack_file* handle)
{
    auto* file = reinterpret_cast<MemoryFile*>(handle);
    return file ? off_t(file->position) : off_t(-1);
}

void memoryMessage(mspack_file*, const char*, ...)
{
    // The library's complaints about a damaged file: the viewer says so in its own words.
}

void* memoryAlloc(mspack_system*, size_t bytes) { return std::malloc(bytes); }

void memoryFree(void* pointer) { std::free(pointer); }

void memoryCopy(void* source, void* destination, size_t bytes) { std::memmove(destination, source, bytes); }

}  // namespace

struct ChmArchive::Reader {
    MemorySystem system{};
    mschm_decompressor* decompressor = nullptr;
    mschmd_header* header = nullptr;

    ~Reader()
    {
        if (header)
            decompressor->close(decompressor, header);
        if (decompressor)
            mspack_destroy_chm_decompressor(decompressor);
    }
};

ChmArchive::ChmArchive(const QString& fileName)
{
    // Only a regular file: a FIFO or a device would block or never end.
    const QFileInfo info(fileName);
    if (!info.isFile() || info.size() > kMaxFileSize)
        return;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    contents_ = file.read(kMaxFileSize + 1);
    if (contents_.size() > kMaxFileSize) {
        contents_.clear();
        return;
    }
    open();
}

ChmArchive::ChmArchive(QByteArray contents) : contents_(std::move(contents))
{
    if (contents_.size() <= kMaxFileSize)
        open();
}

ChmArchive::~ChmArchive() = default;

bool ChmArchive::isOpen() const { return reader_ != nullptr; }

void ChmArchive::open()
{
    int selftest = MSPACK_ERR_OK;
    MSPACK_SYS_SELFTEST(selftest);
    if (selftest != MSPACK_ERR_OK)
        return;
    mendSecondGuid(contents_);

    auto reader = std::make_unique<Reader>();
    reader->system.base = mspack_system{memoryOpen,    memoryClose, memoryRead, memoryWrite, memorySeek, memoryTell,
                                        memoryMessage, memoryAlloc, memoryFree, memoryCopy,  nullptr};
    reader->system.archive = &contents_;
    reader->decompressor = mspack_create_chm_decompressor(&reader->system.base);
    if (!reader->decompressor)
        return;
    reader->header = reader->decompressor->open(reader->decompressor, kArchiveName);
    if (!reader->header)
        return;

    int count = 0;
    for (mschmd_file* entry = reader->header->files; entry && count < kMaxEntries; entry = entry->next, ++count) {
        const QString path = QString::fromUtf8(entry->filename);
        if (path.isEmpty() || entry->length < 0 || entry->length > kMaxObjectSize)
            continue;
        const QString key = folded(path);
        if (!entries_.contains(key)) {
            entries_.insert(key, entry);
            paths_.append(path);
        }
    }
    reader_ = std::move(reader);

    QString declaredTopic;
    readSystemFile(declaredTopic);
    if (!declaredTopic.isEmpty() && contains(declaredTopic))
        defaultTopic_ = declaredTopic.startsWith(u'/') ? declaredTopic : u'/' + declaredTopic;
    else if (contains(QStringLiteral("/index.html")))
        defaultTopic_ = QStringLiteral("/index.html");
    else
        defaultTopic_ = firstPage();
}

bool ChmArchive::contains(const QString& path) const { return entries_.contains(folded(path)); }

QByteArray ChmArchive::read(const QString& path) const
{
    mschmd_file* entry = entries_.value(folded(path));
    if (!reader_ || !entry)
        return {};
    QByteArray bytes;
    reader_->system.output = &bytes;
    reader_->system.outputLimit = entry->length;
    const int error = reader_->decompressor->extract(reader_->decompressor, entry, kOutputName);
    reader_->system.output = nullptr;
    if (error != MSPACK_ERR_OK || bytes.size() != entry->length)
        return {};
    return bytes;
}

void ChmArchive::readSystemFile(QString& declaredTopic)
{
    const QByteArray system = read(QStringLiteral("/#SYSTEM"));
    qsizetype at = 4;  // past the version
    while (at + 4 <= system.size()) {
        const quint16 code = qFromLittleEndian<quint16>(system.constData() + at);
        const quint16 length = qFromLittleEndian<quint16>(system.constData() + at + 2);
        at += 4;
        if (at + length > system.size())
            break;
        const QByteArray value = entryString(system.constData() + at, length);
        if (code == kSystemDefaultTopic)
            declaredTopic = decodeHelpText(value);
        else if (code == kSystemTitle)
            title_ = decodeHelpText(value);
        at += length;
    }
}

QString ChmArchive::firstPage() const
{
    const auto page = std::find_if(paths_.cbegin(), paths_.cend(), isPage);
    return page != paths_.cend() ? *page : QString();
}

}  // namespace platform
