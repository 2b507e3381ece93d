// The browser: the state folder is /state/tessimora in the page's memory. The page
// (packaging/web/index.html) mounts /state over the browser's own storage for the site
// (IndexedDB) and brings in what was kept there before the program starts; each write is sent
// there as it is made (the browser stores it a moment later, without holding up the page).

#include "platform/statedirectory.h"

#include <emscripten.h>

// One sending at a time; writes made meanwhile go with the next one, which starts when it ends.
// JavaScript: kept as written.
// clang-format off
EM_JS(void, sendStateToBrowserStorage, (), {
    var keep = Module.tessimoraState || (Module.tessimoraState = {busy : false, again : false, sent : 0});
    if (keep.busy) {
        keep.again = true;
        return;
    }
    var send = function() {
        keep.busy = true;
        keep.again = false;
        FS.syncfs(false, function(error) {
            keep.busy = false;
            if (error)
                console.warn("tessimora: the study record could not be kept in the browser: " + error);
            else
                ++keep.sent;
            if (keep.again)
                send();
        });
    };
    send();
});
// clang-format on

namespace platform {

QString systemStateDirectory() { return QStringLiteral("/state/tessimora"); }

void persistStateDirectory() { sendStateToBrowserStorage(); }

}  // namespace platform
