/*
 * Builds a picture of a rock from flat layers of the same size: a coverage mask, a colour layer, a
 * material layer that packs gloss and slope into one pixel, and a relief of heights. setOutline
 * comes first, because it fills the mask and the bounds that the painting loops run over. The
 * fill, grain and crystal methods then write colour and material together, while the relief
 * methods add up heights. render turns mask, relief, facets and material into slopes, lights them
 * and lays the rock on a shadowed ground. The random draws come from one generator, so changing
 * the order of calls changes the specimen. insetCloseUp and magnified work on finished pictures
 * only.
 */
#include "specimen.h"

#include <QColor>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <queue>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;

// Light from the top left and a little above; the camera looks straight down.
struct Vector3 {
    // Picture axes: x to the right, y down, z out of the picture towards the camera. Negative x
    // and y therefore point to the top left.
    double x, y, z;
};
// Has no guard for a zero vector; the vectors passed in here all have a z of at least 1, so the
// length cannot vanish.
Vector3 normalised(Vector3 v)
{
    const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / length, v.y / length, v.z / length};
}
const Vector3 light = normalised({-0.62, -0.72, 1.0});
// Half way between the light and the view direction (0, 0, 1). A surface whose normal points this
// way mirrors the light into the camera, which is what the highlight in render measures. It reads
// `light`, so it must stay defined after it.
const Vector3 halfway = normalised({light.x, light.y, light.z + 1.0});

// Rounds before clamping, so 254.6 becomes 255 and -3 becomes 0.
int clampByte(double value) { return std::clamp(int(std::lround(value)), 0, 255); }

// Since y runs down, a positive angle turns clockwise on the picture: (1, 0) turned by 90 degrees
// becomes (0, 1), which points down.
QPointF rotated(QPointF v, double degrees)
{
    const double a = degrees * pi / 180.0;
    return {v.x() * std::cos(a) - v.y() * std::sin(a), v.x() * std::sin(a) + v.y() * std::cos(a)};
}

// Cuts every corner a little (Chaikin): broken stone with slightly worn corners.
QPolygonF cutCorners(const QPolygonF& polygon, double cut)
{
    QPolygonF result;
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const QPointF a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        // Each edge gives two points and the old corner is dropped, so the number of points
        // doubles with each call. With a cut of 0.2 the edge from (0, 0) to (10, 0) leaves (2, 0)
        // and (8, 0).
        result << a + (b - a) * cut << a + (b - a) * (1.0 - cut);
    }
    return result;
}

// Midpoint displacement along one edge: the small jags of a fractured rim.
void roughen(Rng& rng, QPointF a, QPointF b, double amplitude, QPolygonF& out)
{
    const QPointF d = b - a;
    const double length = std::hypot(d.x(), d.y());
    // Only the start of a piece is written. Its end is the start of the next piece, so chained
    // calls leave no doubled points. An undisplaced edge of 40 px halves to 20, 10 and 5 and gives
    // eight points. The return also keeps the division below away from a zero length.
    if (length < 7.0) {
        out << a;
        return;
    }
    const QPointF normal(-d.y() / length, d.x() / length);
    const QPointF middle = (a + b) / 2.0 + normal * (amplitude * rng.gauss());
    // The amplitude shrinks a little more slowly than the pieces, which about halve, so the small
    // jags stay visible beside the large ones.
    roughen(rng, a, middle, amplitude * 0.55, out);
    roughen(rng, middle, b, amplitude * 0.55, out);
}

// A scale bar at `origin` (its left end, on its top edge): `length` millimetres, `perMm` px each,
// in black and white halves with a tick at every millimetre, and its label to the right.
void drawScaleBar(QPainter& painter, QPointF origin, double perMm, int length, const QString& label)
{
    // Saved and restored so that the caller's pen, brush, font and hints come back unchanged.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const double total = perMm * length, barHeight = 22;
    const QRectF bar(origin, QSizeF(total, barHeight));
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRect(bar);
    painter.setBrush(QColor(20, 20, 20));
    painter.drawRect(QRectF(origin, QSizeF(total / 2, barHeight)));
    // The frame is drawn last, over both halves, so that the white half keeps an edge on a pale
    // ground.
    painter.setPen(QPen(QColor(20, 20, 20), 2.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(bar);
    // A longer bar gets a tick per millimetre, tallest at 0, 10 and 20 and middling at 5 and 15. A
    // bar of a single millimetre is divided into tenths instead, with tall ticks at 0, 5 and 10.
    if (length > 1) {
        for (int mm = 0; mm <= length; ++mm) {
            const double x = origin.x() + mm * perMm;
            const double tick = mm % 10 == 0 ? 16 : mm % 5 == 0 ? 11 : 7;
            painter.drawLine(QPointF(x, origin.y()), QPointF(x, origin.y() - tick));
        }
    } else {
        for (int tenth = 0; tenth <= 10; ++tenth) {
            const double x = origin.x() + tenth * perMm / 10;
            painter.drawLine(QPointF(x, origin.y()), QPointF(x, origin.y() - (tenth % 5 == 0 ? 14 : 8)));
        }
    }
    QFont font(QStringLiteral("IPAPGothic"));
    // Sized in pixels, not points, so the label keeps its proportion to the bar whatever
    // resolution the image claims.
    font.setPixelSize(44);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(20, 20, 20));
    // The box starts 28 px above the bar and is 80 px high, so its middle lies 12 px below the top
    // edge, next to the middle of the 22 px bar.
    painter.drawText(QRectF(bar.right() + 14, origin.y() - 28, 200, 80), Qt::AlignLeft | Qt::AlignVCenter, label);
    painter.restore();
}

}  // namespace

// Channels may run outside 0 to 255 while colours are being mixed; they are rounded and clamped
// only on the way out.
QColor Rgb::toColor() const { return QColor(clampByte(r), clampByte(g), clampByte(b)); }
QRgb Rgb::toRgb() const { return qRgb(clampByte(r), clampByte(g), clampByte(b)); }

Specimen::Specimen(std::uint64_t seed)
    : m_rng(seed), m_surface(width, height, QImage::Format_RGB32), m_material(width, height, QImage::Format_RGB32),
      m_mask(std::size_t(width) * height, 0.0f), m_relief(std::size_t(width) * height, 0.0f)
{
    m_surface.fill(Qt::gray);
    // Level and without gloss. Plain black would not do: a zero in the red or green channel
    // decodes to a slope of about -0.5.
    m_material.fill(material(0, 0, 0));
    // Drawn before anything is painted, so the surface noise in render depends on the seed alone
    // and not on how many random numbers a recipe uses.
    m_finishSeed = m_rng.next();
}

