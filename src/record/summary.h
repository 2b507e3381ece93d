#pragma once
// The record summed up, as the record window and `tessimora --record --csv` show it.
//
//   RecordContents ──summarise(since)──> per quiz and rock: asked, right at the first answer,
//                                        wrong answers, hints; the answers given for each rock
//                  ──rocksToReview──────> the rocks missed most, worst first

#include "record/recordfile.h"

#include <QString>

#include <array>
#include <optional>

namespace record {

struct RockFigures {
    int asked = 0;         // questions dealt, the abandoned ones too
    int rightFirst = 0;    // named right at the first answer
    int right = 0;         // named right in the end
    int wrongAnswers = 0;  // wrong names answered
    int hintsTotal = 0;    // four-hint quiz: hints taken in the questions named right
    // Hints per question named right; none before one was.
    std::optional<double> averageHints() const;
    bool operator==(const RockFigures&) const = default;
};

struct Summary {
    std::array<RockFigures, 12> hintQuiz{}, imageQuiz{};
    std::array<int, 12> chosen{};     // memorization: times the rock was chosen
    std::array<int, 12> uncovered{};  // memorization: rows uncovered in all
    // answers[asked − 1][answered − 1], both quizzes: the right name on the diagonal.
    std::array<std::array<int, 12>, 12> answers{};
    int questions = 0;  // quiz questions counted

    const RockFigures& figures(Activity quiz, int rock) const;
    bool operator==(const Summary&) const = default;
};

// Entries at or after `since` (a null time: every entry, and the totals carried from older ones).
Summary summarise(const RecordContents& contents, const QDateTime& since = {});

// Monday 00:00 of the week of `now`, in local time: the start of "this week".
QDateTime startOfWeek(const QDateTime& now);

// "quiz,rock,asked,right_first,wrong_answers,avg_hints", then a line per quiz and rock.
QByteArray csvText(const Summary& summary);

struct ReviewItem {
    int rock = 0;
    int asked = 0;
    int missed = 0;       // questions not named right at the first answer
    int mistakenFor = 0;  // the wrong name answered most often for it (0: none)
    bool operator==(const ReviewItem&) const = default;
};

// The rocks missed at least once, the largest share of their questions missed first.
QList<ReviewItem> rocksToReview(const Summary& summary, int most = 3);

}  // namespace record
