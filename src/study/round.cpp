/*
 * Moves a question through its stages as plain values: a step returns the next round, or the same
 * one when its stage does not allow the step. eventsBetween() then tells what happened by
 * comparing two rounds.
 */
#include "study/round.h"

namespace study {
namespace {

// Without hints, a Dealt round does not count: its picture may still fail to load, and then no
// Asked event may arise.
bool seen(const Round& r)
{
    return r.hintCount > 0 ? r.running() : r.stage == Stage::Answering || r.stage == Stage::Blocked;
}

}  // namespace

// The raised question number marks a new question for eventsBetween(), even when the same rock is
// drawn again.
Round dealt(const Round& round, int rock, int key)
{
    Round next = quizRound(round.hintCount);
    next.stage = Stage::Dealt;
    next.question = round.question + 1;
    next.rock = rock;
    next.key = key;
    return next;
}

Round opened(const Round& round, int specimen)
{
    Round next = round;
    if (round.stage == Stage::Dealt && round.hintCount == 0) {
        next.stage = Stage::Answering;
        next.specimen = specimen;
    }
    return next;
}

Round hintTaken(const Round& round, int panel)
{
    if (!round.running() || round.hints >= round.hintCount)
        return round;
    Round next = round;
    ++next.hints;
    next.panels |= 1u << panel;
    next.stage = Stage::Answering;
    return next;
}

Round answered(const Round& round, int answer)
{
    if (round.stage != Stage::Answering || round.removed(answer))
        return round;
    Round next = round;
    if (answer == round.key) {
        next.stage = Stage::Waiting;
        return next;
    }
    // With 4 hints and 2 taken, 2 < 4 blocks answering until hint 3. With no hints, 0 < 0 fails
    // and the pupil may answer again at once.
    next.wrong << answer;
    // Before the last hint a wrong name sends the pupil to the next one.
    next.stage = round.hints < round.hintCount ? Stage::Blocked : Stage::Answering;
    return next;
}

QList<RoundEvent> eventsBetween(const Round& before, const Round& after)
{
    QList<RoundEvent> events;
    const bool sameQuestion = before.question == after.question;
    if (seen(after) && (!sameQuestion || !seen(before)))
        events << RoundEvent{RoundEvent::Asked, after.rock};
    // A right answer can leave the round unseen, yet its event is still due if the question was
    // seen before.
    if (!seen(after) && !(sameQuestion && seen(before)))
        return events;
    // With 1 hint before and 2 after, only hint 2 is reported.
    const int hintsBefore = sameQuestion ? before.hints : 0;
    for (int k = hintsBefore + 1; k <= after.hints; ++k)
        events << RoundEvent{RoundEvent::Hint, k};
    const qsizetype wrongBefore = sameQuestion ? before.wrong.size() : 0;
    for (qsizetype i = wrongBefore; i < after.wrong.size(); ++i)
        events << RoundEvent{RoundEvent::Wrong, after.wrong[i]};
    if (sameQuestion && before.stage == Stage::Answering && after.stage == Stage::Waiting)
        events << RoundEvent{RoundEvent::Right, after.key};
    return events;
}

}  // namespace study
