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

// ---------------------------------------------------------------------------------------------
// The minerals of coarse plutonic rock, one pixel of a grown grain at a time (see growCrystals).

// More random numbers for one grain besides its `tone`, drawn from where its seed lies.
double grainRandom(const Grain &grain, std::uint32_t salt)
{
    return hash01(std::int32_t(grain.at.x() * 64), std::int32_t(grain.at.y() * 64), salt);
}

// Darkening at a grain's border: a fine dark hairline where two grains meet.
double hairline(const GrainSample &s, double depth)
{
    const double varying = std::clamp(0.75 + 0.8 * fbm(s.x, s.y, 40, 2, 31u), 0.3, 1.2);
    return 1.0 - depth * varying * std::clamp((1.6 - s.edge) / 1.1, 0.0, 1.0);
}

// How far (px) a pixel lies from the nearest of a set of parallel lines `spacing` apart,
// running at `angle` degrees to the grain's long axis.
double toLines(const GrainSample &s, double angle, double spacing, double phase)
{
    const double a = angle * pi / 180.0;
    const double t = (-s.along * std::sin(a) + s.across * std::cos(a)) / spacing + phase;
    return std::abs(t - std::round(t)) * spacing;
}

// Feldspar: milky and opaque, clouded a little within, shaded gently across the grain, with
// fine cleavage steps. Plagioclase shows twin lamellae, thin stripes along the crystal that
// catch the light in turn; potassium feldspar is twinned in two halves and streaked with thin
// wavy veinlets (perthite).
Texel feldspar(const GrainSample &s, Rgb colour, std::uint32_t seed, bool lamellae, double perthite = 0)
{
    const Grain &g = s.grain;
    const double direction = 2 * pi * grainRandom(g, 1);
    const double across = (s.along * std::cos(direction) + s.across * std::sin(direction)) / std::max(s.size, 6.0);
    double k = 0.93 + 0.07 * g.tone + 0.04 * across + 0.04 * fbm(s.x, s.y, 22, 3, seed) + 0.015 * fbm(s.x, s.y, 4, 2, seed + 1);
    const double a = g.angle * pi / 180.0;
    const double normalX = -std::sin(a), normalY = std::cos(a);
    double tiltX = g.tiltX, tiltY = g.tiltY;
    if (lamellae && grainRandom(g, 2) < 0.8) {
        const double width = 2.0 + 3.5 * grainRandom(g, 3);
        const auto band = std::int32_t(std::floor((s.across + 1.5 * fbm(s.x, s.y, 24, 2, seed + 2)) / width + 50));
        const double side = hash01(band, std::int32_t(g.at.x()), std::uint32_t(g.at.y())) < 0.5 ? -1.0 : 1.0;
        k += 0.025 * side;
        tiltX += 0.035 * side * normalX;
        tiltY += 0.035 * side * normalY;
    }
    if (perthite > 0) {
        // Two twin halves, split along the crystal, each catching the light at its own angle.
        const double side = s.across + 4.0 * (grainRandom(g, 4) - 0.5) > 0 ? 1.0 : -1.0;
        k += 0.02 * side;
        tiltX += 0.06 * side * normalX;
        tiltY += 0.06 * side * normalY;
        const double streak = std::sin((s.across + 3.0 * fbm(s.x, s.y, 12, 2, seed + 3)) * 1.7);
        k += perthite * std::clamp((streak - 0.7) * 3.0, 0.0, 1.0) * std::clamp(0.5 + fbm(s.x, s.y, 16, 2, seed + 4) * 2.0, 0.0, 1.0);
    }
    // Cleavage steps: broken straight lines across the grain, lit on one side.
    const double step = toLines(s, 90, 7 + 8 * grainRandom(g, 5), grainRandom(g, 6));
    if (step < 1.0 && fbm(s.x, s.y, 14, 2, seed + 5) > 0.05)
        k -= 0.06 * (1.0 - step);
    const double speckle = 0.025 * (hash01(s.x, s.y, seed + 6) - 0.5);
    return {colour * ((k + speckle) * hairline(s, 0.24)), 0.45f, float(tiltX), float(tiltY)};
}

