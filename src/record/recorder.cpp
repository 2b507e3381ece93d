/*
 * Gathers what happens during a quiz question or a memorization session and writes it as one entry
 * when it ends. Each log keeps its open rock in memory, 0 meaning none, and its finish builds the
 * Entry that write stamps with the time and appends to the active record.
 */
#include "record/recorder.h"

#include "record/recordfile.h"
#include "record/review.h"

#include <QDateTime>

#include <memory>

namespace record {
namespace {

std::unique_ptr<RecordFile>& active()
{
    static std::unique_ptr<RecordFile> record;
    return record;
}

QDateTime& failingSince()
{
    static QDateTime since;
    return since;
}

void write(Entry entry)
{
    if (RecordFile* record = activeRecord()) {
        entry.when = QDateTime::currentDateTime();
        // A failure stays here, the study goes on as before; only the record window tells.
        if (record->append(entry))
            failingSince() = {};
        else if (!failingSince().isValid())
            failingSince() = entry.when;
    }
}

}  // namespace

void startRecording(const QString& folder)
{
    // The old RecordFile is destroyed here, so a pointer got earlier from activeRecord must not be
    // used afterwards.
    active() = folder.isEmpty() ? nullptr : std::make_unique<RecordFile>(folder);
    failingSince() = {};
}

void stopRecording()
{
    active().reset();
    failingSince() = {};
}

QDateTime recordingFailingSince() { return failingSince(); }

RecordFile* activeRecord() { return active().get(); }

void QuestionLog::dealt(int rock, int specimen)
{
    abandon();
    rock_ = rock;
    specimen_ = specimen;
    hints_ = 0;
    wrong_.clear();
    if (review_)
        noteAsked(*review_, rock);
}

void QuestionLog::hintTaken(int hint)
{
    if (rock_)
        hints_ = qMax(hints_, hint);
}

void QuestionLog::answered(int answered, bool right)
{
    if (!rock_)
        return;
    if (right) {
        finish(true);
    } else if (answered != rock_ && !wrong_.contains(answered)) {
        // A wrong name is listed once per question: 3, 5, 3 leaves 3, 5.
        wrong_ << answered;
    }
}

void QuestionLog::abandon()
{
    if (rock_)
        finish(false);
}

void QuestionLog::finish(bool right)
{
    Entry e;
    e.activity = quiz_;
    e.rock = rock_;
    e.right = right;
    e.hints = quiz_ == Activity::HintQuiz ? hints_ : 0;
    e.wrong = wrong_;
    e.specimen = quiz_ == Activity::ImageQuiz ? specimen_ : 1;
    // Closed before the entry goes out, so a later abandon, such as the destructor's, writes
    // nothing more; from here the rock is in e.
    rock_ = 0;
    if (review_)
        noteEnded(*review_, e.rock, endingOf(e));
    write(e);
}

void MemorizationLog::chosen(int rock)
{
    finish();
    rock_ = rock;
    rows_ = 0;
}

void MemorizationLog::uncovered(int row)
{
    // Each row is one bit: rows 2, 5, 5 give 0x24, counted as 2.
    if (rock_ && row >= 2 && row <= 11)
        rows_ |= 1u << row;
}

void MemorizationLog::finish()
{
    if (!rock_)
        return;
    Entry e;
    e.activity = Activity::Memorization;
    e.rock = rock_;
    e.uncovered = qPopulationCount(rows_);
    rock_ = 0;
    write(e);
}

}  // namespace record
