// rockpictures: renders the rock pictures, reproducibly, as hand specimens on a plain ground:
// three specimens of each rock, the first the catalogue's picture (<name>.jpg, 1600 x 1200), the
// others <name>-2.jpg and <name>-3.jpg, and optionally a labelled contact sheet to check them
// at a glance. --only renders the rocks named (by file name, comma-separated) and no sheet.
//
//   rockpictures <output-dir> [--sheet <png>] [--only <file>,...]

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

// The further specimens are shown only by the image quiz, whose box is 377 x 281 px: twice that
// for a screen of two device pixels to one, in the picture's own 4:3.
constexpr QSize extraSpecimenSize(800, 600);

// The contact sheet shows each rock's three specimens side by side, then the first as the
// image quiz (5655 x 4215 twips) and the thumbnails (2415 x 1815 twips) show it.
constexpr QSize overviewSize(320, 240);
constexpr QSize quizSize(377, 281);
constexpr QSize thumbnailSize(161, 121);
constexpr int sheetMargin = 40;
constexpr int gap = 14;
constexpr int labelHeight = 40;
constexpr int headerHeight = 44;
constexpr int sheetColumns = 2;

using Specimens = std::array<QImage, kSpecimens>;

QImage contactSheet(const QList<Specimens>& rocks)
{
    const int blockWidth = kSpecimens * (overviewSize.width() + gap) + quizSize.width() + gap + thumbnailSize.width();
    const int blockHeight = quizSize.height() + labelHeight;
    const int rows = (int(rocks.size()) + sheetColumns - 1) / sheetColumns;
    QImage sheet(sheetColumns * (blockWidth + sheetMargin) + sheetMargin,
                 headerHeight + rows * (blockHeight + sheetMargin) + sheetMargin, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPixelSize(18);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (int column = 0; column < sheetColumns; ++column) {
        int left = sheetMargin + column * (blockWidth + sheetMargin);
        const int top = sheetMargin / 2;
        const struct {
            int width;
            const char* text;
        } headings[] = {
            {kSpecimens * (overviewSize.width() + gap) - gap, "specimens 1 (1600 × 1200), 2 and 3 (800 × 600)"},
            {quizSize.width(), "1 in the image quiz 377 × 281"},
            {thumbnailSize.width() + sheetMargin, "thumbnail 161 × 121"},
        };
        for (const auto& heading : headings) {
            painter.drawText(QRect(left, top, heading.width, headerHeight - 8), Qt::AlignLeft | Qt::AlignVCenter,
                             QString::fromUtf8(heading.text));
            left += heading.width + gap;
        }
    }
    for (int i = 0; i < int(rocks.size()); ++i) {
        int left = sheetMargin + (i % sheetColumns) * (blockWidth + sheetMargin);
        const int top = headerHeight + sheetMargin / 2 + (i / sheetColumns) * (blockHeight + sheetMargin);
        const int labelLeft = left;
        for (const QImage& specimen : rocks[i]) {
            painter.drawImage(left, top,
                              specimen.scaled(overviewSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            left += overviewSize.width() + gap;
        }
        for (QSize size : {quizSize, thumbnailSize}) {
            painter.drawImage(left, top, rocks[i][0].scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            left += size.width() + gap;
        }
        const QRect label(labelLeft, top + quizSize.height(), blockWidth, labelHeight);
        const QString stem = QString::fromLatin1(rockRecipes[std::size_t(i)].fileName).chopped(4);
        const QString text = QStringLiteral("%1　%2.jpg, %2-2.jpg, %2-3.jpg")
                                 .arg(QString::fromUtf8(rockRecipes[std::size_t(i)].name), stem);
        painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, text);
    }
    return sheet;
}

// Specimen `variant` of rock `index`. Each rock and specimen has its own seed, so changing one
// recipe leaves the other rocks alone, and the first specimen's seed is the one it always had.
QImage renderSpecimen(std::size_t index, int variant)
{
    const RockRecipe& rock = rockRecipes[index];
    const std::uint64_t seed = baseSeed + 7919 * index + 104729 * std::uint64_t(variant - 1);
    Specimen specimen(seed);
    specimen.setVariant(variant);
    rock.paint(specimen);
    QImage picture = specimen.render();
    QImage view;
    if (rock.paintsToScale) {
        Specimen closeUp(seed + 1, rock.closeUp);
        closeUp.setVariant(variant);
        rock.paint(closeUp);
        view = closeUp.render();
    } else {
        view = Specimen::magnified(picture, rock.closeUp, rock.mosaic);
    }
    Specimen::insetCloseUp(picture, view, rock.closeUp);
    return picture;
}

int usage()
{
    std::fputs("usage: rockpictures <output-dir> [--sheet <png>] [--only <file>,...]\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QStringList arguments = app.arguments().mid(1);
    if (arguments.isEmpty())
        return usage();
    const QDir outputDir(arguments.takeFirst());
    QString sheetPath;
    QStringList only;
    while (arguments.size() >= 2) {
        const QString option = arguments.takeFirst(), value = arguments.takeFirst();
        if (option == QLatin1String("--sheet"))
            sheetPath = value;
        else if (option == QLatin1String("--only"))
            only = value.split(u',');
        else
            return usage();
    }
    if (!arguments.isEmpty())
        return usage();
    if (!QDir().mkpath(outputDir.path())) {
        std::fprintf(stderr, "rockpictures: cannot create %s\n", qPrintable(outputDir.path()));
        return 1;
    }

    QList<Specimens> rocks;
    for (std::size_t i = 0; i < rockRecipes.size(); ++i) {
        const QString fileName = QString::fromLatin1(rockRecipes[i].fileName);
        if (!only.isEmpty() && !only.contains(fileName))
            continue;
        Specimens specimens;
        for (int variant = 1; variant <= kSpecimens; ++variant) {
            QImage picture = renderSpecimen(i, variant);
            QString name = fileName;
            if (variant > 1) {
                picture = picture.scaled(extraSpecimenSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                name = fileName.chopped(4) + QStringLiteral("-%1.jpg").arg(variant);
            }
            const QString path = outputDir.filePath(name);
            if (!picture.save(path, "JPG", jpegQuality)) {
                std::fprintf(stderr, "rockpictures: cannot write %s\n", qPrintable(path));
                return 1;
            }
            std::printf("%s\n", qPrintable(path));
            std::fflush(stdout);
            specimens[std::size_t(variant - 1)] = picture;
        }
        rocks << specimens;
    }

    if (!sheetPath.isEmpty() && only.isEmpty()) {
        if (!contactSheet(rocks).save(sheetPath, "PNG")) {
            std::fprintf(stderr, "rockpictures: cannot write %s\n", qPrintable(sheetPath));
            return 1;
        }
        std::printf("%s\n", qPrintable(sheetPath));
    }
    return 0;
}
