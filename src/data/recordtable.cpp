/*
 * Fills a fixed grid of texts from the bytes of the data file. loadRecordTable fetches the bytes
 * within the size limit, and readRecords trims, decodes and stores them item by item. Records are
 * formed by counting items, not lines, so one missing or extra item shifts the fields after it.
 */
#include "data/recordtable.h"

#include "data/catalogue.h"
#include "data/cp932.h"
#include "data/itemreader.h"
#include "data/regularfile.h"

namespace data {

namespace {
// field() returns a reference, so the empty text must outlive the call.
const QString kEmpty;
}

RecordTable::RecordTable() : cells_(std::size_t(kRecords) * kFields) {}

const QString& RecordTable::field(int record, int field) const
{
    if (record < 1 || record > kRecords || field < 1 || field > kFields)
        return kEmpty;
    // Rows are kFields apart, not kFieldsPerRecord: record 2, field 3 is cell 150 + 2 = 152.
    return cells_[std::size_t(record - 1) * kFields + std::size_t(field - 1)];
}

void RecordTable::setField(int record, int field, const QString& text)
{
    Q_ASSERT(record >= 1 && record <= kRecords && field >= 1 && field <= kFields);
    cells_[std::size_t(record - 1) * kFields + std::size_t(field - 1)] = text;
}

ReadEnd readRecords(RecordTable& table, qint16& recordCount, QByteArray bytes, bool cut)
{
    if (cut) {
        // Back to the last line end, so that no item or character is read half.
        qsizetype end = bytes.size();
        // With no line end at all, this reaches 0 and no bytes are kept.
        while (end > 0 && bytes[end - 1] != '\n' && bytes[end - 1] != '\r')
            --end;
        bytes.truncate(end);
    }
    const ReadEnd endOfText = cut ? ReadEnd::StoppedAtSizeLimit : ReadEnd::Complete;

    const QString text = decodeCp932(bytes);
    ItemReader items(text);
    recordCount = 0;
    // The end test comes before each record, never inside one.
    while (!items.atEnd()) {
        ++recordCount;
        // Tested before storing, because row 23 lies outside the grid.
        if (recordCount > RecordTable::kRecords)
            return ReadEnd::TooManyRecords;
        for (int field = 1; field <= RecordTable::kFieldsPerRecord; ++field) {
            // In a cut file the size limit may have split the record, so that is what gets
            // reported.
            if (items.atEnd())
                return cut ? endOfText : ReadEnd::EndedInsideRecord;
            table.setField(recordCount, field, items.next());
        }
    }
    return endOfText;
}

LoadResult loadRecordTable(RecordTable& table, qint16& recordCount, OpenMode mode, const QString& path)
{
    FileBytes file = readRegularFile(path, RecordTable::kMaxFileBytes);  // closed on return
    // recordCount keeps the caller's value here; only readRecords resets it.
    if (!file.opened)
        return {ReadEnd::OpenFailed, mode};
    return {readRecords(table, recordCount, std::move(file.bytes), file.cut), mode};
}

LoadResult loadRecordTable(RecordTable& table, qint16& recordCount, OpenMode mode)
{
    return loadRecordTable(table, recordCount, mode, dataFilePath());
}

}  // namespace data
