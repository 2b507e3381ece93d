#include "recipes.h"

#include "specimen.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

// Scale: a specimen about 12 cm across fills 1250 px, so 10 px is about 1 mm.

namespace {

constexpr double pi = std::numbers::pi;

// A colour varied per grain: brighter or darker by up to `amount`, with a slight tint.
Rgb vary(Rgb colour, Rng &rng, double amount)
{
    const double k = 1.0 + amount * rng.range(-1, 1);
    const double tint = amount * 12.0;
    return {float(colour.r * k + rng.range(-tint, tint)), float(colour.g * k + rng.range(-tint, tint)),
            float(colour.b * k + rng.range(-tint, tint))};
}

// Fine groundmass: mottled at a few scales with a per-pixel speckle of microcrystals.
Texel groundmass(Rgb colour, int x, int y, std::uint32_t seed, double mottle, double speckle)
{
    const double m = 1.0 + mottle * fbm(x, y, 90, 4, seed);
    const double s = speckle * (hash01(x, y, seed) + hash01(x / 2, y / 2, seed + 1) - 1.0);
    return {(colour * m).plus(s), 0.1f};
}

// Multiplier that darkens a grain towards its border: the fine seams of an interlocking mosaic.
double seam(double edge, double width, double depth)
{
    return edge >= width ? 1.0 : 1.0 - depth * (1.0 - edge / width);
}

// Glassy grey quartz: rounded, translucent grey, darker where it is thick, with a bright glint.
void quartzCrystal(Specimen &s, QPointF at, double radius)
{
    Rng &rng = s.rng();
    const QPolygonF outline = shapes::blob(rng, at, radius, rng.range(1.0, 1.2), rng.range(0, 180), 0.1, 14);
    s.paintCrystal(outline, vary({158, 156, 158}, rng, 0.06), 1.0f, 0.8, 0.8, 0.3);
    s.paintCrystal(shapes::blob(rng, at + QPointF(radius * 0.15, radius * 0.15), radius * 0.6, 1.1, rng.range(0, 180), 0.15, 12),
                   vary({136, 135, 140}, rng, 0.04), 1.0f, 1.0, 0, 0.3);
    const QPointF glint = at + QPointF(-radius * 0.4, -radius * 0.3);
    s.paintLines(QPolygonF{glint, glint + QPointF(radius * 0.2, -radius * 0.12)}, {236, 236, 238},
                 std::max(1.2, radius * 0.16), 1.0f, 0.7);
}

// Tabular feldspar with a hint of twinning: a lath with a faint stripe along its length.
void feldsparCrystal(Specimen &s, QPointF at, double length, double breadth, double angle, Rgb colour, float gloss)
{
    s.paintCrystal(shapes::lath(at, length, breadth, angle, 0.22), colour, gloss, 0.78, 1.0);
    if (length > 14) {
        const double a = angle * pi / 180.0;
        const QPointF along(std::cos(a) * length * 0.36, std::sin(a) * length * 0.36);
        const QPointF across(-std::sin(a) * breadth * 0.12, std::cos(a) * breadth * 0.12);
        s.paintLines(QPolygonF{at - along + across, at + along + across}, colour * 0.9, 1.0, gloss, 0.6);
    }
}

// Ferromagnesian prisms: near-black, glossy, with one bright cleavage edge.
void maficCrystal(Specimen &s, QPointF at, double length, double breadth, double angle, Rgb colour)
{
    const QPolygonF shape = shapes::prism(at, length, breadth, angle);
    s.paintCrystal(shape, colour, 0.9f, 0.6, 0.8);
    s.paintLines(QPolygonF{shape[1], shape[2]}, colour * 2.4, 0.9, 1.0f, 0.7);
}

// ---------------------------------------------------------------------------------------------
// Igneous rocks: three porphyritic volcanic rocks and three equigranular plutonic rocks.

void rhyolite(Specimen &s)
{
    s.setOutline({.corners = 10, .angle = -6});
    Rng &rng = s.rng();
    const std::uint32_t seed = s.noiseSeed();
    const double flow = -14 * pi / 180.0;
    const Rgb pale{214, 196, 190}, band{196, 174, 172};
    s.fill([&](int x, int y) {
        const double across = -x * std::sin(flow) + y * std::cos(flow) + 55.0 * fbm(x, y, 420, 3, seed + 1);
        const double wave = 0.5 + 0.5 * std::sin(across / 9.0 + 4.0 * fbm(x, y, 220, 2, seed + 2));
        const double stripes = std::pow(wave, 4.0) * (0.55 + 0.45 * fbm(x, y, 300, 2, seed + 3));
        Texel t = groundmass(Rgb::mix(pale, band, std::clamp(stripes, 0.0, 1.0)), x, y, seed, 0.05, 9);
        return t;
    });
    for (int i = 0; i < 50; ++i)
        quartzCrystal(s, s.randomPoint(20), rng.range(6, 13));
    for (int i = 0; i < 65; ++i) {
        const double length = rng.range(10, 30);
        const Rgb colour = rng.chance(0.5) ? Rgb{242, 236, 228} : Rgb{236, 214, 204};
        feldsparCrystal(s, s.randomPoint(20), length, length * rng.range(0.45, 0.8), rng.range(0, 180),
                        vary(colour, rng, 0.04), 0.4f);
    }
    for (int i = 0; i < 14; ++i)
        maficCrystal(s, s.randomPoint(20), rng.range(4, 9), rng.range(2.5, 4), rng.range(0, 180), {40, 34, 30});
    s.setFinish(0.7, 30, 0.3);
}

void granite(Specimen &s)
{
    s.setOutline({.corners = 11, .angle = 3});
    Rng &rng = s.rng();
    const std::uint32_t seed = s.noiseSeed();
    enum { Plagioclase, Orthoclase, Quartz, Biotite };
    std::vector<Grain> grains = s.scatterGrains(42);
    for (Grain &g : grains) {
        // Biotite gathers in loose clots; the feldspars grow larger and tabular.
        const double clot = fbm(g.at.x(), g.at.y(), 150, 2, seed);
        const double r = rng.uniform();
        g.mineral = r < 0.10 + 0.16 * std::max(0.0, clot) ? Biotite : r < 0.40 ? Quartz : r < 0.74 ? Plagioclase : Orthoclase;
        g.growth = g.mineral == Biotite ? 0 : g.mineral == Quartz ? 2 : rng.range(2, 6);
        g.stretch = g.mineral == Quartz || g.mineral == Biotite ? 1.0 : rng.range(1.15, 1.5);
    }
    s.fillGrains(grains, 3, [&](const Grain &g, int x, int y, double edge) -> Texel {
        const double fine = fbm(x, y, 12, 3, seed + 5);
        const double a = g.angle * pi / 180.0;
        const double cleavage = std::sin((x * std::cos(a) + y * std::sin(a)) * 2.1);
        const float tx = float(g.tiltX), ty = float(g.tiltY);
        switch (g.mineral) {
        case Plagioclase: {
            const Rgb c = Rgb{238, 235, 226} * (0.9 + 0.08 * g.tone + 0.03 * fine + 0.01 * cleavage);
            return {c * seam(edge, 1.2, 0.12), 0.45f, tx, ty};
        }
        case Orthoclase: {
            const Rgb c = Rgb::mix({234, 206, 192}, {222, 184, 168}, g.tone) * (0.95 + 0.04 * fine);
            return {c * seam(edge, 1.2, 0.12), 0.45f, tx, ty};
        }
        case Quartz: {
            // Glassy smoky grey, clouded within, glinting on its fractures.
            const double cloud = fbm(x, y, 7, 2, seed + 9);
            const Rgb c = Rgb{128, 128, 130} * (0.88 + 0.16 * g.tone + 0.1 * fine + 0.06 * cloud);
            return {c * seam(edge, 1.0, 0.2), 1.0f, tx * 2.5f, ty * 2.5f};
        }
        default: {
            const Rgb c = Rgb{34, 30, 26}.plus(4 * cleavage + 10 * g.tone);
            return {c, 1.0f, tx * 2.0f, ty * 2.0f};
        }
        }
    });
    s.setFinish(0.15, 70, 0.45);
}

void andesite(Specimen &s)
{
    s.setOutline({.corners = 9, .angle = -3});
    Rng &rng = s.rng();
    const std::uint32_t seed = s.noiseSeed();
    s.fill([&](int x, int y) { return groundmass({122, 124, 126}, x, y, seed, 0.06, 14); });
    for (int i = 0; i < 230; ++i) {
        const double length = 6 + 28 * std::pow(rng.uniform(), 1.6);
        feldsparCrystal(s, s.randomPoint(14), length, length * rng.range(0.35, 0.6), rng.range(0, 180),
                        vary({226, 225, 218}, rng, 0.05), 0.35f);
    }
    for (int i = 0; i < 55; ++i) {
        const double length = rng.range(10, 38);
        maficCrystal(s, s.randomPoint(14), length, length * rng.range(0.2, 0.35), rng.range(0, 180), {30, 30, 28});
    }
    for (int i = 0; i < 45; ++i) {
        const double length = rng.range(6, 14);
        maficCrystal(s, s.randomPoint(14), length, length * rng.range(0.6, 0.85), rng.range(0, 180), {38, 44, 36});
    }
    s.setFinish(0.8, 30, 0.3);
}

void diorite(Specimen &s)
{
    s.setOutline({.corners = 11, .angle = 5});
    Rng &rng = s.rng();
    const std::uint32_t seed = s.noiseSeed();
    enum { Plagioclase, Hornblende };
    std::vector<Grain> grains = s.scatterGrains(28);
    for (Grain &g : grains) {
        g.mineral = rng.chance(0.45) ? Hornblende : Plagioclase;
        g.growth = rng.range(-1, 2);
        g.stretch = g.mineral == Hornblende ? rng.range(1.3, 1.8) : rng.range(1.0, 1.3);
    }
    s.fillGrains(grains, 2, [&](const Grain &g, int x, int y, double edge) -> Texel {
        const double fine = fbm(x, y, 10, 3, seed + 5);
        const double a = g.angle * pi / 180.0;
        const double cleavage = std::sin((x * std::cos(a) + y * std::sin(a)) * 2.0);
        const float tx = float(g.tiltX), ty = float(g.tiltY);
        if (g.mineral == Plagioclase) {
            const Rgb c = Rgb{236, 236, 230} * (0.9 + 0.08 * g.tone + 0.03 * fine);
            return {c * seam(edge, 1.2, 0.15), 0.4f, tx, ty};
        }
        const Rgb c = Rgb{28, 33, 29}.plus(3 * cleavage + 10 * g.tone);
        return {c * seam(edge, 1.0, 0.3), 0.9f, tx * 2.0f, ty * 2.0f};
    });
    s.setFinish(0.15, 70, 0.4);
}

void basalt(Specimen &s)
{
    s.setOutline({.corners = 10, .angle = -8});
    Rng &rng = s.rng();
    const std::uint32_t seed = s.noiseSeed();
    s.fill([&](int x, int y) { return groundmass({54, 54, 57}, x, y, seed, 0.07, 8); });
    for (int i = 0; i < 75; ++i) {
        const QPointF at = s.randomPoint(16);
        const double radius = 2.0 + 9.0 * std::pow(rng.uniform(), 2.0);
        const QPolygonF hole = shapes::blob(rng, at, radius, rng.range(1.0, 1.5), rng.range(-30, 30), 0.1, 16);
        s.paintCrystal(hole, {34, 34, 36}, 0.0f, 1.0, 0, 0);
        s.addDome(at, radius * 1.2, radius, 0, -radius * 1.2);
    }
    for (int i = 0; i < 45; ++i) {
        const QPointF at = s.randomPoint(16);
        const double radius = rng.range(3.5, 9);
        s.paintCrystal(shapes::blob(rng, at, radius, rng.range(1.0, 1.4), rng.range(0, 180), 0.15, 8),
                       vary({112, 128, 52}, rng, 0.1), 1.0f, 0.6, 1.0, 0.3);
    }
    for (int i = 0; i < 45; ++i) {
        const double length = rng.range(8, 20);
        feldsparCrystal(s, s.randomPoint(16), length, length * rng.range(0.3, 0.45), rng.range(0, 180),
                        vary({196, 198, 194}, rng, 0.05), 0.4f);
    }
    s.setFinish(0.7, 30, 0.3);
}

void gabbro(Specimen &s)
{
    s.setOutline({.corners = 10, .angle = -2});
    Rng &rng = s.rng();
    const std::uint32_t seed = s.noiseSeed();
    enum { Plagioclase, Pyroxene, Olivine };
    std::vector<Grain> grains = s.scatterGrains(46);
    for (Grain &g : grains) {
        const double r = rng.uniform();
        g.mineral = r < 0.58 ? Pyroxene : r < 0.96 ? Plagioclase : Olivine;
        g.growth = g.mineral == Olivine ? -4 : rng.range(-1, 3);
        g.stretch = g.mineral == Plagioclase ? rng.range(1.3, 1.7) : rng.range(1.0, 1.3);
    }
    s.fillGrains(grains, 3, [&](const Grain &g, int x, int y, double edge) -> Texel {
        const double fine = fbm(x, y, 12, 3, seed + 5);
        const double a = g.angle * pi / 180.0;
        const double cleavage = std::sin((x * std::cos(a) + y * std::sin(a)) * 2.0);
        const float tx = float(g.tiltX), ty = float(g.tiltY);
        switch (g.mineral) {
        case Plagioclase: {
            const Rgb c = Rgb::mix({134, 144, 136}, {104, 114, 108}, g.tone) * (0.95 + 0.06 * fine);
            return {c * seam(edge, 1.2, 0.2), 0.6f, tx, ty};
        }
        case Olivine: {
            const Rgb c = Rgb{86, 94, 60} * (0.9 + 0.12 * g.tone + 0.08 * fine);
            return {c * seam(edge, 1.2, 0.3), 1.0f, tx, ty};
        }
        default: {
            const Rgb c = Rgb{34, 35, 30}.plus(3 * cleavage + 9 * g.tone + 3 * fine);
            return {c * seam(edge, 1.0, 0.3), 0.8f, tx * 2.0f, ty * 2.0f};
        }
        }
    });
    s.setFinish(0.15, 70, 0.4);
}

// ---------------------------------------------------------------------------------------------
// Sedimentary rocks.

void conglomerate(Specimen &s)
{
    s.setOutline({.corners = 12, .rounding = 3, .roughness = 0.02, .angle = 2});
    Rng &rng = s.rng();
    const std::uint32_t seed = s.noiseSeed();
    s.fill([&](int x, int y) {
        const double sand = hash01(x / 2, y / 2, seed) + hash01(x, y, seed + 1) - 1.0;
        return Texel{(Rgb{168, 158, 136} * (1.0 + 0.06 * fbm(x, y, 120, 3, seed + 2))).plus(22 * sand), 0.05f};
    });

    struct Clast { QPointF at; double radius; };
    std::vector<Clast> placed;
    const Rgb kinds[] = {{222, 218, 208}, {150, 146, 136}, {86, 86, 88}, {140, 100, 86},
                         {118, 124, 108}, {196, 180, 162}, {62, 61, 63}, {172, 158, 134}};
    // Largest pebbles first, then ever smaller ones into the gaps: a clast-supported packing.
    const int attempts = 9000;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const double radius = 9 + 120 * std::pow(1.0 - double(attempt) / attempts, 3.0) * rng.range(0.7, 1.0);
        const QPointF at = s.randomPoint();
        bool free = true;
        for (const Clast &c : placed)
            if (std::hypot(c.at.x() - at.x(), c.at.y() - at.y()) < (c.radius + radius) * 0.93 + 3)
                free = false;
        if (!free)
            continue;
        placed.push_back({at, radius});
        const double elongation = rng.range(1.0, 1.45), angle = rng.range(0, 180);
        const QPolygonF pebble = shapes::blob(rng, at, radius / elongation, elongation, angle, 0.07, 40);
        const int kind = rng.below(8);
        const Rgb colour = vary(kinds[kind], rng, 0.08);
        s.paintCrystal(pebble, colour, 0.25f, 0.7, 1.3, 0.1);

        // The pebble's own grain: speckles of the rock it came from.
        QPainter painter(&s.surface());
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addPolygon(pebble);
        painter.setClipPath(clip);
        painter.setPen(Qt::NoPen);
        const int dots = int(radius * radius * (kind == 5 ? 0.25 : 0.06));
        for (int d = 0; d < dots; ++d) {
            const Rgb dot = kind == 5 && rng.chance(0.3) ? Rgb{40, 38, 36} : colour * rng.range(0.8, 1.15);
            painter.setBrush(dot.toColor());
            const double r = rng.range(0.8, kind == 5 ? 3.0 : 1.8);
            painter.drawEllipse(at + QPointF(rng.range(-radius, radius), rng.range(-radius, radius)), r, r);
        }
        if (kind == 4 || kind == 1) {
            painter.setPen(QPen((colour * 0.92).toColor(), rng.range(1.5, 3)));
            const double a = rng.range(0, pi);
            for (int b = -2; b <= 2; ++b) {
                const QPointF off(-std::sin(a) * b * radius * 0.35, std::cos(a) * b * radius * 0.35);
                const QPointF along(std::cos(a) * radius * 1.5, std::sin(a) * radius * 1.5);
                painter.drawLine(at + off - along, at + off + along);
            }
        }
        s.addDome(at, radius, radius / elongation, angle, radius * 0.3);
    }
    s.modulate([&](int x, int y) { return 1.0 + 0.2 * fbm(x, y, 30, 4, seed + 3); });
    s.setFinish(1.2, 25, 0.25);
}

