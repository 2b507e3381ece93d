// Windows and macOS (not tried): the user's local application data, %LOCALAPPDATA% on Windows
// and ~/Library/Application Support on macOS, which stay on this computer.

#include "platform/statedirectory.h"

#include <QStandardPaths>

namespace platform {

QString systemStateDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/tessimora");
}

void persistStateDirectory() {}

}  // namespace platform
