// A rock's specimens: which files in gazou/ count, and the draw among them (scripted values,
// pictures that will not show, the one shown last time left out).
#include "data/catalogue.h"
#include "data/specimens.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <deque>

using namespace data;

class TestSpecimens : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void scan_data();
    void scan();
    void draw_data();
    void draw();
    void evenAndNeverTwiceInARow();
};

void TestSpecimens::scan_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QStringList>("refused");

    QTest::newRow("the catalogue's file alone")
        << QStringList{u"sa.jpg"_qs} << QList<int>{1} << QStringList{u"gazou/sa.jpg"_qs} << QStringList{};
    // Missing, it still comes first: its failure is reported where it is loaded.
    QTest::newRow("nothing at all") << QStringList{} << QList<int>{1} << QStringList{u"gazou/sa.jpg"_qs}
                                    << QStringList{};
    QTest::newRow("three") << QStringList{u"sa.jpg"_qs, u"sa-2.jpg"_qs, u"sa-3.jpg"_qs} << QList<int>{1, 2, 3}
                           << QStringList{u"gazou/sa.jpg"_qs, u"gazou/sa-2.jpg"_qs, u"gazou/sa-3.jpg"_qs}
                           << QStringList{};
    // A gap hides nothing after it; numbers sort as numbers.
    QTest::newRow("a gap") << QStringList{u"sa.jpg"_qs, u"sa-10.jpg"_qs, u"sa-3.jpg"_qs} << QList<int>{1, 3, 10}
                           << QStringList{u"gazou/sa.jpg"_qs, u"gazou/sa-3.jpg"_qs, u"gazou/sa-10.jpg"_qs}
                           << QStringList{};
    QTest::newRow("a camera's extension")
        << QStringList{u"sa-2.JPG"_qs, u"sa-4.jpeg"_qs} << QList<int>{1, 2, 4}
        << QStringList{u"gazou/sa.jpg"_qs, u"gazou/sa-2.JPG"_qs, u"gazou/sa-4.jpeg"_qs} << QStringList{};
    QTest::newRow("near misses") << QStringList{u"sa-1.jpg"_qs,  u"sa-02.jpg"_qs,  u"sa-100.jpg"_qs,
                                                u"sa-2.png"_qs,  u"sa-x.jpg"_qs,   u"sa-2.jpg.bak"_qs,
                                                u"sa-99.jpg"_qs, u"reki-2.jpg"_qs, u"Sa-5.jpg"_qs}
                                 << QList<int>{1, 99} << QStringList{u"gazou/sa.jpg"_qs, u"gazou/sa-99.jpg"_qs}
                                 << QStringList{u"sa-02.jpg"_qs,    u"sa-1.jpg"_qs, u"sa-100.jpg"_qs,
                                                u"sa-2.jpg.bak"_qs, u"sa-2.png"_qs, u"sa-x.jpg"_qs};
#ifndef Q_OS_WIN  // a file system that tells the two spellings apart
    QTest::newRow("one number twice") << QStringList{u"sa-2.jpg"_qs, u"sa-2.JPG"_qs} << QList<int>{1, 2}
                                      << QStringList{u"gazou/sa.jpg"_qs, u"gazou/sa-2.JPG"_qs}
                                      << QStringList{u"sa-2.jpg"_qs};
#endif
}