void sandstone(Specimen &s)
{
    s.setOutline({.corners = 9, .rounding = 2, .angle = -5});
    Rng &rng = s.rng();
    const std::uint32_t seed = s.noiseSeed();
    enum { Quartz, Feldspar, Lithic };
    std::vector<Grain> grains = s.scatterGrains(4.2);
    for (Grain &g : grains) {
        const double r = rng.uniform();
        g.mineral = r < 0.74 ? Quartz : r < 0.9 ? Feldspar : Lithic;
    }
    const double dip = 8 * pi / 180.0;
    s.fillGrains(grains, 1.0, [&](const Grain &g, int x, int y, double edge) -> Texel {
        const double across = -x * std::sin(dip) + y * std::cos(dip) + 25 * fbm(x, y, 500, 2, seed);
        const double bedding = 0.06 * std::sin(across / 26.0) + 0.03 * std::sin(across / 7.0 + 1.3)
                               + 0.03 * fbm(x, y, 200, 2, seed + 1);
        Rgb c = g.mineral == Quartz     ? Rgb::mix({212, 202, 178}, {170, 160, 138}, g.tone)
                : g.mineral == Feldspar ? Rgb::mix({216, 198, 180}, {192, 168, 148}, g.tone)
                                        : Rgb::mix({136, 128, 116}, {96, 92, 86}, g.tone);
        c = c * (1.0 + bedding) * seam(edge, 0.8, 0.2);
        return {c, g.mineral == Quartz ? 0.25f : 0.05f};
    });
    s.setFinish(1.3, 25, 0.2);
}

