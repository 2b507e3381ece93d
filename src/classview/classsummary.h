#pragma once
// The class's records summed up, for the teacher: no widgets here, so that the window, the
// command line's CSV and a printed page all show the same model.
//
//   folder ──listFolder──> at most kMostFiles files, in name order
//   each file ──readPupilFile──> label, summary, and what tells one record handed in twice
//             (the record's own reader; at most kMostBytes a file; nothing is ever written)
//   all of them ──sumClass──> ClassSummary: a row per pupil, the class's grid (per cell: how many
//                             pupils, how many answers), the rocks and pairs to teach again,
//                             and the files not used or used in part, with why
//
// One pupil's record handed in twice (the record file copied and a file the pupil saved, or
// two saves days apart) counts once: the fuller of the two. Two different records under one
// label count as one pupil's too: the newer is used, the other listed.

#include "record/summary.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

namespace classview {

inline constexpr qint64 kMostBytes = 16 * 1024 * 1024;
inline constexpr int kMostFiles = 200;
inline constexpr int kMostToTeach = 10;

// One file as read.
struct PupilFile {
    enum class Problem { None, Unreadable, TooLarge, NotARecord, Newer, Cut };
    QString path;
    QString fileName;
    Problem problem = Problem::None;
    bool handedIn = false;  // saved for handing in; else the record file itself
    QString label;          // the label saved with it, or the file's name
    QDate saved;            // handed-in files: the day saved
    int skipped = 0;        // damaged lines
    record::Summary summary;
    // What tells one record handed in twice: its first questions' lines, how many it holds,
    // and its newest moment.
    QList<QByteArray> firstLines;
    qsizetype entries = 0;
    QDateTime newest;
};
PupilFile readPupilFile(const QString& path);

struct Pupil {
    QString label;
    QString fileName;
    record::Summary summary;
    // The three rocks this pupil misses most, each with the name given for it most.
    QList<record::ReviewItem> confused;
    bool operator==(const Pupil&) const = default;
};

struct Cell {
    int pupils = 0;   // pupils who gave this answer at least once
    int answers = 0;  // answers given, all pupils together
    bool operator==(const Cell&) const = default;
};
using Grid = std::array<std::array<Cell, 12>, 12>;  // [asked − 1][answered − 1]

// A rock missed, or a pair mixed up, with the class's evidence.
struct ToTeach {
    int rock = 0;
    int answered = 0;  // 0: the rock itself, not named right at the first answer
    int pupils = 0;    // pupils who did so
    int of = 0;        // pupils asked that rock
    int answers = 0;   // pair: the wrong answers given; rock: the questions missed
    // 「安山岩を玄武岩とまちがえた：14人中9人」, 「安山岩を１回目で正解できなかった：14人中10人」
    QString text() const;
    bool operator==(const ToTeach&) const = default;
};

// A file not used, or used with something to say.
struct FileNote {
    QString fileName;
    QString why;
    bool used = false;
    bool operator==(const FileNote&) const = default;
};

struct ClassSummary {
    QList<Pupil> pupils;  // by label, 出席番号 in number order
    Grid grid{};
    QList<ToTeach> toTeach;  // most pupils first, at most kMostToTeach
    QList<FileNote> notes;   // in file order
    int filesRead = 0;

    std::array<std::array<int, 12>, 12> answers() const;  // the grid's answers alone
    bool operator==(const ClassSummary&) const = default;
};

ClassSummary sumClass(const QList<PupilFile>& files);

struct FolderListing {
    bool readable = false;  // a folder that could be listed
    QStringList files;      // paths, in name order, at most kMostFiles
    QStringList beyond;     // further files, not read
};
FolderListing listFolder(const QString& folder);

// Reads and sums the listed files. `step(done)` is called after each file; when it returns false
// the reading stops and nothing is returned.
std::optional<ClassSummary> readClass(const FolderListing& listing, const std::function<bool(int done)>& step = {});

// The class view's tables as CSV (UTF-8, no byte order mark): the pupils, the grid's non-empty
// cells, the ranking, and the files with something to say, each table after a blank line.
QByteArray csvText(const ClassSummary& summary);

// The rock list of a pupil row: "安山岩→玄武岩、砂岩".
QString confusedText(const Pupil& pupil);
// Right at the first answer over asked in one quiz: "5/8"; "－" when never asked.
QString rightFirstText(const record::Summary& summary, record::Activity quiz);

}  // namespace classview
