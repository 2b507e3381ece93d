#include "forms/paintcache.h"

#include <QImage>
#include <QPaintDevice>
#include <QPixmap>
#include <QPixmapCache>

#include <cmath>

namespace forms {

namespace {

bool scalesOrTurns(const QPainter& painter) { return painter.deviceTransform().type() > QTransform::TxTranslate; }

QPixmap cachedPicture(QPainter& painter, QSize size, const QString& key, const std::function<void(QPainter&)>& draw)
{
    const qreal ratio = painter.device()->devicePixelRatio();
    const QString name = key + u'@' + QString::number(ratio) + u'/' + QString::number(size.width()) + u'x' +
        QString::number(size.height());
    QPixmap drawn;
    if (!QPixmapCache::find(name, &drawn)) {
        QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter onImage(&image);
        onImage.setFont(painter.font());
        draw(onImage);
        onImage.end();
        drawn = QPixmap::fromImage(std::move(image));
        QPixmapCache::insert(name, drawn);
    }
    return drawn;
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

void paintCached(QPainter& painter, const QRect& box, const QString& key, const std::function<void(QPainter&)>& draw)
{
    if (box.isEmpty())
        return;
    if (scalesOrTurns(painter)) {
        painter.save();
        painter.translate(box.topLeft());
        draw(painter);
        painter.restore();
        return;
    }
    painter.drawPixmap(box.topLeft(), cachedPicture(painter, box.size(), key, draw));
}

QString colourKey(const QPalette& palette, QPalette::ColorGroup group)
{
    QString key;
    key.reserve(QPalette::NColorRoles * 9);
    for (int role = 0; role < QPalette::NColorRoles; ++role)
        key += QString::number(palette.color(group, QPalette::ColorRole(role)).rgba(), 16) + u'.';
    return key;
}

void paintRoundedBox(QPainter& painter, const QRect& box, const QColor& outline, const QColor& fill, int lineWidth,
                     qreal radius)
{
    // A corner: the arc, and the outline's width beside it, and a pixel to spare for its edge.
    const int corner = int(std::ceil(radius)) + lineWidth + 1;
    const qreal ratio = painter.device()->devicePixelRatio();
    if (box.width() <= 2 * corner + 1 || box.height() <= 2 * corner + 1 || scalesOrTurns(painter) ||
        ratio != std::floor(ratio)) {
        drawRoundedBox(painter, box, outline, fill, lineWidth, radius);
        return;
    }
    // The same box at its smallest: four corners around one middle row and column.
    const QSize small(2 * corner + 1, 2 * corner + 1);
    const QString key = u"forms-roundedbox-"_qs + QString::number(outline.rgba(), 16) + u'-' +
        QString::number(fill.rgba(), 16) + u'-' + QString::number(lineWidth) + u'-' + QString::number(radius);
    const QPixmap corners = cachedPicture(painter, small, key, [&](QPainter& q) {
        drawRoundedBox(q, QRectF(QPointF(0, 0), small), outline, fill, lineWidth, radius);
    });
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
