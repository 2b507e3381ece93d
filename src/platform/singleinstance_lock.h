#pragma once
// The lock behind SingleInstance. Its take and release are one file a system, chosen by the
// build: singleinstance_posix.cpp (flock), singleinstance_windows.cpp (LockFileEx) and
// singleinstance_web.cpp (the page's Web Lock, one copy per site).

#include "platform/singleinstance.h"

#include <cstdint>

namespace platform {

struct SingleInstance::Lock {
    enum class Outcome { Held, HeldByAnother, Unavailable };

    QString path;
    bool held = false;
    // The system's open lock: a file descriptor on POSIX, a HANDLE on Windows; -1 when none
    // (INVALID_HANDLE_VALUE is -1 too).
    std::intptr_t handle = -1;

    ~Lock() { release(); }
    Outcome take();
    void release();
};

}  // namespace platform
