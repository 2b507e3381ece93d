// The clock-seeded draw: the seed text, the allowed sets, the top of the range, uniformity.
#include "data/randomdraw.h"

#include <QProcess>
#include <QTest>

#include <cmath>
#include <cstdlib>
#include <deque>
#include <vector>

using namespace data;

// A draw that could never end is seen from outside: the test runs itself as a child that asks
// for one.
static const char kChildSwitch[] = "--draw-from-nothing-allowed";

namespace {

// Hands out scripted values and records every seed it is given.
class ScriptedSource final : public RandomSource
{
public:
    // The source keeps a bare pointer to the caller's vector, which must still exist whenever a
    // draw reseeds.
    ScriptedSource(std::deque<float> values, std::vector<float>* seeds) : values_(std::move(values)), seeds_(seeds) {}
    void reseed(float seed) override { seeds_->push_back(seed); }
    float next() override
    {
        // front() on an empty deque is undefined, so a script must reach an accepted value before
        // it runs out.
        const float v = values_.front();
        values_.pop_front();
        return v;
    }

private:
    std::deque<float> values_;
    std::vector<float>* seeds_;
};

}  // namespace

class TestRandomDraw : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void seedText_data();
    void seedText();
    void seedReachesGenerator();
    void rejectsValuesOutsideAllowedSet();
    void topOfRangeStaysBelowScale_data();
    void topOfRangeStaysBelowScale();
    void singleAllowedValueAlwaysComes();
    void nothingAllowedInRangeStopsTheProgram_data();
    void nothingAllowedInRangeStopsTheProgram();
    void rocksAreUniformAndInRange();
    void realGeneratorStaysBelowOne();
};

// Qt Test calls this after each test function and each data row. The clock and source set by a
// test outlive it, and a short script left in place would run dry in a later test that sets no
// source.
void TestRandomDraw::cleanup()
{
    setClockForTesting({});
    setRandomSourceForTesting(nullptr);
}

void TestRandomDraw::seedText_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<int>("seed");
    QTest::newRow("10:23:45") << QTime(10, 23, 45) << 2345;
    QTest::newRow("11:23:45, the hour unused") << QTime(11, 23, 45) << 2345;
    // Minutes × 100 + seconds: 5 × 100 + 7 = 507, the leading zero gone because the seed is a
    // number.
    QTest::newRow("08:05:07") << QTime(8, 5, 7) << 507;
    QTest::newRow("00:00:00") << QTime(0, 0, 0) << 0;
    QTest::newRow("23:59:59") << QTime(23, 59, 59) << 5959;
}

void TestRandomDraw::seedText()
{
    QFETCH(QTime, time);
    QFETCH(int, seed);
    QCOMPARE(clockSeed(time), seed);
}

void TestRandomDraw::seedReachesGenerator()
{
    std::vector<float> seeds;
    setClockForTesting([] { return QTime(8, 5, 7, 999); });
    // One value is enough: 0.05 × 100 gives 5, which is allowed at once.
    setRandomSourceForTesting(std::make_unique<ScriptedSource>(std::deque<float>{0.05f}, &seeds));
    QCOMPARE(pickRandomRock(), 5);
    // Comparing the whole vector also proves that one pick reseeds exactly once, and that the 999
    // ms leave no trace in the seed.
    QCOMPARE(seeds, std::vector<float>{507.0f});
}

void TestRandomDraw::rejectsValuesOutsideAllowedSet()
{
    std::vector<float> seeds;
    // 0, 13, 99 and 0 (from 0.005) are refused; 0.07 gives 7.
    setRandomSourceForTesting(
        std::make_unique<ScriptedSource>(std::deque<float>{0.0f, 0.13f, 0.999f, 0.005f, 0.07f}, &seeds));
    QCOMPARE(drawUntilAllowed(100, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), 7);

    // 0 and 5 are refused, then 7.9 is cut down to 7. Rounding would make it 8, refuse it and
    // return 4 from the spare 0.41.
    setRandomSourceForTesting(std::make_unique<ScriptedSource>(std::deque<float>{0.0f, 0.5f, 0.79f, 0.41f}, &seeds));
    QCOMPARE(drawUntilAllowed(10, {4, 7}), 7);
}

void TestRandomDraw::topOfRangeStaysBelowScale_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("rock scale") << 100;
    QTest::newRow("hint scale") << 10;
}

