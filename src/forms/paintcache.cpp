#include "forms/paintcache.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPixmap>
#include <QPixmapCache>

#include <algorithm>
#include <cmath>

namespace forms {

namespace {

QPixmap cachedPicture(QPainter& painter, QSize size, const QString& key, const std::function<void(QPainter&)>& draw)
{
    const qreal ratio = painter.device()->devicePixelRatio();
    const QString name = key + u'@' + QString::number(ratio) + u'/' + QString::number(size.width()) + u'x' +
        QString::number(size.height());
    QPixmap drawn;
    if (!QPixmapCache::find(name, &drawn)) {
        drawn = pictureOf(painter, size, draw);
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

bool keepsPictures(const QPainter& painter)
{
    const qreal ratio = painter.device()->devicePixelRatio();
    return painter.deviceTransform().type() <= QTransform::TxTranslate && ratio == std::floor(ratio);
}

QPixmap pictureOf(const QPainter& painter, QSize size, const std::function<void(QPainter&)>& draw)
{
    const qreal ratio = painter.device()->devicePixelRatio();
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter onImage(&image);
    onImage.setFont(painter.font());
    onImage.setPen(painter.pen());
    onImage.setBrush(painter.brush());
    draw(onImage);
    onImage.end();
    return QPixmap::fromImage(std::move(image));
}

void paintCached(QPainter& painter, const QRect& box, const QString& key, const std::function<void(QPainter&)>& draw)
{
    if (box.isEmpty())
        return;
    if (!keepsPictures(painter)) {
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
    if (box.width() <= 2 * corner + 1 || box.height() <= 2 * corner + 1 || !keepsPictures(painter)) {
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

void KeptText::draw(QPainter& painter, const QRect& box, int flags, const QString& text)
{
    // Right alignment also counts leading spaces, right to left mirrors, U+009C separates length
    // variants, and other flags change the layout: those are drawn by drawText, as they always were.
    constexpr int kept = Qt::AlignLeft | Qt::AlignHCenter | Qt::AlignTop | Qt::AlignVCenter | Qt::AlignBottom |
        Qt::TextWordWrap | Qt::TextDontClip;
    if ((flags & ~kept) || painter.layoutDirection() == Qt::RightToLeft || text.contains(QChar(0x9C))) {
        painter.drawText(box, flags, text);
        return;
    }
    if (!layout_ || text != text_ || painter.font() != font_ || box.size() != box_ || flags != flags_) {
        text_ = text;
        font_ = painter.font();
        box_ = box.size();
        flags_ = flags;
        layOut();
    }
    const bool centred = flags & Qt::AlignHCenter;
    const qreal down = (flags & Qt::AlignBottom) ? box.height() - height_
        : (flags & Qt::AlignVCenter)             ? (box.height() - height_) / 2
                                                 : 0;
    const QRectF taken(box.x() + (centred ? (box.width() - width_) / 2 : 0), box.y() + down, width_, height_);
    const bool clips = !(flags & Qt::TextDontClip) && !QRectF(box).contains(taken);
    if (clips) {
        painter.save();
        painter.setClipRect(box, Qt::IntersectClip);
    }
    for (int i = 0; i < layout_->lineCount(); ++i) {
        const QTextLine line = layout_->lineAt(i);
        const qreal across = centred ? (box.width() - line.horizontalAdvance()) / 2 : 0;
        line.draw(&painter, QPointF(box.x() + across, box.y() + down));
    }
    if (clips)
        painter.restore();
}

void KeptText::layOut()
{
    QString shown = text_;  // as drawText reads it: CR a space, LF a line break, tab a space
    for (QChar& c : shown)
        if (c == u'\r' || c == u'\t')
            c = u' ';
        else if (c == u'\n')
            c = QChar::LineSeparator;
    layout_ = std::make_shared<QTextLayout>(shown, font_);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    layout_->setTextOption(option);
    const bool wraps = flags_ & Qt::TextWordWrap;
    const qreal leading = QFontMetricsF(font_).leading();
    height_ = -leading;
    width_ = 0;
    layout_->beginLayout();
    for (QTextLine line = layout_->createLine(); line.isValid(); line = layout_->createLine()) {
        line.setLineWidth(wraps ? box_.width() : 0x01000000);  // one line: unbounded
        height_ = std::ceil(height_ + leading);                // each line on a whole pixel
        line.setPosition(QPointF(0, height_));
        height_ += line.ascent() + line.descent();
        width_ = std::max(width_, line.naturalTextWidth());
        if (!(flags_ & Qt::TextDontClip) && height_ >= box_.height())
            break;  // lines past a clipped box's foot are neither laid out nor drawn
    }
    layout_->endLayout();
}

}  // namespace forms
