#include "forms/fonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

namespace forms {

namespace {
const QString kFamily = QStringLiteral("ＭＳ Ｐゴシック");
}

void installFontSubstitutes()
{
    // Where the system has no Japanese Gothic of its own (Windows outside Japan, Wine), the program
    // brings one: the fonts in fonts/ beside the executable. The Linux package takes the system's.
    static bool loaded = false;
    if (!loaded && qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        loaded = true;
        const QDir shipped(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
        for (const QString& name : shipped.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files))
            QFontDatabase::addApplicationFont(shipped.filePath(name));
    }

    // The design's own face first, under its English name (a Windows not in Japanese lists it so).
    QFont::insertSubstitutions(kFamily,
                               QStringList{QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic"),
                                           QStringLiteral("IPA Pゴシック"), QStringLiteral("Noto Sans CJK JP")});
}

QFont pGothic(double pointSize)
{
    QFont font(kFamily);
    font.setPointSizeF(pointSize);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

}  // namespace forms
