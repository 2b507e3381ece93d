// A desktop saves and opens through the system's file dialogs, which the windows call themselves.
#include "platform/filetransfer.h"

namespace platform {

bool savesAsDownload() { return false; }

void offerDownload(const QByteArray&, const QString&) {}

void offerFileAsDownload(const QString&) {}

void pickFilesIntoFolder(const QString&, qint64, std::function<void(const QString&)>) {}

}  // namespace platform
