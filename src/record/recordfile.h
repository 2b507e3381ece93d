#pragma once
// The study record on disk: one file per user, "study-record.csv" in the folder given (the
// program gives platform::stateDirectory()).
//
//   quiz ──append(entry)──> one whole line, one write ──> size past the high-water mark?
//                                                           └─> compact(): the latest questions kept,
//                                                               older ones folded into totals
//   record window, --record --csv ──read()──> entries and totals, damaged lines skipped
//
// Bounding: when the file passes kHighWaterBytes (about 50,000 questions) it is rewritten, on
// a thread of its own so that the answer that passed the mark does not wait, with the latest
// kKeptQuestions questions as they were and every older question folded into
// one "carried" line of totals per activity and rock. Every figure of the whole-record summary
// (asked, right at the first answer, wrong names, hints) stays exactly what it was; what is
// lost is only the moment of each folded question, so a period shorter than the whole record
// counts the kept questions alone. A file that cannot be rewritten stops growing at
// kLimitBytes, and recording then stops.

#include "record/entry.h"

#include <QString>

#include <functional>

namespace record {

struct RecordContents {
    enum class State { Missing, Read, Unreadable };
    State state = State::Missing;
    QList<Entry> entries;  // in the order written
    QList<Carried> carried;
    int skipped = 0;  // damaged or half-written lines
};

class RecordFile
{
public:
    static constexpr qint64 kHighWaterBytes = 4 * 1024 * 1024;
    static constexpr qint64 kLimitBytes = 16 * 1024 * 1024;
    static constexpr int kKeptQuestions = 20'000;

    explicit RecordFile(const QString& folder);

    QString path() const;
    const QString& folder() const { return folder_; }
    // Appends one entry; false when it could not be written (never reported to the pupil).
    bool append(const Entry& entry);
    RecordContents read() const;
    // Empties the record, keeping its first line.
    bool clear();
    // Folds all but the latest `keep` entries into totals; lines appended meanwhile are kept.
    // False when the file was not rewritten.
    bool compact(int keep = kKeptQuestions);
    // Returns once a rewrite set off by an append has ended.
    static void waitForRewrite();

    // Tests bound a small file, and append while a rewrite is under way.
    void setHighWaterForTesting(qint64 bytes, int keep);
    static void setBetweenReadAndRewriteForTesting(std::function<void()> step);

private:
    QString lockPath() const;

    QString folder_;
    qint64 highWater_ = kHighWaterBytes;
    int keep_ = kKeptQuestions;
};

// Reads record bytes (the whole file's content).
RecordContents parseRecord(const QByteArray& bytes);

}  // namespace record