// Delegates, so a close-up with the same seed starts with the same random sequence and the same
// finish seed as the picture. For a close-up setOutline takes nothing from the generator, so the
// sequences part there.
Specimen::Specimen(std::uint64_t seed, const CloseUp& closeUp) : Specimen(seed)
{
    m_magnification = closeUp.magnification;
    m_closeUp = true;
    m_closeUpCentre = closeUp.centre;
    m_closeUpRadius = closeUp.radius;
}

// Replaces the mask, the bounds and the facets, but leaves colour, material and relief as they
// are.
void Specimen::setOutline(const OutlineStyle& style)
{
    QPolygonF outline;
    if (m_closeUp) {
        // Seen through the loupe the rock fills the view and lies flat: no outline, no dome.
        m_style = OutlineStyle{.bow = 0, .facets = 0, .bulge = 0, .bevel = 0, .swell = 0};
        // The patch runs 6 px past the view's radius, so its soft edge ends under the ring that
        // insetCloseUp draws from the radius to 12 px beyond it.
        const double reach = m_closeUpRadius + 6;
        for (int i = 0; i < 180; ++i)
            outline << m_closeUpCentre + QPointF(std::cos(i * pi / 90), std::sin(i * pi / 90)) * reach;
    } else {
        m_style = style;
        outline = brokenOutline(style);
    }
    // The painter's antialiasing does the work of measuring coverage: a pixel half inside the
    // outline comes out mid grey, and its red channel over 255 gives a mask value of about 0.5.
    QImage mask(width, height, QImage::Format_RGB32);
    mask.fill(Qt::black);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawPolygon(outline);
    }
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < width; ++x)
            m_mask[std::size_t(y) * width + x] = qRed(line[x]) / 255.0f;
    }
    // A few pixels of margin keep the soft rim inside. Clipping to the picture is what lets the
    // painting loops use these bounds as indices without further checks.
    m_bounds = outline.boundingRect().toAlignedRect().adjusted(-4, -4, 4, 4) & QRect(0, 0, width, height);

    // randomPoint needs the mask and the bounds, so the facets come after both. A facet is a
    // centre and a constant slope; the tilt is at least 0.3 of facetTilt, in a direction drawn
    // from the full circle.
    m_facets.clear();
    for (int i = 0; i < m_style.facets; ++i) {
        const double tilt = m_style.facetTilt * m_rng.range(0.3, 1.0);
        const double direction = m_rng.range(0, 2 * pi);
        m_facets.push_back({randomPoint(), tilt * std::cos(direction), tilt * std::sin(direction)});
    }
}

QPolygonF Specimen::brokenOutline(const OutlineStyle& style)
{
    const QPointF centre(style.centreX, style.centreY);
    QPolygonF corners;
    const double step = 2.0 * pi / style.corners;
    for (int i = 0; i < style.corners; ++i) {
        // Each corner strays by at most 0.38 of a step, so neighbours stay at least 0.24 of a step
        // apart and keep their order round the centre.
        const double theta = i * step + m_rng.range(-0.38, 0.38) * step;
        const double c = std::cos(theta), s = std::sin(theta);
        // Radius of the ellipse in the direction theta. For radii of 300 and 200, theta 0 gives
        // 300 * 200 / 200 = 300.
        const double radius =
            style.radiusX * style.radiusY / std::sqrt(std::pow(style.radiusY * c, 2) + std::pow(style.radiusX * s, 2));
        corners << centre + rotated(QPointF(c, s) * radius * m_rng.range(0.74, 1.0), style.angle);
    }
    // Each pass doubles the corners: eight corners and two passes give 32 edges for the loop
    // below.
    for (int pass = 0; pass < style.rounding; ++pass)
        corners = cutCorners(corners, 0.2);

    // Each broken edge bulges or caves in a little along its length (flake scars cave in),
    // and is jagged at every scale below that.
    QPolygonF outline;
    for (qsizetype i = 0; i < corners.size(); ++i) {
        const QPointF a = corners[i], b = corners[(i + 1) % corners.size()];
        const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
        // Also keeps the division by the length away from zero.
        if (length < 1.0)
            continue;
        // One of the two normals of the edge, turned if need be so that it points to the centre. A
        // positive sag therefore always caves in.
        QPointF inward(-(b.y() - a.y()) / length, (b.x() - a.x()) / length);
        if (QPointF::dotProduct(inward, centre - (a + b) / 2.0) < 0)
            inward = -inward;
        // The scallop term keeps the sign of its setting, while the bow term goes either way. Both
        // grow with the length, so long edges curve more than short ones.
        const double sag = length * (style.scallop * m_rng.range(0.6, 1.2) + style.bow * m_rng.range(-1, 1));
        const int pieces = std::max(1, int(length / 40));
        QPointF from = a;
        // The edge follows a parabola that is zero at both ends and equals the sag in the middle.
        // An edge of 200 px has five pieces, and the first ends at t = 0.2 with 0.64 of the sag.
        for (int k = 1; k <= pieces; ++k) {
            const double t = double(k) / pieces;
            // The last piece gets no jag: it must end exactly on b, where the next edge starts.
            const double jag = k < pieces ? style.roughness * 80 * m_rng.gauss() : 0.0;
            const QPointF to = a + (b - a) * t + inward * (4.0 * sag * t * (1.0 - t) + jag);
            roughen(m_rng, from, to, style.roughness * std::max(length / pieces, 20.0) * 1.6, outline);
            from = to;
        }
    }
    return outline;
}

// Inside means more than half covered. The inset is tested at eight points on a circle round the
// point, so it is an approximation and does not see a narrow notch between two of them.
bool Specimen::contains(QPointF point, double inset) const
{
    auto inside = [this](QPointF p) {
        const int x = int(p.x()), y = int(p.y());
        return x >= 0 && y >= 0 && x < width && y < height && m_mask[std::size_t(y) * width + x] > 0.5f;
    };
    if (!inside(point))
        return false;
    if (inset <= 0)
        return true;
    for (int i = 0; i < 8; ++i) {
        const double a = i * pi / 4.0;
        if (!inside(point + QPointF(std::cos(a), std::sin(a)) * inset))
            return false;
    }
    return true;
}

// Draws points in the bounds until one fits, so the number of random values used depends on the
// outline. The loop ends only on a hit: it needs an outline already set and an inset that leaves
// some room inside it.
QPointF Specimen::randomPoint(double inset)
{
    for (;;) {
        const QPointF p(m_rng.range(m_bounds.left(), m_bounds.right()), m_rng.range(m_bounds.top(), m_bounds.bottom()));
        if (contains(p, inset))
            return p;
    }
}

