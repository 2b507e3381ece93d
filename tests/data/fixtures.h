#pragma once
// Data files written by the tests themselves, as CP932 bytes.
#include "data/cp932.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

// A record of 11 items, "<tag>-1" … "<tag>-11".
inline QString record(const QString& tag, int items = 11)
{
    QStringList fields;
    for (int f = 1; f <= items; ++f)
        fields << tag + u'-' + QString::number(f);
    return fields.join(u',');
}

// `count` records, "r1" … "r<count>", one a line, CR LF between them.
inline QStringList records(int count)
{
    QStringList lines;
    for (int r = 1; r <= count; ++r)
        lines << record(u"r"_qs + QString::number(r));
    return lines;
}

class DataFile
{
public:
    DataFile() : path_(dir_.filePath(u"pelvarodata.csv"_qs)) {}

    const QString& path() const { return path_; }

    void writeBytes(const QByteArray& bytes)
    {
        QFile file(path_);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write fixture");
        file.write(bytes);
    }
    void writeLines(const QStringList& lines, bool finalLineEnd = true)
    {
        QString text = lines.join(u"\r\n"_qs);
        if (finalLineEnd)
            text += u"\r\n"_qs;
        writeBytes(data::encodeCp932(text));
    }

private:
    QTemporaryDir dir_;
    QString path_;
};
