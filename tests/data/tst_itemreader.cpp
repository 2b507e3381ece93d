// The item syntax of the data file, including what a hand-edited file may hold.
#include "data/itemreader.h"

#include <QTest>

using data::ItemReader;

// Runs literal texts through ItemReader and compares the outcome with lists written in the rows.
// One table checks the items' text, gathered by readAll(); the other checks the line each item
// begins on and whether its quote was left open. Both loops ask atEnd() before next(), so the
// reader must know that nothing but blank lines is left before an item is asked for. Each row
// builds its own reader, so rows share no state.
class TestItemReader : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void items_data();
    void items();
    void whereItemsBegin_data();
    void whereItemsBegin();
};

static QStringList readAll(const QString& text)
{
    ItemReader reader(text);
    QStringList items;
    // The cap turns a reader that never reaches its end into a failed comparison instead of a hung
    // run; the longest list expected here has four items.
    while (!reader.atEnd() && items.size() < 1000)
        items << reader.next();
    return items;
}

void TestItemReader::items_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("items");

    QTest::newRow("comma and line end alike") << u"a,b\r\nc,d"_qs << QStringList{u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs};
    QTest::newRow("final line end optional") << u"a,b\r\nc,d\r\n"_qs << QStringList{u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs};
    QTest::newRow("quoted comma is text") << u"\"x, y\",z"_qs << QStringList{u"x, y"_qs, u"z"_qs};
    QTest::newRow("quoted leading space is text") << u"\" 流紋岩 \",z"_qs << QStringList{u" 流紋岩 "_qs, u"z"_qs};
    QTest::newRow("leading spaces skipped") << u"a,   b,\t c"_qs << QStringList{u"a"_qs, u"b"_qs, u"c"_qs};
    // U+3000 is text, unlike the space and tab skipped in the row above.
    QTest::newRow("full-width space kept") << u"\u3000a,b"_qs << QStringList{u"\u3000a"_qs, u"b"_qs};
    QTest::newRow("trailing spaces of a plain item dropped") << u"a  ,b \r\n"_qs << QStringList{u"a"_qs, u"b"_qs};
    QTest::newRow("empty items") << u"a,,b\r\n"_qs << QStringList{u"a"_qs, u""_qs, u"b"_qs};
    QTest::newRow("trailing comma gives an empty item")
        << u"a,b,\r\nc"_qs << QStringList{u"a"_qs, u"b"_qs, u""_qs, u"c"_qs};
    QTest::newRow("text after closing quote dropped") << u"\"ab\"cd,e"_qs << QStringList{u"ab"_qs, u"e"_qs};
    QTest::newRow("stray quote inside plain item kept") << u"ab\"cd,e"_qs << QStringList{u"ab\"cd"_qs, u"e"_qs};
    // The open quote takes in the comma but stops at CR LF, so the damage stays on its own line
    // and d and e are read as usual.
    QTest::newRow("unclosed quote ends at its line end")
        << u"\"ab,c\r\nd,e"_qs << QStringList{u"ab,c"_qs, u"d"_qs, u"e"_qs};
    QTest::newRow("blank lines never become items")
        << u"a,b\r\n\r\n   \r\nc\r\n\r\n"_qs << QStringList{u"a"_qs, u"b"_qs, u"c"_qs};
    QTest::newRow("LF and CR alone are line ends") << u"a\nb\rc"_qs << QStringList{u"a"_qs, u"b"_qs, u"c"_qs};
    QTest::newRow("empty text") << QString() << QStringList{};
    // atEnd() must be true before the first next(), or the loop would add an empty item.
    QTest::newRow("only blank lines") << u"\r\n  \r\n \t"_qs << QStringList{};
}

void TestItemReader::items()
{
    QFETCH(QString, text);
    QFETCH(QStringList, items);
    QCOMPARE(readAll(text), items);
}

// Each item's line, with "!" after it for a quote left open: what the teacher's check reports.
void TestItemReader::whereItemsBegin_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("one line each") << u"a,b\r\nc"_qs << QStringList{u"1"_qs, u"1"_qs, u"2"_qs};
    QTest::newRow("blank lines counted") << u"a\r\n\r\n  \r\nb,c\r\n"_qs << QStringList{u"1"_qs, u"4"_qs, u"4"_qs};
    QTest::newRow("CR LF is one line end, LF and CR alone one each")
        << u"a\r\nb\nc\rd"_qs << QStringList{u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs};
    QTest::newRow("trailing comma's empty item on its line") << u"a,\r\nb"_qs << QStringList{u"1"_qs, u"1"_qs, u"2"_qs};
    QTest::newRow("open quote marked, closed not") << u"\"a\",\"b\r\nc"_qs << QStringList{u"1"_qs, u"1!"_qs, u"2"_qs};
    QTest::newRow("open quote at the very end") << u"a,\"b"_qs << QStringList{u"1"_qs, u"1!"_qs};
}

void TestItemReader::whereItemsBegin()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    ItemReader reader(text);
    QStringList seen;
    while (!reader.atEnd() && seen.size() < 100) {
        // itemLine() and itemQuoteOpen() tell of the item just read, so next() has to come first.
        reader.next();
        seen << QString::number(reader.itemLine()) + (reader.itemQuoteOpen() ? u"!"_qs : QString());
    }
    QCOMPARE(seen, lines);
}

QTEST_APPLESS_MAIN(TestItemReader)
#include "tst_itemreader.moc"
