#pragma once
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

struct mschmd_file;

namespace platform {

// A compiled help file (.chm), read through libmspack entirely in memory: the file is read
// once, and every page and picture is decompressed from that copy, never from the disk.
// Paths inside it start with "/" and are matched without regard to case, as HTML Help does.
class ChmArchive
{
public:
    // The help file at `fileName`; a file that is not a regular file, or larger than any
    // help file needs to be, is not opened.
    explicit ChmArchive(const QString& fileName);
    // A help file already in memory.
    explicit ChmArchive(QByteArray contents);
    ~ChmArchive();
    ChmArchive(const ChmArchive&) = delete;
    ChmArchive& operator=(const ChmArchive&) = delete;

    bool isOpen() const;
    QString title() const { return title_; }  // empty when the file names none
    // The page to show first: the file's own default topic, else /index.html, else its
    // first page. Empty when it holds no page.
    QString defaultTopic() const { return defaultTopic_; }
    // The paths of the files it holds, in the order of its directory.
    QStringList paths() const { return paths_; }

    bool contains(const QString& path) const;
    QByteArray read(const QString& path) const;  // empty when missing or unreadable

    // Larger files are refused whole; larger objects inside are treated as unreadable.
    static constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;
    static constexpr qint64 kMaxObjectSize = 32 * 1024 * 1024;

private:
    struct Reader;

    void open();
    void readSystemFile(QString& declaredTopic);
    QString firstPage() const;

    QByteArray contents_;
    std::unique_ptr<Reader> reader_;
    QHash<QString, mschmd_file*> entries_;  // folded path -> the library's entry
    QStringList paths_;
    QString title_;
    QString defaultTopic_;
};

}  // namespace platform