void mudstone(Specimen &s)
{
    s.setOutline({.radiusX = 720, .radiusY = 400, .corners = 8, .rounding = 1, .roughness = 0.006, .angle = -6,
                   .facets = 6, .facetTilt = 0.12});
    const std::uint32_t seed = s.noiseSeed();
    const double dip = -6 * pi / 180.0;
    auto across = [&](int x, int y) { return -x * std::sin(dip) + y * std::cos(dip) + 6 * fbm(x, y, 600, 2, seed); };
    s.fill([&](int x, int y) {
        const double u = across(x, y);
        const double lamina = 0.006 * std::sin(u / 2.6) + 0.02 * std::sin(u / 9.0 + 0.7) + 0.03 * std::sin(u / 31.0);
        const double s2 = 5.0 * (hash01(x, y, seed) - 0.5);
        const Rgb c = Rgb{94, 94, 91} * (1.0 + lamina + 0.06 * fbm(x, y, 60, 5, seed + 1));
        return Texel{c.plus(s2), 0.15f};
    });
    // Partings along the laminae: small steps where thin sheets have flaked away.
    const double steps[] = {-120, 110};
    s.addRelief([&](int x, int y) {
        const double u = across(x, y) - Specimen::height / 2.0;
        float h = 0;
        for (double step : steps)
            h += float(2.0 / (1.0 + std::exp(-(u - step) / 2.5)));
        return h;
    });
    s.setFinish(0.5, 12, 0.1);
}

