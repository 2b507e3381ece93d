#pragma once
// Drawings that cost a path stroke each time they are painted (antialiased rounded boxes, the
// style's rounded text-box frames), drawn once per look into a pixmap and copied after, as the
// style does for its own buttons. A look is named by its key: every input of the drawing
// belongs in it.

#include <QColor>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <QString>

#include <functional>

namespace forms {

// Paints `draw` (given a painter on a transparent image of `box`'s size, origin at its top-left)
// at `box`, from the cache when `key` was drawn before at this size and pixel ratio. A painter
// that scales or rotates gets the drawing straight.
void paintCached(QPainter& painter, const QRect& box, const QString& key, const std::function<void(QPainter&)>& draw);

// The colours of `palette`'s group `group`, as part of a key: widgets with the same colours
// share a look (a palette's own cache key differs from widget to widget and window to window).
QString colourKey(const QPalette& palette, QPalette::ColorGroup group);

// A rounded box, its outline `lineWidth` wide inside `box`, filled with `fill` (transparent:
// none), antialiased. Only its corners are drawn as a path, once per look: its straight edges
// lie on whole pixels, so they and the inside are copied from the corners' picture and filled.
void paintRoundedBox(QPainter& painter, const QRect& box, const QColor& outline, const QColor& fill, int lineWidth,
                     qreal radius);

}  // namespace forms
