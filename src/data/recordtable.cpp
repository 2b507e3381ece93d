#include "data/recordtable.h"

#include "data/catalogue.h"
#include "data/cp932.h"
#include "data/itemreader.h"

#include <QFile>

namespace data {

namespace {
const QString kEmpty;
}

RecordTable::RecordTable() : cells_(std::size_t(kRecords) * kFields) {}

const QString& RecordTable::field(int record, int field) const
{
    if (record < 1 || record > kRecords || field < 1 || field > kFields)
        return kEmpty;
    return cells_[std::size_t(record - 1) * kFields + std::size_t(field - 1)];
}

void RecordTable::setField(int record, int field, const QString& text)
{
    Q_ASSERT(record >= 1 && record <= kRecords && field >= 1 && field <= kFields);
    cells_[std::size_t(record - 1) * kFields + std::size_t(field - 1)] = text;
}

LoadResult loadRecordTable(RecordTable& table, qint16& recordCount, OpenMode mode,
                           const QString& path)
{
    QByteArray bytes;
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {ReadEnd::OpenFailed, mode};
        bytes = file.readAll();
    }  // closed here, before any record is parsed

    const QString text = decodeCp932(bytes);
    ItemReader items(text);
    recordCount = 0;
    // The end test comes before each record, never inside one.
    while (!items.atEnd()) {
        ++recordCount;
        if (recordCount > RecordTable::kRecords)
            return {ReadEnd::TooManyRecords, mode};
        for (int field = 1; field <= RecordTable::kFieldsPerRecord; ++field) {
            if (items.atEnd())
                return {ReadEnd::EndedInsideRecord, mode};
            table.setField(recordCount, field, items.next());
        }
    }
    return {ReadEnd::Complete, mode};
}

LoadResult loadRecordTable(RecordTable& table, qint16& recordCount, OpenMode mode)
{
    return loadRecordTable(table, recordCount, mode, dataFilePath());
}

}  // namespace data
