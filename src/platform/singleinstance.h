#pragma once
#include <QString>
#include <memory>

class QLockFile;

namespace platform {

// Detects another running copy through a lock file in the user's runtime directory.
// A lock left behind by a copy that crashed is taken over.
class SingleInstance
{
public:
    // `lockPath` empty: <runtime dir>/tessimora.lock.
    explicit SingleInstance(const QString& lockPath = {});
    ~SingleInstance();

    // True when this copy holds the lock (now or since an earlier call).
    bool acquire();

private:
    // Shared so that the unlock registered with atProgramEnd can tell whether it still exists.
    std::shared_ptr<QLockFile> lock_;
};

}  // namespace platform
