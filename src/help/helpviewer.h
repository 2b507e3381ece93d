#pragma once
#include <QString>

class QWidget;

namespace platform {

// Opens the help file's default topic in a non-modal help window owned by `owner`, as the
// HTML Help call does: `helpFile` is a bare name, looked up in the current directory and
// then the program's folder. An empty or missing name shows the viewer's own short notice.
// Returns at once. The program keeps no handle to the window; a second call for the same
// owner shows the default topic again in the window already open and raises it.
void showHelp(QWidget* owner, const QString& helpFile);

}  // namespace platform
