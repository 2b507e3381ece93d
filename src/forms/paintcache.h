#pragma once
// Rounded boxes drawn from kept corners. Stroked as antialiased paths, the panel cards' rounded
// boxes were the largest cost of a quiz window's repaint; their corners are drawn once per look
// and copied after. A look is named by every input of its pixels: the colours, the outline's
// width, the radius and the device's pixel ratio.

#include <QColor>
#include <QPainter>
#include <QRect>

namespace forms {

// A rounded box, its outline `lineWidth` wide inside `box`, filled with `fill` (transparent:
// none), antialiased. Only its corners are drawn as a path, once per look: its straight edges
// lie on whole pixels, so they and the inside are filled. Where the painter turns or scales
// beyond the device's whole pixel ratio, or that ratio is fractional, the edges fall between
// pixels and the box is drawn straight.
void paintRoundedBox(QPainter& painter, const QRect& box, const QColor& outline, const QColor& fill, int lineWidth,
                     qreal radius);

}  // namespace forms
