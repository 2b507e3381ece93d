// The data file that ships with the program: 13 records, the rocks' names exactly as the
// quizzes compare them, CP932 with CR LF, and the copy laid out beside the executable.
#include "data/catalogue.h"
#include "data/recordtable.h"

#include <QFile>
#include <QTest>

using namespace data;

// Loads the data file of the source tree through the member initialisers and checks the result
// from several sides. The slots on records, names and fields read that one shared table, while
// those on bytes and on the copy open the files themselves. No slot changes the shared members, so
// the slots do not depend on their order.
class TestShippedData : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsAsThirteenRecords();
    void rockNamesMatchCatalogue();
    void everyFieldFilled();
    void bytesAreCrLfAndCp932();
    void laidOutBesideExecutable();

private:
    const QString path_ = QStringLiteral(TESSIMORA_SOURCE_DIR "/assets/pelvarodata.csv");
    RecordTable table_;
    qint16 count_ = 0;
    // Has to come after the other three members: they are initialised in the order of declaration,
    // and this call reads path_ and fills table_ and count_.
    LoadResult result_ = loadRecordTable(table_, count_, OpenMode::Plain, path_);
};

void TestShippedData::readsAsThirteenRecords()
{
    QCOMPARE(result_.end, ReadEnd::Complete);
    QCOMPARE(count_, qint16(13));
    QCOMPARE(table_.field(1, 1), u"岩石の名前"_qs);
}

void TestShippedData::rockNamesMatchCatalogue()
{
    for (int k = 1; k <= kRockCount; ++k)
        QCOMPARE(table_.field(dataRowOf(k), 1), rockName(k));
}

void TestShippedData::everyFieldFilled()
{
    for (int row = 1; row <= 13; ++row)
        for (int f = 1; f <= RecordTable::kFieldsPerRecord; ++f)
            QVERIFY2(!table_.field(row, f).trimmed().isEmpty(), qPrintable(u"row %1 field %2"_qs.arg(row).arg(f)));
}

void TestShippedData::bytesAreCrLfAndCp932()
{
    QFile file(path_);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(bytes.count("\r\n"), 13);
    // As many LF as CR LF means that no line ends in a bare LF.
    QCOMPARE(bytes.count('\n'), 13);
    QVERIFY(bytes.endsWith("\r\n"));
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));  // no UTF-8 mark
    QVERIFY(!table_.field(2, 6).contains(QChar::ReplacementCharacter));
}

void TestShippedData::laidOutBesideExecutable()
{
    QFile source(path_), laidOut(QStringLiteral(TESSIMORA_APP_DIR "/pelvarodata.csv"));
    QVERIFY(source.open(QIODevice::ReadOnly));
    QVERIFY(laidOut.open(QIODevice::ReadOnly));
    QCOMPARE(laidOut.readAll(), source.readAll());
}

QTEST_GUILESS_MAIN(TestShippedData)
#include "tst_shippeddata.moc"
