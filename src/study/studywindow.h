#pragma once
// What the three study windows share: how they are opened over the main window, and how they
// read the data file.
//
//   launcher click ──> Window w(owner) ──> w.load(): readDataFile(guarded) ──┬─ ok ──> w.exec()
//                                                                            └─ missing: message, program ends
//   a choice / Start ──> readDataFile(plain) ──┬─ ok ──> currentRow, draw, copy fields
//                                              └─ missing: message, that action abandoned

#include "data/recordtable.h"

#include <utility>

class QWidget;

namespace study {

// The study windows' client area, in twips: the largest window of the program.
inline constexpr int kWindowWidthTwips = 11730;
inline constexpr int kWindowHeightTwips = 7710;

// Reads the data file into `table`. When it cannot be opened the pupil is told; a guarded read
// then ends the program, a plain read leaves it to the caller to abandon its action. True when
// the caller may go on (a read that stopped part-way goes on with what was read).
bool readDataFile(data::RecordTable& table, qint16& recordCount, data::OpenMode mode, QWidget* window);

// Shows a study window modally over `owner`, returning when it has closed. Its load step runs
// first; when that fails the program is ending and the window is never shown.
// `args` go to the window after its owner (a quiz's review history).
template <typename Window, typename... Args> void openStudyWindow(QWidget* owner, Args&&... args)
{
    Window window(owner, std::forward<Args>(args)...);
    if (window.load())
        window.exec();
}

}  // namespace study