// Overwrites colour and material in the whole bounding box, so it belongs before the painting it
// should lie under. The mask is not consulted; render leaves out what lies outside the rock.
void Specimen::fill(const std::function<Texel(int x, int y)>& texel)
{
    for (int y = m_bounds.top(); y <= m_bounds.bottom(); ++y) {
        auto* colour = reinterpret_cast<QRgb*>(m_surface.scanLine(y));
        auto* finish = reinterpret_cast<QRgb*>(m_material.scanLine(y));
        for (int x = m_bounds.left(); x <= m_bounds.right(); ++x) {
            const Texel t = texel(x, y);
            colour[x] = t.colour.toRgb();
            finish[x] = material(t.gloss, t.tiltX, t.tiltY);
        }
    }
}

// Changes the colour only, so gloss and slope painted earlier stay. The old colour is read back
// from bytes, so each call rounds once more.
void Specimen::recolour(const std::function<Rgb(Rgb colour, int x, int y)>& change)
{
    for (int y = m_bounds.top(); y <= m_bounds.bottom(); ++y) {
        auto* colour = reinterpret_cast<QRgb*>(m_surface.scanLine(y));
        for (int x = m_bounds.left(); x <= m_bounds.right(); ++x) {
            const Rgb before{float(qRed(colour[x])), float(qGreen(colour[x])), float(qBlue(colour[x]))};
            colour[x] = change(before, x, y).toRgb();
        }
    }
}

// A factor of 1 changes nothing. Channels are clamped one by one: 230 times 1.2 would be 276 and
// stays at 255, so strong brightening also shifts the hue.
void Specimen::modulate(const std::function<double(int x, int y)>& factor)
{
    for (int y = m_bounds.top(); y <= m_bounds.bottom(); ++y) {
        auto* colour = reinterpret_cast<QRgb*>(m_surface.scanLine(y));
        for (int x = m_bounds.left(); x <= m_bounds.right(); ++x) {
            const double k = factor(x, y);
            colour[x] =
                qRgb(clampByte(qRed(colour[x]) * k), clampByte(qGreen(colour[x]) * k), clampByte(qBlue(colour[x]) * k));
        }
    }
}

// One grain per square cell of the lattice, moved about the cell's middle. With a spacing of 40
// and a jitter of 0.5 a grain lies 10 to 30 px into its cell; a jitter of 0 gives a regular grid.
// The spacing must be positive, or the loops do not advance.
std::vector<Grain> Specimen::scatterGrains(double spacing, double jitter)
{
    std::vector<Grain> grains;
    // One cell of margin, so that pixels at the rim have grains on their outer side too.
    const QRectF area = QRectF(m_bounds).adjusted(-spacing, -spacing, spacing, spacing);
    for (double y = area.top(); y < area.bottom(); y += spacing) {
        for (double x = area.left(); x < area.right(); x += spacing) {
            Grain grain;
            grain.at = QPointF(x + spacing * (0.5 + jitter * (m_rng.uniform() - 0.5)),
                               y + spacing * (0.5 + jitter * (m_rng.uniform() - 0.5)));
            grain.tone = m_rng.uniform();
            grain.angle = m_rng.range(0, 180);
            grain.tiltX = m_rng.range(-0.12, 0.12);
            grain.tiltY = m_rng.range(-0.12, 0.12);
            grains.push_back(grain);
        }
    }
    return grains;
}

void Specimen::fillGrains(const std::vector<Grain>& grains, double warp,
                          const std::function<Texel(const Grain& grain, int x, int y, double edge)>& texel)
{
    // Without grains the layers stay as they were, and no random numbers are used.
    if (grains.empty())
        return;
    // Buckets of about one grain each, searched two buckets around the pixel.
    QRectF area(grains.front().at, QSizeF(1, 1));
    for (const Grain& g : grains)
        area |= QRectF(g.at, QSizeF(1, 1));
    // The average room per grain: 100 grains over 1000 by 1000 px give cells of 100 px.
    const double cell = std::sqrt(area.width() * area.height() / grains.size());
    const int columns = int(area.width() / cell) + 1, rows = int(area.height() / cell) + 1;
    std::vector<std::vector<int>> buckets(std::size_t(columns) * rows);
    // Clamped, because the warp can push a looked-up point outside the area of the grains; it then
    // searches from the nearest edge bucket.
    auto bucketOf = [&](double x, double y) {
        return QPoint(std::clamp(int((x - area.left()) / cell), 0, columns - 1),
                      std::clamp(int((y - area.top()) / cell), 0, rows - 1));
    };
    // Sine, cosine and the inverse stretch are worked out once per grain, as the search below
    // needs them for many grains at each pixel.
    struct Frame {
        double cosine, sine, squeeze;
    };
    std::vector<Frame> frames;
    for (int i = 0; i < int(grains.size()); ++i) {
        const QPoint b = bucketOf(grains[i].at.x(), grains[i].at.y());
        buckets[std::size_t(b.y()) * columns + b.x()].push_back(i);
        const double a = grains[i].angle * pi / 180.0;
        frames.push_back({std::cos(a), std::sin(a), 1.0 / grains[i].stretch});
    }

    const std::uint32_t seedX = m_rng.next(), seedY = m_rng.next();
    for (int y = m_bounds.top(); y <= m_bounds.bottom(); ++y) {
        auto* colour = reinterpret_cast<QRgb*>(m_surface.scanLine(y));
        auto* finish = reinterpret_cast<QRgb*>(m_material.scanLine(y));
        for (int x = m_bounds.left(); x <= m_bounds.right(); ++x) {
            if (m_mask[std::size_t(y) * width + x] <= 0.0f)
                continue;
            // The looked-up point is displaced, not the grain, which makes the borders wander. The
            // noise is scaled to the cell, so coarse and fine grain sizes look alike.
            const double px = x + warp * fbm(x, y, cell * 1.3, 3, seedX);
            const double py = y + warp * fbm(x, y, cell * 1.3, 3, seedY);
            const QPoint b = bucketOf(px, py);
            // Additively weighted distance: borders curve a little, like grains that grew
            // against one another.
            int best = -1;
            double first = 1e300, second = 1e300;
            // Grains further than two buckets off are not considered, so growth and stretch must
            // stay moderate beside the cell. The grains must also be spread evenly enough for at
            // least one to fall in this window, as `best` is used as an index afterwards.
            for (int by = std::max(0, b.y() - 2); by <= std::min(rows - 1, b.y() + 2); ++by)
                for (int bx = std::max(0, b.x() - 2); bx <= std::min(columns - 1, b.x() + 2); ++bx)
                    for (int index : buckets[std::size_t(by) * columns + bx]) {
                        const Grain& g = grains[index];
                        const Frame& f = frames[index];
                        const double dx = px - g.at.x(), dy = py - g.at.y();
                        // Dividing the distance along the grain's own axis by its stretch makes
                        // the grain reach further that way.
                        const double u = (dx * f.cosine + dy * f.sine) * f.squeeze;
                        const double v = -dx * f.sine + dy * f.cosine;
                        const double distance = std::sqrt(u * u + v * v) - g.growth;
                        if (distance < first) {
                            second = first;
                            first = distance;
                            best = index;
                        } else if (distance < second) {
                            second = distance;
                        }
                    }
            // Half the difference of the two smallest distances approximates the way to the
            // border. Between two plain round grains at 10 and 16 px the border lies at 13, and
            // (16 - 10) / 2 = 3. The texel gets the true pixel, not the warped one.
            const Texel t = texel(grains[best], x, y, (second - first) / 2.0);
            colour[x] = t.colour.toRgb();
            finish[x] = material(t.gloss, t.tiltX, t.tiltY);
        }
    }
}

