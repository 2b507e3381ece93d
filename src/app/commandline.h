#pragma once
// What the program does when started with one of its own options rather than as a window:
//   tessimora --check-data [FILE]   the teacher's check of the data file (default: the one
//                                   beside the executable); exit 0 clean, 1 findings, 2 unreadable
//   tessimora --record --csv        the study record summed up, as CSV; exit 0, or 2 unreadable
//   tessimora --help | --version
// Started with none of them, it opens its windows as always.

// `tessimora --record` alone: the record window, without the program's other windows.
bool wantsRecordWindow(int argc, char* argv[]);
// True when argv holds one of the options above (or an unknown option beside them).
bool wantsCommandLine(int argc, char* argv[]);
// Runs it without opening a window, and gives the exit status.
int runCommandLine(int argc, char* argv[]);