void TestRandomDraw::topOfRangeStaysBelowScale()
{
    QFETCH(int, scale);
    std::vector<float> seeds;
    // The largest float below 1, where a product is likeliest to round up to the scale itself.
    const float largest = std::nextafter(1.0f, 0.0f);
    setRandomSourceForTesting(std::make_unique<ScriptedSource>(std::deque<float>{largest}, &seeds));
    // The scale is allowed too, so a draw that reached it would return it and fail here, instead
    // of refusing it and asking the script for a second value.
    QCOMPARE(drawUntilAllowed(scale, {scale - 1, scale}), scale - 1);
}

void TestRandomDraw::singleAllowedValueAlwaysComes()
{
    setClockForTesting([] { return QTime(12, 34, 56); });
    for (int i = 0; i < 200; ++i) {
        seedFromClock();
        QCOMPARE(drawUntilAllowed(10, {6}), 6);
    }
}

void TestRandomDraw::nothingAllowedInRangeStopsTheProgram_data()
{
    QTest::addColumn<QStringList>("arguments");  // scale, then the allowed values
    // A value below 1 times 10 stays below 10, so 10 itself can never be drawn.
    QTest::newRow("the scale itself") << QStringList{u"10"_qs, u"10"_qs};
    QTest::newRow("above the scale") << QStringList{u"10"_qs, u"11"_qs, u"12"_qs};
    QTest::newRow("below zero") << QStringList{u"100"_qs, u"-1"_qs};
}

void TestRandomDraw::nothingAllowedInRangeStopsTheProgram()
{
    QFETCH(QStringList, arguments);
    QProcess child;
    // The child is this same executable; main() sees the switch and makes the draw instead of
    // running the tests.
    child.start(QCoreApplication::applicationFilePath(), QStringList{QString::fromLatin1(kChildSwitch)} + arguments);
    const bool ended = child.waitForFinished(10000);
    if (!ended)
        child.kill();
    // This has to be checked before the exit status, since a child killed above may count as
    // crashed too.
    QVERIFY2(ended, "the draw never ended");
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);  // stopped with its message
    QVERIFY2(child.readAllStandardError().contains("no allowed value"), "the message says why");
}

void TestRandomDraw::rocksAreUniformAndInRange()
{
    // Draws seeded a second apart over a whole hour, as pupils pressing Start would.
    int second = 0;
    setClockForTesting([&second] { return QTime(0, 0).addSecs(second++ % 3600); });
    // One slot for each raw value from 0 to 99, so a number outside 1 to 12 is counted and then
    // reported below.
    std::vector<int> counts(100, 0);
    const int draws = 36000;
    for (int i = 0; i < draws; ++i)
        ++counts[std::size_t(pickRandomRock())];

    QCOMPARE(counts[0], 0);
    for (int n = 13; n < 100; ++n)
        QCOMPARE(counts[std::size_t(n)], 0);
    double chiSquare = 0;
    // 3000 draws are expected for each rock; one drawn 3100 times would add 100² / 3000, about
    // 3.3, to the sum.
    const double expected = draws / 12.0;
    for (int k = 1; k <= 12; ++k)
        chiSquare += std::pow(counts[std::size_t(k)] - expected, 2) / expected;
    // 11 degrees of freedom: 31.3 is the 0.1 % point, so a fair draw fails about once in 1000.
    QVERIFY2(chiSquare < 31.3, qPrintable(QString::number(chiSquare)));
}

void TestRandomDraw::realGeneratorStaysBelowOne()
{
    MersenneSource source;
    // 5959 is the largest seed the clock can give, at 59 minutes 59 seconds.
    source.reseed(5959.0f);
    for (int i = 0; i < 100000; ++i) {
        const float r = source.next();
        QVERIFY(r >= 0.0f && r < 1.0f);
    }
}

int main(int argc, char* argv[])
{
    // Handled before QTest::qExec, which would not know the switch. With argc at least 3 the scale
    // in argv[2] is there.
    if (argc >= 3 && qstrcmp(argv[1], kChildSwitch) == 0) {
        std::vector<int> allowed;
        for (int i = 3; i < argc; ++i)
            allowed.push_back(std::atoi(argv[i]));
        const int scale = std::atoi(argv[2]);
        // A braced list has its length fixed when compiled, so each count needs its own case. A
        // row with three allowed values would return 99 without drawing, a normal exit that fails
        // the parent's CrashExit check.
        switch (allowed.size()) {
        case 1: return drawUntilAllowed(scale, {allowed[0]});
        case 2: return drawUntilAllowed(scale, {allowed[0], allowed[1]});
        default: return 99;
        }
    }
    // The application object must exist before the tests run, because applicationFilePath()
    // depends on it.
    QCoreApplication app(argc, argv);
    TestRandomDraw test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_randomdraw.moc"
