#include "platform/singleinstance.h"

#include "platform/programend.h"
#include "platform/runtimedirectory.h"

#include <QDir>
#include <QLockFile>

namespace platform {

SingleInstance::SingleInstance(const QString& lockPath)
    : lock_(std::make_shared<QLockFile>(
          lockPath.isEmpty() ? QDir(runtimeDirectory()).filePath(QStringLiteral("tessimora.lock"))
                             : lockPath))
{
    // Never by age: a copy may run all day. QLockFile still takes over a lock whose process
    // has gone (or whose PID now belongs to another program, or was left before a reboot).
    lock_->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;  // QLockFile unlocks as it goes

bool SingleInstance::acquire()
{
    if (lock_->isLocked())
        return true;
    bool locked = lock_->tryLock(0);
    if (!locked && lock_->error() == QLockFile::LockFailedError
        && !lock_->getLockInfo(nullptr, nullptr, nullptr)) {
        // A lock file naming no process (left empty by a copy that died while creating it).
        // Removal fails while a live holder keeps it open and locked, so only a dead one goes.
        locked = lock_->removeStaleLockFile() && lock_->tryLock(0);
    }
    if (!locked)
        return false;
    // endProgram skips destructors, so the lock is released there explicitly.
    atProgramEnd([weak = std::weak_ptr<QLockFile>(lock_)] {
        if (const auto lock = weak.lock())
            lock->unlock();
    });
    return true;
}

}  // namespace platform
