/*
 * Leaves the application as it is: no event filter is installed.
 */
#include "platform/taps.h"

namespace platform {

void tidyAfterTouches(QApplication&) {}

}  // namespace platform
