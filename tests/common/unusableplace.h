#pragma once
// The places where the study record cannot be written, one table for every record test: each
// row names one, `UnusablePlace` makes it where the record would go, and `unchanged()` says
// whether it is still as it was made (nothing written into it, nothing made in its stead).
//
//   void unwritable_data() { addUnusablePlaceRows({"directory", "fifo", "read-only"}); }
//   void unwritable() { QFETCH(QString, place); UnusablePlace made(place, folder); ... }

#include "record/recordfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <initializer_list>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

struct UnusablePlaceKind {
    const char* key;
    const char* row;
    bool posixOnly = false;  // FIFOs and folder permissions: not made on Windows
};
inline constexpr UnusablePlaceKind kUnusablePlaces[] = {
    {"directory", "a directory in the file's place"},
    {"fifo", "a FIFO with no reader", true},
    {"fifo-read", "a FIFO with a reader", true},
    {"file-folder", "a file in the folder's place"},
    {"read-only", "a folder that cannot be written", true},
};

// One row per place named by its key, in the order given, of those this system can make; the
// column is "place".
inline void addUnusablePlaceRows(std::initializer_list<const char*> keys)
{
    QTest::addColumn<QString>("place");
    for (const char* key : keys)
        for (const UnusablePlaceKind& kind : kUnusablePlaces) {
#ifndef Q_OS_UNIX
            if (kind.posixOnly)
                continue;
#endif
            if (qstrcmp(kind.key, key) == 0)
                QTest::newRow(kind.row) << QString::fromLatin1(key);
        }
}

class UnusablePlace
{
public:
    // Makes `place` for a record that would live in `folder` (made here if missing).
    UnusablePlace(const QString& place, const QString& folder)
        : place_(place), folder_(folder), path_(record::RecordFile(folder).path()), recordFolder_(folder)
    {
        QDir().mkpath(folder_);
        if (place_ == u"directory")
            made_ = QDir().mkpath(path_);
#ifdef Q_OS_UNIX
        const QByteArray native = QFile::encodeName(path_);
        if (place_.startsWith(u"fifo")) {
            made_ = ::mkfifo(native.constData(), 0600) == 0;
            if (place_ == u"fifo-read")
                made_ = made_ && (reader_ = ::open(native.constData(), O_RDONLY | O_NONBLOCK)) >= 0;
        }
        if (place_ == u"read-only") {
            made_ = QFile::setPermissions(folder_, QFile::ReadOwner | QFile::ExeOwner);
            // The superuser writes anywhere on a writable disk; /proc takes no new file from anyone.
            if (::access(QFile::encodeName(folder_).constData(), W_OK) == 0)
                recordFolder_ = u"/proc/tessimora-record"_qs;
        }
#endif
        if (place_ == u"file-folder") {
            recordFolder_ = folder_ + u"/plain"_qs;
            QFile plain(recordFolder_);
            made_ = plain.open(QIODevice::WriteOnly) && plain.write("not a folder") > 0;
        }
    }
    ~UnusablePlace()
    {
#ifdef Q_OS_UNIX
        if (reader_ >= 0)
            ::close(reader_);
#endif
        if (place_ == u"read-only")
            QFile::setPermissions(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    UnusablePlace(const UnusablePlace&) = delete;
    UnusablePlace& operator=(const UnusablePlace&) = delete;

    bool made() const { return made_; }
    // The folder to hand to the record's writer.
    QString recordFolder() const { return recordFolder_; }

    // Still as made: the directory a directory, the FIFO a FIFO with nothing written into it,
    // the plain file unchanged, no record in the read-only folder.
    bool unchanged() const
    {
        const QFileInfo at(path_);
        if (place_ == u"directory")
            return at.isDir();
#ifdef Q_OS_UNIX
        if (place_.startsWith(u"fifo")) {
            char byte;
            return !at.isFile() && at.exists() && (reader_ < 0 || ::read(reader_, &byte, 1) == 0);
        }
#endif
        if (place_ == u"file-folder") {
            QFile plain(recordFolder_);
            return plain.open(QIODevice::ReadOnly) && plain.readAll() == "not a folder";
        }
        return !at.exists();
    }

private:
    QString place_, folder_, path_, recordFolder_;
    int reader_ = -1;
    bool made_ = true;
};
