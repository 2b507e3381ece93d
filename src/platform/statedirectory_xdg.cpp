// Linux and other freedesktop systems: $XDG_STATE_HOME/tessimora, by default
// ~/.local/state/tessimora. A relative $XDG_STATE_HOME is ignored, as the base-directory
// rules ask (Qt 6.4 has no standard location for it).

#include "platform/statedirectory.h"

#include <QDir>
#include <QFile>

namespace platform {

QString systemStateDirectory()
{
    QString base = QFile::decodeName(qgetenv("XDG_STATE_HOME"));
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/tessimora");
}

void persistStateDirectory() {}

}  // namespace platform