// Quartz: glassy and translucent grey. Looking into it one sees soft lighter clouds and
// reflections in its depth and a paler rim where light from the neighbouring grains shines in;
// its conchoidal fracture surface undulates, so glints wander over it, and hairline cracks flash.
Texel quartz(const GrainSample &s, Rgb colour, std::uint32_t seed)
{
    const Grain &g = s.grain;
    const auto own = std::int32_t(9000 * grainRandom(g, 7));
    const double depth = fbm(s.x + own, s.y, std::max(s.size * 0.9, 8.0), 3, seed);
    double k = 0.84 + 0.14 * g.tone + 0.2 * std::clamp((depth + 0.05) * 2.5, 0.0, 1.0);
    k += 0.1 * std::exp(-s.edge / 2.5);
    const double crack = std::abs(fbm(s.x, s.y, 40, 3, seed + 1));
    if (crack < 0.015)
        k += 0.18 * (1.0 - crack / 0.015);
    k += 0.03 * (hash01(s.x, s.y, seed + 2) - 0.5);
    const double tiltX = 1.5 * g.tiltX + 0.22 * fbm(s.x, s.y, 10, 2, seed + 3);
    const double tiltY = 1.5 * g.tiltY + 0.22 * fbm(s.x, s.y, 10, 2, seed + 4);
    return {colour * (k * hairline(s, 0.18)), 1.0f, float(tiltX), float(tiltY)};
}

