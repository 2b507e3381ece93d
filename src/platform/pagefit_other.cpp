/*
 * Leaves the scale and the windows' places alone, ignoring both arguments.
 */
#include "platform/pagefit.h"

namespace platform {

void fitWindowsToPage(QApplication&, QSize) {}

}  // namespace platform
