/*
 * Installs no event filter, so input reaches its window directly.
 */
#include "platform/modalinput.h"

namespace platform {

void letModalWindowsNest(QApplication&) {}

}  // namespace platform
