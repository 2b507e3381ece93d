// Reading the data file into a record table: the stops, the never-cleared table,
// the two open modes and the CP932 decoding.
#include "data/recordtable.h"
#include "fixtures.h"

#include <QRandomGenerator>
#include <QTest>

using namespace data;

// Writes small files through the DataFile fixture, loads them with loadRecordTable and reads the
// fields back by row and item, both counted from one. A load overwrites the fields the file
// supplies and leaves the others as they were, so most tests begin with a new RecordTable, and
// those that load into a used one look at what stays. The count and the LoadResult tell how far a
// read came, which the table alone cannot. ReadEnd is declared as a metatype so that it can be a
// column of test data.
Q_DECLARE_METATYPE(data::ReadEnd)

class TestRecordTable : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs a slot ending in _data to fill a table, then runs the slot without the suffix
    // once for each row of it.
    void stops_data();
    void stops();
    void shortLastRecordKeepsOldField();
    void longLineShiftsLaterRecords();
    void shrunkFileKeepsEarlierRows();
    void emptyFileKeepsTable();
    void openFailure_data();
    void openFailure();
    void decodesCp932_data();
    void decodesCp932();
    void garbledInputStaysBounded();
    void indicesOutsideTableReadEmpty();
};

void TestRecordTable::stops_data()
{
    // The rows below stream their values in this column order, and each value must have the exact
    // type of its column.
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("finalLineEnd");
    QTest::addColumn<int>("recordCount");
    QTest::addColumn<ReadEnd>("end");
    QTest::addColumn<int>("lastStoredRow");

    QTest::newRow("13 records, final CR LF") << records(13) << true << 13 << ReadEnd::Complete << 13;
    QTest::newRow("13 records, no final CR LF") << records(13) << false << 13 << ReadEnd::Complete << 13;
    // The two extra lines, one empty and one of two spaces, begin no record, so the count stays at
    // 13.
    QTest::newRow("13 records, trailing blank lines")
        << (records(13) << QString() << u"  "_qs) << true << 13 << ReadEnd::Complete << 13;
    QTest::newRow("22 records fill the table") << records(22) << true << 22 << ReadEnd::Complete << 22;
    // The count takes in the 23rd record, which was begun, but rows end at 22. That is why
    // recordCount and lastStoredRow are separate columns.
    QTest::newRow("25 records stop at the 23rd") << records(25) << true << 23 << ReadEnd::TooManyRecords << 22;
    QTest::newRow("one record") << records(1) << false << 1 << ReadEnd::Complete << 1;
}

void TestRecordTable::stops()
{
    QFETCH(QStringList, lines);
    QFETCH(bool, finalLineEnd);
    QFETCH(int, recordCount);
    QFETCH(ReadEnd, end);
    QFETCH(int, lastStoredRow);

    DataFile file;
    file.writeLines(lines, finalLineEnd);
    RecordTable table;
    // No row expects -1, so a load that left the count alone would fail below.
    qint16 count = -1;
    const LoadResult result = loadRecordTable(table, count, OpenMode::Plain, file.path());

    QCOMPARE(result.end, end);
    QCOMPARE(count, qint16(recordCount));
    for (int row = 1; row <= lastStoredRow; ++row) {
        QCOMPARE(table.field(row, 1), u"r%1-1"_qs.arg(row));
        QCOMPARE(table.field(row, 11), u"r%1-11"_qs.arg(row));
        // A record has 11 items while a row has room for more, so item 12 shows that nothing ran
        // past the end of its record.
        QVERIFY(table.field(row, 12).isEmpty());
    }
    // After a full table the next row would be 23, which reads as empty whatever the load did, so
    // there is nothing to check.
    if (lastStoredRow < RecordTable::kRecords)
        QVERIFY(table.field(lastStoredRow + 1, 1).isEmpty());
}

