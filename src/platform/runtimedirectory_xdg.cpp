// Linux and other freedesktop systems: $XDG_RUNTIME_DIR, cleared at log-out.

#include "platform/runtimedirectory.h"

#include <QDir>
#include <QStandardPaths>

namespace platform {

QString runtimeDirectory()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

}  // namespace platform
