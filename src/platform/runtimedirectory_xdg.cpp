// Linux and other freedesktop systems: $XDG_RUNTIME_DIR, cleared at log-out. Without it, a
// folder of our own under the temporary folder; if another user has claimed that name first,
// the user's cache folder, which no one else can create.

#include "platform/runtimedirectory.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Only a real directory of this user's that nobody else may write into can hold the lock:
// anything else lets another user make or block it.
bool isPrivateDirectory(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat status {
    };
    return !path.isEmpty() && ::lstat(native.constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
        status.st_uid == ::geteuid() && (status.st_mode & (S_IWGRP | S_IWOTH)) == 0 &&
        ::access(native.constData(), W_OK | X_OK) == 0;
}

}  // namespace

QString runtimeDirectory()
{
    const QString runtime = QFile::decodeName(qgetenv("XDG_RUNTIME_DIR"));
    if (isPrivateDirectory(runtime))
        return runtime;

    const QString own = QDir::tempPath() + QStringLiteral("/tessimora-") + QString::number(::geteuid());
    ::mkdir(QFile::encodeName(own).constData(), 0700);  // fails harmlessly when it exists
    if (isPrivateDirectory(own))
        return own;

    const QString cache =
        QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/tessimora");
    QDir().mkpath(cache);
    if (isPrivateDirectory(cache))
        return cache;
    return {};
}

}  // namespace platform
