#pragma once
#include <QString>

#include <optional>

// What the program does when started with one of its own options rather than as a window:
//   tessimora --check-data [FILE]   the teacher's check of the data file (default: the one
//                                   beside the executable); exit 0 clean, 1 findings, 2 unreadable
//   tessimora --record --csv        the study record summed up, as CSV; exit 0, or 2 unreadable
//   tessimora --record --save FILE [--label TEXT]
//                                   the record as a file to hand in (the label: TEXT, or the one
//                                   the record window last took); exit 0, or 2 not saved
//   tessimora --class FOLDER --csv  the class view of the records handed in to FOLDER, as CSV;
//                                   exit 0 every file used, 1 files listed with why, 2 no folder
//   tessimora --handouts FILE.pdf [--class FOLDER]
//                                   the teacher's handouts (charts, a worksheet from the data file
//                                   and its key, the class's pages) as an A4 PDF; exit 0, or 2
//                                   not written
//   tessimora --help | --version
//   tessimora --class [FOLDER]      the class view's window
// Started with none of them, it opens its windows as always; Qt's own options (-platform, -style,
// -reverse, ...) go to Qt either way. Any other option gets the usage text and exit status 2.

// `tessimora --record` alone (beside Qt's options): the record window, without the program's other windows.
bool wantsRecordWindow(int argc, char* argv[]);
// `tessimora --class [FOLDER]` alone: the class view, its folder (empty: asked for).
std::optional<QString> wantsClassWindow(int argc, char* argv[]);
// True when argv holds an option that is not Qt's: one of the above, or one the program does not know.
bool wantsCommandLine(int argc, char* argv[]);
// Runs it without opening a window, and gives the exit status.
int runCommandLine(int argc, char* argv[]);
