// The browser: the state folder is /state/tessimora in the page's memory. The page
// (packaging/web/index.html) mounts /state over the browser's own storage for the site
// (IndexedDB) and brings in what was kept there before the program starts; each write is sent
// there as it is made (the browser stores it a moment later, without holding up the page), and
// again when the page is hidden or closed.

#include "platform/statedirectory.h"

#include <emscripten.h>

// The page keeps the sending (one at a time, and never from a second copy of the site).
EM_JS(void, sendStateToBrowserStorage, (), {
    if (Module.tessimoraKeep)
        Module.tessimoraKeep();
});

namespace platform {

QString systemStateDirectory() { return QStringLiteral("/state/tessimora"); }

void persistStateDirectory() { sendStateToBrowserStorage(); }

}  // namespace platform
