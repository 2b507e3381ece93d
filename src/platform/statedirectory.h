#pragma once
#include <QString>

namespace platform {

// The per-user folder where the program keeps what it remembers between runs (the study
// record), not created here. Each system's choice is in its own source file.
QString stateDirectory();

}  // namespace platform
