#pragma once
// The record as a file the pupil hands in to the teacher, and the reading of such files (and of
// the record file itself) for the class view. No widgets here.
//
//   tessimora-handin,1                       the first line: this file's kind and version
//   label,"12 山田花子"                       出席番号と名前 as the pupil gave it (may be empty)
//   date,2026-12-14                          the day it was saved
//   version,Ver.1.20                         the program that saved it
//   quiz,rock,asked,right_first,...          the summary, as `tessimora --record --csv` prints it,
//   hint,流紋岩,3,2,1,1.50                    for a teacher who opens the file in a spreadsheet
//   ...
//   tessimora-record,1                       the record's own lines, which the class view reads:
//   2026-12-14T15:04:05+09:00,hint,...       the summary has no confusions (which rock was named
//   ...                                      as which), the lines have
//
// The file begins with a UTF-8 byte order mark, so that a spreadsheet reads its Japanese; the
// reader takes files with and without one. Saving reads the record and never writes it.

#include "record/recordfile.h"

#include <QDate>
#include <QString>

#include <optional>

namespace record {

inline constexpr char kHandInFirstLine[] = "tessimora-handin,1\n";

struct HandInHeader {
    QString label;
    QDate date;
    QString version;
    bool operator==(const HandInHeader&) const = default;
};

// A label as it goes into the file and the file's name: one line, at most kLabelLength characters.
inline constexpr int kLabelLength = 40;
QString cleanLabel(const QString& label);

QByteArray handInText(const HandInHeader& header, const RecordContents& contents);

// "学習の記録_12 山田花子_2026-12-14.csv": characters a file name cannot hold on some system
// become "_".
QString handInFileName(const QString& label, QDate date);

// A file read for the class view, told by its first line.
struct HandedIn {
    enum class Kind {
        NotARecord,  // neither a handed-in file nor a record
        HandIn,      // a file saved by 「記録をファイルに保存」 or --record --save
        Record,      // the record file the program keeps
        Newer,       // one of those in a version this program does not know
        Cut,         // a handed-in file whose record lines are missing
    };
    Kind kind = Kind::NotARecord;
    HandInHeader header;  // HandIn only
    RecordContents contents;
};
// What the first bytes of a file say it is (a few dozen bytes are enough).
HandedIn::Kind kindOf(QByteArrayView head);
HandedIn readHandedIn(const QByteArray& bytes);

// The label last given, kept beside the record in `folder`; empty when none was.
QString rememberedLabel(const QString& folder);
bool rememberLabel(const QString& folder, const QString& label);

// The hand-in file of the record in `record`; nothing when the record cannot be read.
std::optional<QByteArray> handInBytes(const RecordFile& record, const HandInHeader& header);

// Reads the record in `record` and writes the hand-in file `path`; the record is only read.
enum class SaveResult { Saved, RecordUnreadable, NotWritten };
SaveResult saveHandIn(const RecordFile& record, const QString& path, const HandInHeader& header);

}  // namespace record
