// Tab 3, "堆積岩（火山さいせつ岩、生物岩、化学岩）": pyroclastic, biogenic and chemical rocks,
// on the grid of tab 2 but with a header over each column.
#include "charts/chartrows.h"

namespace charts {

namespace {

using namespace forms;

constexpr int kTab = 3;

constexpr Twips kButton(int left) { return {left, 3120, 1215, 375}; }
constexpr Twips kThumbnail(int left) { return {left, 4080, 2535, 1935}; }

// Topmost first.
constexpr Control kTable[] = {
    rockButton(kTab, "凝灰岩", kButton(2400), kSedimentButtonPt),
    rockButton(kTab, "石灰岩", kButton(5160), kSedimentButtonPt),
    rockButton(kTab, "チャート", kButton(7920), kSedimentButtonPt),

    // Classes and what they become; the gaps before the arrows are full-width spaces.
    classBox("Text4", {2520, 1800, 2055, 615}, 9,
             "火山灰（4mm以下）\r\n"
             "火山れき（4～32mm）\r\n"
             "火山岩塊（32mm以上）\r\n"),
    classBox("Text5", {5160, 1800, 2295, 735}, 9,
             "サンゴ、フズリナ　→石灰岩\r\n"
             "放散虫、ケイソウ\r\n"
             "　　　→チャート、ケイソウ土\r\n"
             "陸上植物　→石炭\r\n"),
    classBox("Text6", {7920, 1800, 2055, 735}, 9,
             "食塩　→岩塩\r\n"
             "炭酸カルシウム　→石灰岩\r\n"
             "ケイ酸　→チャート\r\n"
             "硫酸カルシウム　→石こう\r\n"),

    centred("Label49", "分類", {480, 720, 1575, 255}),
    centred("Label63", "火山さいせつ岩", {2280, 720, 2565, 315}),
    centred("Label64", "生物岩", {5040, 720, 2565, 315}),
    centred("Label71", "化学岩", {7800, 720, 2565, 315}),
    centred("Label72", "堆積物", {480, 1200, 1575, 255}),
    centred("Label56", "火山灰や火山れき", {2280, 1200, 2565, 315}),
    centred("Label57", "生物の遺がい（石灰質）", {5040, 1200, 2565, 315}),
    centred("Label59", "化学成分（ケイ質）", {7800, 1200, 2565, 315}),
    centred("Label1", "区分（粒の直径）", {480, 2040, 1575, 255}, 9),
    centred("Label2", "堆積岩", {480, 3000, 1575, 255}),
    text("Label4", "凝灰角れき岩、火山角れき岩", {2400, 2760, 2415, 195}, kRockNamesPt),
    text("Label46", "チャート、ケイソウ土、石炭", {5160, 2760, 2130, 195}, kRockNamesPt),
    text("Label53", "岩塩、石灰岩、石こう", {7920, 2760, 1725, 195}, kRockNamesPt),

    picture("Image10", kThumbnail(2280)),
    picture("Image11", kThumbnail(5040)),
    picture("Image12", kThumbnail(7800)),

    // y = 1080 has no rule: the outlines of the header band and the heading cell form it.
    // No rule at x = 2160 in the thumbnail row.
    rule("Line82", 360, 1560, 10440, 1560),
    rule("Line77", 360, 2640, 10440, 2640),
    rule("Line70", 360, 3600, 10440, 3600),
    rule("Line84", 360, 3840, 10440, 3840),
    rule("Line80", 2160, 600, 2160, 3000),
    rule("Line79", 4920, 600, 4920, 3600),
    rule("Line78", 7680, 600, 7680, 3600),
    rule("Line85", 4920, 3840, 4920, 6240),
    rule("Line86", 7680, 3840, 7680, 6240),
    chartRightEdge("Line66"),
    chartBottomEdge("Line67"),

    area("Shape8", {360, 1080, 1815, 2535}, kLightBlue),    // heading cells of the upper rows
    area("Shape13", {360, 3840, 1815, 2415}, kLightBlue),   // heading cell of the thumbnail row
    area("Shape17", {360, 600, 10095, 495}, kLightYellow),  // header band
    chartBox("Shape15"),
};
static_assert(namesAreUnique(kTable));

}  // namespace

forms::ControlTable pyroclasticBiogenicChemicalTab() { return kTable; }

}  // namespace charts
