#pragma once
// One quiz question as a value: the rock asked, the hints taken, the panels uncovered, the
// wrong names and the stage. Both quizzes keep one; their windows show every control from it,
// and the study record and the review picker follow it. No widgets here.
//
//   Waiting ──dealt(rock, key)──> Dealt ──hintTaken(panel)──> Answering ⇄ Blocked
//                                   │ (image quiz: opened)        │ wrong name: Blocked before
//                                   └──────────> Answering        │ the last hint, else Answering
//                                                                 └ the key's name: Waiting
//
// Right or wrong is decided on rock numbers: `key` is the rock whose button carries the name
// the data file gives the rock asked (0 when that name is on no button, so no answer is right).
// An event the stage does not take leaves the round as it was.

#include <QList>

namespace study {

enum class Stage { Waiting, Dealt, Answering, Blocked };

struct Round {
    int hintCount = 0;  // 4 for the four-hint quiz, 0 for the image quiz
    Stage stage = Stage::Waiting;
    int question = 0;     // questions dealt in this window so far; the current one's number
    int rock = 0;         // the rock asked; 0 before the first Start
    int key = 0;          // the rock whose button is right
    int hints = 0;        // hints taken (0..hintCount)
    unsigned panels = 0;  // bit p set: panel p uncovered
    QList<int> wrong;     // the wrong names given, in order
    int specimen = 1;     // image quiz: which of the rock's pictures is shown (data/specimens.h)

    bool uncovered(int panel) const { return panels & (1u << panel); }
    bool removed(int answer) const { return wrong.contains(answer); }
    // A question the pupil is in the middle of.
    bool running() const { return stage != Stage::Waiting; }
    bool operator==(const Round&) const = default;
};

inline Round quizRound(int hintCount)
{
    Round r;
    r.hintCount = hintCount;
    return r;
}
inline Round hintQuizRound() { return quizRound(4); }
inline Round imageQuizRound() { return quizRound(0); }

// Start: a new question on `rock`, all covered, every answer button back. From any stage: a
// question still running is left.
Round dealt(const Round& round, int rock, int key);
// The image quiz's picture, specimen `specimen` of the rock, is on screen: the question is open
// to answers.
Round opened(const Round& round, int specimen = 1);
// The next hint, uncovering `panel`; before the last hint only.
Round hintTaken(const Round& round, int panel);
// The pupil names `answer`: the key's name ends the question, another name is removed.
Round answered(const Round& round, int answer);

// What a change of the round means to those who follow it (the record, the review picker).
struct RoundEvent {
    enum Kind { Asked, Hint, Wrong, Right };
    Kind kind;
    int value;  // Asked: the rock; Hint: its number; Wrong, Right: the name given (a rock number)
    bool operator==(const RoundEvent&) const = default;
};
// The events between two rounds of one window, in order. A question is asked once the pupil
// sees it: at Dealt in the four-hint quiz (its covered panels), once open in the image quiz
// (its picture).
QList<RoundEvent> eventsBetween(const Round& before, const Round& after);

}  // namespace study