void Specimen::growCrystals(const std::vector<Grain>& grains, double warp,
                            const std::function<Texel(const GrainSample& sample)>& texel)
{
    // Grains grow over a margin round the specimen too, so that the outline cuts through them.
    const QRect area = m_bounds.adjusted(-48, -48, 48, 48) & QRect(0, 0, width, height);
    const int columns = area.width(), rows = area.height();
    const std::size_t count = std::size_t(columns) * rows;
    auto indexOf = [&](int x, int y) { return std::size_t(y - area.top()) * columns + (x - area.left()); };

    const std::uint32_t seedX = m_rng.next(), seedY = m_rng.next(), seedRagged = m_rng.next();
    // Kept in tables, since a pixel's arrival time is asked for again by each front that touches
    // it.
    std::vector<float> warpX(count), warpY(count);
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            warpX[indexOf(x, y)] = float(warp * fbm(x, y, 36, 3, seedX));
            warpY[indexOf(x, y)] = float(warp * fbm(x, y, 36, 3, seedY));
        }
    struct Frame {
        double cosine, sine;
    };
    std::vector<Frame> frames;
    for (const Grain& g : grains)
        frames.push_back({std::cos(g.angle * pi / 180.0), std::sin(g.angle * pi / 180.0)});

    // Larger than real arrival times. It is also the starting value of `earliest`, so a grain that
    // may not reach a pixel fails the `<` test and is not queued.
    constexpr float never = 1e30f;
    // When grain `index` reaches pixel (x, y): its start plus the distance in its own
    // superelliptic shape over its speed, with its faces roughened by noise of its own.
    auto arrival = [&](int index, int x, int y, bool limited) {
        const Grain& g = grains[index];
        const Frame& f = frames[index];
        const std::size_t i = indexOf(x, y);
        const double dx = x + warpX[i] - g.at.x(), dy = y + warpY[i] - g.at.y();
        const double u = std::abs(dx * f.cosine + dy * f.sine) / g.stretch;
        const double v = std::abs(-dx * f.sine + dy * f.cosine);
        // Dividing by the larger part keeps the powers between 0 and 1, however high the
        // squareness, and the test for zero covers the grain's own centre. With u = 3, v = 4 and a
        // squareness of 2 this gives 4 * sqrt(0.5625 + 1) = 5; higher values tend to the larger of
        // the two, a box.
        const double largest = std::max(u, v);
        const double distance = largest <= 0 ? 0
                                             : largest *
                std::pow(std::pow(u / largest, g.squareness) + std::pow(v / largest, g.squareness), 1.0 / g.squareness);
        // An extent of zero or less means no limit. The test uses the smooth distance, before the
        // ragging is applied.
        if (limited && g.extent > 0 && distance > g.extent)
            return never;
        // Small grains get finer ragging than large ones.
        const double raggedScale = g.extent > 0 ? std::clamp(g.extent * 0.7, 3.0, 14.0) : 14.0;
        // The grain's index shifts the noise seed, so neighbours do not share the same bumps. An
        // extent of 10 gives a noise scale of 7 px, one of 3 is raised to 3 and one of 30 is held
        // at 14.
        const double ragged = 1.0 + g.raggedness * fbm(x, y, raggedScale, 2, seedRagged + 7919u * std::uint32_t(index));
        return float(g.delay + distance * ragged / g.speed);
    };

    // Fronts advance in order of time: a pixel belongs to the first grain that reaches it
    // through its own pixels, so grains stay whole and wrap round one another. Ties fall to
    // the lower pixel and grain index, so the result never depends on the queue's internals.
    struct Front {
        float time;
        std::uint32_t pixel;
        std::int32_t grain;
    };
    // std::priority_queue puts the largest element on top, so the comparison is turned round to
    // bring out the earliest front.
    auto later = [](const Front& a, const Front& b) {
        if (a.time != b.time)
            return a.time > b.time;
        return a.pixel != b.pixel ? a.pixel > b.pixel : a.grain > b.grain;
    };
    std::priority_queue<Front, std::vector<Front>, decltype(later)> fronts(later);
    std::vector<int> owner(count, -1);
    std::vector<float> earliest(count, never);
    // A grain centred outside the area is not seeded and takes no part. When two centres round to
    // the same pixel, the earlier front takes it and the other grain gets no pixels.
    for (int index = 0; index < int(grains.size()); ++index) {
        const QPoint seed = grains[index].at.toPoint();
        if (area.contains(seed))
            fronts.push({float(grains[index].delay), std::uint32_t(indexOf(seed.x(), seed.y())), index});
    }
    auto grow = [&](bool limited) {
        while (!fronts.empty()) {
            const Front front = fronts.top();
            fronts.pop();
            // A pixel can be queued by several fronts; the first one taken out owns it and the
            // later ones are dropped here.
            if (owner[front.pixel] >= 0)
                continue;
            owner[front.pixel] = front.grain;
            const int x = area.left() + int(front.pixel % columns), y = area.top() + int(front.pixel / columns);
            const QPoint neighbours[] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (QPoint n : neighbours) {
                if (!area.contains(n))
                    continue;
                const std::size_t i = indexOf(n.x(), n.y());
                if (owner[i] >= 0)
                    continue;
                // A front cannot arrive before the pixel it came through, though the noise may say
                // so. The maximum keeps times from running backwards, which the order of the queue
                // relies on.
                const float time = std::max(front.time, arrival(front.grain, n.x(), n.y(), limited));
                if (time < earliest[i]) {
                    earliest[i] = time;
                    fronts.push({time, std::uint32_t(i), front.grain});
                }
            }
        }
    };
    // First round, in which each grain stops at its extent. The queue is empty afterwards, so the
    // second round needs fresh fronts along the gaps.
    grow(true);
    // Gaps left where grains reached their full size and nothing else came: the neighbours
    // close them.
    std::fill(earliest.begin(), earliest.end(), never);
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const int grain = owner[indexOf(x, y)];
            if (grain < 0)
                continue;
            const QPoint neighbours[] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (QPoint n : neighbours) {
                if (!area.contains(n) || owner[indexOf(n.x(), n.y())] >= 0)
                    continue;
                const std::size_t i = indexOf(n.x(), n.y());
                // Asked without the limit, as these grains may already have stopped at their
                // extent. Once one grain is seeded, the second round fills the whole area; with
                // none, the owners stay -1 and the painting loop skips the pixels.
                const float time = arrival(grain, n.x(), n.y(), false);
                if (time < earliest[i]) {
                    earliest[i] = time;
                    fronts.push({time, std::uint32_t(i), grain});
                }
            }
        }
    grow(false);

    // Distance of every pixel to its grain's border (two chamfer passes) and each grain's area.
    std::vector<float> edge(count, 1e9f);
    std::vector<int> grainArea(grains.size(), 0);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const std::size_t i = std::size_t(r) * columns + c;
            // Counts the margin round the specimen too, so a grain cut by the outline keeps its
            // full size, as far as the grown area reaches.
            if (owner[i] >= 0)
                ++grainArea[owner[i]];
            // A border runs between two pixels, so each of them is half a pixel from it. The sides
            // of the area itself do not count as borders.
            if ((c > 0 && owner[i - 1] != owner[i]) || (c + 1 < columns && owner[i + 1] != owner[i]) ||
                (r > 0 && owner[i - columns] != owner[i]) || (r + 1 < rows && owner[i + columns] != owner[i]))
                edge[i] = 0.5f;
        }
    auto relax = [&](std::size_t i, int c, int r, int dc, int dr, float step) {
        if (c + dc >= 0 && c + dc < columns && r + dr >= 0 && r + dr < rows)
            edge[i] = std::min(edge[i], edge[std::size_t(r + dr) * columns + (c + dc)] + step);
    };
    // The first pass carries distances down and to the right, from neighbours already done; the
    // second brings them back from below and from the right. Either pass alone would miss the
    // borders on the other side. A straight step costs 1 and a diagonal one 1.414.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const std::size_t i = std::size_t(r) * columns + c;
            relax(i, c, r, -1, 0, 1.0f);
            relax(i, c, r, -1, -1, 1.414f);
            relax(i, c, r, 0, -1, 1.0f);
            relax(i, c, r, 1, -1, 1.414f);
        }
    for (int r = rows - 1; r >= 0; --r)
        for (int c = columns - 1; c >= 0; --c) {
            const std::size_t i = std::size_t(r) * columns + c;
            relax(i, c, r, 1, 0, 1.0f);
            relax(i, c, r, 1, 1, 1.414f);
            relax(i, c, r, 0, 1, 1.0f);
            relax(i, c, r, -1, 1, 1.414f);
        }

    for (int y = m_bounds.top(); y <= m_bounds.bottom(); ++y) {
        auto* colour = reinterpret_cast<QRgb*>(m_surface.scanLine(y));
        auto* finish = reinterpret_cast<QRgb*>(m_material.scanLine(y));
        for (int x = m_bounds.left(); x <= m_bounds.right(); ++x) {
            const std::size_t i = indexOf(x, y);
            if (m_mask[std::size_t(y) * width + x] <= 0.0f || owner[i] < 0)
                continue;
            const Grain& g = grains[owner[i]];
            const Frame& f = frames[owner[i]];
            // Measured without the warp, unlike in arrival, so patterns laid out along the grain's
            // axes stay straight even where its border wanders.
            const double dx = x - g.at.x(), dy = y - g.at.y();
            // Position and distances for one pixel, ending with the radius of a circle of the
            // grain's area: 314 pixels give about 10.
            const GrainSample sample{g,
                                     x,
                                     y,
                                     dx * f.cosine + dy * f.sine,
                                     -dx * f.sine + dy * f.cosine,
                                     edge[i],
                                     std::sqrt(grainArea[owner[i]] / pi)};
            const Texel t = texel(sample);
            colour[x] = t.colour.toRgb();
            finish[x] = material(t.gloss, t.tiltX, t.tiltY);
        }
    }
}

