// The data-file reader on any bytes: it must end, stay within its table and report an end
// that agrees with what it stored. The first byte chooses whether the bytes stand for the
// start of a file longer than the size limit.
#include "data/recordtable.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    if (size == 0)
        return 0;
    const bool cut = bytes[0] & 1;
    const QByteArray contents(reinterpret_cast<const char*>(bytes + 1), qsizetype(size - 1));

    data::RecordTable table;
    qint16 count = -1;
    const data::ReadEnd end = data::readRecords(table, count, contents, cut);

    using data::ReadEnd;
    using data::RecordTable;
    const bool agrees = count >= 0 && count <= RecordTable::kRecords + 1 && end != ReadEnd::OpenFailed &&
        (end == ReadEnd::TooManyRecords) == (count == RecordTable::kRecords + 1) &&
        (end != ReadEnd::StoppedAtSizeLimit || cut) && (end != ReadEnd::EndedInsideRecord || !cut) &&
        (count > 0 || end != ReadEnd::EndedInsideRecord);
    if (!agrees)
        std::abort();
    // Only fields 1..11 are ever written.
    for (int record = 1; record <= RecordTable::kRecords; ++record) {
        if (!table.field(record, RecordTable::kFieldsPerRecord + 1).isEmpty())
            std::abort();
    }
    // Stored records are complete ones, plus at most the one the read stopped inside.
    const int stored = qMin<int>(count, RecordTable::kRecords);
    for (int record = stored + 1; record <= RecordTable::kRecords; ++record) {
        if (!table.field(record, 1).isEmpty())
            std::abort();
    }
    return 0;
}
