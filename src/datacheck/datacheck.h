#pragma once
// The teacher's check of a hand-edited data file.
//
//   file bytes --readRecords--> RecordTable        (the program's own read: what pupils see)
//              --ItemReader---> each item's line   (where to point the teacher)
//
// Each finding names the line it is on and says, in Japanese, what a pupil would meet and how
// to mend it: a line of more or fewer than 11 items and the records it shifts, a rock's name
// that is not its button's, a file saved as UTF-8 or with a BOM, a quote left open, more than
// 22 records, a text that will not show whole in its box.

#include <QList>
#include <QString>

namespace datacheck {

struct Finding {
    int line;  // 1-based
    QString text;
};

struct CheckReport {
    bool readable = false;  // false: the file could not be opened as a regular file
    QList<Finding> findings;  // in line order

    // The exit status of `tessimora --check-data`: 0 clean, 1 with findings, 2 unreadable.
    int exitStatus() const { return !readable ? 2 : findings.isEmpty() ? 0 : 1; }
};

// Needs a QGuiApplication (the boxes' fonts).
CheckReport checkDataFile(const QString& path);

}  // namespace datacheck