void Specimen::paintCrystal(const QPolygonF& shape, Rgb colour, float gloss, double rimDarkening, double rimWidth,
                            double faceTilt)
{
    // Brighter at the top left and darker at the bottom right by 7 percent each, in keeping with
    // the light in render.
    const QRectF box = shape.boundingRect();
    QLinearGradient gradient(box.topLeft(), box.bottomRight());
    gradient.setColorAt(0, (colour * 1.07).toColor());
    gradient.setColorAt(1, (colour * 0.93).toColor());
    {
        QPainter painter(&m_surface);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(gradient);
        // The pen is centred on the outline, so half the rim lies outside the shape. A Qt pen of
        // width 0 would still draw a thin line, hence the separate case for no rim.
        if (rimWidth > 0)
            painter.setPen(QPen((colour * rimDarkening).toColor(), rimWidth));
        else
            painter.setPen(Qt::NoPen);
        painter.drawPolygon(shape);
    }
    QPainter painter(&m_material);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // One slope for the whole crystal, so it catches the light as a single flat face. Slopes
    // beyond about 0.5 are cut off by the encoding in material.
    painter.setBrush(QColor(material(gloss, m_rng.range(-faceTilt, faceTilt), m_rng.range(-faceTilt, faceTilt))));
    painter.drawPolygon(shape);
}