void TestRecordTable::shortLastRecordKeepsOldField()
{
    DataFile file;
    QStringList lines = records(13);
    // The short record is the last one, so no later line can supply its missing 11th item.
    lines.last() = record(u"short"_qs, 10);
    file.writeLines(lines);

    RecordTable fresh;
    qint16 count = 0;
    QCOMPARE(loadRecordTable(fresh, count, OpenMode::Plain, file.path()).end, ReadEnd::EndedInsideRecord);
    // The unfinished 13th record is counted as well.
    QCOMPARE(count, qint16(13));
    QCOMPARE(fresh.field(13, 10), u"short-10"_qs);
    QVERIFY(fresh.field(13, 11).isEmpty());

    RecordTable used;
    // This is the one field of row 13 that the file does not supply. An old value there survives
    // the load, next to new values in items 1 to 10.
    used.setField(13, 11, u"earlier"_qs);
    loadRecordTable(used, count, OpenMode::Plain, file.path());
    QCOMPARE(used.field(13, 1), u"short-1"_qs);
    QCOMPARE(used.field(13, 11), u"earlier"_qs);
}

void TestRecordTable::longLineShiftsLaterRecords()
{
    DataFile file;
    QStringList lines = records(13);
    lines[1] += u",extra"_qs;  // data row 2 carries a 12th item
    file.writeLines(lines);

    RecordTable table;
    qint16 count = 0;
    // Records are cut after every 11 items, not at line ends. The file holds 13 * 11 + 1 = 144
    // items: row 2 takes r2-1 to r2-11, "extra" opens row 3, and r13-11 is left alone in row 14.
    loadRecordTable(table, count, OpenMode::Plain, file.path());
    QCOMPARE(table.field(2, 1), u"r2-1"_qs);
    QCOMPARE(table.field(3, 1), u"extra"_qs);
    QCOMPARE(table.field(3, 2), u"r3-1"_qs);
    QCOMPARE(count, qint16(14));  // the last item spills into a 14th record
}

void TestRecordTable::shrunkFileKeepsEarlierRows()
{
    DataFile file;
    file.writeLines(records(13));
    RecordTable table;
    qint16 count = 0;
    loadRecordTable(table, count, OpenMode::Plain, file.path());

    QStringList fewer;
    for (int r = 1; r <= 5; ++r)
        fewer << record(u"new"_qs + QString::number(r));
    file.writeLines(fewer);
    loadRecordTable(table, count, OpenMode::Plain, file.path());

    QCOMPARE(count, qint16(5));
    QCOMPARE(table.field(5, 1), u"new5-1"_qs);
    // Row 6 is the first one the second load does not reach. Only the count tells which rows
    // belong to the file read last.
    QCOMPARE(table.field(6, 1), u"r6-1"_qs);
    QCOMPARE(table.field(13, 11), u"r13-11"_qs);
}

void TestRecordTable::emptyFileKeepsTable()
{
    DataFile file;
    file.writeBytes({});
    RecordTable table;
    table.setField(2, 1, u"kept"_qs);
    // Starting at 7 shows that the load itself sets the count to zero.
    qint16 count = 7;
    QCOMPARE(loadRecordTable(table, count, OpenMode::Plain, file.path()).end, ReadEnd::Complete);
    QCOMPARE(count, qint16(0));
    QCOMPARE(table.field(2, 1), u"kept"_qs);
}

void TestRecordTable::openFailure_data()
{
    QTest::addColumn<OpenMode>("mode");
    QTest::addColumn<bool>("mustEnd");
    QTest::newRow("guarded ends the program") << OpenMode::Guarded << true;
    QTest::newRow("plain abandons the action") << OpenMode::Plain << false;
}

// Both modes report the failed open and leave the table alone. They differ only in whether the
// result asks for the program to end.
void TestRecordTable::openFailure()
{
    QFETCH(OpenMode, mode);
    QFETCH(bool, mustEnd);
    QTemporaryDir dir;
    RecordTable table;
    table.setField(1, 1, u"untouched"_qs);
    qint16 count = 0;
    const LoadResult result = loadRecordTable(table, count, mode, dir.filePath(u"missing.csv"_qs));
    QVERIFY(result.openFailed());
    QCOMPARE(result.mustEndProgram(), mustEnd);
    QCOMPARE(table.field(1, 1), u"untouched"_qs);

    // A folder where the file should be cannot be read either.
    QVERIFY(loadRecordTable(table, count, mode, dir.path()).openFailed());
}

