#include "platform/pagefit.h"

namespace platform {

void fitWindowsToPage(QApplication&) {}

}  // namespace platform
