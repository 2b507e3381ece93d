#pragma once
#include <QApplication>

namespace platform {

// In the browser the page is the screen: the program's windows are scaled as one, uniformly, so
// that the largest window without an owner (the main window) fills the page, centred, and fitted
// again when the page changes size (a tablet turned, a window resized). Qt draws at the scale times
// the device's pixel ratio, so text and lines stay crisp. Windows with an owner keep their place
// relative to it. The design's sizes stay the design's; only the scale changes. Elsewhere nothing
// is done.
void fitWindowsToPage(QApplication& app);

}  // namespace platform