void tuff(Specimen &s)
{
    s.setOutline({.corners = 10, .rounding = 2, .roughness = 0.018, .angle = 4});
    Rng &rng = s.rng();
    const std::uint32_t seed = s.noiseSeed();
    s.fill([&](int x, int y) {
        const double ash = hash01(x, y, seed) + hash01(x / 3, y / 3, seed + 1) - 1.0;
        return Texel{(Rgb{214, 212, 192} * (1.0 + 0.06 * fbm(x, y, 140, 4, seed + 2))).plus(14 * ash), 0.0f};
    });
    // Pumice: white, frothy lumps drawn out along one direction.
    for (int i = 0; i < 40; ++i) {
        const QPointF at = s.randomPoint(30);
        const double radius = rng.range(7, 30), angle = rng.range(-20, 20);
        const QPolygonF lump = shapes::blob(rng, at, radius, rng.range(1.4, 2.3), angle, 0.18, 14);
        s.paintCrystal(lump, vary({238, 236, 224}, rng, 0.03), 0.0f, 0.85, 1.0);
        QPainter painter(&s.surface());
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addPolygon(lump);
        painter.setClipPath(clip);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(196, 194, 182));
        for (int d = 0; d < int(radius * radius * 0.12); ++d) {
            const QPointF p = at + QPointF(rng.range(-2.3, 2.3) * radius, rng.range(-1, 1) * radius);
            painter.drawEllipse(p, rng.range(0.8, 2.6), rng.range(0.6, 1.2));
        }
    }
    const Rgb lithics[] = {{88, 88, 92}, {138, 92, 76}, {122, 130, 112}, {160, 150, 140}, {60, 62, 64}};
    for (int i = 0; i < 70; ++i) {
        const double radius = 4 + 22 * std::pow(rng.uniform(), 1.8);
        s.paintCrystal(shapes::fragment(rng, s.randomPoint(20), radius, rng.range(1.0, 1.6), rng.range(0, 180)),
                       vary(lithics[rng.below(5)], rng, 0.08), 0.1f, 0.75, 1.0);
    }
    for (int i = 0; i < 90; ++i) {
        const bool dark = rng.chance(0.35);
        s.paintCrystal(shapes::fragment(rng, s.randomPoint(10), rng.range(1.5, 4), 1.2, rng.range(0, 180)),
                       dark ? Rgb{38, 38, 36} : Rgb{246, 244, 236}, 0.6f, 0.8, 0.5);
    }
    // Pores: the open, porous fabric of unwelded ash.
    for (int i = 0; i < 1400; ++i) {
        const QPointF at = s.randomPoint(4);
        const double radius = 0.8 + 3.2 * std::pow(rng.uniform(), 2.5);
        s.paintCrystal(shapes::blob(rng, at, radius, 1.2, rng.range(0, 180), 0.2, 8), {132, 128, 112}, 0.0f, 1.0, 0);
        s.addDome(at, radius * 1.3, radius, 0, -radius * 0.8);
    }
    s.modulate([&](int x, int y) { return 1.0 + 0.05 * fbm(x, y, 25, 3, seed + 4); });
    s.setFinish(1.8, 20, 0.1);
}

