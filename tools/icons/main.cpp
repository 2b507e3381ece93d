// icons <output-dir>
// Draws the program's emblem at the sizes the windows and the desktop ask for, packs a Windows
// icon of several sizes, and draws the version dialog's own, different window icon.

#include "emblem.h"
#include "icofile.h"
#include "versionicon.h"

#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>

namespace {

struct PngOutput {
    const char* fileName;
    QImage (*render)(int);
    int pixels;
};

constexpr PngOutput pngOutputs[] = {
    {"tessimora-32.png", renderEmblem, 32},
    {"tessimora-48.png", renderEmblem, 48},
    {"tessimora-256.png", renderEmblem, 256},
    {"ver-32.png", renderVersionIcon, 32},
};

constexpr int icoSizes[] = {16, 24, 32, 48, 64, 128, 256};

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: icons <output-dir>\n");
        return 2;
    }
    const QDir outputDir(QString::fromLocal8Bit(argv[1]));
    if (!outputDir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "icons: cannot create %s\n", argv[1]);
        return 1;
    }

    for (const PngOutput& output : pngOutputs) {
        const QString path = outputDir.filePath(QString::fromLatin1(output.fileName));
        if (!output.render(output.pixels).convertToFormat(QImage::Format_ARGB32).save(path, "PNG")) {
            std::fprintf(stderr, "icons: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }

    QList<QImage> icoImages;
    for (int pixels : icoSizes)
        icoImages.append(renderEmblem(pixels));
    const QString icoPath = outputDir.filePath(QStringLiteral("tessimora.ico"));
    if (!writeIcoFile(icoPath, icoImages)) {
        std::fprintf(stderr, "icons: cannot write %s\n", qPrintable(icoPath));
        return 1;
    }
    return 0;
}
