#pragma once
// What the study windows hand to the record: a question from the moment it is dealt to its
// end, a rock studied in memorization practice. Nothing here can fail where a window could
// see it: an entry that cannot be written is dropped.
//
//   Start, rock dealt ──dealt──┐
//   hint k ─────────hintTaken──┤  held in memory
//   wrong name ─────answered───┘
//   right name ─────answered──────> one line appended ──> the record file
//   Back, close box ─abandon──────> one line, "abandoned" (only when a question is open)
//
// Recording is off until startRecording names a folder: the program turns it on for its
// windows, a test with a folder of its own.

#include "record/entry.h"

#include <QDateTime>
#include <QString>

namespace record {

class RecordFile;

void startRecording(const QString& folder);
void stopRecording();
// The record entries go to now; null while recording is off.
RecordFile* activeRecord();
// When the first of the entries that could not be written since the last one that was came;
// invalid while every entry is written. The quizzes never show it; the record window does.
QDateTime recordingFailingSince();

struct ReviewHistory;

// Given a review history, keeps it up to date from the very entries it writes, so that the
// history live is the one read back from the record.
class QuestionLog
{
public:
    explicit QuestionLog(Activity quiz, ReviewHistory* review = nullptr) : quiz_(quiz), review_(review) {}
    ~QuestionLog() { abandon(); }
    QuestionLog(const QuestionLog&) = delete;
    QuestionLog& operator=(const QuestionLog&) = delete;

    // A new question on `rock` (in the image quiz, shown by its picture `specimen`); one still
    // open is abandoned first.
    void dealt(int rock, int specimen = 1);
    void hintTaken(int hint);
    // The name of `answered` given; the question ends when it is right.
    void answered(int answered, bool right);
    void abandon();

private:
    void finish(bool right);

    Activity quiz_;
    ReviewHistory* review_;
    int rock_ = 0;  // 0: no question open
    int specimen_ = 1;
    int hints_ = 0;
    QList<int> wrong_;
};

class MemorizationLog
{
public:
    MemorizationLog() = default;
    ~MemorizationLog() { finish(); }
    MemorizationLog(const MemorizationLog&) = delete;
    MemorizationLog& operator=(const MemorizationLog&) = delete;

    void chosen(int rock);
    // Row `row` (2..11) uncovered; a row counts once.
    void uncovered(int row);
    // The rock studied now is written with the rows uncovered.
    void finish();

private:
    int rock_ = 0;
    quint32 rows_ = 0;
};

}  // namespace record
