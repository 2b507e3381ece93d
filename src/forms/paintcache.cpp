#include "forms/paintcache.h"

#include <QImage>
#include <QPaintDevice>
#include <QPixmap>
#include <QPixmapCache>

#include <cmath>

namespace forms {

namespace {

// Whether `painter` lands a kept picture pixel on pixel: it scales by no more than its device's
// pixel ratio, which is whole, and it shifts by whole device pixels.
bool keepsPictures(const QPainter& painter)
{
    const qreal ratio = painter.device()->devicePixelRatio();
    const QTransform t = painter.deviceTransform();
    return ratio == std::floor(ratio) && t.type() <= QTransform::TxScale && t.m11() == ratio && t.m22() == ratio &&
        t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy());
}

void drawRoundedBox(QPainter& painter, const QRectF& box, const QColor& outline, const QColor& fill, int lineWidth,
                    qreal radius)
{
    const qreal inset = lineWidth / 2.0;
    painter.save();
    painter.setPen(QPen(outline, lineWidth));
    painter.setBrush(fill.alpha() == 0 ? QBrush(Qt::NoBrush) : QBrush(fill));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.drawRoundedRect(box.adjusted(inset, inset, -inset, -inset), radius, radius);
    painter.restore();
}

}  // namespace

void paintRoundedBox(QPainter& painter, const QRect& box, const QColor& outline, const QColor& fill, int lineWidth,
                     qreal radius)
{
    // A corner: the arc, and the outline's width beside it, and a pixel to spare for its edge.
    const int corner = int(std::ceil(radius)) + lineWidth + 1;
    const qreal ratio = painter.device()->devicePixelRatio();
    if (box.width() <= 2 * corner + 1 || box.height() <= 2 * corner + 1 || !keepsPictures(painter)) {
        drawRoundedBox(painter, box, outline, fill, lineWidth, radius);
        return;
    }
    // The same box at its smallest: four corners around one middle row and column.
    const QSize small(2 * corner + 1, 2 * corner + 1);
    const QString key = u"forms-roundedbox-"_qs + QString::number(outline.rgba(), 16) + u'-' +
        QString::number(fill.rgba(), 16) + u'-' + QString::number(lineWidth) + u'-' + QString::number(radius) + u'@' +
        QString::number(ratio);
    QPixmap corners;
    if (!QPixmapCache::find(key, &corners)) {
        QImage image(small * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter onImage(&image);
        drawRoundedBox(onImage, QRectF(QPointF(0, 0), small), outline, fill, lineWidth, radius);
        onImage.end();
        corners = QPixmap::fromImage(std::move(image));
        QPixmapCache::insert(key, corners);
    }
    const int left = box.left(), top = box.top(), right = box.right() + 1 - corner, bottom = box.bottom() + 1 - corner;
    const int across = box.width() - 2 * corner, down = box.height() - 2 * corner;
    const auto copy = [&](int x, int y, int fromX, int fromY) {
        painter.drawPixmap(QPointF(x, y), corners,
                           QRectF(fromX * ratio, fromY * ratio, corner * ratio, corner * ratio));
    };
    copy(left, top, 0, 0);
    copy(right, top, corner + 1, 0);
    copy(left, bottom, 0, corner + 1);
    copy(right, bottom, corner + 1, corner + 1);
    // Between the corners: the outline on whole pixels along the box's edges, the fill inside.
    painter.fillRect(QRect(left + corner, top, across, lineWidth), outline);
    painter.fillRect(QRect(left + corner, box.bottom() + 1 - lineWidth, across, lineWidth), outline);
    painter.fillRect(QRect(left, top + corner, lineWidth, down), outline);
    painter.fillRect(QRect(box.right() + 1 - lineWidth, top + corner, lineWidth, down), outline);
    if (fill.alpha() != 0) {
        painter.fillRect(QRect(left + corner, top + lineWidth, across, box.height() - 2 * lineWidth), fill);
        painter.fillRect(QRect(left + lineWidth, top + corner, corner - lineWidth, down), fill);
        painter.fillRect(QRect(right, top + corner, corner - lineWidth, down), fill);
    }
}

}  // namespace forms
