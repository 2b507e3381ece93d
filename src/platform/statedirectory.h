#pragma once
#include <QString>

namespace platform {

// The per-user folder where the program keeps what it remembers between runs (the study
// record), not created here: an absolute $TESSIMORA_STATE_DIR on every system (tests and
// screenshot stages keep a record of their own there), or else the system's own choice.
QString stateDirectory();

// The system's choice; each system's is in its own source file.
QString systemStateDirectory();

// Called after each write under the state folder. In the browser the folder lives in the page's
// memory in front of the browser's own storage, and this sends the change there; elsewhere the
// file is on disk already and nothing is done.
void persistStateDirectory();

}  // namespace platform
