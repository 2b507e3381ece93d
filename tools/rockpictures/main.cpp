// rockpictures: renders the twelve rock pictures, reproducibly, as hand specimens on a plain
// ground, and optionally a labelled contact sheet of all twelve to check them at a glance.
//
//   rockpictures <output-dir> [--sheet <png>]

#include "recipes.h"
#include "specimen.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>

#include <cstdio>

namespace {

constexpr std::uint64_t baseSeed = 0x7E551A0A2024ULL;
constexpr int jpegQuality = 88;

constexpr int thumbWidth = 400;
constexpr int thumbHeight = 300;
constexpr int sheetMargin = 20;
constexpr int labelHeight = 44;
constexpr int sheetColumns = 4;

QImage contactSheet(const QList<QImage> &thumbnails)
{
    const int rows = (int(thumbnails.size()) + sheetColumns - 1) / sheetColumns;
    QImage sheet(sheetColumns * (thumbWidth + sheetMargin) + sheetMargin,
                 rows * (thumbHeight + labelHeight + sheetMargin) + sheetMargin, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(22);
    painter.setFont(font);
    for (int i = 0; i < int(thumbnails.size()); ++i) {
        const int left = sheetMargin + (i % sheetColumns) * (thumbWidth + sheetMargin);
        const int top = sheetMargin + (i / sheetColumns) * (thumbHeight + labelHeight + sheetMargin);
        painter.drawImage(left, top, thumbnails[i]);
        const QRect label(left, top + thumbHeight, thumbWidth, labelHeight);
        const QString text = QStringLiteral("%1　%2")
                                 .arg(QString::fromUtf8(rockRecipes[i].name), QString::fromLatin1(rockRecipes[i].fileName));
        painter.setPen(Qt::black);
        painter.drawText(label, Qt::AlignCenter, text);
    }
    return sheet;
}

int usage()
{
    std::fputs("usage: rockpictures <output-dir> [--sheet <png>]\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() != 1 && !(arguments.size() == 3 && arguments[1] == QLatin1String("--sheet")))
        return usage();
    const QDir outputDir(arguments[0]);
    const QString sheetPath = arguments.size() == 3 ? arguments[2] : QString();
    if (!QDir().mkpath(outputDir.path())) {
        std::fprintf(stderr, "rockpictures: cannot create %s\n", qPrintable(outputDir.path()));
        return 1;
    }

    QList<QImage> thumbnails;
    for (std::size_t i = 0; i < rockRecipes.size(); ++i) {
        const RockRecipe &rock = rockRecipes[i];
        // Each rock has its own seed, so changing one recipe leaves the other pictures alone.
        Specimen specimen(baseSeed + 7919 * i);
        rock.paint(specimen);
        const QImage picture = specimen.render();
        const QString path = outputDir.filePath(QString::fromLatin1(rock.fileName));
        if (!picture.save(path, "JPG", jpegQuality)) {
            std::fprintf(stderr, "rockpictures: cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("%s\n", qPrintable(path));
        std::fflush(stdout);
        thumbnails << picture.scaled(thumbWidth, thumbHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }

    if (!sheetPath.isEmpty()) {
        if (!contactSheet(thumbnails).save(sheetPath, "PNG")) {
            std::fprintf(stderr, "rockpictures: cannot write %s\n", qPrintable(sheetPath));
            return 1;
        }
        std::printf("%s\n", qPrintable(sheetPath));
    }
    return 0;
}
