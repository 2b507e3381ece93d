#pragma once
#include <QApplication>

namespace platform {

// A finger is not a mouse: after a tap no pointer stays over the button, and a touch the system
// takes over (a swipe from the screen's edge, ending in a cancel) must leave nothing pressed. Qt
// turns taps into clicks; in the browser this tidies what those clicks leave behind: the hover of
// the control last tapped, and a press that a cancelled touch never released; and it lets a tap on
// a window's close box (drawn by the page, which answers only the mouse there) close the window.
// Elsewhere nothing is done.
void tidyAfterTouches(QApplication& app);

}  // namespace platform
