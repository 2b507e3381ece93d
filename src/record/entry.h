#pragma once
// One line of the study record, and the lines written and read. The record is plain UTF-8
// text of comma-separated lines, every line six columns:
//
//   tessimora-record,1                                          the first line: the format's version
//   2026-12-14T15:04:05+09:00,hint,安山岩,right,2,玄武岩;流紋岩   four-hint quiz: named right after
//                                                               2 hints, two wrong names before
//   2026-12-14T15:05:10+09:00,image,砂岩,abandoned,,泥岩         image quiz: left by Back or the close box
//   2026-12-14T15:05:10+09:00,image-specimen,砂岩,3,,            the line above asked by its picture
//                       gazou/sa-3.jpg; written only for a picture besides the catalogue's, in the
//                       same write as its question, which readers of version 1 before it skip as
//                       an unknown line without losing the question
//   2026-12-14T15:06:00+09:00,memo,泥岩,studied,4,               memorization: 4 rows uncovered
//   2026-12-14T15:07:00+09:00,carried-hint,安山岩,12/5/11,30,玄武岩:3;流紋岩:1
//                       totals of older questions folded when the file was bounded: asked /
//                       right at the first answer / right, hints taken when right, wrong names
//                       with their counts (carried-memo: times chosen, rows uncovered)
//
// A line that breaks any rule (columns, a time without its offset, a name not in the
// catalogue, a count out of range) is damaged, and readers skip it.

#include <QByteArray>
#include <QDateTime>
#include <QList>

#include <array>
#include <optional>

namespace record {

inline constexpr char kFirstLine[] = "tessimora-record,1\n";

enum class Activity { HintQuiz, ImageQuiz, Memorization };

// A question that ended, or a rock studied in memorization practice.
struct Entry {
    QDateTime when;
    Activity activity = Activity::HintQuiz;
    int rock = 0;        // rock number, 1..12
    bool right = false;  // quizzes: named right; false: abandoned
    int hints = 0;       // four-hint quiz: hints taken by the end
    QList<int> wrong;    // quizzes: the wrong names answered, in order, as rock numbers
    int uncovered = 0;   // memorization: rows uncovered (0..10)
    int specimen = 1;    // image quiz: the picture asked by (1 the catalogue's, n gazou/<name>-n.jpg)
    bool operator==(const Entry&) const = default;
};

// Totals of one activity and rock over questions folded away when the file was bounded.
struct Carried {
    QDateTime when;  // the newest question folded
    Activity activity = Activity::HintQuiz;
    int rock = 0;
    int asked = 0;  // memorization: times chosen
    int rightFirst = 0;
    int right = 0;
    int hintsTotal = 0;                 // hints taken in the questions named right; memorization: rows uncovered
    std::array<int, 13> wrongCounts{};  // by the rock number answered (index 0 unused)
    bool operator==(const Carried&) const = default;
};

// An image-quiz entry asked by another picture than the catalogue's gives two lines.
QByteArray formatLine(const Entry& entry);
QByteArray formatLine(const Carried& carried);

// The picture an image-quiz question was asked by: belongs to the entry on the line before it,
// of the same time and rock.
struct SpecimenNote {
    QDateTime when;
    int rock = 0;
    int specimen = 0;
    bool belongsTo(const Entry& e) const
    {
        return e.activity == Activity::ImageQuiz && e.when == when && e.rock == rock && e.specimen == 1;
    }
};

// One line without its line end.
struct ParsedLine {
    std::optional<Entry> entry;
    std::optional<Carried> carried;
    std::optional<SpecimenNote> specimen;
    bool damaged() const { return !entry && !carried && !specimen; }
};
ParsedLine parseLine(QByteArrayView line);

}  // namespace record
