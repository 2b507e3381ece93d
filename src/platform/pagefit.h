#pragma once
#include <QApplication>
#include <QSize>

namespace platform {

// In the browser the page is the screen: the program's windows are scaled as one, uniformly, by
// one factor that lets `largest` (the client area of the program's largest window, in the design's
// pixels) fill the page with its frame, fitted again when the page changes size (a tablet turned, a
// window resized). Qt draws at the factor times the device's pixel ratio, so text and lines stay
// crisp. The main window, which the browser shows over the whole page, keeps its design's size in
// the middle of it; windows without an owner are centred, windows with one keep their place
// relative to it. A window larger than `largest` (the record, the class view: laid out, not drawn to
// a design) lowers the factor while it shows, so that all of it is within reach. Elsewhere nothing
// is done.
void fitWindowsToPage(QApplication& app, QSize largest);

}  // namespace platform