void limestone(Specimen &s)
{
    s.setOutline({.corners = 10, .rounding = 2, .angle = -3});
    Rng &rng = s.rng();
    const std::uint32_t seed = s.noiseSeed();
    s.fill([&](int x, int y) {
        const double s2 = 5 * (hash01(x, y, seed) - 0.5);
        return Texel{(Rgb{166, 168, 166} * (1.0 + 0.07 * fbm(x, y, 110, 4, seed + 1))).plus(s2), 0.1f};
    });
    // Bioclastic debris: countless small white slivers of broken shell.
    for (int i = 0; i < 420; ++i) {
        const double size = 1.5 + 5.0 * std::pow(rng.uniform(), 2.0);
        s.paintCrystal(shapes::fragment(rng, s.randomPoint(6), size, rng.range(1.2, 2.5), rng.range(0, 180)),
                       vary({214, 212, 204}, rng, 0.05), 0.3f, 0.9, 0);
    }
    // Fusulinids: spindle-shaped shells with a coiled wall and fine septa.
    for (int i = 0; i < 34; ++i) {
        const QPointF at = s.randomPoint(40);
        const double length = rng.range(34, 80), angle = rng.range(0, 180);
        const double breadth = length / rng.range(2.2, 3.2);
        // Pointed at both ends, fullest in the middle.
        QPolygonF spindle;
        for (int side : {-1, 1})
            for (int k = 0; k < 20; ++k) {
                const double t = side * (-1.0 + k / 10.0);
                spindle << QPointF(t * length / 2, side * breadth / 2 * std::pow(1.0 - t * t, 0.7));
            }
        auto placedShape = [&](double scale) {
            QPolygonF p;
            const double a = angle * pi / 180.0;
            for (QPointF q : spindle)
                p << at + QPointF(q.x() * scale * std::cos(a) - q.y() * scale * std::sin(a),
                                  q.x() * scale * std::sin(a) + q.y() * scale * std::cos(a));
            return p;
        };
        const Rgb shell = vary({222, 218, 206}, rng, 0.04);
        s.paintCrystal(placedShape(1.0), shell, 0.2f, 0.62, 1.4);
        for (double scale : {0.78, 0.56, 0.34})
            s.paintLines(placedShape(scale) << placedShape(scale).front(), shell * 0.62, 1.2, 0.2f, 0.8);
        const double a = angle * pi / 180.0;
        for (double along = -length * 0.42; along <= length * 0.42; along += 3.2) {
            const double half = breadth / 2 * std::sqrt(std::max(0.0, 1.0 - std::pow(along / (length / 2), 2))) * 0.9;
            const QPointF c = at + QPointF(std::cos(a) * along, std::sin(a) * along);
            const QPointF n(-std::sin(a) * half, std::cos(a) * half);
            s.paintLines(QPolygonF{c - n, c + n}, shell * 0.75, 0.8, 0.2f, 0.7);
        }
        s.paintCrystal(shapes::blob(rng, at, 2.0, 1.0, 0, 0.1, 8), shell * 0.6, 0.0f, 1.0, 0);
    }
    // Crinoid discs: round plates of white sparry calcite with a small central canal.
    for (int i = 0; i < 30; ++i) {
        const QPointF at = s.randomPoint(30);
        const double radius = rng.range(8, 22);
        const double squash = rng.range(0.55, 1.0), angle = rng.range(0, 180);
        const QPolygonF disc = shapes::blob(rng, at, radius * squash, 1.0 / squash, angle, 0.03, 28);
        s.paintCrystal(disc, vary({236, 234, 226}, rng, 0.03), 0.7f, 0.7, 1.3);
        s.paintCrystal(shapes::blob(rng, at, radius * 0.18 * squash, 1.0 / squash, angle, 0.05, 10), {150, 148, 140}, 0.0f,
                       1.0, 0);
        for (int r = 0; r < 10; ++r) {
            const double t = 2 * pi * r / 10;
            const QPointF dir(std::cos(t) * radius, std::sin(t) * radius * squash);
            s.paintLines(QPolygonF{at + dir * 0.3, at + dir * 0.85}, {214, 212, 204}, 0.6, 0.7f, 0.6);
        }
    }
    // Crinoid stems seen side-on: short columns of stacked plates.
    for (int i = 0; i < 6; ++i) {
        const QPointF at = s.randomPoint(60);
        const double breadth = rng.range(8, 14), angle = rng.range(0, 180);
        const int plates = 4 + rng.below(5);
        const double a = angle * pi / 180.0;
        const QPointF along(std::cos(a) * breadth * 0.42, std::sin(a) * breadth * 0.42);
        for (int p = 0; p < plates; ++p)
            s.paintCrystal(shapes::lath(at + along * (p - plates / 2.0), breadth * 0.42, breadth, angle, 0.35),
                           vary({232, 230, 222}, rng, 0.03), 0.6f, 0.72, 1.0);
    }
    // Shell fragments: curved white slivers of brachiopods and bivalves.
    for (int i = 0; i < 30; ++i) {
        const QPointF at = s.randomPoint(50);
        const double radius = rng.range(22, 60), start = rng.range(0, 2 * pi), sweep = rng.range(0.7, 1.6);
        QPolygonF arc;
        for (int k = 0; k <= 16; ++k) {
            const double t = start + sweep * k / 16;
            arc << at + QPointF(std::cos(t) * radius, std::sin(t) * radius * 0.6);
        }
        const double thickness = rng.range(2.5, 5.5);
        s.paintLines(arc, {140, 140, 136}, thickness + 1.6, 0.0f, 0.8);
        s.paintLines(arc, vary({240, 238, 230}, rng, 0.02), thickness, 0.5f);
    }
    // Calcite veins.
    for (int i = 0; i < 3; ++i) {
        QPointF p = s.randomPoint(80);
        const double a = rng.range(0, pi);
        QPolygonF vein;
        for (int k = 0; k < 30; ++k) {
            vein << p;
            p += QPointF(std::cos(a) * 14 + rng.range(-3, 3), std::sin(a) * 14 + rng.range(-3, 3));
        }
        s.paintLines(vein, {236, 236, 232}, rng.range(1.2, 2.5), 0.5f, 0.85);
    }
    s.setFinish(0.6, 25, 0.2);
}

