#include "recipes.h"

#include "specimen.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

// Scale: a specimen about 12 cm across fills 1250 px, so 10 px is about 1 mm.

namespace {

constexpr double pi = std::numbers::pi;

// A colour varied per grain: brighter or darker by up to `amount`, with a slight tint.
Rgb vary(Rgb colour, Rng& rng, double amount)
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
double grainRandom(const Grain& grain, std::uint32_t salt)
{
    return hash01(std::int32_t(grain.at.x() * 64), std::int32_t(grain.at.y() * 64), salt);
}

// Darkening at a grain's border: a fine dark hairline where two grains meet.
double hairline(const GrainSample& s, double depth)
{
    const double varying = std::clamp(0.75 + 0.8 * fbm(s.x, s.y, 40, 2, 31u), 0.3, 1.2);
    return 1.0 - depth * varying * std::clamp((1.6 - s.edge) / 1.1, 0.0, 1.0);
}

// How far (px) a pixel lies from the nearest of a set of parallel lines `spacing` apart,
// running at `angle` degrees to the grain's long axis.
double toLines(const GrainSample& s, double angle, double spacing, double phase)
{
    const double a = angle * pi / 180.0;
    const double t = (-s.along * std::sin(a) + s.across * std::cos(a)) / spacing + phase;
    return std::abs(t - std::round(t)) * spacing;
}

// Feldspar: milky and opaque, clouded a little within, shaded gently across the grain, with
// fine cleavage steps. Plagioclase shows twin lamellae, thin stripes along the crystal that
// catch the light in turn; potassium feldspar is twinned in two halves and streaked with thin
// wavy veinlets (perthite).
Texel feldspar(const GrainSample& s, Rgb colour, std::uint32_t seed, bool lamellae, double perthite = 0)
{
    const Grain& g = s.grain;
    const double direction = 2 * pi * grainRandom(g, 1);
    const double across = (s.along * std::cos(direction) + s.across * std::sin(direction)) / std::max(s.size, 6.0);
    double k = 0.93 + 0.07 * g.tone + 0.04 * across + 0.04 * fbm(s.x, s.y, 22, 3, seed) +
        0.015 * fbm(s.x, s.y, 4, 2, seed + 1);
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
        k += perthite * std::clamp((streak - 0.7) * 3.0, 0.0, 1.0) *
            std::clamp(0.5 + fbm(s.x, s.y, 16, 2, seed + 4) * 2.0, 0.0, 1.0);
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
Texel quartz(const GrainSample& s, Rgb colour, std::uint32_t seed)
{
    const Grain& g = s.grain;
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
Texel darkMineral(const GrainSample& s, Rgb colour, std::uint32_t seed, double cleavage, double sheen)
{
    const Grain& g = s.grain;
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

// A weathered face: rust-brown stains of iron oxide spreading in from cracks and the rim, and
// the whole face dulled. `strength` 0..1.
void weather(Specimen& s, std::uint32_t seed, Rgb rust, double strength)
{
    s.recolour([&](Rgb c, int x, int y) {
        const double stain = std::clamp(0.55 + 1.8 * fbm(x, y, 160, 4, seed), 0.0, 1.0);
        const double crack = std::clamp(1.0 - std::abs(fbm(x, y, 240, 3, seed + 1)) * 14.0, 0.0, 1.0);
        const double t = strength * std::clamp(stain * 0.8 + crack * 0.7, 0.0, 1.0);
        const Rgb dull = Rgb::mix(c, Rgb{160, 150, 138}, 0.12);
        return Rgb::mix(dull, rust * (c.r + c.g + c.b) * (1.0 / 480.0), t);
    });
}

// Glassy grey quartz: rounded, translucent grey, darker where it is thick, with a bright glint.
void quartzCrystal(Specimen& s, QPointF at, double radius)
{
    Rng& rng = s.rng();
    const QPolygonF outline = shapes::blob(rng, at, radius, rng.range(1.0, 1.2), rng.range(0, 180), 0.1, 14);
    s.paintCrystal(outline, vary({158, 156, 158}, rng, 0.06), 1.0f, 0.8, 0.8, 0.3);
    s.paintCrystal(
        shapes::blob(rng, at + QPointF(radius * 0.15, radius * 0.15), radius * 0.6, 1.1, rng.range(0, 180), 0.15, 12),
        vary({136, 135, 140}, rng, 0.04), 1.0f, 1.0, 0, 0.3);
    const QPointF glint = at + QPointF(-radius * 0.4, -radius * 0.3);
    s.paintLines(QPolygonF{glint, glint + QPointF(radius * 0.2, -radius * 0.12)}, {236, 236, 238},
                 std::max(1.2, radius * 0.16), 1.0f, 0.7);
}

// Tabular feldspar with a hint of twinning: a lath with a faint stripe along its length.
void feldsparCrystal(Specimen& s, QPointF at, double length, double breadth, double angle, Rgb colour, float gloss)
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
void maficCrystal(Specimen& s, QPointF at, double length, double breadth, double angle, Rgb colour)
{
    const QPolygonF shape = shapes::prism(at, length, breadth, angle);
    s.paintCrystal(shape, colour, 0.9f, 0.6, 0.8);
    s.paintLines(QPolygonF{shape[1], shape[2]}, colour * 2.4, 0.9, 1.0f, 0.7);
}

// ---------------------------------------------------------------------------------------------
// Igneous rocks: three porphyritic volcanic rocks and three equigranular plutonic rocks.

void rhyolite(Specimen& s)
{
    s.setOutline({.corners = 10, .angle = -6, .facets = 5, .facetBlend = 18, .swell = 10, .swellSize = 380});
    Rng& rng = s.rng();
    const std::uint32_t seed = s.noiseSeed();
    const double flow = -14 * pi / 180.0;
    // Pinkish, pale grey, or a face weathered buff; flow bands and phenocrysts in each.
    const int v = s.variant();
    const Rgb pale = v == 1 ? Rgb{214, 196, 190} : v == 2 ? Rgb{204, 203, 200} : Rgb{214, 194, 158};
    const Rgb band = v == 1 ? Rgb{196, 174, 172} : v == 2 ? Rgb{170, 168, 170} : Rgb{188, 158, 120};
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
    if (v == 3)
        weather(s, seed + 9, {150, 104, 60}, 0.35);
    s.setFinish(v == 3 ? 1.0 : 0.7, 30, v == 3 ? 0.15 : 0.3);
}

void granite(Specimen& s)
{
    s.setOutline({.corners = 11,
                  .angle = 3,
                  .facets = 9,
                  .facetTilt = 0.14,
                  .facetBlend = 5,
                  .bulge = 80,
                  .swell = 8,
                  .swellSize = 220});
    Rng& rng = s.rng();
    const std::uint32_t seed = s.noiseSeed();
    enum { Plagioclase, Orthoclase, Quartz, Biotite };
    // Pinkish grey; pink, with more and redder potassium feldspar; or white, its feldspar barely
    // tinted. Always coarse, light, with grey quartz and black mica.
    const int v = s.variant();
    const double plagioclase = v == 2 ? 0.35 : v == 3 ? 0.7 : 0.55;
    const Rgb orthoclase[2] = {v == 2       ? Rgb{232, 176, 152}
                                   : v == 3 ? Rgb{238, 230, 216}
                                            : Rgb{236, 210, 196},
                               v == 2       ? Rgb{214, 150, 126}
                                   : v == 3 ? Rgb{230, 218, 200}
                                            : Rgb{226, 190, 174}};
    std::vector<Grain> grains;
    // The feldspars crystallise first and grow large and blocky, some as near rectangles.
    for (Grain g : s.scatterGrains(60, 1.0)) {
        g.mineral = rng.chance(plagioclase) ? Plagioclase : Orthoclase;
        g.delay = rng.range(0, 16);
        g.speed = rng.range(0.9, 1.3);
        g.stretch = rng.range(1.1, 1.6);
        g.squareness = rng.chance(0.4) ? rng.range(6, 10) : rng.range(3, 5);
        g.raggedness = 0.06;
        g.extent = rng.range(22, 38);
        grains.push_back(g);
    }
    // Biotite: small dark flakes of all sizes, mostly gathered in clusters of a few.
    for (const Grain& centre : s.scatterGrains(70, 1.0)) {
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
    for (Grain& g : grains) {
        g.tiltX = rng.range(-0.14, 0.14);
        g.tiltY = rng.range(-0.14, 0.14);
    }
    s.growCrystals(grains, 3, [&](const GrainSample& sample) -> Texel {
        const Grain& g = sample.grain;
        switch (g.mineral) {
        case Plagioclase: return feldspar(sample, Rgb{236, 234, 226}, seed + 10, true);
        case Orthoclase:
            return feldspar(sample, Rgb::mix(orthoclase[0], orthoclase[1], grainRandom(g, 11)), seed + 20, false, 0.05);
        case Quartz: return quartz(sample, {136, 136, 140}, seed + 30);
        default: return darkMineral(sample, Rgb::mix({30, 26, 22}, {44, 34, 24}, grainRandom(g, 12)), seed + 40, 0, 30);
        }
    });
    s.setFinish(0.15, 70, 0.45);
}

void andesite(Specimen& s)
{
    s.setOutline({.corners = 9,
                  .bow = 0.03,
                  .angle = -3,
                  .facets = 11,
                  .facetTilt = 0.24,
                  .facetBlend = 4,
                  .bulge = 70,
                  .swell = 18,
                  .swellSize = 450});
    Rng& rng = s.rng();
    const std::uint32_t seed = s.noiseSeed();
    // A medium grey groundmass, as the texts call it: paler than mudstone and basalt beside it,
    // darker than limestone, so the white plagioclase laths still read as laths in a thumbnail.
    // Others are a darker grey, or reddish purple where the iron in it has rusted.
    const int v = s.variant();
    const Rgb ground = v == 1 ? Rgb{138, 140, 143} : v == 2 ? Rgb{104, 106, 110} : Rgb{136, 112, 110};
    s.fill([&](int x, int y) { return groundmass(ground, x, y, seed, 0.06, 12); });
    for (int i = 0; i < 190; ++i) {
        const double length = 8 + 40 * std::pow(rng.uniform(), 1.6);
        feldsparCrystal(s, s.randomPoint(14), length, length * rng.range(0.26, 0.42), rng.range(0, 180),
                        vary({230, 229, 222}, rng, 0.05), 0.35f);
    }
    for (int i = 0; i < 55; ++i) {
        const double length = rng.range(10, 38);
        maficCrystal(s, s.randomPoint(14), length, length * rng.range(0.2, 0.35), rng.range(0, 180), {30, 30, 28});
    }
    for (int i = 0; i < 45; ++i) {
        const double length = rng.range(6, 14);
        maficCrystal(s, s.randomPoint(14), length, length * rng.range(0.6, 0.85), rng.range(0, 180), {38, 44, 36});
    }
    if (v == 3)
        weather(s, seed + 9, {142, 92, 70}, 0.25);
    s.setFinish(0.8, 30, 0.3);
}

void diorite(Specimen& s)
{
    s.setOutline(
        {.corners = 12, .angle = 5, .facets = 7, .facetBlend = 10, .bulge = 110, .swell = 6, .swellSize = 200});
    Rng& rng = s.rng();
    const std::uint32_t seed = s.noiseSeed();
    enum { Plagioclase, Hornblende };
    // Greyish-white plagioclase with about a third of hornblende in separate prisms, a deep
    // bottle green that looks black from afar: grey "salt and pepper", lighter than gabbro,
    // darker than granite. Others hold more hornblende, or less in smaller grains.
    const int v = s.variant();
    const double hornblende = v == 2 ? 0.47 : v == 3 ? 0.3 : 0.37;
    std::vector<Grain> grains;
    for (Grain g : s.scatterGrains(v == 3 ? 26 : 32, 1.0)) {
        g.mineral = rng.chance(hornblende) ? Hornblende : Plagioclase;
        g.delay = rng.range(0, 12);
        g.speed = g.mineral == Hornblende ? rng.range(0.8, 1.0) : rng.range(0.85, 1.2);
        g.stretch = g.mineral == Hornblende ? rng.range(1.6, 2.6) : rng.range(1.1, 1.6);
        g.squareness = g.mineral == Hornblende ? rng.range(3, 6) : rng.range(4, 8);
        g.raggedness = 0.2;
        g.extent = g.mineral == Hornblende ? rng.range(9, 17) : rng.range(15, 26);
        grains.push_back(g);
    }
    // Smaller grains of both, later, in the gaps.
    for (Grain g : s.scatterGrains(v == 3 ? 18 : 22, 1.0)) {
        g.mineral = rng.chance(hornblende + 0.05) ? Hornblende : Plagioclase;
        g.delay = rng.range(12, 22);
        g.speed = rng.range(0.9, 1.1);
        g.stretch = rng.range(1.0, 1.6);
        g.raggedness = 0.2;
        grains.push_back(g);
    }
    for (Grain& g : grains) {
        g.tiltX = rng.range(-0.14, 0.14);
        g.tiltY = rng.range(-0.14, 0.14);
    }
    s.growCrystals(grains, 2, [&](const GrainSample& sample) -> Texel {
        if (sample.grain.mineral == Plagioclase)
            return feldspar(sample, Rgb::mix({214, 214, 208}, {196, 198, 194}, grainRandom(sample.grain, 11)),
                            seed + 10, true);
        Texel t =
            darkMineral(sample, Rgb::mix({23, 32, 25}, {29, 40, 31}, grainRandom(sample.grain, 12)), seed + 20, 56, 18);
        // Its cleavage faces glint a dark green rather than grey.
        t.colour = t.colour.scaled(0.9, 1.06, 0.93);
        return t;
    });
    s.setFinish(0.15, 70, 0.4);
}

void basalt(Specimen& s)
{
    s.setOutline({.corners = 10,
                  .angle = -8,
                  .facets = 4,
                  .facetTilt = 0.28,
                  .facetBlend = 25,
                  .bulge = 90,
                  .swell = 20,
                  .swellSize = 520});
    Rng& rng = s.rng();
    const std::uint32_t seed = s.noiseSeed();
    // Black and fine, with small green olivine and white feldspar: one riddled with the gas
    // bubbles of a lava's top, one weathered brown with its olivine rusted red.
    const int v = s.variant();
    s.fill([&](int x, int y) { return groundmass(v == 3 ? Rgb{70, 62, 56} : Rgb{54, 54, 57}, x, y, seed, 0.07, 8); });
    for (int i = 0; i < (v == 2 ? 320 : 75); ++i) {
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
                       vary(v == 3 ? Rgb::mix({150, 78, 44}, {128, 66, 40}, rng.uniform())
                                   : Rgb::mix({98, 112, 44}, {86, 100, 40}, rng.uniform()),
                            rng, 0.06),
                       1.0f, 0.55, 1.2, 0.3);
    }
    for (int i = 0; i < 45; ++i) {
        const double length = rng.range(8, 20);
        feldsparCrystal(s, s.randomPoint(16), length, length * rng.range(0.3, 0.45), rng.range(0, 180),
                        vary({196, 198, 194}, rng, 0.05), 0.4f);
    }
    if (v == 3)
        weather(s, seed + 9, {120, 80, 52}, 0.3);
    s.setFinish(0.7, 30, 0.3);
}

void gabbro(Specimen& s)
{
    s.setOutline(
        {.corners = 10, .angle = -2, .facets = 10, .facetBlend = 6, .bulge = 120, .swell = 10, .swellSize = 260});
    Rng& rng = s.rng();
    const std::uint32_t seed = s.noiseSeed();
    enum { Plagioclase, Pyroxene, Olivine };
    // Coarse and the darkest of the three: mostly stubby black pyroxene, with laths of greyish
    // white plagioclase between them. Others hold a little more plagioclase, or olivine enough
    // to tint the stone green.
    const int v = s.variant();
    const double pyroxene = v == 2 ? 0.58 : v == 3 ? 0.6 : 0.66;
    const double olivine = v == 3 ? 0.14 : 0.04;
    std::vector<Grain> grains;
    for (Grain g : s.scatterGrains(56, 1.0)) {
        const double r = rng.uniform();
        g.mineral = r < pyroxene ? Pyroxene : r < 1.0 - olivine ? Plagioclase : Olivine;
        g.delay = g.mineral == Olivine ? rng.range(0, 6) : rng.range(0, 14);
        g.speed = g.mineral == Olivine ? 0.8 : rng.range(0.85, 1.2);
        g.stretch = g.mineral == Plagioclase ? rng.range(1.8, 2.8) : rng.range(1.0, 1.5);
        g.squareness = g.mineral == Plagioclase ? rng.range(5, 9) : g.mineral == Pyroxene ? rng.range(3, 5) : 2.5;
        g.raggedness = g.mineral == Plagioclase ? 0.08 : g.mineral == Pyroxene ? 0.2 : 0.3;
        g.extent = g.mineral == Olivine ? rng.range(9, 16)
            : g.mineral == Pyroxene     ? rng.range(22, 36)
                                        : rng.range(17, 30);
        grains.push_back(g);
    }
    for (Grain g : s.scatterGrains(36, 1.0)) {
        g.mineral = rng.chance(0.68) ? Pyroxene : Plagioclase;
        g.delay = rng.range(16, 30);
        g.speed = rng.range(0.9, 1.1);
        g.stretch = g.mineral == Plagioclase ? rng.range(1.5, 2.2) : 1.1;
        g.raggedness = 0.2;
        grains.push_back(g);
    }
    for (Grain& g : grains) {
        g.tiltX = rng.range(-0.14, 0.14);
        g.tiltY = rng.range(-0.14, 0.14);
    }
    s.growCrystals(grains, 3, [&](const GrainSample& sample) -> Texel {
        const Grain& g = sample.grain;
        switch (g.mineral) {
        case Plagioclase: {
            Texel t = feldspar(sample, Rgb::mix({184, 186, 183}, {158, 160, 158}, grainRandom(g, 11)), seed + 10, true);
            t.gloss = 0.7f;
            return t;
        }
        case Olivine: return quartz(sample, v == 3 ? Rgb{92, 100, 42} : Rgb{84, 80, 40}, seed + 20);
        default:
            return darkMineral(sample,
                               v == 3 ? Rgb::mix({24, 32, 24}, {32, 38, 26}, grainRandom(g, 12))
                                      : Rgb::mix({26, 28, 24}, {34, 32, 25}, grainRandom(g, 12)),
                               seed + 30, 88, 12);
        }
    });
    s.setFinish(0.15, 70, 0.4);
}

// ---------------------------------------------------------------------------------------------
// Sedimentary rocks.

// Conglomerate: rounded pebbles of many rocks, packed against one another and cemented by sand.

// Cells of a jittered grid, for grains too small and many to grow one by one (the sand between
// pebbles, the crystals of a granite pebble): the cell's seed point, a hash to draw its random
// numbers from and roughly how far the point lies from the cell's border, and the hash of the
// neighbour across that border.
struct Cell {
    QPointF at;
    std::uint32_t id = 0;
    double edge = 0;
    std::uint32_t neighbour = 0;
};

Cell cellAt(double x, double y, double spacing, std::uint32_t seed)
{
    const int cx = int(std::floor(x / spacing)), cy = int(std::floor(y / spacing));
    Cell best;
    double first = 1e300, second = 1e300;
    for (int j = cy - 1; j <= cy + 1; ++j)
        for (int i = cx - 1; i <= cx + 1; ++i) {
            const std::uint32_t id = hash3(i, j, seed);
            const QPointF at((i + 0.1 + 0.8 * (id & 0xFFFF) / 65535.0) * spacing,
                             (j + 0.1 + 0.8 * (id >> 16) / 65535.0) * spacing);
            const double distance = std::hypot(x - at.x(), y - at.y());
            if (distance < first) {
                second = first;
                first = distance;
                best.neighbour = best.id;
                best.at = at;
                best.id = hash3(i, j, seed + 1);
            } else if (distance < second) {
                second = distance;
                best.neighbour = hash3(i, j, seed + 1);
            }
        }
    best.edge = (second - first) / 2.0;
    return best;
}

// A number in [0, 1) from one byte of a cell's hash.
double cellRandom(const Cell& cell, int byte) { return ((cell.id >> (8 * byte)) & 0xFFu) / 256.0; }

enum class PebbleRock { VeinQuartz, Granite, Volcanic, Mudstone, Chert, Sandstone, Banded };

// The rocks a river rounds into pebbles, how common each is among them, and their colours: the
// body and, where the rock has one, a second (its light crystals, veins or other band).
struct PebbleKind {
    PebbleRock rock;
    double share;
    Rgb colour;
    Rgb second;
};

const PebbleKind pebbleKinds[] = {
    {PebbleRock::VeinQuartz, 0.11, {222, 220, 212}, {138, 140, 144}},
    {PebbleRock::Granite, 0.09, {230, 228, 220}, {214, 182, 164}},
    {PebbleRock::Volcanic, 0.12, {84, 86, 88}, {206, 206, 200}},   // andesite
    {PebbleRock::Volcanic, 0.05, {98, 104, 92}, {204, 204, 190}},  // altered, greenish
    {PebbleRock::Mudstone, 0.13, {60, 60, 62}, {0, 0, 0}},
    {PebbleRock::Chert, 0.10, {124, 54, 46}, {222, 212, 200}},  // red
    {PebbleRock::Chert, 0.09, {86, 102, 86}, {214, 220, 206}},  // green
    {PebbleRock::Sandstone, 0.10, {172, 162, 140}, {0, 0, 0}},  // buff
    {PebbleRock::Sandstone, 0.09, {148, 146, 138}, {0, 0, 0}},  // grey
    {PebbleRock::Banded, 0.07, {178, 176, 168}, {92, 92, 92}},  // banded siliceous mudstone
    {PebbleRock::Banded, 0.04, {164, 170, 154}, {84, 92, 82}},  // banded green tuff
};

struct Pebble {
    const PebbleKind* kind = nullptr;
    Grain grain;        // seed point, tone, long axis and lean, for the mineral helpers
    double radius = 0;  // px, half the short axis
    double elongation = 1;
    QPointF axis;                    // unit vector along the long axis
    double lobes[3] = {};            // 2-, 3- and 5-fold departures from an ellipse
    std::complex<double> phases[3];  // and where they lie, as unit turns
    std::vector<QPointF> flats;      // worn flat sides: direction over distance, in units of radius
    double height = 0;               // px it stands out of the matrix
    double burial = 0;               // how far sand covers one side of it
    double buriedSide = 0;           // radians
    bool broken = false;             // broken across with the specimen: a flat, fresh face
    Rgb colour;
    std::uint32_t seed = 0;
};

// Where a pixel lies against a pebble's outline (below 1 inside) and in the pebble's frame:
// along and across its long axis, in px.
struct PebblePoint {
    double distance;
    double along;
    double across;
};

PebblePoint locate(const Pebble& p, double x, double y, std::uint32_t outlineSeed)
{
    const double dx = x - p.grain.at.x(), dy = y - p.grain.at.y();
    const double along = dx * p.axis.x() + dy * p.axis.y(), across = -dx * p.axis.y() + dy * p.axis.x();
    const double u = along / p.elongation, v = across;
    const double rho = std::max(std::hypot(u, v), 1e-9);
    // cos and sin of 2, 3 and 5 times the pixel's bearing, without trigonometry per pixel.
    const std::complex<double> turn(u / rho, v / rho), twice = turn * turn, thrice = twice * turn;
    double outline = 1.0;
    const std::complex<double> harmonics[] = {twice, thrice, thrice * twice};
    for (int i = 0; i < 3; ++i)
        outline += p.lobes[i] * (harmonics[i] * p.phases[i]).real();
    double distance = rho / (p.radius * outline);
    if (!p.flats.empty()) {
        // A soft maximum keeps the corners between a flat side and the round rounded.
        auto eighth = [](double t) {
            t *= t;
            t *= t;
            return t * t;
        };
        double sum = eighth(distance);
        for (QPointF flat : p.flats)
            sum += eighth(std::max(0.0, (u * flat.x() + v * flat.y()) / p.radius));
        distance = std::pow(sum, 1.0 / 8);
    }
    // Small bumps along the rim, about a pixel or two whatever the pebble's size.
    distance += 1.4 * fbm(x, y, 9, 2, outlineSeed) / p.radius;
    return {distance, along, across};
}

const PebbleKind* commonKind(Rng& rng)
{
    double total = 0;
    for (const PebbleKind& kind : pebbleKinds)
        total += kind.share;
    double pick = rng.uniform() * total;
    for (const PebbleKind& kind : pebbleKinds)
        if ((pick -= kind.share) < 0)
            return &kind;
    return &pebbleKinds[0];
}

// The shape, height and burial of a pebble; its rock is chosen once it has found room.
Pebble makePebble(Rng& rng, QPointF at, double radius)
{
    Pebble p;
    p.grain.at = at;
    p.grain.tone = rng.uniform();
    p.grain.angle = rng.range(0, 180);
    p.axis = QPointF(std::cos(p.grain.angle * pi / 180.0), std::sin(p.grain.angle * pi / 180.0));
    p.grain.tiltX = rng.range(-0.05, 0.05);
    p.grain.tiltY = rng.range(-0.05, 0.05);
    p.elongation = 1.0 + 0.55 * std::pow(rng.uniform(), 1.4);
    p.radius = radius / std::sqrt(p.elongation);
    p.lobes[0] = rng.range(-0.08, 0.08);
    p.lobes[1] = rng.range(-0.05, 0.05);
    p.lobes[2] = rng.range(-0.015, 0.015);
    for (std::complex<double>& phase : p.phases)
        phase = std::polar(1.0, rng.range(0, 2 * pi));
    // About half are only sub-rounded: worn flat on a side or three.
    if (rng.chance(0.5)) {
        const int flats = 1 + rng.below(3);
        for (int i = 0; i < flats; ++i) {
            const double direction = rng.range(0, 2 * pi);
            p.flats.push_back(QPointF(std::cos(direction), std::sin(direction)) / rng.range(0.78, 0.93));
        }
    }
    p.height = std::min(0.22 * radius, 16.0) * rng.range(0.7, 1.1);
    // Some lie deeper, with sand lapping over one side; a few were broken across, flat, when the
    // specimen was.
    if (rng.chance(0.22)) {
        p.burial = rng.range(0.15, 0.45);
        p.buriedSide = rng.range(0, 2 * pi);
        p.height *= 0.45;
    } else if (radius > 30 && rng.chance(0.15)) {
        p.broken = true;
        p.height *= 0.25;
    }
    p.seed = rng.next();
    return p;
}

// How far in from its rim (in units of its radius) sand still covers a pebble at a pixel:
// 0 where the pebble lies bare.
double sandCover(const Pebble& p, int x, int y)
{
    if (p.burial <= 0)
        return 0;
    const double side = std::atan2(y - p.grain.at.y(), x - p.grain.at.x());
    return p.burial * std::max(0.0, std::cos(side - p.buriedSide)) *
        (0.9 + 0.5 * fbm(x, y, std::max(p.radius, 10.0), 2, p.seed + 11)) +
        0.8 * fbm(x, y, 4, 1, p.seed + 12) / p.radius;
}

// The pebbles' own rocks, one pixel at a time. `along` and `across` are in the pebble's frame,
// `edge` the distance (px) to its rim.
Texel pebbleTexel(const Pebble& p, int x, int y, double along, double across, double edge)
{
    const PebbleKind& kind = *p.kind;
    const std::uint32_t seed = p.seed;
    const auto own = std::int32_t(seed & 0x3FFF);
    Texel t;
    switch (kind.rock) {
    case PebbleRock::VeinQuartz: {
        // Milky white, clearing in cloudy patches to glassy grey that one sees into, paler at
        // the rim where light scatters back out, a little rusty along a crack or two.
        const double milk =
            std::clamp(0.3 + 2.0 * fbm(x + own, y, std::max(p.radius * 0.7, 8.0), 3, seed + 1), 0.0, 1.0);
        const double depth = 0.94 + 0.06 * fbm(x + own, y, 12, 2, seed + 4) + 0.08 * std::exp(-edge / 4.0);
        Rgb c = Rgb::mix(kind.second * (0.9 + 0.2 * p.grain.tone), p.colour, 0.15 + 0.85 * milk) * depth;
        const double crack = std::abs(fbm(x + own, y, 80, 2, seed + 2));
        if (crack < 0.012 && fbm(x, y, 40, 2, seed + 3) > 0.0)
            c = Rgb::mix(c, {180, 146, 104}, 0.45 * (1.0 - crack / 0.012));
        t = {c.plus(3.0 * (hash01(x, y, seed) - 0.5)), 0.55f, float(0.04 * fbm(x, y, 16, 2, seed + 5)),
             float(0.04 * fbm(x, y, 16, 2, seed + 6))};
        break;
    }
    case PebbleRock::Granite: {
        // Speckled: white and pink feldspar, grey quartz and black mica in small crystals.
        const double wx = x + own + 3.0 * fbm(x, y, 14, 2, seed + 5), wy = y + 3.0 * fbm(x, y, 14, 2, seed + 6);
        const Cell cell = cellAt(wx, wy, 8, seed);
        Grain crystal;
        crystal.at = cell.at;
        crystal.tone = cellRandom(cell, 0);
        crystal.angle = 180 * cellRandom(cell, 1);
        crystal.tiltX = 0.16 * (cellRandom(cell, 2) - 0.5);
        crystal.tiltY = 0.16 * (cellRandom(cell, 3) - 0.5);
        const double dx = wx - cell.at.x(), dy = wy - cell.at.y();
        // Mica comes in small flakes in the middle of its cell, set in feldspar. Neighbouring
        // cells of one mineral make one larger, irregular crystal, with no seam between them.
        enum { Plagioclase, Orthoclase, Quartz, Mica };
        auto mineralOf = [&](std::uint32_t id) {
            const double r = hash01(std::int32_t(id), 1, seed);
            return r < 0.46 ? Plagioclase : r < 0.62 ? Orthoclase : r < 0.86 ? Quartz : Mica;
        };
        int mineral = mineralOf(cell.id);
        if (mineral == Mica && std::hypot(dx, dy) > 2.0 + 1.6 * cellRandom(cell, 3))
            mineral = Plagioclase;
        const bool seamless = mineral != Mica && mineral == mineralOf(cell.neighbour);
        const double a = crystal.angle * pi / 180.0;
        const GrainSample sample{crystal,
                                 x,
                                 y,
                                 dx * std::cos(a) + dy * std::sin(a),
                                 -dx * std::sin(a) + dy * std::cos(a),
                                 seamless ? 9.0 : cell.edge + 0.8,
                                 4.5};
        t = mineral == Plagioclase  ? feldspar(sample, p.colour, seed + 1, true)
            : mineral == Orthoclase ? feldspar(sample, kind.second, seed + 2, false)
            : mineral == Quartz     ? quartz(sample, {138, 138, 142}, seed + 3)
                                    : darkMineral(sample, {34, 30, 26}, seed + 4, 0, 20);
        // Weathering dulls the pebble's face and evens its colours a little.
        t.colour = Rgb::mix(t.colour, p.colour * 0.85, 0.18);
        t.gloss *= 0.5f;
        break;
    }
    case PebbleRock::Volcanic: {
        // Fine dark groundmass sprinkled with small white feldspar laths.
        t = groundmass(p.colour, x, y, seed, 0.05, 9);
        const Cell cell = cellAt(x + own, y, 9, seed + 1);
        if (cellRandom(cell, 0) < 0.35) {
            const double a = pi * cellRandom(cell, 1);
            const double dx = x + own - cell.at.x(), dy = y - cell.at.y();
            const double u = dx * std::cos(a) + dy * std::sin(a), v = -dx * std::sin(a) + dy * std::cos(a);
            const double breadth = 0.6 + 0.5 * cellRandom(cell, 3);
            const double length = breadth * (1.0 + 0.9 * cellRandom(cell, 2));
            const double inside = std::max(std::abs(u) / length, std::abs(v) / breadth);
            if (inside < 1.4)
                t.colour = Rgb::mix(t.colour, kind.second,
                                    (0.35 + 0.3 * cellRandom(cell, 3)) * std::clamp(1.4 - inside, 0.0, 1.0));
        }
        t.gloss = 0.2f;
        break;
    }
    case PebbleRock::Mudstone: {
        // Smooth, dark and dull, with the faintest laminae.
        t = groundmass(p.colour, x, y, seed, 0.05, 4);
        t.colour = t.colour * (1.0 + 0.03 * fbm(across * 3.0, along * 0.1, 20, 2, seed + 1));
        t.gloss = 0.15f;
        break;
    }
    case PebbleRock::Chert: {
        // Dense and waxy with a sheen, mottled, crossed by hairline white quartz veinlets.
        Rgb c = p.colour * (1.0 + 0.09 * fbm(x + own, y, 30, 3, seed));
        if (p.grain.tone < 0.45) {
            // A few near-parallel veinlets, wandering a little and dying out here and there.
            const double spacing = 30 + 60 * hash01(own, 5, seed);
            const double u =
                along * p.phases[1].real() + across * p.phases[1].imag() + 4.0 * fbm(x, y, 40, 2, seed + 1);
            const double off = std::abs(u / spacing - std::round(u / spacing)) * spacing;
            const double width = 1.4 * (0.05 + fbm(x, y, 50, 2, seed + 4));
            if (width > 0 && off < width + 0.7)
                c = Rgb::mix(c, kind.second, 0.75 * std::clamp((width + 0.7 - off) / 1.4, 0.0, 1.0));
        }
        t = {c.plus(2.0 * (hash01(x, y, seed) - 0.5)), 0.7f, float(p.grain.tiltX + 0.05 * fbm(x, y, 14, 2, seed + 2)),
             float(p.grain.tiltY + 0.05 * fbm(x, y, 14, 2, seed + 3))};
        break;
    }
    case PebbleRock::Sandstone: {
        // Fine sand grains: a gritty speckle, here and there a dark one.
        double k = 1.0 + 0.05 * fbm(x + own, y, 40, 2, seed);
        const Cell grain = cellAt(x + own, y, 2.6, seed + 1);
        if (cellRandom(grain, 0) < 0.035 && std::hypot(x + own - grain.at.x(), y - grain.at.y()) < 1.0)
            k *= 0.72;
        const double speckle = 10.0 * (hash01(x, y, seed + 2) + cellRandom(grain, 1) - 1.0);
        t = {(p.colour * k).plus(speckle), 0.05f};
        break;
    }
    case PebbleRock::Banded: {
        // Fine layers of uneven thickness and shade, gently bent, each merging softly into the
        // next.
        const double spacing = 5 + 10 * hash01(own, 3, seed);
        const double u = along * p.phases[0].real() + across * p.phases[0].imag() + 5.0 * fbm(x, y, 60, 2, seed);
        const double layer = u / spacing;
        const double below = std::floor(layer), blend = std::clamp((layer - below - 0.8) / 0.2, 0.0, 1.0);
        auto shade = [&](double index) { return std::pow(hash01(std::int32_t(index), own, seed), 0.7); };
        const double dark = shade(below) * (1.0 - blend) + shade(below + 1) * blend;
        t = groundmass(Rgb::mix(p.colour, kind.second, dark * (0.6 + 0.3 * p.grain.tone)), x, y, seed + 1, 0.04, 5);
        t.gloss = 0.4f;
        break;
    }
    }
    // The worn skin of a pebble: faint mottling and a slightly darker rim; a pebble broken
    // across shows its fresh rock instead.
    if (!p.broken)
        t.colour = t.colour *
            ((1.0 + 0.06 * fbm(x, y, std::max(p.radius * 0.6, 6.0), 2, seed + 9)) *
             (1.0 - 0.18 * std::exp(-edge / 2.0)));
    t.tiltX += float(p.grain.tiltX);
    t.tiltY += float(p.grain.tiltY);
    return t;
}

// The sandy matrix: grains of quartz, feldspar and rock about 0.3 mm across in a buff clay
// cement, each grain a tiny bump (`grit`) that catches the light.
Texel sandMatrix(int x, int y, std::uint32_t seed, float& grit, Rgb tint = {1, 1, 1})
{
    const Cell cell = cellAt(x, y, 3.4, seed);
    const double kind = cellRandom(cell, 0), tone = cellRandom(cell, 1);
    Rgb grain = kind < 0.55 ? Rgb::mix({200, 192, 172}, {162, 156, 142}, tone)
        : kind < 0.75       ? Rgb::mix({210, 192, 170}, {186, 166, 144}, tone)
        : kind < 0.90       ? Rgb::mix({146, 136, 118}, {120, 112, 100}, tone)
        : kind < 0.97       ? Rgb{82, 80, 78}
                            : Rgb{232, 228, 218};
    const Rgb cement{170, 158, 132};
    grain = Rgb::mix(cement, grain, 0.8) * seam(cell.edge, 1.1, 0.3);
    // Now and then a coarse grain of a millimetre or so.
    const Cell coarse = cellAt(x, y, 11, seed + 2);
    const double coarseRadius = 2.0 + 2.5 * cellRandom(coarse, 1);
    const double coarseDistance = std::hypot(x - coarse.at.x(), y - coarse.at.y());
    const bool isCoarse = cellRandom(coarse, 0) < 0.12 && coarseDistance < coarseRadius;
    if (isCoarse) {
        const double t = cellRandom(coarse, 2);
        grain = (t < 0.5       ? Rgb{200, 196, 186}
                     : t < 0.8 ? Rgb{110, 106, 100}
                               : Rgb{150, 98, 82}) *
            (1.0 - 0.2 * coarseDistance / coarseRadius);
    }
    const double mottle = 1.0 + 0.07 * fbm(x, y, 140, 3, seed + 3) + 0.03 * fbm(x, y, 18, 2, seed + 4);
    grit = isCoarse ? float(1.4 * (1.0 - coarseDistance / coarseRadius))
                    : float(0.9 * std::clamp(cell.edge / 1.4, 0.0, 1.0));
    return {(grain * mottle).scaled(tint.r, tint.g, tint.b).plus(6.0 * (hash01(x, y, seed + 5) - 0.5)),
            kind < 0.55 || isCoarse ? 0.3f : 0.05f};
}

void conglomerate(Specimen& s)
{
    s.setOutline({.corners = 12,
                  .rounding = 2,
                  .roughness = 0.04,
                  .angle = 2,
                  .facets = 0,
                  .bulge = 110,
                  .swell = 12,
                  .swellSize = 350});
    Rng& rng = s.rng();
    const std::uint32_t outlineSeed = s.noiseSeed();
    constexpr int width = Specimen::width, height = Specimen::height;
    const QRect bounds = s.bounds();
    auto pixelBox = [&](const Pebble& p, double margin) {
        const double reach = p.radius * p.elongation * 1.25 + margin;
        return QRectF(p.grain.at.x() - reach, p.grain.at.y() - reach, 2 * reach, 2 * reach).toAlignedRect() & bounds;
    };

    // Largest pebbles first, then ever smaller ones into the gaps, each kept a pixel or a few
    // from its neighbours: a pebble-supported packing with sand in the spaces.
    std::vector<Pebble> pebbles;
    std::vector<const PebbleKind*> deck;
    std::vector<int> owner(std::size_t(width) * height, -1);
    std::vector<float> distance(owner.size(), 2.0f);
    const int attempts = 6000;
    // Rounded pebbles of many rocks in sand: one of smaller pebbles in a rusty matrix, one of
    // larger in a grey one.
    const int v = s.variant();
    const double largest = v == 2 ? 75 : v == 3 ? 150 : 120;
    const Rgb tint = v == 2 ? Rgb{1.08f, 0.9f, 0.78f} : v == 3 ? Rgb{0.9f, 0.93f, 0.97f} : Rgb{1, 1, 1};
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const double size = 6 + largest * std::pow(1.0 - double(attempt) / attempts, 2.6) * rng.range(0.6, 1.0);
        const QPointF at = s.randomPoint();
        if (owner[std::size_t(at.y()) * width + std::size_t(at.x())] >= 0)
            continue;
        Pebble pebble = makePebble(rng, at, size);
        const double gap = rng.range(1.0, 5.0);
        // Pebbles whose cores would overlap are turned away before any pixel is looked at.
        bool free = std::none_of(pebbles.begin(), pebbles.end(), [&](const Pebble& other) {
            return std::hypot(other.grain.at.x() - at.x(), other.grain.at.y() - at.y()) <
                0.75 * (other.radius + pebble.radius);
        });
        const QRect box = pixelBox(pebble, gap);
        for (int y = box.top(); y <= box.bottom() && free; ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if (owner[std::size_t(y) * width + x] >= 0 &&
                    locate(pebble, x, y, outlineSeed).distance < 1.0 + gap / pebble.radius) {
                    free = false;
                    break;
                }
        if (!free)
            continue;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                const double d = locate(pebble, x, y, outlineSeed).distance;
                if (d < 1.0) {
                    owner[std::size_t(y) * width + x] = int(pebbles.size());
                    distance[std::size_t(y) * width + x] = float(d);
                }
            }
        // The large pebbles show the whole range of rocks: they take the kinds in turn, in an
        // order shuffled anew each round. Smaller ones come as commonly as each kind is.
        if (size > 45) {
            if (deck.empty()) {
                for (const PebbleKind& kind : pebbleKinds)
                    deck.push_back(&kind);
                for (std::size_t k = deck.size() - 1; k > 0; --k)
                    std::swap(deck[k], deck[std::size_t(rng.below(int(k) + 1))]);
            }
            pebble.kind = deck.back();
            deck.pop_back();
        } else {
            pebble.kind = commonKind(rng);
        }
        pebble.colour = vary(pebble.kind->colour, rng, 0.07);
        pebbles.push_back(std::move(pebble));
    }

    // How far each pebble stands out of the sand. Where sand laps over one, the pixel is matrix.
    std::vector<float> relief(owner.size(), 0.0f), exposed(owner.size(), 0.0f);
    for (int y = bounds.top(); y <= bounds.bottom(); ++y)
        for (int x = bounds.left(); x <= bounds.right(); ++x) {
            const std::size_t i = std::size_t(y) * width + x;
            if (owner[i] < 0)
                continue;
            const Pebble& p = pebbles[owner[i]];
            const double d = distance[i];
            const double bare = 1.0 - sandCover(p, x, y) - d;
            if (bare <= 0) {
                owner[i] = -1;
                continue;
            }
            relief[i] = float(p.height * std::sqrt(std::max(0.0, 1.0 - d * d)));
            exposed[i] = 1.0f;
        }
    // Light from the top left: each pebble throws a small shadow on the sand to its lower right,
    // and the sand down between pebbles gets less light.
    const std::vector<float> shadow = s.blurred(relief, 3, 4, 5);
    const std::vector<float> nearby = s.blurred(exposed, 7);

    const QSize size = bounds.size();
    std::vector<Texel> texels(std::size_t(size.width()) * size.height());
    const std::uint32_t sandSeed = s.noiseSeed();
    for (int y = bounds.top(); y <= bounds.bottom(); ++y)
        for (int x = bounds.left(); x <= bounds.right(); ++x) {
            const std::size_t i = std::size_t(y) * width + x;
            float grit = 0;
            Texel sand = sandMatrix(x, y, sandSeed, grit, tint);
            Texel& t = texels[std::size_t(y - bounds.top()) * size.width() + (x - bounds.left())];
            if (owner[i] < 0) {
                const double cast = std::clamp((shadow[i] - relief[i]) / 6.0, 0.0, 1.0);
                sand.colour = sand.colour * ((1.0 - 0.45 * cast) * (1.0 - 0.16 * nearby[i]));
                relief[i] += grit;
                t = sand;
                continue;
            }
            const Pebble& p = pebbles[owner[i]];
            const PebblePoint at = locate(p, x, y, outlineSeed);
            const double edge = std::max(0.0, (1.0 - distance[i]) * p.radius);
            t = pebbleTexel(p, x, y, at.along, at.across, edge);
            // A soft rim, half a pixel of sand against the pebble.
            const double bare = (1.0 - sandCover(p, x, y) - distance[i]) * p.radius;
            const double blend = std::clamp(std::min(edge / 1.3, bare / 2.0), 0.0, 1.0);
            t.colour = Rgb::mix(sand.colour * 0.8, t.colour, blend);
        }
    s.fill([&](int x, int y) { return texels[std::size_t(y - bounds.top()) * size.width() + (x - bounds.left())]; });
    s.addRelief([&](int x, int y) { return relief[std::size_t(y) * width + x]; });
    s.setFinish(0.15, 40, 0.4);
}

void sandstone(Specimen& s)
{
    s.setOutline({.corners = 9,
                  .angle = -5,
                  .facets = 5,
                  .facetTilt = 0.1,
                  .facetBlend = 30,
                  .bulge = 90,
                  .swell = 16,
                  .swellSize = 600});
    Rng& rng = s.rng();
    const std::uint32_t seed = s.noiseSeed();
    const double m = s.magnification();
    enum { Quartz, Feldspar, Lithic };
    // Medium sand, about half a millimetre: mostly glassy quartz, some cream feldspar and dark
    // grains of rock. Rounded by the water that carried them, they touch at a few points only,
    // with buff clay and open pores in the gaps between.
    // Others: grey, with more grains of dark rock and a grey clay; red, every grain coated with
    // iron oxide.
    const int v = s.variant();
    const double spacing = s.mm(0.5);
    std::vector<Grain> grains = s.scatterGrains(spacing);
    for (Grain& g : grains) {
        const double r = rng.uniform();
        g.mineral = r < (v == 2 ? 0.56 : 0.68) ? Quartz : r < (v == 2 ? 0.7 : 0.84) ? Feldspar : Lithic;
        g.stretch = rng.range(1.0, 1.5);
    }
    const double dip = 8 * pi / 180.0;
    const Rgb cement = v == 2 ? Rgb{120, 118, 112} : v == 3 ? Rgb{150, 92, 70} : Rgb{150, 134, 108};
    const Rgb tint = v == 2 ? Rgb{0.88f, 0.9f, 0.96f} : v == 3 ? Rgb{1.0f, 0.74f, 0.6f} : Rgb{1, 1, 1};
    s.fillGrains(grains, 1.0 * m, [&](const Grain& g, int x, int y, double edge) -> Texel {
        const double across = (-x * std::sin(dip) + y * std::cos(dip)) / m + 25 * fbm(x, y, 500 * m, 2, seed);
        const double bedding = 0.06 * std::sin(across / 26.0) + 0.03 * std::sin(across / 7.0 + 1.3) +
            0.03 * fbm(x, y, 200 * m, 2, seed + 1);
        Rgb c = (g.mineral == Quartz         ? Rgb::mix({222, 212, 188}, {176, 166, 144}, g.tone)
                     : g.mineral == Feldspar ? Rgb::mix({226, 200, 176}, {200, 170, 146}, g.tone)
                                             : Rgb::mix({104, 98, 90}, {70, 68, 66}, g.tone))
                    .scaled(tint.r, tint.g, tint.b);
        // Each grain a rounded bump, an ellipse a little smaller than its cell, leaning away from
        // its middle and shaded darker towards its rim; clay and pores where grains do not touch.
        const double dx = (x - g.at.x()) / spacing, dy = (y - g.at.y()) / spacing;
        const double a = g.angle * pi / 180.0;
        const double u = dx * std::cos(a) + dy * std::sin(a), v = -dx * std::sin(a) + dy * std::cos(a);
        const double reach = 0.42 + 0.08 * g.tone;
        const double r = std::hypot(u / g.stretch, v) / reach;
        const double round = (1.0 - r) * reach * spacing;
        Texel t{c * ((1.0 + bedding) * (1.0 - 0.22 * std::clamp(r * r * r, 0.0, 1.0))),
                g.mineral == Quartz ? 0.5f : 0.1f, float(g.tiltX + 0.5 * dx), float(g.tiltY + 0.5 * dy)};
        const double rim = s.mm(0.04);
        if (std::min(edge, round) < rim) {
            const double k = std::clamp(std::min(edge, round) / rim, 0.0, 1.0);
            const Rgb gap = cement *
                (0.62 + 0.3 * std::clamp(0.5 + fbm(x, y, spacing * 0.4, 2, seed + 2), 0.0, 1.0) +
                 0.06 * (hash01(x, y, seed + 4) - 0.5));
            t = {Rgb::mix(gap, t.colour, k * k), t.gloss * float(k), t.tiltX * float(k), t.tiltY * float(k)};
        }
        if (m > 1 && g.mineral == Quartz)
            t.colour =
                t.colour * (0.94 + 0.1 * std::exp(-edge / s.mm(0.06)) + 0.04 * fbm(x, y, spacing * 0.5, 2, seed + 3));
        return t;
    });
    s.setFinish(m > 1 ? 0.5 : 1.3, 25, 0.25);
}

void mudstone(Specimen& s)
{
    s.setOutline({.radiusX = 620,
                  .radiusY = 390,
                  .centreX = 650,
                  .centreY = 510,
                  .corners = 9,
                  .rounding = 0,
                  .roughness = 0.045,
                  .bow = 0.07,
                  .angle = -6,
                  .facets = 4,
                  .facetTilt = 0.08,
                  .facetBlend = 40,
                  .bulge = 60,
                  .bevel = 18,
                  .swell = 6,
                  .swellSize = 700});
    const std::uint32_t seed = s.noiseSeed();
    const double m = s.magnification();
    const double dip = -6 * pi / 180.0;
    // Distance across the laminae, in px of the unmagnified picture.
    auto across = [&](int x, int y) {
        return (-x * std::sin(dip) + y * std::cos(dip)) / m + 6 * fbm(x, y, 600 * m, 2, seed);
    };
    // Mud too fine to see grains in, even through a loupe: dull grey, a little browner and
    // lighter in some laminae than others. Others: a paler brownish grey, a darker bluish one.
    const int v = s.variant();
    const Rgb dark = v == 2 ? Rgb{118, 110, 98} : v == 3 ? Rgb{66, 70, 76} : Rgb{94, 94, 92};
    const Rgb light = v == 2 ? Rgb{128, 118, 102} : v == 3 ? Rgb{74, 76, 80} : Rgb{102, 98, 90};
    s.fill([&](int x, int y) {
        const double u = across(x, y);
        const double lamina = (0.012 * std::sin(u / 4.0 + 2.0 * fbm(x, y, 300 * m, 2, seed + 2)) +
                               0.016 * std::sin(u / 17.0 + 0.7) + 0.012 * std::sin(u / 41.0)) *
            (0.6 + 0.8 * std::clamp(0.5 + fbm(x, y, 400 * m, 2, seed + 5), 0.0, 1.0));
        const double silt = 6.0 * (hash01(x, y, seed) - 0.5) + 4.0 * (hash01(x / 2, y / 2, seed + 3) - 0.5);
        const Rgb c = Rgb::mix(dark, light, 0.5 + 8 * lamina) * (1.0 + lamina + 0.04 * fbm(x, y, 80 * m, 4, seed + 1));
        return Texel{c.plus(silt), 0.02f};
    });
    // Partings along the laminae: small steps where thin sheets have flaked away.
    const double steps[] = {-150, 60, 170};
    s.addRelief([&](int x, int y) {
        const double u = across(x, y) - 510;
        float h = 0;
        for (double step : steps)
            h += float(2.5 * m / (1.0 + std::exp(-(u - step + 8 * fbm(x, y, 120 * m, 2, seed + 4)) * m / 2.0)));
        return h;
    });
    s.setFinish(1.1, 6, 0.03);
}

void tuff(Specimen& s)
{
    s.setOutline({.corners = 10,
                  .rounding = 2,
                  .roughness = 0.05,
                  .angle = 4,
                  .facets = 6,
                  .facetBlend = 14,
                  .bulge = 110,
                  .swell = 22,
                  .swellSize = 180});
    Rng& rng = s.rng();
    const std::uint32_t seed = s.noiseSeed();
    // Volcanic ash, pale cream; others green, as much tuff of Japan is, or a whiter grey.
    const int v = s.variant();
    const Rgb ashColour = v == 2 ? Rgb{170, 188, 156} : v == 3 ? Rgb{224, 224, 218} : Rgb{214, 212, 192};
    const Rgb pumiceColour = v == 2 ? Rgb{214, 224, 204} : Rgb{238, 236, 224};
    const Rgb poreColour = v == 2 ? Rgb{104, 118, 96} : Rgb{132, 128, 112};
    s.fill([&](int x, int y) {
        const double ash = hash01(x, y, seed) + hash01(x / 3, y / 3, seed + 1) - 1.0;
        return Texel{(ashColour * (1.0 + 0.06 * fbm(x, y, 140, 4, seed + 2))).plus(14 * ash), 0.0f};
    });
    // Pumice: white, frothy lumps drawn out along one direction.
    for (int i = 0; i < 40; ++i) {
        const QPointF at = s.randomPoint(30);
        const double radius = rng.range(7, 30), angle = rng.range(-20, 20);
        const QPolygonF lump = shapes::blob(rng, at, radius, rng.range(1.4, 2.3), angle, 0.18, 14);
        s.paintCrystal(lump, vary(pumiceColour, rng, 0.03), 0.0f, 0.85, 1.0);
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
        s.paintCrystal(shapes::blob(rng, at, radius, 1.2, rng.range(0, 180), 0.2, 8), poreColour, 0.0f, 1.0, 0);
        s.addDome(at, radius * 1.3, radius, 0, -radius * 0.8);
    }
    s.modulate([&](int x, int y) { return 1.0 + 0.05 * fbm(x, y, 25, 3, seed + 4); });
    s.setFinish(1.8, 20, 0.1);
}

// A colonial coral cut across, as in a broken or polished face of limestone: a honeycomb of
// polygonal tubes (corallites), each walled in white calcite, filled with grey lime mud, with
// fine septa running in from its wall; the colony an irregular patch.
void coralColony(Specimen& s, QPointF centre, double radius, double tube)
{
    Rng& rng = s.rng();
    const QPolygonF outline = shapes::blob(rng, centre, radius, rng.range(1.1, 1.35), rng.range(0, 180), 0.1, 28);
    QPainterPath colony;
    colony.addPolygon(outline);
    const std::uint32_t seed = rng.next();
    const QRect box = outline.boundingRect().toAlignedRect() & s.bounds();
    QImage& surface = s.surface();
    const Rgb wall{238, 235, 226}, fill{150, 145, 134};
    for (int y = box.top(); y <= box.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(surface.scanLine(y));
        for (int x = box.left(); x <= box.right(); ++x) {
            if (!s.contains(QPointF(x, y), 3) || !colony.contains(QPointF(x, y)))
                continue;
            const Cell cell = cellAt(x, y, tube, seed);
            const double width = tube * (0.1 + 0.03 * cellRandom(cell, 0));
            const double dx = x - cell.at.x(), dy = y - cell.at.y();
            const double angle = std::atan2(dy, dx) + 2 * pi * cellRandom(cell, 1);
            const double toSeptum = std::abs(std::remainder(angle * 12 / (2 * pi), 1.0));
            const double reach = std::hypot(dx, dy) / tube;
            Rgb c = fill * (0.92 + 0.12 * cellRandom(cell, 2) + 0.2 * std::min(reach, 0.5));
            if (toSeptum < 0.09 && reach > 0.16)
                c = Rgb::mix(c, wall, 0.65);
            // The wall, and a thin shadow inside it.
            if (cell.edge < width)
                c = wall * (0.96 + 0.05 * hash01(x, y, seed + 3));
            else if (cell.edge < width + 1.6)
                c = c * 0.82;
            const Rgb before{float(qRed(row[x])), float(qGreen(row[x])), float(qBlue(row[x]))};
            const double rim = std::clamp(fbm(x, y, 30, 2, seed + 4) + 0.9, 0.0, 1.0);
            row[x] = Rgb::mix(before, c, rim).toRgb();
        }
    }
}

// A solitary coral cut across: a ring of calcite with its septa running in like spokes.
void solitaryCoral(Specimen& s, QPointF at, double radius)
{
    Rng& rng = s.rng();
    s.paintCrystal(shapes::blob(rng, at, radius, rng.range(1.0, 1.2), rng.range(0, 180), 0.05, 24), {156, 150, 138},
                   0.2f, 0.85, 1.0);
    const int septa = 18 + rng.below(8);
    const double turn = rng.range(0, 2 * pi);
    for (int k = 0; k < septa; ++k) {
        const double a = turn + 2 * pi * k / septa;
        const QPointF dir(std::cos(a), std::sin(a));
        s.paintLines(QPolygonF{at + dir * radius * (k % 2 ? 0.55 : 0.2), at + dir * radius * 0.95}, {232, 228, 218},
                     1.0, 0.5f, 0.9);
    }
    QPolygonF ring;
    for (int k = 0; k <= 36; ++k)
        ring << at + QPointF(std::cos(k * pi / 18), std::sin(k * pi / 18)) * radius;
    s.paintLines(ring, {236, 232, 222}, 2.2, 0.5f, 0.95);
}

void limestone(Specimen& s)
{
    s.setOutline(
        {.corners = 10, .angle = -3, .facets = 9, .facetTilt = 0.22, .facetBlend = 5, .swell = 10, .swellSize = 330});
    Rng& rng = s.rng();
    const std::uint32_t seed = s.noiseSeed();
    // Pale grey, much paler than andesite's groundmass, so that the fossils are what one sees of
    // it even in a thumbnail: fusulinids, crinoids, shells and corals. Others: a darker, dense
    // grey with a few fusulinids and white calcite veins and no coral; one with a coral colony's
    // honeycomb across its face.
    const int v = s.variant();
    s.fill([&](int x, int y) {
        const double s2 = 5 * (hash01(x, y, seed) - 0.5);
        return Texel{
            ((v == 2 ? Rgb{178, 178, 174} : Rgb{202, 201, 194}) * (1.0 + 0.05 * fbm(x, y, 110, 4, seed + 1))).plus(s2),
            0.1f};
    });
    // Bioclastic debris: countless small white slivers of broken shell.
    for (int i = 0; i < 300; ++i) {
        const double size = 1.5 + 5.0 * std::pow(rng.uniform(), 2.0);
        s.paintCrystal(shapes::fragment(rng, s.randomPoint(6), size, rng.range(1.2, 2.5), rng.range(0, 180)),
                       vary({214, 212, 204}, rng, 0.05), 0.3f, 0.9, 0);
    }
    // Fusulinids: spindle-shaped shells with a coiled wall and fine septa, grey in the pale
    // stone like grains of rice.
    for (int i = 0; i < (v == 1 ? 36 : v == 2 ? 14 : 10); ++i) {
        const QPointF at = s.randomPoint(50);
        const double length = rng.range(36, 80), angle = rng.range(0, 180);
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
                p << at +
                        QPointF(q.x() * scale * std::cos(a) - q.y() * scale * std::sin(a),
                                q.x() * scale * std::sin(a) + q.y() * scale * std::cos(a));
            return p;
        };
        const Rgb shell = vary({146, 143, 134}, rng, 0.05);
        s.paintCrystal(placedShape(1.0), shell, 0.2f, 0.7, 2.0);
        for (double scale : {0.78, 0.56, 0.34})
            s.paintLines(placedShape(scale) << placedShape(scale).front(), shell * 1.35, 1.2, 0.2f, 0.8);
        const double a = angle * pi / 180.0;
        for (double along = -length * 0.42; along <= length * 0.42; along += 3.2) {
            const double half = breadth / 2 * std::sqrt(std::max(0.0, 1.0 - std::pow(along / (length / 2), 2))) * 0.9;
            const QPointF c = at + QPointF(std::cos(a) * along, std::sin(a) * along);
            const QPointF n(-std::sin(a) * half, std::cos(a) * half);
            s.paintLines(QPolygonF{c - n, c + n}, shell * 1.2, 0.8, 0.2f, 0.7);
        }
        s.paintCrystal(shapes::blob(rng, at, 2.5, 1.0, 0, 0.1, 8), shell * 0.7, 0.0f, 1.0, 0);
    }
    // Crinoid discs: round plates of white sparry calcite with a small central canal.
    for (int i = 0; i < (v == 2 ? 0 : 30); ++i) {
        const QPointF at = s.randomPoint(30);
        const double radius = rng.range(8, 22);
        const double squash = rng.range(0.55, 1.0), angle = rng.range(0, 180);
        const QPolygonF disc = shapes::blob(rng, at, radius * squash, 1.0 / squash, angle, 0.03, 28);
        s.paintCrystal(disc, vary({236, 234, 226}, rng, 0.03), 0.7f, 0.7, 1.3);
        s.paintCrystal(shapes::blob(rng, at, radius * 0.18 * squash, 1.0 / squash, angle, 0.05, 10), {150, 148, 140},
                       0.0f, 1.0, 0);
        for (int r = 0; r < 10; ++r) {
            const double t = 2 * pi * r / 10;
            const QPointF dir(std::cos(t) * radius, std::sin(t) * radius * squash);
            s.paintLines(QPolygonF{at + dir * 0.3, at + dir * 0.85}, {214, 212, 204}, 0.6, 0.7f, 0.6);
        }
    }
    // Crinoid stems seen side-on: short columns of stacked plates.
    for (int i = 0; i < (v == 2 ? 0 : 6); ++i) {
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
    for (int i = 0; i < (v == 2 ? 0 : v == 3 ? 12 : 30); ++i) {
        const QPointF at = s.randomPoint(50);
        const double radius = rng.range(22, 60), start = rng.range(0, 2 * pi), sweep = rng.range(0.7, 1.6);
        QPolygonF arc;
        for (int k = 0; k <= 16; ++k) {
            const double t = start + sweep * k / 16;
            arc << at + QPointF(std::cos(t) * radius, std::sin(t) * radius * 0.6);
        }
        const double thickness = rng.range(2.5, 5.5);
        s.paintLines(arc, {120, 118, 110}, thickness + 2.4, 0.0f, 0.85);
        s.paintLines(arc, vary({240, 238, 230}, rng, 0.02), thickness, 0.5f);
    }
    // Calcite veins.
    for (int i = 0; i < (v == 2 ? 9 : 3); ++i) {
        QPointF p = s.randomPoint(80);
        const double a = rng.range(0, pi);
        QPolygonF vein;
        for (int k = 0; k < 30; ++k) {
            vein << p;
            p += QPointF(std::cos(a) * 14 + rng.range(-3, 3), std::sin(a) * 14 + rng.range(-3, 3));
        }
        s.paintLines(vein, {236, 236, 232}, rng.range(1.2, 2.5), 0.5f, 0.85);
    }
    // Corals, the fossil the texts teach for limestone: in the catalogue's picture a colony and
    // a few solitary ones, away from the loupe's spot; in the third one colony fills the face,
    // the loupe on its honeycomb.
    if (v == 1) {
        coralColony(s, {430, 380}, 95, 15);
        for (QPointF at : {QPointF(300, 640), QPointF(930, 330), QPointF(1020, 520)})
            if (s.contains(at, 40))
                solitaryCoral(s, at, rng.range(16, 24));
    } else if (v == 3) {
        coralColony(s, {640, 470}, 230, 22);
    }
    s.setFinish(0.6, 25, 0.2);
}

void chert(Specimen& s)
{
    // Chert breaks like glass: every edge a scalloped flake scar, the top a mosaic of shallow
    // shell-like hollows meeting in curved ridges.
    s.setOutline({.corners = 13,
                  .rounding = 0,
                  .roughness = 0.015,
                  .bow = 0.02,
                  .scallop = 0.035,
                  .angle = -10,
                  .facets = 0,
                  .bulge = 60,
                  .bevel = 12,
                  .swell = 3});
    Rng& rng = s.rng();
    const std::uint32_t seed = s.noiseSeed();
    // Red; others grey-black, or a pale grey near white.
    const int v = s.variant();
    const Rgb light = v == 2 ? Rgb{70, 70, 74} : v == 3 ? Rgb{206, 204, 196} : Rgb{128, 44, 36};
    const Rgb deep = v == 2 ? Rgb{40, 40, 44} : v == 3 ? Rgb{162, 160, 152} : Rgb{88, 30, 28};
    s.fill([&](int x, int y) {
        const double bands = fbm(x * 0.35 + y, y * 0.9, 240, 3, seed);
        const Rgb c = Rgb::mix(light, deep, std::clamp(0.5 + 1.2 * bands, 0.0, 1.0));
        // Cloudy patches where the stone is a little clearer or denser.
        const double cloud = 0.08 * fbm(x, y, 110, 3, seed + 2) + 0.05 * fbm(x, y, 40, 4, seed + 1);
        return Texel{(c * (1.0 + cloud)).plus(2.0 * (hash01(x, y, seed) - 0.5)), 0.8f};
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
        struct Point {
            QPointF at;
            double width;
            QPointF normal;
        };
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
            painter.setBrush(v == 2 ? QColor(110, 110, 112) : v == 3 ? QColor(170, 168, 160) : QColor(170, 110, 100));
            painter.drawPolygon(ribbon(from, to, 3.0));
            painter.setOpacity(0.85);
            painter.setBrush(v == 3 ? QColor(246, 246, 242) : QColor(230, 220, 210));
            painter.drawPolygon(ribbon(from, to, 1.0));
            from = to;
        }
    }
    painter.end();
    // Conchoidal fracture: each flake struck off the top left a smooth shallow hollow, ribbed
    // with faint ripples round the point where the blow struck; where two hollows meet they leave
    // a sharp curved ridge.
    struct Scar {
        QPointF impact, centre;
        double radius, depth, period;
    };
    std::vector<Scar> scars;
    const QRectF box = s.bounds();
    for (int i = 0; i < 9; ++i) {
        const double direction = rng.range(0, 2 * pi);
        const QPointF impact =
            box.center() + QPointF(std::cos(direction) * box.width() * 0.5, std::sin(direction) * box.height() * 0.5);
        const double radius = rng.range(260, 480);
        const QPointF centre =
            impact + (box.center() - impact) * (radius / std::hypot(box.width(), box.height()) * 1.1);
        scars.push_back({impact, centre, radius, rng.range(36, 64), rng.range(9, 16)});
    }
    s.addRelief([=](int x, int y) -> float {
        double lowest = 0;
        for (const Scar& scar : scars) {
            const double d = std::hypot(x - scar.centre.x(), y - scar.centre.y()) / scar.radius;
            const double ripple = 0.5 * std::sin(std::hypot(x - scar.impact.x(), y - scar.impact.y()) / scar.period);
            lowest = std::min(lowest, scar.depth * (d * d - 1.0) + ripple * std::max(0.0, 1.0 - d));
        }
        return float(lowest);
    });
    // A waxy lustre: a soft, broad sheen, never a sharp glint.
    s.setFinish(0.05, 16, 0.5);
}

}  // namespace

const std::array<RockRecipe, 12> rockRecipes = {{
    {"ryuumon.jpg", "流紋岩", rhyolite, {.spot = {700, 500}}},
    {"kakou.jpg", "花こう岩", granite, {.spot = {700, 500}}, false, true},
    {"anzan.jpg", "安山岩", andesite, {.spot = {672, 478}}},
    {"senryoku.jpg", "閃緑岩", diorite, {.spot = {700, 500}}, false, true},
    {"genbu.jpg", "玄武岩", basalt, {.spot = {615, 495}}},
    {"hanrei.jpg", "はんれい岩", gabbro, {.spot = {700, 500}}, false, true},
    {"reki.jpg", "れき岩", conglomerate, {.spot = {700, 500}}},
    {"sa.jpg", "砂岩", sandstone, {.spot = {760, 540}}, true},
    {"dei.jpg", "泥岩", mudstone, {.spot = {760, 520}}, true},
    {"gyoukai.jpg", "凝灰岩", tuff, {.spot = {700, 500}}},
    {"sekkai.jpg", "石灰岩", limestone, {.spot = {700, 500}}},
    {"chert.jpg", "チャート", chert, {.spot = {700, 500}}},
}};
