#pragma once
// Texts laid out on a handout's page: wrapped to a width, measured on the page's own device.

#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace handouts {

// The program's Gothic at `points`, bold or not.
QFont pageFont(double points, bool bold = false);

// The height `text` takes wrapped to `width` in `font` on `painter`'s device.
qreal textHeight(QPainter& painter, const QFont& font, qreal width, const QString& text);
// Draws `text` wrapped to `width` from `topLeft`; gives the height it took.
qreal drawText(QPainter& painter, const QFont& font, QPointF topLeft, qreal width, const QString& text,
               int alignment = Qt::AlignLeft);

// The line along a page's foot: the program and its version at the left, the page number at the right.
inline constexpr qreal kFooterHeight = 18;
void drawFooter(QPainter& painter, const QRectF& area, int pageNumber);

}  // namespace handouts
