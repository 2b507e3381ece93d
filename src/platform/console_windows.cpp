#include "platform/console.h"

#include <qt_windows.h>

#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

UINT previousOutputCodePage = 0;

void restoreCodePage() { SetConsoleOutputCP(previousOutputCodePage); }

// A standard handle that already leads somewhere: a file, a pipe, or a console of a console program.
bool leadsSomewhere(DWORD which)
{
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

}  // namespace

void useParentConsole()
{
    const bool outElsewhere = leadsSomewhere(STD_OUTPUT_HANDLE);
    const bool errElsewhere = leadsSomewhere(STD_ERROR_HANDLE);
    if ((!outElsewhere || !errElsewhere) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        if (!outElsewhere)
            std::freopen("CONOUT$", "w", stdout);
        if (!errElsewhere)
            std::freopen("CONOUT$", "w", stderr);
    }
    // The text is UTF-8; the console shows it as such while this program runs, then as before.
    if (GetConsoleWindow() != nullptr) {
        previousOutputCodePage = GetConsoleOutputCP();
        if (previousOutputCodePage != CP_UTF8 && SetConsoleOutputCP(CP_UTF8))
            std::atexit(restoreCodePage);
    }
}

}  // namespace platform