// Dark minerals (biotite, hornblende, pyroxene): near black, glossy, with cleavage. Seen edge
// on, the cleavage shows as fine bright parallel lines; a cleavage face lying flat gives the
// grain one broad sheen instead. `cleavage` is the angle between the two cleavage sets (0 for
// the single set of mica).
Texel darkMineral(const GrainSample &s, Rgb colour, std::uint32_t seed, double cleavage, double sheen)
{
    const Grain &g = s.grain;
    double lift = 9 * g.tone + 6 * fbm(s.x, s.y, 12, 2, seed) + 4 * (hash01(s.x, s.y, seed + 1) - 0.5);
    double tiltX = 1.8 * g.tiltX, tiltY = 1.8 * g.tiltY;
    if (grainRandom(g, 8) < 0.5) {
        // Broken, unevenly spaced cleavage traces that glint.
        const double spacing = cleavage > 0 ? 6.0 + 5.0 * grainRandom(g, 9) : 2.4;
        const double bend = 1.5 * fbm(s.x, s.y, 20, 2, seed + 4);
        GrainSample bent = s;
        bent.across += bend;
        double nearest = toLines(bent, cleavage / 2, spacing, grainRandom(g, 10));
        if (cleavage > 0 && grainRandom(g, 11) < 0.5)
            nearest = std::min(nearest, toLines(bent, -cleavage / 2, spacing * 1.7, grainRandom(g, 12)));
        const double patchy = std::clamp(fbm(s.x, s.y, 11, 2, seed + 2) * 4.0, 0.0, 1.0);
        if (nearest < 0.8)
            lift += (cleavage > 0 ? 16 : 9) * (1.0 - nearest / 0.8) * patchy;
    } else {
        // A flat cleavage face: one smooth sheen that brightens towards one end.
        const double along = s.along / std::max(s.size, 4.0);
        lift += sheen * (0.6 + 0.4 * along) * (0.5 + 0.5 * fbm(s.x, s.y, 16, 2, seed + 3));
        tiltX *= 1.25;
        tiltY *= 1.25;
    }
    return {colour.plus(lift) * hairline(s, 0.3), 1.0f, float(tiltX), float(tiltY)};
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
    std::vector<Grain> grains;
    // The feldspars crystallise first and grow large and blocky, some as near rectangles.
    for (Grain g : s.scatterGrains(60, 1.0)) {
        g.mineral = rng.chance(0.55) ? Plagioclase : Orthoclase;
        g.delay = rng.range(0, 16);
        g.speed = rng.range(0.9, 1.3);
        g.stretch = rng.range(1.1, 1.6);
        g.squareness = rng.chance(0.4) ? rng.range(6, 10) : rng.range(3, 5);
        g.raggedness = 0.06;
        g.extent = rng.range(22, 38);
        grains.push_back(g);
    }
    // Biotite: small dark flakes of all sizes, mostly gathered in clusters of a few.
    for (const Grain &centre : s.scatterGrains(70, 1.0)) {
        const int flakes = rng.chance(0.35) ? 0 : rng.chance(0.4) ? 1 : 2 + rng.below(5);
        for (int i = 0; i < flakes; ++i) {
            Grain g = centre;
            g.at += QPointF(rng.gauss(), rng.gauss()) * (flakes > 1 ? 9.0 : 0.0);
            g.mineral = Biotite;
            g.angle = rng.range(0, 180);
            g.tone = rng.uniform();
            g.delay = rng.range(0, 14);
            g.speed = rng.range(0.6, 0.8);
            g.stretch = rng.range(1.1, 2.0);
            g.squareness = rng.range(4, 8);
            g.raggedness = 0.12;
            g.extent = 4 + 10 * std::pow(rng.uniform(), 1.5);
            grains.push_back(g);
        }
    }
    // Quartz comes last and fills what is left, in shapes of no form of its own.
    for (Grain g : s.scatterGrains(38, 1.0)) {
        g.mineral = Quartz;
        g.delay = rng.range(14, 30);
        g.speed = rng.range(0.9, 1.1);
        g.stretch = rng.range(1.0, 1.3);
        g.raggedness = 0.3;
        grains.push_back(g);
    }
    for (Grain &g : grains) {
        g.tiltX = rng.range(-0.14, 0.14);
        g.tiltY = rng.range(-0.14, 0.14);
    }
    s.growCrystals(grains, 3, [&](const GrainSample &sample) -> Texel {
        const Grain &g = sample.grain;
        switch (g.mineral) {
        case Plagioclase:
            return feldspar(sample, Rgb{236, 234, 226}, seed + 10, true);
        case Orthoclase:
            return feldspar(sample, Rgb::mix({236, 210, 196}, {226, 190, 174}, grainRandom(g, 11)), seed + 20, false, 0.05);
        case Quartz:
            return quartz(sample, {136, 136, 140}, seed + 30);
        default:
            return darkMineral(sample, Rgb::mix({30, 26, 22}, {44, 34, 24}, grainRandom(g, 12)), seed + 40, 0, 30);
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
    // White plagioclase and black hornblende in about equal amounts: "salt and pepper".
    std::vector<Grain> grains;
    for (Grain g : s.scatterGrains(32, 1.0)) {
        g.mineral = rng.chance(0.47) ? Hornblende : Plagioclase;
        g.delay = rng.range(0, 12);
        g.speed = rng.range(0.85, 1.2);
        g.stretch = g.mineral == Hornblende ? rng.range(1.4, 2.2) : rng.range(1.1, 1.6);
        g.squareness = g.mineral == Hornblende ? rng.range(3, 6) : rng.range(4, 8);
        g.raggedness = 0.2;
        g.extent = rng.range(15, 26);
        grains.push_back(g);
    }
    // Smaller grains of both, later, in the gaps.
    for (Grain g : s.scatterGrains(22, 1.0)) {
        g.mineral = rng.chance(0.5) ? Hornblende : Plagioclase;
        g.delay = rng.range(12, 22);
        g.speed = rng.range(0.9, 1.1);
        g.stretch = rng.range(1.0, 1.6);
        g.raggedness = 0.2;
        grains.push_back(g);
    }
    for (Grain &g : grains) {
        g.tiltX = rng.range(-0.14, 0.14);
        g.tiltY = rng.range(-0.14, 0.14);
    }
    s.growCrystals(grains, 2, [&](const GrainSample &sample) -> Texel {
        if (sample.grain.mineral == Plagioclase)
            return feldspar(sample, {234, 234, 228}, seed + 10, true);
        return darkMineral(sample, {24, 28, 25}, seed + 20, 56, 14);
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
    // Coarse and dark: stubby black pyroxene with laths of grey-green plagioclase between them.
    std::vector<Grain> grains;
    for (Grain g : s.scatterGrains(56, 1.0)) {
        const double r = rng.uniform();
        g.mineral = r < 0.56 ? Pyroxene : r < 0.97 ? Plagioclase : Olivine;
        g.delay = g.mineral == Olivine ? rng.range(0, 6) : rng.range(0, 14);
        g.speed = g.mineral == Olivine ? 0.8 : rng.range(0.85, 1.2);
        g.stretch = g.mineral == Plagioclase ? rng.range(1.8, 2.8) : rng.range(1.0, 1.5);
        g.squareness = g.mineral == Plagioclase ? rng.range(5, 9) : g.mineral == Pyroxene ? rng.range(3, 5) : 2.5;
        g.raggedness = g.mineral == Plagioclase ? 0.08 : g.mineral == Pyroxene ? 0.2 : 0.3;
        g.extent = g.mineral == Olivine ? rng.range(9, 16) : g.mineral == Pyroxene ? rng.range(22, 36) : rng.range(17, 30);
        grains.push_back(g);
    }
    for (Grain g : s.scatterGrains(36, 1.0)) {
        g.mineral = rng.chance(0.55) ? Pyroxene : Plagioclase;
        g.delay = rng.range(16, 30);
        g.speed = rng.range(0.9, 1.1);
        g.stretch = g.mineral == Plagioclase ? rng.range(1.5, 2.2) : 1.1;
        g.raggedness = 0.2;
        grains.push_back(g);
    }
    for (Grain &g : grains) {
        g.tiltX = rng.range(-0.14, 0.14);
        g.tiltY = rng.range(-0.14, 0.14);
    }
    s.growCrystals(grains, 3, [&](const GrainSample &sample) -> Texel {
        const Grain &g = sample.grain;
        switch (g.mineral) {
        case Plagioclase: {
            Texel t = feldspar(sample, Rgb::mix({136, 146, 138}, {106, 116, 110}, grainRandom(g, 11)), seed + 10, true);
            t.gloss = 0.7f;
            return t;
        }
        case Olivine:
            return quartz(sample, {70, 76, 50}, seed + 20);
        default:
            return darkMineral(sample, Rgb::mix({26, 28, 24}, {34, 32, 25}, grainRandom(g, 12)), seed + 30, 88, 12);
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
    // Each wanders a little off its course and swells and pinches along its way, here and there
    // thinning out altogether.
    QPainter painter(&s.surface());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 7; ++i) {
        const double course = (i < 5 ? 0.5 : 2.2) + rng.range(-0.08, 0.08);
        double heading = course;
        QPointF p = s.randomPoint(30) - QPointF(std::cos(course), std::sin(course)) * rng.range(200, 700);
        const double width = rng.range(1.2, 3.2);
        const auto own = std::int32_t(i * 977);
        struct Point { QPointF at; double width; QPointF normal; };
        std::vector<Point> path;
        for (int k = 0; k < 130; ++k) {
            heading += rng.range(-0.07, 0.07) + 0.1 * (course - heading);
            const double swell = 0.5 + 1.6 * fbm(k * 9.0, own, 80, 3, seed + 5);
            path.push_back({p, width * std::max(0.0, swell), QPointF(-std::sin(heading), std::cos(heading))});
            p += QPointF(std::cos(heading), std::sin(heading)) * 9.0;
        }
        // Each run where the vein is open becomes one ribbon, so the strokes never overlap.
        auto ribbon = [&](std::size_t from, std::size_t to, double scale) {
            QPolygonF polygon;
            for (std::size_t k = from; k < to; ++k)
                polygon << path[k].at + path[k].normal * (path[k].width * scale / 2);
            for (std::size_t k = to; k-- > from;)
                polygon << path[k].at - path[k].normal * (path[k].width * scale / 2);
            return polygon;
        };
        for (std::size_t from = 0; from < path.size();) {
            if (path[from].width < 0.3) {
                ++from;
                continue;
            }
            std::size_t to = from;
            while (to < path.size() && path[to].width >= 0.3)
                ++to;
            painter.setOpacity(0.3);
            painter.setBrush(QColor(170, 110, 100));
            painter.drawPolygon(ribbon(from, to, 3.0));
            painter.setOpacity(0.85);
            painter.setBrush(QColor(230, 220, 210));
            painter.drawPolygon(ribbon(from, to, 1.0));
            from = to;
        }
    }
    painter.end();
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
