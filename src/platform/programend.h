#pragma once
#include <functional>

namespace platform {

// Ends the program at once: no further window events run, nothing is saved.
// Callers return right after calling it, so that a test's observer can stand in for it.
void endProgram();

// Run by endProgram just before the process ends (the single-instance lock registers here).
void atProgramEnd(std::function<void()> cleanup);

// Tests observe the end instead of the process ending; nullptr restores the real end.
void setProgramEndObserverForTesting(std::function<void()> observer);

}  // namespace platform