// Draws the same stroke into both layers at the same opacity, so a faint line also replaces only
// part of the gloss and slope beneath it. The line itself is level.
void Specimen::paintLines(const QPolygonF& line, Rgb colour, double lineWidth, float gloss, double opacity)
{
    {
        QPainter painter(&m_surface);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(opacity);
        painter.setPen(QPen(colour.toColor(), lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(line);
    }
    QPainter painter(&m_material);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(opacity);
    painter.setPen(QPen(QColor(material(gloss, 0, 0)), lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(line);
}

// Adds to the relief, so overlapping domes pile up and a negative height makes a pit. Both radii
// must be greater than zero.
void Specimen::addDome(QPointF centre, double radiusX, double radiusY, double angleDegrees, double height)
{
    const double reach = std::max(radiusX, radiusY) + 1;
    const QRect box = QRectF(centre.x() - reach, centre.y() - reach, 2 * reach, 2 * reach).toAlignedRect() &
        QRect(0, 0, width, height);
    // The angle is negated because each pixel is turned back into the dome's own axes, where the
    // test is a unit circle.
    const double a = -angleDegrees * pi / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const double dx = x - centre.x(), dy = y - centre.y();
            const double u = (dx * c - dy * s) / radiusX, v = (dx * s + dy * c) / radiusY;
            const double r2 = u * u + v * v;
            // Full height at the centre and zero at the rim, with steep sides: half way out r2 is
            // 0.25, which leaves 0.75 to the power 0.6, about 0.84 of the height.
            if (r2 < 1.0)
                m_relief[std::size_t(y) * width + x] += float(height * std::pow(1.0 - r2, 0.6));
        }
    }
}

void Specimen::addRelief(const std::function<float(int x, int y)>& height)
{
    for (int y = m_bounds.top(); y <= m_bounds.bottom(); ++y)
        for (int x = m_bounds.left(); x <= m_bounds.right(); ++x)
            m_relief[std::size_t(y) * width + x] += height(x, y);
}

// Red and green hold the slopes with 128 as level, blue holds the gloss from 0 to 1. Slopes fit
// from about -0.5 to 0.5: 0.1 is stored as 153 and read back as 25 / 254, about 0.098. render
// undoes this with the same numbers, so the two must change together.
QRgb Specimen::material(float gloss, double tiltX, double tiltY)
{
    return qRgb(clampByte(128 + tiltX * 254), clampByte(128 + tiltY * 254), clampByte(gloss * 255.0));
}

// Used by render alone, so it may be called at any time before it. Roughness is the height of the
// finest noise, shininess the exponent of the highlight and specular its strength.
void Specimen::setFinish(double roughness, double shininess, double specular)
{
    m_roughness = roughness;
    m_shininess = shininess;
    m_specular = specular;
}

std::vector<float> Specimen::blurred(const std::vector<float>& image, int radius, int dx, int dy) const
{
    // The image is shifted by (dx, dy) first, with zeros moving in at the sides, so the shadows
    // get their offset here.
    std::vector<float> a(image.size(), 0.0f), b(image.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int sx = x - dx, sy = y - dy;
            if (sx >= 0 && sy >= 0 && sx < width && sy < height)
                a[std::size_t(y) * width + x] = image[std::size_t(sy) * width + sx];
        }
    // Three box passes each way approximate a Gaussian of deviation ~ radius.
    auto pass = [radius](const float* in, float* out, int count, int stride) {
        // A running sum, so the cost does not depend on the radius. Pixels past the ends count as
        // zero while the divisor stays the same, which fades the result towards the picture's
        // edges. With a radius of 1 the first output is (in[0] + in[1]) / 3.
        double sum = 0;
        const double scale = 1.0 / (2 * radius + 1);
        for (int i = -radius; i <= radius; ++i)
            if (i >= 0 && i < count)
                sum += in[i * stride];
        for (int i = 0; i < count; ++i) {
            out[i * stride] = float(sum * scale);
            const int add = i + radius + 1, remove = i - radius;
            if (add < count)
                sum += in[add * stride];
            if (remove >= 0)
                sum -= in[remove * stride];
        }
    };
    // Across from a to b, then down from b to a, so each round ends in a. For a radius of 5 three
    // boxes 11 wide have a variance of 3 * (121 - 1) / 12 = 30, a deviation of about 5.5.
    for (int round = 0; round < 3; ++round) {
        for (int y = 0; y < height; ++y)
            pass(&a[std::size_t(y) * width], &b[std::size_t(y) * width], width, 1);
        for (int x = 0; x < width; ++x)
            pass(&b[x], &a[x], height, width);
    }
    return a;
}

// Reads the layers without changing them and draws no random numbers, its noise being seeded by
// m_finishSeed, so repeated calls give the same picture.
QImage Specimen::render() const
{
    const std::vector<float> rim = blurred(m_mask, 5);
    const std::vector<float> body = blurred(m_mask, 60);
    // Both shadows are shifted down and to the right, away from the light: a wide soft one and a
    // narrow dark one where the rock meets the ground.
    const std::vector<float> wideShadow = blurred(m_mask, 22, 24, 30);
    const std::vector<float> contactShadow = blurred(m_mask, 4, 4, 6);

    std::vector<float> heightField(m_mask.size(), 0.0f);
    for (int y = m_bounds.top(); y <= m_bounds.bottom(); ++y)
        for (int x = m_bounds.left(); x <= m_bounds.right(); ++x) {
            const std::size_t i = std::size_t(y) * width + x;
            // The narrow blur rounds the rim, the wide one makes the body swell. Its square root
            // rises quickly at the rim and flattens towards the middle.
            heightField[i] = float(m_style.bevel * rim[i] + m_style.bulge * std::sqrt(body[i]) + m_relief[i] +
                                   m_style.swell * fbm(x, y, m_style.swellSize, 3, m_finishSeed) +
                                   m_roughness * fbm(x, y, 3, 2, m_finishSeed + 7u));
        }

    QImage picture(width, height, QImage::Format_RGB32);
    const double ambient = 0.36;
    for (int y = 0; y < height; ++y) {
        auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
        const auto* colour = reinterpret_cast<const QRgb*>(m_surface.constScanLine(y));
        const auto* finish = reinterpret_cast<const QRgb*>(m_material.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const std::size_t i = std::size_t(y) * width + x;
            // The plain ground: softly lit from the top left, falling off towards the corners.
            const double fx = double(x) / width, fy = double(y) / height;
            // About 0.96 at the top left corner and 0.79 at the bottom right.
            const double lit = 1.0 - 0.07 * (fx + fy) - 0.10 * ((fx - 0.45) * (fx - 0.45) + (fy - 0.4) * (fy - 0.4));
            // Where both shadows are full the ground keeps 0.7 * 0.45, about 0.32 of its light.
            const double shadow = (1.0 - 0.30 * wideShadow[i]) * (1.0 - 0.55 * contactShadow[i]);
            const double grain = (hash01(x, y, 77u) - 0.5) * 2.0;
            Rgb ground = Rgb{236, 233, 227} * (lit * shadow);
            ground = ground.plus(grain);

            const float coverage = m_mask[i];
            if (coverage <= 0.0f) {
                out[x] = ground.toRgb();
                continue;
            }
            // At the picture's edge the missing neighbour is replaced by the edge pixel itself.
            auto heightAt = [&](int sx, int sy) {
                sx = std::clamp(sx, 0, width - 1);
                sy = std::clamp(sy, 0, height - 1);
                return double(heightField[std::size_t(sy) * width + sx]);
            };
            double gx = (heightAt(x + 1, y) - heightAt(x - 1, y)) / 2.0;
            double gy = (heightAt(x, y + 1) - heightAt(x, y - 1)) / 2.0;

            // Broken faces: each point leans like the fracture face it lies on, blended softly.
            double weightSum = 0, tiltX = 0, tiltY = 0, nearest = 1e300;
            // The nearest distance is taken off first, so the closest facet has a weight of
            // exactly 1. Otherwise the weights could all underflow to zero far from the centres.
            // With a blend of 30 px a facet 30 px further off than the nearest weighs 0.37.
            for (const Facet& f : m_facets)
                nearest = std::min(nearest, std::hypot(x - f.centre.x(), y - f.centre.y()));
            for (const Facet& f : m_facets) {
                const double w =
                    std::exp(-(std::hypot(x - f.centre.x(), y - f.centre.y()) - nearest) / m_style.facetBlend);
                weightSum += w;
                tiltX += w * f.tiltX;
                tiltY += w * f.tiltY;
            }
            // Without facets, as in a close-up, the sum is zero and the division must be skipped.
            if (weightSum > 0) {
                gx += tiltX / weightSum;
                gy += tiltY / weightSum;
            }
            gx += (qRed(finish[x]) - 128) / 254.0;
            gy += (qGreen(finish[x]) - 128) / 254.0;

            // The normal of a height field with slopes gx and gy. Ground that rises to the right
            // has a positive gx and so leans left, towards the light.
            const Vector3 n = normalised({-gx, -gy, 1.0});
            const double diffuse = std::max(0.0, n.x * light.x + n.y * light.y + n.z * light.z);
            // Dividing by light.z gives a level surface a shade of exactly 1, so it shows the
            // colour as painted. A face turned straight to the light reaches about 1.24, one
            // turned away keeps 0.36.
            const double shade = ambient + (1.0 - ambient) * diffuse / light.z;
            const double facing = std::max(0.0, n.x * halfway.x + n.y * halfway.y + n.z * halfway.z);
            // The gloss from the material layer scales the highlight, so matt and shining grains
            // can lie side by side under one finish.
            const double specular = 255.0 * m_specular * (qBlue(finish[x]) / 255.0) * std::pow(facing, m_shininess);
            const Rgb base{float(qRed(colour[x])), float(qGreen(colour[x])), float(qBlue(colour[x]))};
            const Rgb rock = (base * shade).plus(specular + grain * 2.5);
            // Along the rim the rock is blended into the ground, shadow included, which keeps the
            // outline smooth.
            out[x] = Rgb::mix(ground, rock, coverage).toRgb();
        }
    }
    // A close-up is at another scale, so this bar would be wrong there; insetCloseUp draws one for
    // the view.
    if (!m_closeUp) {
        QPainter painter(&picture);
        drawScaleBar(painter, QPointF(56, height - 62), pixelsPerMm, 20, QStringLiteral("2 cm"));
    }
    return picture;
}

// Expects a view as large as the picture, with the magnified patch already at closeUp.centre; it
// is cut out there, not moved. Later shapes cover earlier ones, so the lines come first and vanish
// under the view.
void Specimen::insetCloseUp(QImage& picture, const QImage& view, const CloseUp& closeUp)
{
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = closeUp.centre;
    const double radius = closeUp.radius, spotRadius = radius / closeUp.magnification;

    // Two lines from the ringed spot on the specimen to the view, tangent to both circles.
    const QPointF along = centre - closeUp.spot;
    const double distance = std::hypot(along.x(), along.y());
    // The lines touch both circles where the normals stand at 90 degrees plus this angle from the
    // heading. Radii of 240 and 40 at a distance of 400 give asin(0.5), 30 degrees. The clamp
    // covers circles too close for a common tangent; the spot must still lie apart from the
    // centre.
    const double spread = std::asin(std::clamp((radius - spotRadius) / distance, -1.0, 1.0));
    const double heading = std::atan2(along.y(), along.x());
    // A wide white line lies under a thin dark one, so the pair shows up on light and dark rock
    // alike.
    painter.setPen(QPen(QColor(255, 255, 255, 200), 5));
    for (int side : {-1, 1}) {
        const double a = heading + side * (pi / 2 + spread);
        const QPointF normal(std::cos(a), std::sin(a));
        painter.drawLine(closeUp.spot + normal * spotRadius, centre + normal * radius);
    }
    painter.setPen(QPen(QColor(30, 30, 30), 2));
    for (int side : {-1, 1}) {
        const double a = heading + side * (pi / 2 + spread);
        const QPointF normal(std::cos(a), std::sin(a));
        painter.drawLine(closeUp.spot + normal * spotRadius, centre + normal * radius);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 6));
    painter.drawEllipse(closeUp.spot, spotRadius, spotRadius);
    painter.setPen(QPen(QColor(30, 30, 30), 2.5));
    painter.drawEllipse(closeUp.spot, spotRadius, spotRadius);

    // The view itself, with a soft shadow under its ring.
    for (int i = 12; i > 0; --i) {
        painter.setPen(Qt::NoPen);
        // The discs overlap: the outermost ring gets one faint layer, while inside the radius all
        // twelve add up to about 35 percent black.
        painter.setBrush(QColor(0, 0, 0, 9));
        painter.drawEllipse(centre + QPointF(7, 9), radius + i, radius + i);
    }
    QPainterPath disc;
    disc.addEllipse(centre, radius, radius);
    painter.save();
    painter.setClipPath(disc);
    painter.drawImage(QPointF(0, 0), view);
    painter.restore();
    painter.setBrush(Qt::NoBrush);
    // This ring reaches from the radius to 12 px beyond it and so hides the cut edge of the view.
    painter.setPen(QPen(QColor(250, 250, 248), 12));
    painter.drawEllipse(centre, radius + 6, radius + 6);
    painter.setPen(QPen(QColor(40, 40, 40), 3));
    painter.drawEllipse(centre, radius + 12, radius + 12);

    // Its own scale: one millimetre at the magnification, on a pale plate.
    const double bar = pixelsPerMm * closeUp.magnification;
    // Moved 40 px to the left of centre to leave room for the label at the right.
    const QPointF at = centre + QPointF(-bar / 2 - 40, radius * 0.62);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(250, 250, 248, 225));
    // The plate ends 134 px past the bar and the label starts 14 px past it, which leaves 120 px
    // for the text.
    painter.drawRoundedRect(QRectF(at.x() - 16, at.y() - 46, bar + 150, 94), 10, 10);
    drawScaleBar(painter, at, bar, 1, QStringLiteral("1 mm"));
}

