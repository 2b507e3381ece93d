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

struct Rgb {
    float r = 0, g = 0, b = 0;

    friend Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
    friend Rgb operator*(Rgb a, double k) { return {float(a.r * k), float(a.g * k), float(a.b * k)}; }
    Rgb plus(double amount) const { return {float(r + amount), float(g + amount), float(b + amount)}; }
    Rgb scaled(double kr, double kg, double kb) const { return {float(r * kr), float(g * kg), float(b * kb)}; }
    static Rgb mix(Rgb a, Rgb b, double t) { return a * (1.0 - t) + b * t; }
    QColor toColor() const;
    QRgb toRgb() const;
};

// What a recipe paints at one pixel: its colour, how glossy it is (0 matte, 1 glassy) and how
// the face it belongs to leans (slope in x and y, about -0.5 to 0.5): a broken crystal face
// catches the light at its own angle.
struct Texel {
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
struct Grain {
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
struct GrainSample {
    const Grain& grain;
    int x = 0;
    int y = 0;
    double along = 0;
    double across = 0;
    double edge = 0;
    double size = 0;
};

// The specimen's outline and the broad form of its top: how it broke and how it lies.
// The defaults leave the lower right of the picture to the loupe view.
struct OutlineStyle {
    double radiusX = 600;
    double radiusY = 430;
    double centreX = 640;
    double centreY = 520;
    int corners = 11;         // fracture corners around the outline
    int rounding = 1;         // corner-cutting passes: more is rounder
    double roughness = 0.03;  // jaggedness of the broken edges, relative to their length
    double bow = 0.07;        // how far an edge bulges out or caves in, relative to its length
    double scallop = 0;       // every edge caves in by this much: the scars of flakes struck off
    double angle = -4;        // tilt of the long axis in degrees
    int facets = 8;           // broken faces across the top surface
    double facetTilt = 0.2;   // how strongly the faces turn away from the dome
    double facetBlend = 7;    // px over which neighbouring faces merge: small gives sharp ridges
    double bulge = 100;       // height of the dome over the whole specimen (px)
    double bevel = 24;        // height of the rounded rim (px)
    double swell = 14;        // height of the broad unevenness of the top (px)
    double swellSize = 300;   // and the size of its hollows and rises (px)
};

// The pictures show a hand specimen at 10 px to the millimetre.
constexpr double pixelsPerMm = 10;

// A magnified view of a patch of the rock, set into the picture like a view through a loupe.
struct CloseUp {
    QPointF spot;  // the patch of the specimen it magnifies
    double magnification = 5;
    QPointF centre{1300, 880};  // where the view lies on the picture
    double radius = 250;        // px
};

class Specimen
{
public:
    static constexpr int width = 1600;
    static constexpr int height = 1200;

    explicit Specimen(std::uint64_t seed);
    // A specimen seen through a loupe: the recipe paints it at `closeUp.magnification`, inside
    // the view's disc, lying flat.
    Specimen(std::uint64_t seed, const CloseUp& closeUp);

    Rng& rng() { return m_rng; }
    // Which of the rock's specimens this is, 1 the catalogue's picture: a recipe varies colour,
    // grain, fossils and weathering by it, keeping what identifies the rock.
    int variant() const { return m_variant; }
    void setVariant(int variant) { m_variant = variant; }
    // Pixels for a length on the rock, at this specimen's magnification.
    double mm(double millimetres) const { return millimetres * pixelsPerMm * m_magnification; }
    double magnification() const { return m_magnification; }
    std::uint32_t noiseSeed() { return m_rng.next(); }

    void setOutline(const OutlineStyle& style);
    QRect bounds() const { return m_bounds; }
    bool contains(QPointF point, double inset = 0) const;
    QPointF randomPoint(double inset = 0);

    // Paints every pixel of the specimen's box from a function of its position.
    void fill(const std::function<Texel(int x, int y)>& texel);

    // Changes what is already painted, pixel by pixel: a stain of weathering, a tint.
    void recolour(const std::function<Rgb(Rgb colour, int x, int y)>& change);

    // Multiplies what is already painted by a factor per pixel: the mottling of a stone.
    void modulate(const std::function<double(int x, int y)>& factor);

