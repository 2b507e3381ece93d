#pragma once
// What the program does when started with one of its own options rather than as a window:
//   tessimora --check-data [FILE]   the teacher's check of the data file (default: the one
//                                   beside the executable); exit 0 clean, 1 findings, 2 unreadable
//   tessimora --record --csv        the study record summed up, as CSV; exit 0, or 2 unreadable
//   tessimora --handouts FILE.pdf   the teacher's handouts (charts, a worksheet from the data file
//                                   and its key) as an A4 PDF; exit 0, or 2 not written
//   tessimora --help | --version
// Started with none of them, it opens its windows as always; Qt's own options (-platform, -style,
// -reverse, ...) go to Qt either way. Any other option gets the usage text and exit status 2.

// `tessimora --record` alone (beside Qt's options): the record window, without the program's other windows.
bool wantsRecordWindow(int argc, char* argv[]);
// True when argv holds an option that is not Qt's: one of the above, or one the program does not know.
bool wantsCommandLine(int argc, char* argv[]);
// Runs it without opening a window, and gives the exit status.
int runCommandLine(int argc, char* argv[]);