QImage Specimen::magnified(const QImage& picture, const CloseUp& closeUp, bool smoothSteps)
{
    QImage view(picture.size(), QImage::Format_RGB32);
    view.fill(Qt::black);
    {
        QPainter painter(&view);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The painter applies these in reverse: the spot moves to the origin, is enlarged, then
        // moves to the centre. At a magnification of 6 a point 10 px right of the spot lands 60 px
        // right of the centre.
        painter.translate(closeUp.centre);
        painter.scale(closeUp.magnification, closeUp.magnification);
        painter.translate(-closeUp.spot);
        painter.drawImage(QPointF(0, 0), picture);
    }
    if (!smoothSteps)
        return view;
    // A median over a window about as wide as a step: each border of the mosaic runs straight or
    // curves through its steps, while the grains keep their colours and the seams their darkness.
    const int reach = int(std::lround(closeUp.magnification * 0.7));
    // Only the square round the disc is smoothed. It is kept `reach` pixels inside the view, so
    // the window below needs no checks at the edges.
    const QRect disc =
        QRectF(closeUp.centre - QPointF(closeUp.radius, closeUp.radius), QSizeF(2 * closeUp.radius, 2 * closeUp.radius))
            .toAlignedRect()
            .intersected(view.rect().adjusted(reach, reach, -reach, -reach));
    // The filter reads from `view` and writes into a copy, so that it does not work on its own
    // output.
    QImage smooth = view;
    std::vector<int> reds, greens, blues;
    for (int y = disc.top(); y <= disc.bottom(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(smooth.scanLine(y));
        for (int x = disc.left(); x <= disc.right(); ++x) {
            reds.clear();
            greens.clear();
            blues.clear();
            for (int dy = -reach; dy <= reach; ++dy) {
                const auto* row = reinterpret_cast<const QRgb*>(view.constScanLine(y + dy));
                for (int dx = -reach; dx <= reach; ++dx) {
                    // The added reach rounds out the window: with a reach of 4 the limit is 20,
                    // which lets in (4, 2) where a bare 16 would not.
                    if (dx * dx + dy * dy > reach * reach + reach)
                        continue;
                    reds.push_back(qRed(row[x + dx]));
                    greens.push_back(qGreen(row[x + dx]));
                    blues.push_back(qBlue(row[x + dx]));
                }
            }
            // The window is symmetrical about its middle pixel, so the count is odd and this is
            // the true median. Each channel is sorted on its own.
            const auto middle = reds.size() / 2;
            std::nth_element(reds.begin(), reds.begin() + middle, reds.end());
            std::nth_element(greens.begin(), greens.begin() + middle, greens.end());
            std::nth_element(blues.begin(), blues.begin() + middle, blues.end());
            out[x] = qRgb(reds[middle], greens[middle], blues[middle]);
        }
    }
    return smooth;
}

namespace shapes {

QPolygonF lath(QPointF centre, double length, double breadth, double angle, double chamfer)
{
    // The corner cut is the chamfer times the shorter side: a lath of 100 by 20 with a chamfer of
    // 0.2 loses 4 px at each corner. At 0.5 the cuts meet in the middle of the short side; beyond
    // that the outline would cross itself.
    const double l = length / 2, b = breadth / 2, c = std::min(l, b) * chamfer * 2;
    const QPointF corners[] = {{-l + c, -b}, {l - c, -b}, {l, -b + c}, {l, b - c},
                               {l - c, b},   {-l + c, b}, {-l, b - c}, {-l, -b + c}};
    QPolygonF polygon;
    for (QPointF p : corners)
        polygon << centre + rotated(p, angle);
    return polygon;
}

QPolygonF prism(QPointF centre, double length, double breadth, double angle)
{
    // Each tip takes up 0.8 of half the breadth, so its angle stays about 103 degrees at any size.
    // The length must exceed 0.8 of the breadth, or the tips run into each other.
    const double l = length / 2, b = breadth / 2;
    const QPointF corners[] = {{-l, 0}, {-l + b * 0.8, -b}, {l - b * 0.8, -b},
                               {l, 0},  {l - b * 0.8, b},   {-l + b * 0.8, b}};
    QPolygonF polygon;
    for (QPointF p : corners)
        polygon << centre + rotated(p, angle);
    return polygon;
}

QPolygonF blob(Rng& rng, QPointF centre, double radius, double elongation, double angle, double irregularity,
               int points)
{
    QPolygonF polygon;
    // Waves of two and three periods per turn close on themselves, so the outline has no seam;
    // each point adds a little jitter. The radius strays by at most 2.3 times the irregularity, so
    // 0.1 keeps it between 77 and 123 percent, and 0 gives a plain ellipse.
    const double phase1 = rng.range(0, 2 * pi), phase2 = rng.range(0, 2 * pi);
    const double wobble1 = rng.range(-1, 1) * irregularity, wobble2 = rng.range(-1, 1) * irregularity;
    for (int i = 0; i < points; ++i) {
        const double t = 2 * pi * i / points;
        const double r = radius *
            (1.0 + wobble1 * std::cos(2 * t + phase1) + wobble2 * std::cos(3 * t + phase2) +
             irregularity * 0.3 * rng.range(-1, 1));
        polygon << centre + rotated(QPointF(std::cos(t) * r * elongation, std::sin(t) * r), angle);
    }
    return polygon;
}

QPolygonF fragment(Rng& rng, QPointF centre, double radius, double elongation, double angle)
{
    const int corners = 4 + rng.below(4);
    QPolygonF polygon;
    for (int i = 0; i < corners; ++i) {
        // Each corner strays by at most 0.3 of a step, so the corners keep their order round the
        // centre. The uneven radii can still make the outline cave in, as splinters do.
        const double t = 2 * pi * (i + rng.range(-0.3, 0.3)) / corners;
        const double r = radius * rng.range(0.55, 1.1);
        polygon << centre + rotated(QPointF(std::cos(t) * r * elongation, std::sin(t) * r), angle);
    }
    return polygon;
}

}  // namespace shapes
