#pragma once
#include <QByteArray>
#include <QString>

struct chmFile;

namespace platform {

// A compiled help file (.chm), read through chmlib. Paths inside it start with "/".
class ChmArchive
{
public:
    explicit ChmArchive(const QString& fileName);
    ~ChmArchive();
    ChmArchive(const ChmArchive&) = delete;
    ChmArchive& operator=(const ChmArchive&) = delete;

    bool isOpen() const { return file_ != nullptr; }
    QString title() const { return title_; }  // empty when the file names none
    // The page to show first: the file's own default topic, else /index.html, else its
    // first page. Empty when it holds no page.
    QString defaultTopic() const { return defaultTopic_; }

    bool contains(const QString& path) const;
    QByteArray read(const QString& path) const;  // empty when missing or unreadable

private:
    void readSystemFile(QString& declaredTopic);
    QString firstPage() const;

    chmFile* file_ = nullptr;
    QString title_;
    QString defaultTopic_;
};

}  // namespace platform
