#include "charts/charttabs.h"

namespace charts {

namespace {

using namespace forms;

constexpr double kIgneousButtonPt = 11.25;
constexpr double kSedimentButtonPt = 9.75;

// Tab 0: igneous rocks by colour, SiO2, density and minerals. The rock buttons stand in two
// rows, volcanic above and plutonic below, under acidic, intermediate and basic.
constexpr Control kTab0[] = {
    button("Command2", "流　紋　岩", {2520, 720, 2055, 375}, kIgneousButtonPt),
    button("Command3", "安　山　岩", {5280, 720, 2055, 375}, kIgneousButtonPt),
    button("Command4", "玄　武　岩", {8040, 720, 2055, 375}, kIgneousButtonPt),
    button("Command5", "花 こ う 岩", {2520, 1320, 2055, 375}, kIgneousButtonPt),
    button("Command6", "閃　緑　岩", {5280, 1320, 2055, 375}, kIgneousButtonPt),
    button("Command7", "はんれい岩", {8040, 1320, 2055, 375}, kIgneousButtonPt),
};

// Tab 1: igneous rocks by texture, each rock's button above its thumbnail.
constexpr Control kTab1[] = {
    button("Command14", "流　紋　岩", {2280, 720, 1935, 375}, kIgneousButtonPt),
    button("Command26", "安　山　岩", {5160, 720, 1935, 375}, kIgneousButtonPt),
    button("Command25", "玄　武　岩", {8040, 720, 1935, 375}, kIgneousButtonPt),
    button("Command24", "花 こ う 岩", {2280, 3720, 1935, 375}, kIgneousButtonPt),
    button("Command23", "閃　緑　岩", {5160, 3720, 1935, 375}, kIgneousButtonPt),
    button("Command22", "はんれい岩", {8040, 3720, 1935, 375}, kIgneousButtonPt),
    picture("Image1", {2040, 1320, 2415, 1815}),
    picture("Image3", {4920, 1320, 2415, 1815}),
    picture("Image5", {7800, 1320, 2415, 1815}),
    picture("Image2", {2040, 4320, 2415, 1815}),
    picture("Image4", {4920, 4320, 2415, 1815}),
    picture("Image6", {7800, 4320, 2415, 1815}),
};

// Tab 2: clastic rocks by grain size.
constexpr Control kTab2[] = {
    button("Command17", "れき岩", {2400, 3120, 1215, 375}, kSedimentButtonPt),
    button("Command21", "砂　岩", {5160, 3120, 1215, 375}, kSedimentButtonPt),
    button("Command18", "泥　岩", {7920, 3120, 1215, 375}, kSedimentButtonPt),
    picture("Image7", {2280, 4080, 2535, 1935}),
    picture("Image8", {5040, 4080, 2535, 1935}),
    picture("Image9", {7800, 4080, 2535, 1935}),
};

// Tab 3: pyroclastic, biogenic and chemical rocks.
constexpr Control kTab3[] = {
    button("Command10", "凝灰岩", {2400, 3120, 1215, 375}, kSedimentButtonPt),
    button("Command12", "石灰岩", {5160, 3120, 1215, 375}, kSedimentButtonPt),
    button("Command9", "チャート", {7920, 3120, 1215, 375}, kSedimentButtonPt),
    picture("Image10", {2280, 4080, 2535, 1935}),
    picture("Image11", {5040, 4080, 2535, 1935}),
    picture("Image12", {7800, 4080, 2535, 1935}),
};

// Tab 4: the three study launchers, each in a frame with its description.
constexpr quint16 kDescription = MultiLine | NoBorder | ReadOnly;
constexpr Control kTab4[] = {
    frame("Frame1", {360, 2160, 3135, 2535}, kButtonFace),
    button("Command19", "暗記練習", {840, 600, 1335, 375}).inside("Frame1"),
    textBox("Text7", "それぞれの岩石の性質を暗記しましょう。", {120, 1440, 2775, 735}, kButtonFace, 0,
            kDescription).inside("Frame1"),
    frame("Frame2", {3840, 2160, 3135, 2535}, kButtonFace),
    button("Command20", "４ヒントクイズ", {840, 600, 1335, 375}).inside("Frame2"),
    textBox("Text8", "４つのヒントから岩石の名前を答えましょう。\r\n", {120, 1440, 2775, 735}, kButtonFace, 0,
            kDescription).inside("Frame2"),
    frame("Frame3", {7320, 2160, 3135, 2535}, kButtonFace),
    button("Command1", "画像クイズ", {840, 600, 1335, 375}).inside("Frame3"),
    textBox("Text9", "岩石の画像を見て名前を答えましょう。\r\n", {120, 1440, 2775, 735}, kButtonFace, 0,
            kDescription).inside("Frame3"),
};

static_assert(namesAreUnique(kTab0) && namesAreUnique(kTab1) && namesAreUnique(kTab2)
              && namesAreUnique(kTab3) && namesAreUnique(kTab4));

}  // namespace

ControlTable tabControls(int index)
{
    switch (index) {
    case 0: return kTab0;
    case 1: return kTab1;
    case 2: return kTab2;
    case 3: return kTab3;
    case 4: return kTab4;
    }
    return {};
}

}  // namespace charts