void TestRecordTable::decodesCp932_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    // The literal is in two parts because a hex escape takes in every hex digit after it, and the
    // 4 would become part of \x60. The parts before "b" and "1" below are split for the same
    // reason.
    QTest::newRow("wave dash 0x8160 is U+FF5E") << QByteArray("2\x81\x60"
                                                              "4mm")
                                                << u"2\uFF5E4mm"_qs;
    QTest::newRow("NEC special circled one") << QByteArray("\x87\x40") << u"\u2460"_qs;
    QTest::newRow("kanji") << QByteArray("\x97\xac\x96\xe4\x8a\xe2") << u"流紋岩"_qs;
    QTest::newRow("half-width katakana") << QByteArray("\xcc\xa7\xb2\xd9") << u"ﾌｧｲﾙ"_qs;
    QTest::newRow("byte that is no CP932") << QByteArray("a\xff"
                                                         "b")
                                           << u"a\uFFFDb"_qs;
    // The same on every system: what names no character is U+FFFD, and a lead byte whose next
    // byte cannot follow it is one bad character before that byte.
    QTest::newRow("single bytes that name nothing") << QByteArray("\x80\xa0\xfd\xfe") << u"\uFFFD\uFFFD\uFFFD\uFFFD"_qs;
    QTest::newRow("lead byte before a digit") << QByteArray("\x81"
                                                            "1")
                                              << u"\uFFFD1"_qs;
    QTest::newRow("unassigned pair") << QByteArray("\x85\x40"
                                                   "x")
                                     << u"\uFFFDx"_qs;
}

void TestRecordTable::decodesCp932()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    DataFile file;
    // One item does not fill a record, so only the decoded text is compared and not how the read
    // ended.
    file.writeBytes(bytes + "\r\n");
    RecordTable table;
    qint16 count = 0;
    loadRecordTable(table, count, OpenMode::Plain, file.path());
    QCOMPARE(table.field(1, 1), text);
}

void TestRecordTable::garbledInputStaysBounded()
{
    // Random bytes rich in the syntax's own characters: the read always ends, stores at most
    // 22 records and reports at most 23 begun.
    QRandomGenerator random(932);
    const char alphabet[] = ",\"\r\n \t a\x81\x60\x87\x40\xff\x97\xac";
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes(int(random.bounded(4000)), Qt::Uninitialized);
        // About one byte in four is any of the 256 values and the others come from the alphabet,
        // where sizeof - 1 leaves out the closing NUL. Lengths run from 0 to 3999, so an empty
        // file is possible too.
        for (char& b : bytes)
            b = random.bounded(4) == 0 ? char(random.bounded(256)) : alphabet[random.bounded(int(sizeof alphabet - 1))];
        DataFile file;
        file.writeBytes(bytes);
        RecordTable table;
        qint16 count = 0;
        loadRecordTable(table, count, OpenMode::Plain, file.path());
        QVERIFY(count >= 0 && count <= 23);
    }
}

void TestRecordTable::indicesOutsideTableReadEmpty()
{
    RecordTable table;
    // Row 22, item 150 is the last corner of the table. The indices tried after it lie one step
    // outside: rows 0 and 23, and item 151.
    table.setField(22, 150, u"corner"_qs);
    QCOMPARE(table.field(22, 150), u"corner"_qs);
    QVERIFY(table.field(0, 1).isEmpty());
    QVERIFY(table.field(23, 1).isEmpty());
    QVERIFY(table.field(1, 151).isEmpty());
}

QTEST_GUILESS_MAIN(TestRecordTable)
#include "tst_recordtable.moc"
