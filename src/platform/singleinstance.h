#pragma once
#include <QString>

#include <memory>

namespace platform {

// Detects another running copy by an exclusive lock on a file in the user's runtime directory
// (runtimedirectory.h). The system holds the lock for the process, so a copy that crashed or
// was killed leaves nothing that could keep the next one out, and no lock is ever taken over.
//
// Only a lock held by a live copy refuses a start. When no lock can be had for any other
// reason (no private runtime directory, a read-only one), the copy runs: a missed second copy
// harms less than a pupil locked out by a false "already running".
class SingleInstance
{
public:
    // `lockPath` empty: <runtime dir>/tessimora.lock.
    explicit SingleInstance(const QString& lockPath = {});
    ~SingleInstance();

    // False only while another copy holds the lock; true when this copy holds it (now or since
    // an earlier call) or when no lock could be taken at all.
    bool acquire();

    // Whether this copy holds the lock.
    bool holdsLock() const;

    struct Lock;

private:
    // Shared so that the unlock registered with atProgramEnd can tell whether it still exists.
    std::shared_ptr<Lock> lock_;
};

}  // namespace platform
