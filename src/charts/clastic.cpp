// Tab 2, "堆積岩（さいせつ岩）": clastic rocks by grain diameter. A heading column (x 360 to
// 2160) and the columns れき, 砂 and 泥 under one header; rows of sediments, classes, rocks
// with their buttons, and thumbnails.
#include "charts/chartrows.h"

namespace charts {

namespace {

using namespace forms;

constexpr int kTab = 2;

constexpr Twips kButton(int left) { return {left, 3120, 1215, 375}; }
constexpr Twips kThumbnail(int left) { return {left, 4080, 2535, 1935}; }

// Topmost first.
constexpr Control kTable[] = {
    rockButton(kTab, "れき岩", kButton(2400), kSedimentButtonPt),
    rockButton(kTab, "砂岩", kButton(5160), kSedimentButtonPt),
    rockButton(kTab, "泥岩", kButton(7920), kSedimentButtonPt),

    // Classes by grain diameter.
    classBox("Text1", {2520, 1680, 2055, 735}, 9,
             "細れき（2～4mm）\r\n"
             "中れき（4～64mm）\r\n"
             "大れき（64～256mm）\r\n"
             "巨れき（256mm以上）\r\n"),
    classBox("Text2", {5280, 1680, 2055, 855}, kSmallPt,
             "極細粒砂（0.063mm～）\r\n"
             "細粒砂（0.125mm～）\r\n"
             "中粒砂（0.250mm～）\r\n"
             "粗粒砂（0.5mm～）\r\n"
             "極粗粒砂（1mm～）\r\n"),
    classBox("Text3", {8040, 1680, 2055, 615}, 9,
             "粘土（0.004mm以下）\r\n"
             "シルト（0.004～0.063mm）\r\n"),

    centred("Label75", "分類", {480, 720, 1575, 255}),
    centred("Label76", "さいせつ（砕屑）岩", {2280, 720, 8055, 255}),
    centred("Label60", "堆積物", {480, 1200, 1575, 255}),
    centred("Label52", "れき", {2280, 1200, 2565, 255}),
    centred("Label51", "砂", {5040, 1200, 2565, 255}),
    centred("Label50", "泥", {7800, 1200, 2565, 255}),
    centred("Label58", "区分（粒の直径）", {480, 2040, 1575, 255}, 9),
    centred("Label55", "堆積岩", {480, 3000, 1575, 255}),
    text("Label68", "れき岩、角れき岩", {2400, 2760, 1440, 195}, kRockNamesPt),
    text("Label69", "砂岩", {5160, 2760, 390, 195}, kRockNamesPt),
    text("Label70", "泥岩、粘板岩", {7920, 2760, 1110, 195}, kRockNamesPt),

    picture("Image7", kThumbnail(2280)),
    picture("Image8", kThumbnail(5040)),
    picture("Image9", kThumbnail(7800)),

    // y = 1080 has no rule: the outlines of the header band and the heading cell form it. The
    // header spans all three columns, so the rules between them start below it.
    rule("Line56", 360, 1560, 10440, 1560),
    rule("Line10", 360, 2640, 10440, 2640),
    rule("Line62", 360, 3600, 10440, 3600),
    rule("Line54", 360, 3840, 10440, 3840),
    rule("Line58", 2160, 600, 2160, 3000),
    rule("Line59", 4920, 1080, 4920, 3600),
    rule("Line60", 7680, 1080, 7680, 3600),
    rule("Line55", 2160, 3840, 2160, 5520),
    rule("Line53", 4920, 3840, 4920, 6240),
    rule("Line52", 7680, 3840, 7680, 6240),
    chartRightEdge("Line65"),
    chartBottomEdge("Line64"),

    area("Shape9", {360, 1080, 1815, 2535}, kLightBlue),    // heading cells of the upper rows
    area("Shape11", {360, 3840, 1815, 2415}, kLightBlue),   // heading cell of the thumbnail row
    area("Shape12", {360, 600, 10095, 495}, kLightYellow),  // header band
    chartBox("Shape14"),
};
static_assert(namesAreUnique(kTable));

}  // namespace

forms::ControlTable clasticTab() { return kTable; }

}  // namespace charts
