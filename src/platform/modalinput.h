#pragma once
#include <QApplication>

namespace platform {

// Lets a modal window opened from another one wait for its answer. In the browser the page hands
// a click or a key to the program inside its own event handler, and while a modal window waits
// there (the program suspended) a second one could not wait: such input is then handed to the
// program's event loop instead, where it can. Elsewhere nothing is done.
void letModalWindowsNest(QApplication& app);

}  // namespace platform
