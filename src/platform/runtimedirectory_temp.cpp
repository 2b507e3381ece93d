// Windows and macOS: Qt's runtime location there is the home or Application Support folder,
// which outlives a session; the temporary folder is already per user on both.

#include "platform/runtimedirectory.h"

#include <QDir>

namespace platform {

QString runtimeDirectory() { return QDir::tempPath(); }

}  // namespace platform
