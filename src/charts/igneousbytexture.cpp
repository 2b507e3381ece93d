// Tab 1, "火成岩の分類（２）": igneous rocks by texture. Volcanic rocks above, plutonic below,
// each band with a heading column (x 360 to 1800) and three rock columns (x 1800, 4680, 7560
// to 10440), each column a button above its rock's thumbnail.
#include "charts/chartrows.h"

namespace charts {

namespace {

using namespace forms;

constexpr int kTab = 1;

constexpr Twips kButton(int left, int top) { return {left, top, 1935, 375}; }
constexpr Twips kThumbnail(int left, int top) { return {left, top, 2415, 1815}; }
constexpr Twips kHeading(int left, int top) { return {left, top, 1245, 225}; }

// Topmost first.
constexpr Control kTable[] = {
    rockButton(kTab, "流紋岩", kButton(2280, 720), kIgneousButtonPt),
    rockButton(kTab, "安山岩", kButton(5160, 720), kIgneousButtonPt),
    rockButton(kTab, "玄武岩", kButton(8040, 720), kIgneousButtonPt),
    rockButton(kTab, "花こう岩", kButton(2280, 3720), kIgneousButtonPt),
    rockButton(kTab, "閃緑岩", kButton(5160, 3720), kIgneousButtonPt),
    rockButton(kTab, "はんれい岩", kButton(8040, 3720), kIgneousButtonPt),

    centred("Label5", "火成岩", kHeading(480, 720)),
    centred("Label6", "火山岩", kHeading(480, 1800)),
    centred("Label45", "斑状組織", kHeading(480, 2280)),
    text("Label66", "石基", {1080, 2640, 360, 180}, 9),
    text("Label67", "斑晶", {1080, 2880, 360, 180}, 9),
    centred("Label77", "火成岩", kHeading(480, 3720)),
    centred("Label25", "深成岩", kHeading(480, 4680)),
    centred("Label65", "等粒状組織", kHeading(480, 5280)),

    // Thumbnails of rocks 1 to 6, on the chart beside the texts.
    picture("Image1", kThumbnail(2040, 1320)),
    picture("Image3", kThumbnail(4920, 1320)),
    picture("Image5", kThumbnail(7800, 1320)),
    picture("Image2", kThumbnail(2040, 4320)),
    picture("Image4", kThumbnail(4920, 4320)),
    picture("Image6", kThumbnail(7800, 4320)),

    rule("Line16", 360, 3240, 10440, 3240),
    rule("Line75", 1800, 600, 1800, 3240),
    rule("Line74", 4680, 600, 4680, 3240),
    rule("Line73", 7560, 600, 7560, 3240),
    rule("Line15", 1800, 6240, 1800, 3600),
    rule("Line24", 4680, 3600, 4680, 6240),
    rule("Line45", 7560, 3600, 7560, 6240),
    chartRightEdge("Line8"),
    chartBottomEdge("Line9"),

    area("Shape16", {360, 3600, 10095, 615}, kLightYellow),  // button band of the plutonic rocks
    area("Shape5", {360, 1200, 1455, 2055}, kLightBlue),     // heading cell of the volcanic rocks
    area("Shape6", {360, 3960, 1455, 2295}, kLightBlue),     // heading cell of the plutonic rocks
    area("Shape7", {360, 600, 10095, 615}, kLightYellow),    // button band of the volcanic rocks
    area("Shape18", {360, 3240, 10095, 375}, kLightGrey),    // divider between the two halves
    chartBox("Shape10"),
};
static_assert(namesAreUnique(kTable));

}  // namespace

forms::ControlTable igneousByTextureTab() { return kTable; }

}  // namespace charts
