#include "platform/singleinstance.h"

#include "platform/programend.h"
#include "platform/runtimedirectory.h"
#include "platform/singleinstance_lock.h"

#include <QDir>

namespace platform {

SingleInstance::SingleInstance(const QString& lockPath) : lock_(std::make_shared<Lock>())
{
    QString path = lockPath;
    if (path.isEmpty()) {
        const QString directory = runtimeDirectory();
        if (!directory.isEmpty())
            path = QDir(directory).filePath(QStringLiteral("tessimora.lock"));
    }
    lock_->path = path;
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::holdsLock() const { return lock_->held; }

bool SingleInstance::acquire()
{
    if (lock_->held)
        return true;
    if (lock_->path.isEmpty())
        return true;  // no private place for a lock: run rather than refuse
    switch (lock_->take()) {
    case Lock::Outcome::HeldByAnother: return false;
    case Lock::Outcome::Unavailable: return true;
    case Lock::Outcome::Held: break;
    }
    // endProgram skips destructors, so the lock file is removed there explicitly.
    atProgramEnd([weak = std::weak_ptr<Lock>(lock_)] {
        if (const auto lock = weak.lock())
            lock->release();
    });
    return true;
}

}  // namespace platform
