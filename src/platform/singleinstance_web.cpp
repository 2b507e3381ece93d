// The browser: one copy per site, as on a desktop one copy per user. Tabs of one site share its
// storage, so a second copy would write the study record over the first's. The page
// (packaging/web/index.html) asks for the site's Web Lock before it starts the program and holds
// it while the page lives; the browser frees it when the page is closed, reloaded or crashes,
// which is what flock gives on a desktop. Here the program reads the page's answer.

#include "platform/singleinstance_lock.h"

#include <emscripten.h>

namespace platform {
namespace {

// 1: this page holds the site's lock; 0: another page of the site holds it; -1: the browser
// has no Web Locks, or the page asked for none (as with no private runtime folder: run).
EM_JS(int, pageCopyLock, (), {
    const state = globalThis.tessimoraCopyLock;
    return state == 'held' ? 1 : (state == 'busy' ? 0 : -1);
});

}  // namespace

void SingleInstance::Lock::release() { held = false; }

SingleInstance::Lock::Outcome SingleInstance::Lock::take()
{
    switch (pageCopyLock()) {
    case 1: held = true; return Outcome::Held;
    case 0: return Outcome::HeldByAnother;
    default: return Outcome::Unavailable;
    }
}

}  // namespace platform
