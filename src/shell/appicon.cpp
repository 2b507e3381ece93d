#include "shell/appicon.h"

#include <QPixmap>

namespace {

// Each file read as the PNG it is: an icon given only a file name asks every image plugin
// installed (SVG, GIF, ICO, JPEG, …) to recognise it, and so loads them all at start-up.
QPixmap png(const QString& path) { return QPixmap(path, "PNG"); }

}  // namespace

QImage appEmblem(int devicePixels)
{
    int size = 256;
    for (int candidate : {32, 48})
        if (candidate >= devicePixels) {
            size = candidate;
            break;
        }
    QImage image(QStringLiteral(":/icons/tessimora-%1.png").arg(size), "PNG");
    if (image.width() != devicePixels)
        image = image.scaled(devicePixels, devicePixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

QIcon appIcon()
{
    QIcon icon;
    for (const char* size : {"32", "48", "256"})
        icon.addPixmap(png(QStringLiteral(":/icons/tessimora-%1.png").arg(QLatin1StringView(size))));
    return icon;
}

QIcon versionIcon()
{
    QIcon icon;
    icon.addPixmap(png(QStringLiteral(":/icons/ver-32.png")));
    return icon;
}
