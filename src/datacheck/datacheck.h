#pragma once
// The teacher's check of a hand-edited data file, and of the pictures beside it.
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
#include <QStringList>

namespace datacheck {

struct Finding {
    int line;  // 1-based
    QString text;
};

// A file of short lines can hold millions of findings; the report keeps only the first ones in
// line order, as many as are printed, and counts the rest.
struct CheckReport {
    static constexpr qsizetype kKept = 100;

    bool readable = false;    // false: the file could not be opened as a regular file
    QList<Finding> findings;  // the first kKept, in line order
    qsizetype total = 0;      // every finding, kept or not

    // The exit status of `tessimora --check-data`: 0 clean, 1 with findings, 2 unreadable.
    int exitStatus() const { return !readable ? 2 : total == 0 ? 0 : 1; }
};

// Needs a QGuiApplication (the boxes' fonts).
CheckReport checkDataFile(const QString& path);

// The pictures beside the data file, rock by rock: each of its specimens (data/specimens.h) read
// as the image quiz reads it.
struct RockPictures {
    int rock = 0;
    QStringList shown;       // file names the quiz can show, the catalogue's first
    QStringList unreadable;  // there but damaged, or the catalogue's missing: the quiz passes them over
                             // (the catalogue's: its message)
    QStringList refused;     // names that look like a further specimen but are none (sa-02.jpg)
};

struct PictureReport {
    bool folderFound = false;
    QList<RockPictures> rocks;  // in catalogue order
    qsizetype problems() const
    {
        qsizetype count = 0;
        for (const RockPictures& r : rocks)
            count += r.unreadable.size() + r.refused.size();
        return count;
    }
};

PictureReport checkPictures(const QString& folder);

}  // namespace datacheck
