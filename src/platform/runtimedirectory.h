#pragma once
#include <QString>

namespace platform {

// A directory private to the user for files that live as long as the program runs
// (the single-instance lock). Each system's choice is in its own source file.
QString runtimeDirectory();

}  // namespace platform
