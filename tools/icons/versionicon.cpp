#include "versionicon.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <iterator>

// Laid out on a 32-unit square, the size the dialog uses, and scaled to the asked size.
namespace {

constexpr QPointF lensCentre(13, 13);
constexpr qreal rimRadius = 10.0;
constexpr qreal glassRadius = 7.6;

// Mineral grains seen through the lens, as in a granite: quartz, feldspar and biotite.
struct Grain {
    QPointF points[4];
    QRgb colour;
};
constexpr Grain grains[] = {
    {{{6.5, 9}, {11, 7}, {12.5, 11.5}, {8, 13.5}}, 0xFFE8927C},   // feldspar, pink
    {{{12, 7}, {17.5, 8}, {17, 12}, {13, 11.5}}, 0xFFF6F6F2},     // quartz, glassy white
    {{{8.5, 14}, {12.5, 12}, {14, 16.5}, {10, 19}}, 0xFFF6F6F2},  // quartz
    {{{13.5, 12.5}, {18.5, 12.5}, {19, 16}, {14.5, 17}}, 0xFFE8927C},
    {{{11, 12}, {13.2, 11.3}, {13.6, 13.2}, {11.6, 13.8}}, 0xFF26262E},  // biotite, black flakes
    {{{15.5, 16}, {18, 16.5}, {17, 19}, {14.8, 18.2}}, 0xFF26262E},
    {{{7, 10.5}, {8.8, 9.8}, {9.2, 12}, {7.4, 12.4}}, 0xFF26262E},
};

constexpr QRgb rimColour = 0xFFC9A03A;     // brass
constexpr QRgb handleColour = 0xFF4A3222;  // dark wood
constexpr QRgb outlineColour = 0xFF1E2040;

}  // namespace

QImage renderVersionIcon(int pixels)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);

    const qreal scale = pixels / 32.0;
    const qreal hairline = 1.0 / scale;  // one device pixel, at any size
    const QPen outline(QColor::fromRgba(outlineColour), hairline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);

    // Handle, drawn first so the rim covers its end.
    painter.setPen(QPen(QColor::fromRgba(outlineColour), 5.6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(20, 20), QPointF(28.5, 28.5));
    painter.setPen(QPen(QColor::fromRgba(handleColour), 5.6 - 2 * hairline, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(20, 20), QPointF(28.5, 28.5));

    // Rim.
    painter.setPen(outline);
    painter.setBrush(QColor::fromRgba(rimColour));
    painter.drawEllipse(lensCentre, rimRadius, rimRadius);

    // Glass with the grains beneath it.
    QPainterPath glass;
    glass.addEllipse(lensCentre, glassRadius, glassRadius);
    QRadialGradient tint(lensCentre - QPointF(3, 3), glassRadius * 1.6);
    tint.setColorAt(0, QColor(0xE4, 0xF2, 0xFF));
    tint.setColorAt(1, QColor(0x98, 0xC4, 0xEA));
    painter.setBrush(tint);
    painter.drawPath(glass);
    painter.save();
    painter.setClipPath(glass);
    painter.setPen(QPen(QColor(60, 60, 70, 160), hairline * 0.8));
    for (const Grain& grain : grains) {
        painter.setBrush(QColor::fromRgba(grain.colour));
        painter.drawPolygon(grain.points, int(std::size(grain.points)));
    }
    // A glint on the glass, upper left, where the light falls.
    painter.setPen(QPen(QColor(255, 255, 255, 210), 1.4, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(QRectF(lensCentre - QPointF(5.6, 5.6), QSizeF(11.2, 11.2)), 100 * 16, 60 * 16);
    painter.restore();
    painter.setPen(outline);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(glass);
    painter.end();
    return image;
}
