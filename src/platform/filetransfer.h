#pragma once
// Files the user hands to the program or takes from it. On a desktop these are the system's file
// dialogs; in the browser the page's memory is gone with the page, so a file the program writes for
// the user is a download (on an iPad it lands in Files), and files the user gives it come from the
// browser's picker, several at once.

#include <QByteArray>
#include <QString>

#include <functional>

namespace platform {

// True where a file written for the user is handed over as a download, not saved where a dialog says.
bool savesAsDownload();

// The browser: offers `bytes` as a download named `fileName`. Elsewhere nothing is done.
void offerDownload(const QByteArray& bytes, const QString& fileName);

// The browser: offers the file at `path` (in the page's memory) as a download of its name, then
// removes it. Elsewhere nothing is done.
void offerFileAsDownload(const QString& path);

// The browser: opens its file picker for several files of `nameFilter` ("CSV (*.csv)"); the chosen
// files are copied into a new folder of the page's memory, and `ready(folder)` is called once all
// are in. Not called when the picker is cancelled. Files over `mostBytes` are copied empty, so that a
// reader can say which were too large. Elsewhere `ready` is never called.
void pickFilesIntoFolder(const QString& nameFilter, qint64 mostBytes, std::function<void(const QString& folder)> ready);

}  // namespace platform
