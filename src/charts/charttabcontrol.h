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

// The control at its size (10815 × 6615 twips), its thumbnails named for assistive technology
// and still empty.
forms::TabControl* buildChartTabs(QWidget* parent);

// The box of rock `rock`'s thumbnail, from the row of its tab's table that the control is built from.
QSize thumbnailBox(const data::Rock& rock);

}  // namespace charts
