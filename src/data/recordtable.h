#pragma once
// The data file, read whole into a fixed table at every action that needs rock texts.
//
//   pelvarodata.csv --(CP932 bytes)--> decodeCp932 --> ItemReader --> RecordTable[record][field]
//
// Nothing is cached between actions, so an edit to the file shows at the next click. The
// table is never cleared: a read overwrites what it reaches and leaves the rest as it was.
//
// Only a regular file is read (a FIFO or a device under the name counts as a file that cannot
// be opened), and at most its first kMaxFileBytes (4 MiB, far beyond 22 records of texts). A
// longer file is read as though it ended at the last line end within those bytes: the records
// before it are stored as usual and the read reports StoppedAtSizeLimit, so a file that starts
// with good records followed by junk still gives its records.

#include <QString>
#include <QtGlobal>

#include <vector>

namespace data {

class RecordTable
{
public:
    static constexpr int kRecords = 22;  // a read stops at a 23rd record
    static constexpr int kFields = 150;  // only fields 1..11 are ever used
    static constexpr int kFieldsPerRecord = 11;
    static constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;

    RecordTable();

    // Both indices are 1-based. Outside the table a read gives an empty text.
    const QString& field(int record, int field) const;
    void setField(int record, int field, const QString& text);

private:
    std::vector<QString> cells_;
};

enum class OpenMode {
    Guarded,  // a study window opening: a missing file ends the program
    Plain,    // every other action: a missing file abandons just that action
};

enum class ReadEnd {
    Complete,            // the file ended between two records
    EndedInsideRecord,   // the last record is partly stored; its other fields keep old texts
    TooManyRecords,      // a 23rd record began; records 1..22 are stored
    StoppedAtSizeLimit,  // the file is longer than kMaxFileBytes; what its start holds is stored
    OpenFailed,          // nothing read, the table untouched
};

struct LoadResult {
    ReadEnd end;
    OpenMode mode;

    bool openFailed() const { return end == ReadEnd::OpenFailed; }
    // What the window must do after telling the pupil the file is missing.
    bool mustEndProgram() const { return openFailed() && mode == OpenMode::Guarded; }
};

// Reads the whole data file into `table`. `recordCount` ends as the number of records begun:
// those read completely, plus one if the read stopped inside a record or at the 23rd.
// The file is closed again before this returns, on every path.
LoadResult loadRecordTable(RecordTable& table, qint16& recordCount, OpenMode mode, const QString& path);
// The read itself, on the bytes taken from the file: at most kMaxFileBytes of them, `cut` when
// the file held more. Never OpenFailed.
ReadEnd readRecords(RecordTable& table, qint16& recordCount, QByteArray bytes, bool cut);
// The same, from the data file beside the executable.
LoadResult loadRecordTable(RecordTable& table, qint16& recordCount, OpenMode mode);

}  // namespace data
