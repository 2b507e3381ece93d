#include "emblem.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <array>
#include <iterator>

// The drawing is laid out on a 256-unit square and scaled to the asked size.
namespace {

// The specimen is a broken block seen from above and in front: a weathered top, and two fresh
// faces, front and right, that show the beds. Corners, clockwise from the left end of the top.
constexpr QPointF topLeft(24, 100);
constexpr QPointF backLeft(92, 52);
constexpr QPointF backRight(186, 46);
constexpr QPointF topRight(236, 84);
constexpr QPointF frontCorner(156, 112);  // where the three faces meet
constexpr QPointF rightFoot(238, 164);
constexpr QPointF rightBottom(206, 206);
constexpr QPointF frontBottom(154, 228);
constexpr QPointF leftBottom(70, 218);
constexpr QPointF leftFoot(20, 176);

constexpr QPointF silhouette[] = {topLeft,     backLeft,    backRight,  topRight, rightFoot,
                                  rightBottom, frontBottom, leftBottom, leftFoot};
constexpr QPointF topEdges[] = {topLeft, frontCorner, topRight};
constexpr QPointF frontEdge[] = {frontCorner, frontBottom};

// Bed boundaries, top to bottom: heights at the left edge, at the front corner and at the right
// edge. The beds dip gently to the left, and rise on the right face as it turns away.
struct Boundary {
    qreal left, corner, right;
};
constexpr Boundary boundaries[] = {
    {136, 146, 120},
    {164, 174, 148},
    {192, 200, 176},
};

// Bed colours, top to bottom: sandstone, iron-stained bed, pale tuff, mudstone.
constexpr std::array bedColours = {0xE6C88F, 0xB8643A, 0xEFE3C4, 0x6F8199};

constexpr QRgb topColour = 0xFFD3CAB8;
constexpr QRgb outlineColour = 0xFF2A2D4A;

QPainterPath polygonPath(const QList<QPointF>& points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(points));
    path.closeSubpath();
    return path;
}

QPainterPath topFace() { return polygonPath({topLeft, backLeft, backRight, topRight, frontCorner}); }

QPainterPath frontFace() { return polygonPath({topLeft, frontCorner, frontBottom, leftBottom, leftFoot}); }

QPainterPath rightFace() { return polygonPath({frontCorner, topRight, rightFoot, rightBottom, frontBottom}); }

// The boundary as a line across the whole square, bent where the two faces meet.
QPainterPath boundaryCurve(const Boundary& b)
{
    QPainterPath path({0, b.left});
    path.lineTo(frontCorner.x(), b.corner);
    path.lineTo(256, b.right);
    return path;
}

QPainterPath bedBelow(const Boundary& b)
{
    QPainterPath path = boundaryCurve(b);
    path.lineTo(256, 256);
    path.lineTo(0, 256);
    path.closeSubpath();
    return path;
}

// Grains scattered by a fixed linear congruential sequence: the same picture on every run.
void paintGrains(QPainter& painter, const QPainterPath& area, int count, qreal radius, QRgb colour, quint32 seed)
{
    painter.save();
    painter.setClipPath(area, Qt::IntersectClip);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(colour));
    const QRectF box = area.boundingRect();
    quint32 state = seed;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / qreal(1 << 24);
    };
    for (int i = 0; i < count; ++i) {
        const QPointF centre(box.left() + next() * box.width(), box.top() + next() * box.height());
        const qreal r = radius * (0.6 + 0.8 * next());
        painter.drawEllipse(centre, r, r * 0.8);
    }
    painter.restore();
}

}  // namespace

QImage renderEmblem(int pixels)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);

    // Small icons drop the shadow and the texture and use the whole square for the stone.
    const bool detailed = pixels >= 48;
    const QRectF content = detailed ? QRectF(14, 38, 228, 212) : QRectF(19, 41, 220, 190);
    const qreal margin = detailed ? 0 : pixels / 32.0;
    const qreal scale = (pixels - 2 * margin) / std::max(content.width(), content.height());
    const qreal outlinePixels = 1.0 + pixels / 48.0;

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(pixels / 2.0, pixels / 2.0);
    painter.scale(scale, scale);
    painter.translate(-content.center());

    if (detailed) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 50));
        painter.drawEllipse(QPointF(132, 232), 104, 14);
    }

    const QPainterPath top = topFace();
    const QPainterPath fresh = frontFace().united(rightFace());

    // Weathered top: lit from the upper left.
    QLinearGradient light(QPointF(60, 50), QPointF(200, 120));
    light.setColorAt(0, QColor::fromRgba(topColour).lighter(112));
    light.setColorAt(1, QColor::fromRgba(topColour).darker(108));
    painter.setPen(Qt::NoPen);
    painter.setBrush(light);
    painter.drawPath(top);
    if (detailed)
        paintGrains(painter, top, pixels >= 128 ? 90 : 30, 2.2, 0x60584C3C, 7);

    // The beds on the broken faces, each painted from its upper boundary down, the next on top.
    painter.save();
    painter.setClipPath(fresh);
    painter.fillRect(QRectF(0, 0, 256, 256), QColor::fromRgb(bedColours[0]));
    for (std::size_t i = 0; i < std::size(boundaries); ++i)
        painter.fillPath(bedBelow(boundaries[i]), QColor::fromRgb(bedColours[i + 1]));
    if (detailed) {
        // Sand grains in the top bed, a few pebbles of iron in the stained one.
        const QPainterPath sandBed = fresh.subtracted(bedBelow(boundaries[0]));
        paintGrains(painter, sandBed, pixels >= 128 ? 120 : 40, 1.6, 0x70886A3E, 11);
        const QPainterPath ironBed = bedBelow(boundaries[0]).subtracted(bedBelow(boundaries[1]));
        paintGrains(painter, ironBed, pixels >= 128 ? 14 : 6, 4.0, 0x806E3418, 23);
        painter.setBrush(Qt::NoBrush);
        // Fine laminae in the pale bed, where there is room to see them.
        if (pixels >= 128) {
            painter.setPen(QPen(QColor(0, 0, 0, 40), 1.2 / scale * (pixels / 128.0)));
            const Boundary& a = boundaries[1];
            const Boundary& b = boundaries[2];
            for (qreal f : {0.33, 0.66}) {
                painter.drawPath(boundaryCurve({a.left + f * (b.left - a.left), a.corner + f * (b.corner - a.corner),
                                                a.right + f * (b.right - a.right)}));
            }
        }
        // Bedding planes: a thin dark line where one bed meets the next.
        painter.setPen(QPen(QColor(40, 30, 20, 110), 1.0 / scale * (pixels / 96.0)));
        for (const Boundary& b : boundaries)
            painter.drawPath(boundaryCurve(b));
    }
    // The right face turns away from the light.
    painter.fillPath(rightFace(), QColor(20, 20, 40, 80));
    painter.restore();

    // The outline over everything, and finer lines along the edges between the faces.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(
        QPen(QColor::fromRgba(outlineColour), outlinePixels / scale, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(polygonPath({std::begin(silhouette), std::end(silhouette)}));
    painter.setPen(
        QPen(QColor::fromRgba(outlineColour), outlinePixels * 0.6 / scale, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(topEdges, int(std::size(topEdges)));
    painter.drawPolyline(frontEdge, int(std::size(frontEdge)));
    painter.end();
    return image;
}
