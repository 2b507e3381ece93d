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

// The contact sheet shows every picture four times: the whole picture scaled down to a quarter,
// at the two sizes the program shows it, the image quiz (5655 x 4215 twips) and the thumbnails
// (2415 x 1815 twips), and smaller still, as a thumbnail looks on a small or distant screen.
constexpr QSize overviewSize(400, 300);
constexpr QSize quizSize(377, 281);
constexpr QSize thumbnailSize(161, 121);
constexpr QSize smallSize(100, 75);
constexpr int sheetMargin = 40;
constexpr int gap = 14;
constexpr int labelHeight = 40;
constexpr int headerHeight = 44;
constexpr int sheetColumns = 2;

QImage contactSheet(const QList<QImage>& pictures)
{
    const int blockWidth =
        overviewSize.width() + quizSize.width() + thumbnailSize.width() + smallSize.width() + 3 * gap;
    const int blockHeight = overviewSize.height() + labelHeight;
    const int rows = (int(pictures.size()) + sheetColumns - 1) / sheetColumns;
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
            {overviewSize.width(), "picture 1600 × 1200, shown at 1/4"},
            {quizSize.width(), "image quiz 377 × 281"},
            {thumbnailSize.width() + gap + smallSize.width() + sheetMargin, "thumbnails 161×121, 100×75"},
        };
        for (const auto& heading : headings) {
            painter.drawText(QRect(left, top, heading.width, headerHeight - 8), Qt::AlignLeft | Qt::AlignVCenter,
                             QString::fromUtf8(heading.text));
            left += heading.width + gap;
        }
    }
    for (int i = 0; i < int(pictures.size()); ++i) {
        int left = sheetMargin + (i % sheetColumns) * (blockWidth + sheetMargin);
        const int top = headerHeight + sheetMargin / 2 + (i / sheetColumns) * (blockHeight + sheetMargin);
        for (QSize size : {overviewSize, quizSize, thumbnailSize, smallSize}) {
            painter.drawImage(left, top, pictures[i].scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            left += size.width() + gap;
        }
        const QRect label(sheetMargin + (i % sheetColumns) * (blockWidth + sheetMargin), top + overviewSize.height(),
                          overviewSize.width(), labelHeight);
        const QString text = QStringLiteral("%1　%2").arg(QString::fromUtf8(rockRecipes[i].name),
                                                          QString::fromLatin1(rockRecipes[i].fileName));
        painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, text);
    }
    return sheet;
}

int usage()
{
    std::fputs("usage: rockpictures <output-dir> [--sheet <png>]\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char* argv[])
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

    QList<QImage> pictures;
    for (std::size_t i = 0; i < rockRecipes.size(); ++i) {
        const RockRecipe& rock = rockRecipes[i];
        // Each rock has its own seed, so changing one recipe leaves the other pictures alone.
        Specimen specimen(baseSeed + 7919 * i);
        rock.paint(specimen);
        QImage picture = specimen.render();
        QImage view;
        if (rock.paintsToScale) {
            Specimen closeUp(baseSeed + 7919 * i + 1, rock.closeUp);
            rock.paint(closeUp);
            view = closeUp.render();
        } else {
            view = Specimen::magnified(picture, rock.closeUp);
        }
        Specimen::insetCloseUp(picture, view, rock.closeUp);
        const QString path = outputDir.filePath(QString::fromLatin1(rock.fileName));
        if (!picture.save(path, "JPG", jpegQuality)) {
            std::fprintf(stderr, "rockpictures: cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("%s\n", qPrintable(path));
        std::fflush(stdout);
        pictures << picture;
    }

    if (!sheetPath.isEmpty()) {
        if (!contactSheet(pictures).save(sheetPath, "PNG")) {
            std::fprintf(stderr, "rockpictures: cannot write %s\n", qPrintable(sheetPath));
            return 1;
        }
        std::printf("%s\n", qPrintable(sheetPath));
    }
    return 0;
}
