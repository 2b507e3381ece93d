/*
 * Encodes each image to PNG in memory, then assembles header, directory entries and PNG data in
 * one byte array and writes it out. Encoding comes first because each entry states its PNG's size
 * and offset. Nothing is sorted, so the caller sets the order.
 */
#include "icofile.h"

#include <QBuffer>
#include <QFile>
#include <QtEndian>

namespace {

void appendLe16(QByteArray& out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void appendLe32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

}  // namespace

bool writeIcoFile(const QString& path, const QList<QImage>& images)
{
    QList<QByteArray> pngs;
    for (const QImage& image : images) {
        // Also refuses a null image, whose width is 0. The file is not yet open, so an existing
        // one stays untouched.
        if (image.width() != image.height() || image.width() < 1 || image.width() > 256)
            return false;
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG"))
            return false;
        pngs.append(png);
    }

    constexpr int directorySize = 6;
    constexpr int entrySize = 16;
    QByteArray ico;
    appendLe16(ico, 0);  // reserved
    appendLe16(ico, 1);  // 1 = icon
    appendLe16(ico, quint16(images.size()));
    // The first PNG follows the whole directory: for 7 images, at 6 + 16 * 7 = 118.
    quint32 offset = directorySize + entrySize * quint32(images.size());
    for (qsizetype i = 0; i < images.size(); ++i) {
        const int side = images[i].width();
        ico.append(char(side == 256 ? 0 : side));  // 0 stands for 256
        ico.append(char(side == 256 ? 0 : side));
        ico.append(char(0));  // no palette
        ico.append(char(0));  // reserved
        appendLe16(ico, 1);   // colour planes
        appendLe16(ico, 32);  // bits per pixel
        appendLe32(ico, quint32(pngs[i].size()));
        appendLe32(ico, offset);
        offset += quint32(pngs[i].size());
    }
    // Must follow the entries' order, or their offsets would point at the wrong image.
    for (const QByteArray& png : pngs)
        ico.append(png);

    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(ico) == ico.size();
}
