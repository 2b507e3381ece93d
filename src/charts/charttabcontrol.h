#pragma once
// The main window's tab control with the five tabs built from their tables. The main window
// shows it; the handouts render the same control onto paper.

#include "data/catalogue.h"

#include <QSize>

class QWidget;
namespace forms {
class TabControl;
}

namespace charts {

// The tab strip: each tab a sixth of the control wide, this tall (tall enough for the long caption
// of tab 3 to stand legibly on two lines: a sixth of the strip holds only about ten of its eighteen
// characters on one), its caption at 9.75 pt.
inline constexpr int kTabSlots = 6;
inline constexpr int kTabHeightTwips = 420;
inline constexpr double kTabCaptionPoints = 9.75;

// The control at its size (10815 × 6615 twips), its thumbnails named for assistive technology
// and still empty.
forms::TabControl* buildChartTabs(QWidget* parent);

// The box of rock `rock`'s thumbnail, from the row of its tab's table that the control is built from.
QSize thumbnailBox(const data::Rock& rock);

}  // namespace charts
