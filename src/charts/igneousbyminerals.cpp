// Tab 0, "火成岩の分類（１）": igneous rocks by colour, SiO2, density and mineral make-up.
// Three columns, acidic, intermediate and basic (x 2160, 4920, 7680 to 10440), beside a
// column of row headings. Volcanic and plutonic rock buttons on top, four property rows, then
// the diagram of the rock-forming minerals on a light-yellow ground.
#include "charts/chartrows.h"

namespace charts {

namespace {

using namespace forms;

constexpr int kTab = 0;

constexpr quint32 kGreen = 0x0000FF00;
constexpr quint32 kBlue = 0x00FF0000;
constexpr quint32 kRed = 0x000000FF;
constexpr quint32 kMagenta = 0x00FF00FF;
constexpr quint32 kTeal = 0x00C0C000;
constexpr quint32 kDarkGreen = 0x00008000;
constexpr quint32 kDarkBlue = 0x00C00000;
constexpr quint32 kDarkTeal = 0x00808000;
constexpr quint32 kOrange = 0x000080FF;

constexpr Twips kButton(int left, int top) { return {left, top, 2055, 375}; }
constexpr Twips kCell(int left, int top) { return {left, top, 2445, 225}; }

// Topmost first.
constexpr Control kTable[] = {
    // Rock buttons: volcanic above, plutonic below.
    rockButton(kTab, "流紋岩", kButton(2520, 720), kIgneousButtonPt),
    rockButton(kTab, "安山岩", kButton(5280, 720), kIgneousButtonPt),
    rockButton(kTab, "玄武岩", kButton(8040, 720), kIgneousButtonPt),
    rockButton(kTab, "花こう岩", kButton(2520, 1320), kIgneousButtonPt),
    rockButton(kTab, "閃緑岩", kButton(5280, 1320), kIgneousButtonPt),
    rockButton(kTab, "はんれい岩", kButton(8040, 1320), kIgneousButtonPt),

    // The tag strips' characters, read top to bottom, above their strips.
    text("Label32", "無", {1920, 4080, 180, 180}, 9),
    text("Label27", "色", {1920, 4440, 180, 180}, 9),
    text("Label28", "鉱", {1920, 4800, 180, 180}, 9),
    text("Label29", "物", {1920, 5160, 180, 180}, 9),
    text("Label33", "有", {1920, 5700, 180, 180}, 9),
    text("Label30", "色", {1920, 5940, 180, 180}, 9),
    // The tag strips lie above the rules and curves of the diagram's heading cell.
    area("Shape4", {1800, 5520, 375, 735}, kLightPink),
    area("Shape3", {1800, 3840, 375, 1695}, kLightGreen),

    // Row headings.
    centred("Label7", "火山岩", {360, 840, 1755, 225}),
    centred("Label8", "深成岩", {360, 1440, 1755, 225}),
    centred("Label9", "色", {360, 1920, 1785, 225}),
    centred("Label10", "SiO2の量", {360, 2400, 1755, 195}, 9),
    centred("Label44", "（SiO2 : 二酸化ケイ素）", {405, 2595, 1770, 165}, kSmallPt),
    centred("Label11", "密度［g/cm3］", {360, 2880, 1800, 225}),
    centred("Label12", "科学的性質", {360, 3360, 1755, 225}),

    // Cells of the property rows: colour, SiO2 content, density, character.
    centred("Label14", "白っぽい", kCell(2280, 1920)),
    centred("Label18", "灰　色", kCell(5040, 1920)),
    centred("Label22", "黒っぽい", kCell(7800, 1920)),
    centred("Label15", "多　い", kCell(2280, 2400)),
    centred("Label19", "中　間", kCell(5040, 2400)),
    centred("Label23", "少ない", kCell(7800, 2400)),
    centred("Label16", "約２．６", kCell(2280, 2880)),
    centred("Label20", "約２．８", kCell(5040, 2880)),
    centred("Label24", "約３．０～３．２", kCell(7800, 2880)),
    centred("Label17", "酸性岩", kCell(2280, 3360)),
    centred("Label21", "中性岩", kCell(5040, 3360)),
    centred("Label26", "塩基性岩", kCell(7800, 3360)),

    // Heading of the mineral diagram.
    text("Label34", "造岩鉱物の", {600, 4560, 900, 180}, 9),
    text("Label35", "種類と割合", {600, 4920, 855, 180}, 9),
    text("Label36", "［体積％］", {720, 5280, 720, 180}, 9),

    // Mineral names, each in the field its curves bound.
    text("Label37", "石　英", {3120, 4080, 480, 180}, 9, kDarkGreen),
    text("Label38", "長　石", {6000, 4560, 480, 180}, 9, kDarkBlue),
    text("Label39", "黒雲母", {3000, 5640, 540, 180}, 9, kRed),
    text("Label40", "角閃石", {6360, 5520, 540, 180}, 9, kMagenta),
    text("Label41", "輝　石", {8760, 5280, 480, 180}, 9, kDarkTeal),
    text("Label42", "カンラン石", {9600, 5760, 780, 180}, 9, kOrange),
    text("Label43", "その他の鉱物", {2520, 6060, 975, 165}, kSmallPt, kBlack, kWhite),

    // Curves of the mineral diagram, segment by segment.
    // green: (2160, 4560) (3120, 4560) (4560, 4440) (5280, 4320) (5880, 4080) (6240, 3840)
    curve("Line17", 2160, 4560, 3120, 4560, kGreen),
    curve("Line19", 3120, 4560, 4560, 4440, kGreen),
    curve("Line21", 4560, 4440, 5280, 4320, kGreen),
    curve("Line20", 5280, 4320, 5880, 4080, kGreen),
    curve("Line18", 5880, 4080, 6240, 3840, kGreen),
    // blue, 2 px: (2160, 5520) (4920, 5400) (6120, 5280) (8280, 5040) (9240, 4800) (9840, 4560) (10440, 4200)
    curve("Line22", 2160, 5520, 4920, 5400, kBlue, 2),
    curve("Line23", 4920, 5400, 6120, 5280, kBlue, 2),
    curve("Line29", 6120, 5280, 8280, 5040, kBlue, 2),
    curve("Line26", 8280, 5040, 9240, 4800, kBlue, 2),
    curve("Line28", 9240, 4800, 9840, 4560, kBlue, 2),
    curve("Line25", 9840, 4560, 10440, 4200, kBlue, 2),
    // red, ending on the blue curve: (3840, 6000) (4680, 5880) (5160, 5760) (5760, 5520) (6120, 5280)
    curve("Line27", 3840, 6000, 4680, 5880, kRed),
    curve("Line31", 4680, 5880, 5160, 5760, kRed),
    curve("Line30", 5160, 5760, 5760, 5520, kRed),
    curve("Line32", 5760, 5520, 6120, 5280, kRed),
    // magenta, ending on the blue curve: (5880, 6000) (6720, 5880) (7680, 5520) (8040, 5280) (8280, 5040)
    curve("Line33", 5880, 6000, 6720, 5880, kMagenta),
    curve("Line34", 6720, 5880, 7680, 5520, kMagenta),
    curve("Line40", 7680, 5520, 8040, 5280, kMagenta),
    curve("Line35", 8040, 5280, 8280, 5040, kMagenta),
    // teal: (7680, 6000) (8760, 5880) (9240, 5760) (9600, 5640) (9960, 5400) (10320, 5160) (10440, 5040)
    curve("Line36", 7680, 6000, 8760, 5880, kTeal),
    curve("Line37", 8760, 5880, 9240, 5760, kTeal),
    curve("Line44", 9240, 5760, 9600, 5640, kTeal),
    curve("Line38", 9600, 5640, 9960, 5400, kTeal),
    curve("Line41", 9960, 5400, 10320, 5160, kTeal),
    curve("Line39", 10320, 5160, 10440, 5040, kTeal),

    // Rules. y = 1800 has none: the outlines of Shape21 and Shape2 form it.
    rule("Line1", 360, 1200, 10440, 1200),  // between the volcanic and plutonic rows
    rule("Line11", 360, 2280, 10440, 2280),
    rule("Line12", 360, 2760, 10440, 2760),
    rule("Line13", 360, 3240, 10440, 3240),
    rule("Line14", 360, 3720, 10440, 3720),
    rule("Line3", 360, 3840, 10440, 3840),  // top of the mineral diagram
    rule("Line2", 2160, 600, 2160, 3720),
    rule("Line4", 4920, 600, 4920, 3720),
    rule("Line7", 7680, 600, 7680, 3720),
    dottedRule("Line6", 4920, 3840, 4920, 6240),
    dottedRule("Line5", 7680, 3840, 7680, 6240),
    chartRightEdge("Line42"),
    chartBottomEdge("Line43"),

    area("Shape22", {360, 3840, 1815, 2415}, kLightGrey),    // heading cell of the mineral diagram
    area("Shape21", {360, 600, 10095, 1215}, kLightGrey),    // rock-button band
    area("Shape2", {360, 1800, 1815, 1935}, kLightBlue),     // heading cells of the property rows
    area("Shape1", {2160, 3840, 8295, 2175}, kLightYellow),  // ground of the mineral diagram
    chartBox("Shape46"),
};
static_assert(namesAreUnique(kTable));

}  // namespace

forms::ControlTable igneousByMineralsTab() { return kTable; }

}  // namespace charts
