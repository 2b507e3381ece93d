/*
 * Lets an environment override beat the system's folder, checking neither on disk.
 */
#include "platform/statedirectory.h"

#include <QDir>
#include <QFile>

namespace platform {

QString stateDirectory()
{
    const QString chosen = QFile::decodeName(qgetenv("TESSIMORA_STATE_DIR"));
    // A relative value, which would shift with the working directory, counts as unset.
    if (!chosen.isEmpty() && !QDir::isRelativePath(chosen))
        return QDir::cleanPath(chosen);
    return systemStateDirectory();
}

}  // namespace platform
