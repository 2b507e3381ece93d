#include "forms/fonts.h"

#include "forms/units.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

namespace forms {

namespace {
const QString kFamily = QStringLiteral("ＭＳ Ｐゴシック");
constexpr qint64 kMaxFontBytes = 64 * 1024 * 1024;  // the shipped Gothic is 6 MB
}  // namespace

void installFontSubstitutes()
{
    // Where the system has no Japanese Gothic of its own (Windows outside Japan, Wine), the program
    // brings one: the fonts in fonts/ beside the executable. The Linux package takes the system's.
    static bool loaded = false;
    if (!loaded && qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        loaded = true;
        const QDir shipped(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
        // Read here, not by name: FreeType opens a named file through the system's code page, which
        // cannot spell a folder such as C:\Users\山田 太郎 on a Windows in another language.
        for (const QString& name : shipped.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files)) {
            QFile file(shipped.filePath(name));
            if (file.size() <= kMaxFontBytes && file.open(QIODevice::ReadOnly))
                QFontDatabase::addApplicationFontFromData(file.readAll());
        }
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

void dressLaidOutDialog(QDialog& dialog, const QString& name, const QString& caption)
{
    dialog.setObjectName(name);
    dialog.setWindowTitle(caption);
    dialog.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    dialog.setFont(pGothic());
    QPalette look = dialog.palette();
    look.setColor(QPalette::Window, colour(kLightBlue));
    dialog.setPalette(look);
    dialog.setAutoFillBackground(true);
}

}  // namespace forms