void TestSpecimens::scan()
{
    QFETCH(QStringList, files);
    QFETCH(QList<int>, numbers);
    QFETCH(QStringList, paths);
    QFETCH(QStringList, refused);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkpath(u"gazou/sa-7.jpg"_qs));  // a folder is no picture
    for (const QString& name : files) {
        QFile file(dir.filePath(u"gazou/"_qs + name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    const SpecimenScan scan = scanSpecimens(8);  // 砂岩, sa.jpg
    QVERIFY(QDir::setCurrent(before));

    QList<int> foundNumbers;
    QStringList foundPaths;
    for (const Specimen& s : scan.specimens) {
        foundNumbers << s.number;
        foundPaths << s.path;
    }
    QCOMPARE(foundNumbers, numbers);
    QCOMPARE(foundPaths, paths);
    QCOMPARE(scan.refused, refused);
}

void TestSpecimens::draw_data()
{
    QTest::addColumn<QList<int>>("present");
    QTest::addColumn<int>("last");
    QTest::addColumn<QList<float>>("values");  // the generator's values, each one used
    QTest::addColumn<QList<int>>("broken");    // specimens that will not show
    QTest::addColumn<int>("shown");
    QTest::addColumn<QList<int>>("tried");

    // The catalogue's file alone: no value drawn, as before there were specimens.
    QTest::newRow("one file") << QList<int>{1} << 0 << QList<float>{} << QList<int>{} << 1 << QList<int>{1};
    QTest::newRow("one file, shown last time")
        << QList<int>{1} << 1 << QList<float>{} << QList<int>{} << 1 << QList<int>{1};
    QTest::newRow("one file, broken") << QList<int>{1} << 0 << QList<float>{} << QList<int>{1} << 0 << QList<int>{1};
    // Three, none shown yet: thirds of [0, 1).
    QTest::newRow("three, low") << QList<int>{1, 2, 3} << 0 << QList<float>{0.0f} << QList<int>{} << 1 << QList<int>{1};
    QTest::newRow("three, middle") << QList<int>{1, 2, 3} << 0 << QList<float>{0.5f} << QList<int>{} << 2
                                   << QList<int>{2};
    QTest::newRow("three, top") << QList<int>{1, 2, 3} << 0 << QList<float>{0.99999994f} << QList<int>{} << 3
                                << QList<int>{3};
    // The one shown last time is out: halves of the two left.
    QTest::newRow("three, 2 last, low") << QList<int>{1, 2, 3} << 2 << QList<float>{0.2f} << QList<int>{} << 1
                                        << QList<int>{1};
    QTest::newRow("three, 2 last, high") << QList<int>{1, 2, 3} << 2 << QList<float>{0.7f} << QList<int>{} << 3
                                         << QList<int>{3};
    QTest::newRow("two, 1 last: the other, undrawn")
        << QList<int>{1, 2} << 1 << QList<float>{} << QList<int>{} << 2 << QList<int>{2};
    // A gap is no specimen: 1, 3 and 10 share the draw.
    QTest::newRow("a gap") << QList<int>{1, 3, 10} << 0 << QList<float>{0.9f} << QList<int>{} << 10 << QList<int>{10};
    // A damaged extra is passed over and the draw repeats among the rest.
    QTest::newRow("a damaged extra") << QList<int>{1, 2, 3} << 0 << QList<float>{0.5f, 0.9f} << QList<int>{2} << 3
                                     << QList<int>{2, 3};
    QTest::newRow("every extra damaged") << QList<int>{1, 2, 3} << 1 << QList<float>{0.1f} << QList<int>{2, 3} << 1
                                         << QList<int>{2, 3, 1};
    // The catalogue's file ends the search: its failure is the message, extras or not.
    QTest::newRow("catalogue's file damaged, drawn")
        << QList<int>{1, 2, 3} << 0 << QList<float>{0.1f} << QList<int>{1} << 0 << QList<int>{1};
    QTest::newRow("catalogue's file damaged, not drawn")
        << QList<int>{1, 2, 3} << 0 << QList<float>{0.9f} << QList<int>{1} << 3 << QList<int>{3};
}

void TestSpecimens::draw()
{
    QFETCH(QList<int>, present);
    QFETCH(int, last);
    QFETCH(QList<float>, values);
    QFETCH(QList<int>, broken);
    QFETCH(int, shown);
    QFETCH(QList<int>, tried);

    std::deque<float> script(values.begin(), values.end());
    bool ranDry = false;
    const auto next = [&] {
        if (script.empty()) {
            ranDry = true;
            return 0.0f;
        }
        const float v = script.front();
        script.pop_front();
        return v;
    };
    QList<int> triedNow;
    const int result = drawSpecimen(present, last, next, [&](int specimen) {
        triedNow << specimen;
        return !broken.contains(specimen);
    });
    QVERIFY2(!ranDry, "a draw the test gave no value for");
    QVERIFY2(script.empty(), "a value the draw did not take");
    QCOMPARE(triedNow, tried);
    QCOMPARE(result, shown);
}

// Over many draws of four, each comes about as often as the others, and never twice running.
void TestSpecimens::evenAndNeverTwiceInARow()
{
    const QList<int> present{1, 2, 3, 4};
    int counts[5] = {};
    int last = 0;
    std::uint32_t state = 12345;
    const auto next = [&] {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) * 0x1p-24f;
    };
    constexpr int kDraws = 12000;
    for (int i = 0; i < kDraws; ++i) {
        const int shown = drawSpecimen(present, last, next, [](int) { return true; });
        QVERIFY(shown != last);
        ++counts[shown];
        last = shown;
    }
    for (int n = 1; n <= 4; ++n)
        QVERIFY2(std::abs(counts[n] - kDraws / 4) < kDraws / 40, qPrintable(QString::number(counts[n])));
}

QTEST_GUILESS_MAIN(TestSpecimens)
#include "tst_specimens.moc"
