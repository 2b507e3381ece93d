#include "platform/programend.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace platform {
namespace {

std::vector<std::function<void()>>& cleanups()
{
    static std::vector<std::function<void()>> list;
    return list;
}

std::function<void()>& observer()
{
    static std::function<void()> current;
    return current;
}

}  // namespace

void endProgram()
{
    if (observer()) {
        observer()();
        return;
    }
    // Taken out of the list first, so that a cleanup that ends the program cannot run twice.
    auto pending = std::exchange(cleanups(), {});
    for (auto it = pending.rbegin(); it != pending.rend(); ++it)
        (*it)();
    std::fflush(nullptr);
    // No destructors, no atexit handlers, no event loop: the program stops here.
    std::_Exit(0);
}

void atProgramEnd(std::function<void()> cleanup) { cleanups().push_back(std::move(cleanup)); }

void setProgramEndObserverForTesting(std::function<void()> observer) { platform::observer() = std::move(observer); }

}  // namespace platform
