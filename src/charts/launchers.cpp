// Tab 4, "暗記練習": the three study launchers, each in a frame with its description.
#include "charts/chartrows.h"

namespace charts {

namespace {

using namespace forms;

constexpr Twips kFrame(int left) { return {left, 2160, 3135, 2535}; }
constexpr Twips kLauncher{840, 600, 1335, 375};
constexpr Twips kDescriptionBox{120, 1440, 2775, 735};
// Read, never typed into: Tab goes from launcher to launcher.
constexpr Flags kDescription = MultiLine | NoBorder | ReadOnly | NoTabStop | StaticText;

constexpr Control kTable[] = {
    frame("Frame1", kFrame(360), kButtonFace),
    button("Command19", "暗記練習", kLauncher).inside("Frame1"),
    textBox("Text7", "それぞれの岩石の性質を暗記しましょう。", kDescriptionBox, kButtonFace, 0, kDescription)
        .inside("Frame1"),
    frame("Frame2", kFrame(3840), kButtonFace),
    button("Command20", "４ヒントクイズ", kLauncher).inside("Frame2"),
    textBox("Text8", "４つのヒントから岩石の名前を答えましょう。\r\n", kDescriptionBox, kButtonFace, 0, kDescription)
        .inside("Frame2"),
    frame("Frame3", kFrame(7320), kButtonFace),
    button("Command1", "画像クイズ", kLauncher).inside("Frame3"),
    textBox("Text9", "岩石の画像を見て名前を答えましょう。\r\n", kDescriptionBox, kButtonFace, 0, kDescription)
        .inside("Frame3"),
};
static_assert(namesAreUnique(kTable));

}  // namespace

forms::ControlTable launcherTab() { return kTable; }

}  // namespace charts
