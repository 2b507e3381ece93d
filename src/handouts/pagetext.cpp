/*
 * Measures and draws wrapped text for the handout pages; both use the same font, width and word
 * wrap, so a caller can learn a text's height before placing it.
 */
#include "handouts/pagetext.h"

#include "forms/fonts.h"
#include "version/version.h"

namespace handouts {

QFont pageFont(double points, bool bold)
{
    QFont font = forms::pGothic(points);
    font.setBold(bold);
    return font;
}

qreal textHeight(QPainter& painter, const QFont& font, qreal width, const QString& text)
{
    painter.save();
    painter.setFont(font);
    // The box is a million units high, in effect unbounded, so only the width shapes the text.
    const QRectF used = painter.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap | Qt::AlignLeft, text);
    painter.restore();
    return used.height();
}

qreal drawText(QPainter& painter, const QFont& font, QPointF topLeft, qreal width, const QString& text, int alignment)
{
    // Font and pen change only up to the restore, so the caller's own settings survive.
    painter.save();
    painter.setFont(font);
    painter.setPen(Qt::black);
    QRectF used;
    painter.drawText(QRectF(topLeft, QSizeF(width, 1e6)), Qt::TextWordWrap | alignment | Qt::AlignTop, text, &used);
    painter.restore();
    return used.height();
}

void drawFooter(QPainter& painter, const QRectF& area, int pageNumber)
{
    const QFont font = pageFont(8);
    const QPointF at(area.left(), area.bottom() - kFooterHeight + 4);
    // Both texts get the same full-width line; only their alignment keeps them apart.
    drawText(painter, font, at, area.width(), u"Tessimora "_qs + QString::fromUtf8(version::kCaption));
    drawText(painter, font, at, area.width(), u"－ %1 －"_qs.arg(pageNumber), Qt::AlignRight);
}

}  // namespace handouts
