// The card 「くらべてみよう」: ● marks only the fields that describe a rock (種類 to 化石の有無)
// whose texts differ; 英名, 名前の由来 and その他, which differ for every pair, are listed below
// them unmarked, and the heading says what ● means.
#include "data/catalogue.h"
#include "data/recordtable.h"
#include "modal.h"
#include "study/kurabete.h"

#include <QLabel>
#include <QTableWidget>
#include <QTest>

using study::ComparedField;

namespace {

const QStringList kTitles{u"岩石の名前"_qs, u"英名"_qs,       u"種類"_qs,  u"色"_qs,
                          u"できた場所"_qs, u"でき方"_qs,     u"成分"_qs,  u"粒の形や大きさ"_qs,
                          u"化石の有無"_qs, u"名前の由来"_qs, u"その他"_qs};
constexpr int kAsked = 3;     // 安山岩
constexpr int kAnswered = 5;  // 玄武岩

// The header row and the two rocks' rows: every field the same but those in `differing`.
data::RecordTable tableDiffering(const QList<int>& differing)
{
    data::RecordTable table;
    for (int f = 1; f <= 11; ++f) {
        table.setField(data::kHeaderRow, f, kTitles[f - 1]);
        for (int rock : {kAsked, kAnswered}) {
            const bool own = f == 1 || differing.contains(f);
            table.setField(data::dataRowOf(rock), f,
                           own ? u"%1の%2"_qs.arg(data::rockName(rock), kTitles[f - 1]) : u"同じ"_qs + kTitles[f - 1]);
        }
    }
    return table;
}

}  // namespace

class TestKurabete : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { QVERIFY(noWindowLeft()); }
    void marks_data();
    void marks();
};

void TestKurabete::marks_data()
{
    QTest::addColumn<QList<int>>("differing");
    QTest::addColumn<QList<int>>("marked");
    const QList<int> others{2, 10, 11};
    QTest::newRow("only 色 and 成分 tell them apart") << (QList<int>{4, 7} + others) << QList<int>{4, 7};
    QTest::newRow("every field differs") << QList<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}
                                         << QList<int>{3, 4, 5, 6, 7, 8, 9};
    QTest::newRow("no describing field differs") << others << QList<int>{};
    QTest::newRow("the first and the last describing fields") << QList<int>{3, 9} << QList<int>{3, 9};
    QTest::newRow("every field the same") << QList<int>{} << QList<int>{};
}

void TestKurabete::marks()
{
    QFETCH(QList<int>, differing);
    QFETCH(QList<int>, marked);
    const data::RecordTable table = tableDiffering(differing);

    // The rows without a window: 種類 to 化石の有無, then 英名, 名前の由来, その他.
    const QList<int> order{3, 4, 5, 6, 7, 8, 9, 2, 10, 11};
    QList<ComparedField> expected;
    for (int f : order)
        expected.append({f, marked.contains(f)});
    QCOMPARE(study::compareFields(table, kAsked, kAnswered), expected);

    // The card as the pupil reads it.
    study::kurabete card(table, kAsked, kAnswered);
    QCOMPARE(card.differing(), marked);
    QCOMPARE(card.heading()->text(),
             u"出された岩石は「安山岩」。あなたが最初に答えたのは「玄武岩」。"
             "●は、種類から化石の有無までで２つの岩石がちがうところです。"_qs);
    QTableWidget* shown = card.table();
    QCOMPARE(shown->rowCount(), order.size());
    for (int row = 0; row < order.size(); ++row) {
        const int f = order[row];
        const bool isMarked = marked.contains(f);
        QCOMPARE(shown->item(row, 0)->text(), (isMarked ? u"● "_qs : QString()) + kTitles[f - 1]);
        QCOMPARE(shown->item(row, 0)->data(Qt::AccessibleTextRole).toString(),
                 kTitles[f - 1] + (isMarked ? u"（ちがう）"_qs : QString()));
        QCOMPARE(shown->item(row, 1)->text(), table.field(data::dataRowOf(kAsked), f));
        QCOMPARE(shown->item(row, 2)->text(), table.field(data::dataRowOf(kAnswered), f));
        // Only a marked row is tinted.
        QCOMPARE(shown->item(row, 1)->background().style() != Qt::NoBrush, isMarked);
    }
}

QTEST_MAIN(TestKurabete)
#include "tst_kurabete.moc"
