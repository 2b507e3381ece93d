#pragma once

// One hand specimen on its picture: the broken outline, the layers a rock recipe paints
// (surface colour, gloss, relief) and the lighting that turns them into the photograph-like
// picture, with the rock lying on a plain ground lit from the top left.
//
//   recipe ──> setOutline ──> fill / fillGrains / paintCrystal / addDome ──> render() ──> QImage

#include "random.h"

#include <QImage>
#include <QPolygonF>

#include <functional>
#include <vector>

struct Rgb
{
    float r = 0, g = 0, b = 0;

    friend Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
    friend Rgb operator*(Rgb a, double k) { return {float(a.r * k), float(a.g * k), float(a.b * k)}; }
    Rgb plus(double amount) const { return {float(r + amount), float(g + amount), float(b + amount)}; }
    static Rgb mix(Rgb a, Rgb b, double t) { return a * (1.0 - t) + b * t; }
    QColor toColor() const;
    QRgb toRgb() const;
};

// What a recipe paints at one pixel: its colour, how glossy it is (0 matte, 1 glassy) and how
// the face it belongs to leans (slope in x and y, about -0.5 to 0.5): a broken crystal face
// catches the light at its own angle.
struct Texel
{
    Rgb colour;
    float gloss = 0;
    float tiltX = 0;
    float tiltY = 0;
};

// A cell of a grain mosaic: its seed point, how much larger than its neighbours it grows (px),
// how elongated it is along `angle` (degrees), the mineral it is, a random tone for per-grain
// colour and the lean of its broken face.
// growCrystals reads the last five instead of `growth`: when the crystal starts to grow (px of
// growth of a crystal of speed 1), how fast it grows, how boxy (2 round, 6 and up nearly
// rectangular), how ragged its faces are (0 smooth, 0.3 very ragged) and how far across its
// short axis it can grow at most (px, 0 without limit).
struct Grain
{
    QPointF at;
    double growth = 0;
    double stretch = 1;
    double angle = 0;
    int mineral = 0;
    double tone = 0;
    double tiltX = 0;
    double tiltY = 0;
    double delay = 0;
    double speed = 1;
    double squareness = 2;
    double raggedness = 0.1;
    double extent = 0;
};

// One pixel of a grown crystal, for the recipe to colour: the grain, where the pixel lies in
// the grain's own frame (px from its seed, along and across its long axis), its distance to the
// grain's border and the grain's size (radius of a disc of the same area).
struct GrainSample
{
    const Grain &grain;
    int x = 0;
    int y = 0;
    double along = 0;
    double across = 0;
    double edge = 0;
    double size = 0;
};

struct OutlineStyle
{
    double radiusX = 700;
    double radiusY = 490;
    int corners = 11;          // fracture corners around the outline
    int rounding = 2;          // corner-cutting passes: more is rounder
    double roughness = 0.010;  // jaggedness of the broken edges, relative to their length
    double angle = -4;         // tilt of the long axis in degrees
    int facets = 8;            // broken faces across the top surface
    double facetTilt = 0.2;   // how strongly the faces turn away from the dome
};

class Specimen
{
public:
    static constexpr int width = 1600;
    static constexpr int height = 1200;

    explicit Specimen(std::uint64_t seed);

    Rng &rng() { return m_rng; }
    std::uint32_t noiseSeed() { return m_rng.next(); }

    void setOutline(const OutlineStyle &style);
    QRect bounds() const { return m_bounds; }
    bool contains(QPointF point, double inset = 0) const;
    QPointF randomPoint(double inset = 0);

    // Paints every pixel of the specimen's box from a function of its position.
    void fill(const std::function<Texel(int x, int y)> &texel);

    // Multiplies what is already painted by a factor per pixel: the mottling of a stone.
    void modulate(const std::function<double(int x, int y)> &factor);

    // Seeds of a mosaic of roughly `spacing` pixels, on a jittered grid over the specimen.
    std::vector<Grain> scatterGrains(double spacing, double jitter = 0.9);
    // Paints an interlocking mosaic: each pixel belongs to the nearest grain (less its growth,
    // measured in the grain's stretched frame); `edge` is the pixel's distance to the grain's
    // border. `warp` bends the borders.
    void fillGrains(const std::vector<Grain> &grains, double warp,
                    const std::function<Texel(const Grain &grain, int x, int y, double edge)> &texel);

    // Crystallises a coarse igneous rock: every grain grows from its seed from its own start
    // time and at its own speed, in its own shape, until it meets its neighbours. Early, fast
    // grains become large, well-shaped crystals; late ones fill the gaps between them with
    // irregular shapes, as in a cooling magma. Grains that would start inside another one never
    // form; gaps that no grain fills are closed by their neighbours. `warp` bends the borders.
    void growCrystals(const std::vector<Grain> &grains, double warp,
                      const std::function<Texel(const GrainSample &sample)> &texel);

    // A crystal, pebble or fragment: filled with a soft top-left gradient and a darker rim.
    // Its face leans at random up to `faceTilt`.
    void paintCrystal(const QPolygonF &shape, Rgb colour, float gloss, double rimDarkening = 0.75,
                      double rimWidth = 1.2, double faceTilt = 0.15);
    void paintLines(const QPolygonF &line, Rgb colour, double lineWidth, float gloss = 0, double opacity = 1);
    QImage &surface() { return m_surface; }

    // Raises (or, with a negative height, sinks) an elliptic dome of the relief.
    void addDome(QPointF centre, double radiusX, double radiusY, double angleDegrees, double height);
    void addRelief(const std::function<float(int x, int y)> &height);

    // Surface finish: micro-roughness of the relief in pixels and the sharpness of gloss.
    void setFinish(double roughness, double shininess, double specular = 0.35);

    QImage render() const;

    // A picture-sized layer (one value a pixel) softened to a deviation of about `radius` and
    // shifted by (dx, dy): soft shadows and the glow of neighbouring things.
    std::vector<float> blurred(const std::vector<float> &image, int radius, int dx = 0, int dy = 0) const;

private:
    static QRgb material(float gloss, double tiltX, double tiltY);

    Rng m_rng;
    QImage m_surface;
    QImage m_material; // red and green: the face's lean, blue: gloss
    std::vector<float> m_mask;
    std::vector<float> m_relief;
    QRect m_bounds;
    struct Facet { QPointF centre; double tiltX, tiltY; };
    std::vector<Facet> m_facets;
    double m_roughness = 0.6;
    double m_shininess = 30;
    double m_specular = 0.35;
    std::uint32_t m_finishSeed = 0;
};

// Shapes of crystals and clasts, centred on `centre`, angles in degrees.
namespace shapes {
QPolygonF lath(QPointF centre, double length, double breadth, double angle, double chamfer = 0.25);
QPolygonF prism(QPointF centre, double length, double breadth, double angle);
QPolygonF blob(Rng &rng, QPointF centre, double radius, double elongation, double angle,
               double irregularity, int points = 18);
QPolygonF fragment(Rng &rng, QPointF centre, double radius, double elongation, double angle);
}
