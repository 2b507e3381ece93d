#include "forms/fonts.h"

#include <QStringList>

namespace forms {

namespace {
const QString kFamily = QStringLiteral("ＭＳ Ｐゴシック");
}

void installFontSubstitutes()
{
    QFont::insertSubstitutions(kFamily,
                               QStringList{QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック"),
                                           QStringLiteral("Noto Sans CJK JP"), QStringLiteral("MS PGothic")});
}

QFont pGothic(double pointSize)
{
    QFont font(kFamily);
    font.setPointSizeF(pointSize);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

}  // namespace forms
