/*
 * Reads objects out of a compiled help file by their path. The constructor does all the discovery:
 * it opens the handle, takes title and declared topic from /#SYSTEM, then settles the default
 * page. If opening fails, title and topic stay empty, contains answers false and read answers
 * nothing. Contents are not cached, so each read resolves its path again, and the handle stays
 * open until destruction.
 */
#include "platform/chmarchive.h"

#include "platform/helptext.h"

#include <QFile>
#include <QtEndian>

#include <chm_lib.h>

namespace platform {
namespace {

// No help file needs more; a damaged directory entry must not make us allocate gigabytes.
constexpr LONGUINT64 kMaxObjectSize = 32 * 1024 * 1024;

// Entry codes of the #SYSTEM object: a 32-bit version, then entries of
// (16-bit code, 16-bit length, data), all little-endian.
constexpr quint16 kSystemDefaultTopic = 2;
constexpr quint16 kSystemTitle = 3;

QByteArray toChmPath(const QString& path)
{
    return (path.startsWith(u'/') ? path : u'/' + path).toUtf8();
}

// A NUL-terminated string inside an entry's data.
QByteArray entryString(const char* data, qsizetype length)
{
    // The scan stops at `length`, so a string without its NUL cannot run into the next entry.
    return QByteArray(data, qstrnlen(data, length));
}

bool isPage(const QString& path)
{
    return path.endsWith(u".html", Qt::CaseInsensitive) || path.endsWith(u".htm", Qt::CaseInsensitive);
}

// chmlib calls this for each file; `context` is the QString owned by firstPage. Returning SUCCESS
// ends the enumeration at the first page found.
int collectFirstPage(chmFile*, chmUnitInfo* unit, void* context)
{
    const QString path = QString::fromUtf8(unit->path);
    if (!isPage(path))
        return CHM_ENUMERATOR_CONTINUE;
    *static_cast<QString*>(context) = path;
    return CHM_ENUMERATOR_SUCCESS;
}

}  // namespace

ChmArchive::ChmArchive(const QString& fileName)
    : file_(chm_open(QFile::encodeName(fileName).constData()))
{
    if (!file_)
        return;
    QString declaredTopic;
    readSystemFile(declaredTopic);
    // A declared topic counts only if the archive holds it. "intro.htm" is looked up and stored as
    // "/intro.htm".
    if (!declaredTopic.isEmpty() && contains(declaredTopic))
        defaultTopic_ = declaredTopic.startsWith(u'/') ? declaredTopic : u'/' + declaredTopic;
    else if (contains(QStringLiteral("/index.html")))
        defaultTopic_ = QStringLiteral("/index.html");
    else
        defaultTopic_ = firstPage();
}

ChmArchive::~ChmArchive()
{
    if (file_)
        chm_close(file_);
}

bool ChmArchive::contains(const QString& path) const
{
    chmUnitInfo unit;
    return file_ && chm_resolve_object(file_, toChmPath(path).constData(), &unit) == CHM_RESOLVE_SUCCESS;
}

QByteArray ChmArchive::read(const QString& path) const
{
    chmUnitInfo unit;
    // The size is checked before the buffer is allocated; an object of exactly 32 MiB is still
    // read.
    if (!file_ || chm_resolve_object(file_, toChmPath(path).constData(), &unit) != CHM_RESOLVE_SUCCESS
        || unit.length > kMaxObjectSize)
        return {};
    QByteArray bytes(qsizetype(unit.length), Qt::Uninitialized);
    const LONGINT64 got = chm_retrieve_object(file_, &unit, reinterpret_cast<unsigned char*>(bytes.data()),
                                              0, LONGINT64(unit.length));
    // The buffer starts uninitialised, so a short read is dropped whole rather than returned with
    // garbage at its end.
    if (got != LONGINT64(unit.length))
        return {};
    return bytes;
}

void ChmArchive::readSystemFile(QString& declaredTopic)
{
    const QByteArray system = read(QStringLiteral("/#SYSTEM"));
    qsizetype at = 4;  // past the version
    // Each pass needs a full 4-byte header, so a missing or empty object skips the loop. An entry
    // at 4 with length 10 has its data at 8 to 17, and the next starts at 18.
    while (at + 4 <= system.size()) {
        const quint16 code = qFromLittleEndian<quint16>(system.constData() + at);
        const quint16 length = qFromLittleEndian<quint16>(system.constData() + at + 2);
        at += 4;
        // An entry claiming more bytes than remain ends the walk; values read before it are kept.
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

// Needs an open file_; the constructor calls it only after that check.
QString ChmArchive::firstPage() const
{
    QString page;
    chm_enumerate(file_, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES, collectFirstPage, &page);
    return page;
}

}  // namespace platform
