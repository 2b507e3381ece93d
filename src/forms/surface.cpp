/*
 * Paints a surface's graphic items and finds them by name or by point. Each table row becomes a
 * GraphicItem with its own strings, kept in table order with the topmost first. Hit-testing
 * therefore searches forwards and takes the first match, while painting runs backwards so that
 * upper items cover lower ones. Both rely on the box from rect(), which also limits the repaint
 * after a picture changes.
 */
#include "forms/surface.h"

#include "forms/accessibility.h"
#include "forms/fonts.h"
#include "forms/paintcache.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

namespace forms {

namespace {

// A line's `width` and `height` hold its second end point, not an extent: 150, 150, 1500, 150 runs
// from pixel (10, 10) to (100, 10).
QLine pxLine(const Control& c) { return {pxPoint(c.at.left, c.at.top), pxPoint(c.at.width, c.at.height)}; }

void paintItem(QPainter& p, const GraphicItem& item, const QFont& defaultFont)
{
    const Control& c = item.control;
    const QRect box = item.rect();
    switch (c.kind) {
    case Kind::Label: {
        if (!c.back.isNone())
            p.fillRect(box, colour(c.back));
        p.setPen(colour(c.fore));
        QFont font = c.points > 0 ? pGothic(c.points) : defaultFont;
        font.setBold(c.flags & Bold);
        p.setFont(font);
        int align = Qt::AlignTop | Qt::TextWordWrap;
        align |= (c.flags & Centred) ? Qt::AlignHCenter : (c.flags & RightAligned) ? Qt::AlignRight : Qt::AlignLeft;
        p.drawText(box, align, item.text);
        break;
    }
    case Kind::Line: {
        QPen pen(colour(c.fore), c.lineWidth, (c.flags & Dotted) ? Qt::DotLine : Qt::SolidLine, Qt::FlatCap);
        p.setPen(pen);
        p.drawLine(pxLine(c));
        break;
    }
    case Kind::Rect: {
        // Outlines lie inside the box, as the layouts' figures assume.
        const qreal inset = c.lineWidth / 2.0;
        p.setPen(QPen(colour(c.fore), c.lineWidth));
        p.setBrush(c.back.isNone() ? QBrush(Qt::NoBrush) : QBrush(colour(c.back)));
        // The pen straddles its path, so a 2-pixel outline is moved in by 1 on each side and its
        // outer edge meets the box.
        p.drawRect(QRectF(box).adjusted(inset, inset, -inset, -inset));
        break;
    }
    case Kind::RoundRect: {
        const qreal inset = c.lineWidth / 2.0;
        // An eighth of the shorter side inside the outline: a 100 by 60 box with a 2-pixel line
        // gives 58 / 8 = 7.25.
        const qreal radius = std::min(box.width() - 2 * inset, box.height() - 2 * inset) / 8.0;
        paintRoundedBox(p, box, colour(c.fore), colour(c.back), c.lineWidth, radius);
        break;
    }
    case Kind::Picture:
        if (!item.picture.isNull()) {
            p.setRenderHint(QPainter::SmoothPixmapTransform, true);
            p.drawImage(box, item.picture);
        }
        break;
    default: break;
    }
}

}  // namespace

GraphicItem::GraphicItem(const Control& row)
    : control(row), itemName(QString::fromUtf8(row.name)), text(QString::fromUtf8(row.text)),
      visible(!(row.flags & Hidden))
{
    control.name = {};
    control.text = {};
    control.in = {};
}

QRect GraphicItem::rect() const
{
    const Control& c = control;
    // The row's width and height are the design's; the font installed here decides the box.
    if (c.kind == Kind::Label && (c.flags & FitsText)) {
        // The text alone decides whether to measure again, so a change to `control.points` by
        // itself keeps the old box.
        if (fitted.isEmpty() || fittedText != text) {
            fitted = QFontMetrics(pGothic(c.points > 0 ? c.points : kDefaultPointSize)).size(0, text);
            fittedText = text;
        }
        return {pxPoint(c.at.left, c.at.top), fitted};
    }
    // The second end may lie left of or above the first, hence normalized(). The box then grows by
    // the pen's width: 3 pixels add 1 at the left and top and 2 at the right and bottom.
    if (c.kind == Kind::Line)
        return QRect(pxPoint(c.at.left, c.at.top), pxPoint(c.at.width, c.at.height))
            .normalized()
            .adjusted(-c.lineWidth / 2, -c.lineWidth / 2, (c.lineWidth + 1) / 2, (c.lineWidth + 1) / 2);
    return pxRect(c.at.left, c.at.top, c.at.width, c.at.height);
}

Surface::Surface(Colour background, QWidget* parent) : QWidget(parent)
{
    installAccessibility();
    // Qt fills the ground from the Window colour before paintEvent runs, which therefore draws
    // only the items.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colour(background));
    setPalette(palette);
}

// The vector may reallocate here, so item pointers obtained earlier must not be used afterwards.
void Surface::addItem(const Control& control) { items_.emplace_back(control); }

GraphicItem* Surface::item(std::string_view name) { return const_cast<GraphicItem*>(std::as_const(*this).item(name)); }

const GraphicItem* Surface::findItem(std::string_view name) const
{
    const QString wanted = QString::fromUtf8(name);
    // Where names repeat, the topmost item wins.
    for (const GraphicItem& item : items_)
        if (item.itemName == wanted)
            return &item;
    return nullptr;
}

const GraphicItem* Surface::item(std::string_view name) const
{
    if (const GraphicItem* found = findItem(name))
        return found;
    // qFatal ends the program, so callers need no null check. The name is copied first because a
    // string_view need not end in a null.
    qFatal("forms: no item named %s on %s", QByteArray(name.data(), qsizetype(name.size())).constData(),
           qPrintable(objectName()));
}

const GraphicItem* Surface::itemAt(QPoint point) const
{
    for (const GraphicItem& item : items_)
        if (item.visible && item.rect().contains(point))
            return &item;
    return nullptr;
}

void Surface::setPicture(std::string_view name, const QImage& picture)
{
    GraphicItem* target = item(name);
    target->picture = picture;
    update(target->rect());
}

void Surface::setPictureDescription(std::string_view name, const QString& description)
{
    item(name)->description = description;
}

void Surface::paintEvent(QPaintEvent* event)
{
    // Only what the event asks for: Qt leaves out what opaque controls (the covers) hide.
    const QRegion& asked = event->region();
    QPainter painter(this);
    // The painter's state carries over from one item to the next, so a new kind must set the pen,
    // brush or font it uses.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if (it->visible && asked.intersects(it->rect()))
            paintItem(painter, *it, font());
}

}  // namespace forms