    // Seeds of a mosaic of roughly `spacing` pixels, on a jittered grid over the specimen.
    std::vector<Grain> scatterGrains(double spacing, double jitter = 0.9);
    // Paints an interlocking mosaic: each pixel belongs to the nearest grain (less its growth,
    // measured in the grain's stretched frame); `edge` is the pixel's distance to the grain's
    // border. `warp` bends the borders.
    void fillGrains(const std::vector<Grain>& grains, double warp,
                    const std::function<Texel(const Grain& grain, int x, int y, double edge)>& texel);

    // Crystallises a coarse igneous rock: every grain grows from its seed from its own start
    // time and at its own speed, in its own shape, until it meets its neighbours. Early, fast
    // grains become large, well-shaped crystals; late ones fill the gaps between them with
    // irregular shapes, as in a cooling magma. Grains that would start inside another one never
    // form; gaps that no grain fills are closed by their neighbours. `warp` bends the borders.
    void growCrystals(const std::vector<Grain>& grains, double warp,
                      const std::function<Texel(const GrainSample& sample)>& texel);

    // A crystal, pebble or fragment: filled with a soft top-left gradient and a darker rim.
    // Its face leans at random up to `faceTilt`.
    void paintCrystal(const QPolygonF& shape, Rgb colour, float gloss, double rimDarkening = 0.75,
                      double rimWidth = 1.2, double faceTilt = 0.15);
    void paintLines(const QPolygonF& line, Rgb colour, double lineWidth, float gloss = 0, double opacity = 1);
    QImage& surface() { return m_surface; }

    // Raises (or, with a negative height, sinks) an elliptic dome of the relief.
    void addDome(QPointF centre, double radiusX, double radiusY, double angleDegrees, double height);
    void addRelief(const std::function<float(int x, int y)>& height);

    // Surface finish: micro-roughness of the relief in pixels and the sharpness of gloss.
    void setFinish(double roughness, double shininess, double specular = 0.35);

    // The lit picture, with a centimetre scale bar on the ground beside the specimen.
    QImage render() const;
    // Sets the magnified view `view` (rendered from the close-up specimen) into `picture`, ringed,
    // tied to the spot it magnifies and with its own millimetre scale bar.
    static void insetCloseUp(QImage& picture, const QImage& view, const CloseUp& closeUp);
    // The loupe view of a picture whose recipe does not paint to scale: the picture itself,
    // magnified about the spot and laid where the view goes. A mosaic of grains grown pixel by
    // pixel would show its pixels as steps: `smoothSteps` rounds them off again.
    static QImage magnified(const QImage& picture, const CloseUp& closeUp, bool smoothSteps = false);

    // A picture-sized layer (one value a pixel) softened to a deviation of about `radius` and
    // shifted by (dx, dy): soft shadows and the glow of neighbouring things.
    std::vector<float> blurred(const std::vector<float>& image, int radius, int dx = 0, int dy = 0) const;

private:
    static QRgb material(float gloss, double tiltX, double tiltY);
    QPolygonF brokenOutline(const OutlineStyle& style);

    Rng m_rng;
    int m_variant = 1;
    QImage m_surface;
    QImage m_material;  // red and green: the face's lean, blue: gloss
    std::vector<float> m_mask;
    std::vector<float> m_relief;
    QRect m_bounds;
    struct Facet {
        QPointF centre;
        double tiltX, tiltY;
    };
    std::vector<Facet> m_facets;
    OutlineStyle m_style;
    double m_magnification = 1;
    bool m_closeUp = false;
    QPointF m_closeUpCentre;
    double m_closeUpRadius = 0;
    double m_roughness = 0.6;
    double m_shininess = 30;
    double m_specular = 0.35;
    std::uint32_t m_finishSeed = 0;
};

// Shapes of crystals and clasts, centred on `centre`, angles in degrees.
namespace shapes {
QPolygonF lath(QPointF centre, double length, double breadth, double angle, double chamfer = 0.25);
QPolygonF prism(QPointF centre, double length, double breadth, double angle);
QPolygonF blob(Rng& rng, QPointF centre, double radius, double elongation, double angle, double irregularity,
               int points = 18);
QPolygonF fragment(Rng& rng, QPointF centre, double radius, double elongation, double angle);
}  // namespace shapes
