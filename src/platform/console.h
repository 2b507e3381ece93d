#pragma once

namespace platform {

// Readies standard output and error for the command-line modes. On Windows the program is a
// windowed one, started without a console: its output goes where it was redirected, else to the
// console of the cmd.exe or PowerShell that started it, in UTF-8 so Japanese reads right there.
// Elsewhere it does nothing.
void useParentConsole();

}  // namespace platform
