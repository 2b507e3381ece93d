#pragma once
// Practice where the record says the pupil is weak: the rock of each review question comes
// from the pupil's past answers in that quiz, Leitner style. No widgets here.
//
//   RecordContents ──reviewHistory(quiz)──> per rock: its box and the questions since it was asked
//   question asked ──noteAsked──────────────┐  kept up to date by the quiz's QuestionLog in
//   question ended ──noteEnded(endingOf)────┘  review mode, from the entry it writes
//   history, previous rock, r ∈ [0, 1) ──pickForReview──> the next rock
//
// The rule. Every rock sits in a box from 1 (not known) to 5 (known). A rock never asked is in
// box 1. Named right at the first answer, it moves up a box; any wrong name sends it back to
// box 1; a question left without an answer leaves its box as it was. Box b is drawn with
// weight 2^(5 − b), so a rock in box 1 comes up sixteen times as often as one in box 5. The rock
// just asked is never drawn again at once. A rock not asked for kOverdue questions, a whole round
// of the twelve, is asked next (the one waiting longest; ties drawn by r), so a known rock still
// comes up now and then: at most kOverdue + 11 other questions come between two of the same rock.
// (Against simulated pupils, bench/bench_review.cpp, a round of twelve both keeps what is known
// fresh and ends sooner than a wait of two rounds.) With no record every rock is in box 1 with
// nothing waiting: the draw is even.

#include "record/recordfile.h"

#include <QList>

#include <array>

namespace record {

struct ReviewRock {
    int box = 1;   // 1..kBoxes
    int wait = 0;  // questions of this quiz asked since this rock was last asked
    int asked = 0;
    bool operator==(const ReviewRock&) const = default;
};

struct ReviewHistory {
    static constexpr int kBoxes = 5;
    static constexpr int kOverdue = 12;  // a whole round of the twelve rocks

    std::array<ReviewRock, 12> rocks{};
    int questions = 0;  // questions of this quiz in the record (and asked since)
    int last = 0;       // the rock asked last; 0: none

    const ReviewRock& rock(int n) const { return rocks[std::size_t(n - 1)]; }
    ReviewRock& rock(int n) { return rocks[std::size_t(n - 1)]; }
    bool empty() const { return questions == 0; }
    bool operator==(const ReviewHistory&) const = default;
};

// The history of one quiz (Activity::HintQuiz or ImageQuiz), from the totals carried from
// older questions and then each kept question in the order written.
ReviewHistory reviewHistory(const RecordContents& contents, Activity quiz);

// A question on `rock` is asked.
void noteAsked(ReviewHistory& history, int rock);
// The question on `rock` ended: named right at the first answer, or after a wrong name (or
// left after one), or left without any answer.
enum class Ending { RightFirst, Missed, Left };
void noteEnded(ReviewHistory& history, int rock, Ending ending);
// How the question `entry` ended, as the record keeps it: the one rule, read the same live
// (QuestionLog) and from the record (reviewHistory).
Ending endingOf(const Entry& entry);

// Each rock's chance to be drawn next, in twelfths of nothing: relative weights, rock n at
// [n − 1]. The rock asked last has weight 0; overdue rocks, when there are any, are the only
// ones with weight.
std::array<int, 12> reviewWeights(const ReviewHistory& history);
// The next rock, drawn with `r` (0 ≤ r < 1) by those weights.
int pickForReview(const ReviewHistory& history, float r);

// The rocks review will ask most: those of the lowest box that were asked before, in catalogue
// order, at most `most`; none when the record holds no question.
QList<int> rocksAskedMost(const ReviewHistory& history, int most = 3);
// True when some rock never asked shares the lowest box with them.
bool neverAskedAmongMost(const ReviewHistory& history);

}  // namespace record