void chert(Specimen &s)
{
    s.setOutline({.corners = 9, .rounding = 0, .roughness = 0.005, .angle = -10, .facets = 6, .facetTilt = 0.26});
    Rng &rng = s.rng();
    const std::uint32_t seed = s.noiseSeed();
    s.fill([&](int x, int y) {
        const double bands = fbm(x * 0.35 + y, y * 0.9, 240, 3, seed);
        const Rgb c = Rgb::mix({136, 56, 46}, {96, 38, 35}, std::clamp(0.5 + 1.2 * bands, 0.0, 1.0));
        return Texel{(c * (1.0 + 0.05 * fbm(x, y, 40, 4, seed + 1))).plus(2.0 * (hash01(x, y, seed) - 0.5)), 0.8f};
    });
    // Thin white quartz veins: one parallel set and a few crossing it, running across the stone.
    for (int i = 0; i < 7; ++i) {
        const double a = (i < 5 ? 0.5 : 2.2) + rng.range(-0.08, 0.08);
        QPointF p = s.randomPoint(30) - QPointF(std::cos(a), std::sin(a)) * rng.range(200, 700);
        const double width = rng.range(1.0, 3.0);
        // Drawn in stretches of their own width, with gaps where the vein pinches out.
        for (int stretch = 0; stretch < 10; ++stretch) {
            QPolygonF vein{p};
            for (int k = 0; k < 12; ++k) {
                p += QPointF(std::cos(a), std::sin(a)) * 10.0 + QPointF(rng.range(-1.2, 1.2), rng.range(-1.2, 1.2));
                vein << p;
            }
            if (rng.chance(0.12))
                continue;
            const double w = width * rng.range(0.7, 1.2);
            s.paintLines(vein, {170, 110, 100}, w * 3, 0.5f, 0.3);
            s.paintLines(vein, {230, 220, 210}, w, 0.9f, 0.85);
        }
    }
    // Conchoidal fracture: smooth shell-like scoops, ribbed with arcs centred where the blow
    // struck at the rim.
    const QRectF box = s.bounds();
    for (int i = 0; i < 4; ++i) {
        const double direction = rng.range(0, 2 * pi);
        const QPointF at = box.center() + QPointF(std::cos(direction) * box.width() * 0.55, std::sin(direction) * box.height() * 0.55);
        const double radius = rng.range(380, 560), period = rng.range(14, 22);
        s.addRelief([=](int x, int y) -> float {
            const double d = std::hypot(x - at.x(), y - at.y());
            if (d > radius)
                return 0;
            const double fall = 1.0 - d / radius;
            return float(-60.0 * fall * fall + 1.8 * std::sin(d / period) * fall);
        });
    }
    s.setFinish(0.08, 90, 0.8);
}

} // namespace

const std::array<RockRecipe, 12> rockRecipes = {{
    {"ryuumon.jpg", "流紋岩", rhyolite},
    {"kakou.jpg", "花こう岩", granite},
    {"anzan.jpg", "安山岩", andesite},
    {"senryoku.jpg", "閃緑岩", diorite},
    {"genbu.jpg", "玄武岩", basalt},
    {"hanrei.jpg", "はんれい岩", gabbro},
    {"reki.jpg", "れき岩", conglomerate},
    {"sa.jpg", "砂岩", sandstone},
    {"dei.jpg", "泥岩", mudstone},
    {"gyoukai.jpg", "凝灰岩", tuff},
    {"sekkai.jpg", "石灰岩", limestone},
    {"chert.jpg", "チャート", chert},
}};
