#pragma once
// Paint work kept from one paint to the next. Drawings that cost a path stroke each time
// (antialiased rounded boxes, the style's rounded text-box frames) are drawn once per look into
// a pixmap and copied after, as the style does for its own buttons; a look is named by its key,
// and every input of the drawing belongs in it. Texts are shaped and laid out once.

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTextLayout>

#include <functional>
#include <memory>

namespace forms {

// Whether `painter` may be given kept pictures: it neither scales nor turns, and its device's pixel
// ratio is whole (a kept picture would blur).
bool keepsPictures(const QPainter& painter);

// `draw` done on a painter on a transparent picture of `size` at `painter`'s pixel ratio, with
// `painter`'s font, pen and brush, origin at its top-left.
QPixmap pictureOf(const QPainter& painter, QSize size, const std::function<void(QPainter&)>& draw);

// Paints the picture of `draw` at `box`, from the cache when `key` was drawn before at this size
// and pixel ratio; where `painter` may not keep pictures, `draw` straight.
void paintCached(QPainter& painter, const QRect& box, const QString& key, const std::function<void(QPainter&)>& draw);

// The colours of `palette`'s group `group`, as part of a key: widgets with the same colours
// share a look (a palette's own cache key differs from widget to widget and window to window).
QString colourKey(const QPalette& palette, QPalette::ColorGroup group);

// A rounded box, its outline `lineWidth` wide inside `box`, filled with `fill` (transparent:
// none), antialiased. Only its corners are drawn as a path, once per look: its straight edges
// lie on whole pixels, so they and the inside are copied from the corners' picture and filled.
void paintRoundedBox(QPainter& painter, const QRect& box, const QColor& outline, const QColor& fill, int lineWidth,
                     qreal radius);

// A text drawn as QPainter::drawText(box, flags, text) draws it with the painter's font, for the
// flags the kit draws with (left or centred across; top, centred or bottom down; word-wrapped or
// one line; clipped or not), but shaped and laid out once: again only when the text, the font,
// the box's size or the flags change. (drawText lays a text out afresh at every call.) Other
// flags are handed to drawText.
class KeptText
{
public:
    void draw(QPainter& painter, const QRect& box, int flags, const QString& text);

private:
    void layOut();

    QString text_;
    QFont font_;
    QSize box_;
    int flags_ = 0;
    std::shared_ptr<QTextLayout> layout_;  // shared: a painted item is copied with its table
    qreal width_ = 0, height_ = 0;         // what the lines take, as drawText measures them
};

}  // namespace forms
