#pragma once
// The static content of the main window's five tabs, as control tables in twips measured
// from the tab control's top-left corner (the strip included, so charts begin at y = 600).

#include "forms/control.h"

#include <array>
#include <string_view>

namespace charts {

inline constexpr int kTabCount = 5;
inline constexpr std::array<std::string_view, kTabCount> kTabCaptions{
    "火成岩の分類（１）", "火成岩の分類（２）", "堆積岩（さいせつ岩）", "堆積岩（火山さいせつ岩、生物岩、化学岩）",
    "暗記練習",
};

forms::ControlTable tabControls(int index);

// The study launchers on the last tab, by the window each opens.
inline constexpr std::string_view kMemorizationLauncher = "Command19";
inline constexpr std::string_view kHintQuizLauncher = "Command20";
inline constexpr std::string_view kImageQuizLauncher = "Command1";

}  // namespace charts
