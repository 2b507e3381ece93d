// The review picker without a window: the boxes it reads from a record, and its rule (never
// the same rock twice in a row, every rock reached within a bound, an even draw with no record);
// the history a quiz keeps live is the one read back from what it wrote.
#include "record/recorder.h"
#include "record/review.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace record;

namespace {

Entry question(Activity quiz, int rock, bool right, QList<int> wrong = {})
{
    Entry e;
    e.activity = quiz;
    e.rock = rock;
    e.right = right;
    e.wrong = wrong;
    return e;
}

// r for which a draw over `total` equal weights gives the k-th (0-based).
float evenDraw(int k, int total) { return (float(k) + 0.5f) / float(total); }

// The rocks drawn over `questions` questions, with r from `nextR` and the pupil's first answer
// from `rightFirst` (rock, question number).
QList<int> drawMany(ReviewHistory h, int questions, const std::function<float(int)>& nextR,
                    const std::function<bool(int, int)>& rightFirst)
{
    QList<int> drawn;
    for (int q = 0; q < questions; ++q) {
        const int rock = pickForReview(h, nextR(q));
        drawn << rock;
        noteAsked(h, rock);
        noteEnded(h, rock, rightFirst(rock, q) ? Ending::RightFirst : Ending::Missed);
    }
    return drawn;
}

}  // namespace

using RFunction = std::function<float(int)>;
using PupilFunction = std::function<bool(int, int)>;
Q_DECLARE_METATYPE(RFunction)
Q_DECLARE_METATYPE(PupilFunction)

class TestReview : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void noRecordDrawsEvenly();
    void boxesFromTheRecord_data();
    void boxesFromTheRecord();
    void lowerBoxesComeUpMoreOften();
    void neverTwiceInARow_data();
    void neverTwiceInARow();
    void everyRockWithinABound_data();
    void everyRockWithinABound();
    void otherQuizAndMemorizationDoNotCount();
    void rocksAskedMost();
    void liveHistoryIsTheRecordsHistory_data();
    void liveHistoryIsTheRecordsHistory();
};

void TestReview::noRecordDrawsEvenly()
{
    const ReviewHistory h = reviewHistory({}, Activity::HintQuiz);
    QVERIFY(h.empty());
    const std::array<int, 12> weights = reviewWeights(h);
    for (int w : weights)
        QCOMPARE(w, weights[0]);
    for (int k = 0; k < 12; ++k)
        QCOMPARE(pickForReview(h, evenDraw(k, 12)), k + 1);
    QCOMPARE(pickForReview(h, 0.0f), 1);
    QCOMPARE(pickForReview(h, 0.99999994f), 12);
}

void TestReview::boxesFromTheRecord_data()
{
    QTest::addColumn<QList<Entry>>("entries");
    QTest::addColumn<int>("box");  // of rock 3
    const auto q = [](bool right, QList<int> wrong = {}) { return question(Activity::HintQuiz, 3, right, wrong); };
    QTest::newRow("never asked: box 1") << QList<Entry>{} << 1;
    QTest::newRow("right at the first answer: up one") << QList<Entry>{q(true)} << 2;
    QTest::newRow("three times right") << QList<Entry>{q(true), q(true), q(true)} << 4;
    QTest::newRow("no higher than 5") << QList<Entry>(7, q(true)) << 5;
    QTest::newRow("right after a wrong name: back to 1") << QList<Entry>{q(true), q(true), q(true, {5})} << 1;
    QTest::newRow("left after a wrong name: back to 1") << QList<Entry>{q(true), q(true), q(false, {5})} << 1;
    QTest::newRow("left without an answer: unchanged") << QList<Entry>{q(true), q(true), q(false)} << 3;
    QTest::newRow("up again after a miss") << QList<Entry>{q(true, {5}), q(true)} << 2;
}

void TestReview::boxesFromTheRecord()
{
    QFETCH(QList<Entry>, entries);
    QFETCH(int, box);
    RecordContents contents;
    contents.state = RecordContents::State::Read;
    contents.entries = entries;
    const ReviewHistory h = reviewHistory(contents, Activity::HintQuiz);
    QCOMPARE(h.rock(3).box, box);
    QCOMPARE(h.rock(3).asked, int(entries.size()));
    QCOMPARE(h.rock(4).box, 1);
}

// Box b weighs 2^(5 − b): a rock in box 1 comes up sixteen times as often as one in box 5.
void TestReview::lowerBoxesComeUpMoreOften()
{
    ReviewHistory h;
    h.questions = 12;
    for (int n = 1; n <= 12; ++n)
        h.rock(n).box = 1 + (n - 1) % 5;
    const std::array<int, 12> w = reviewWeights(h);
    QCOMPARE(w[0], 16);
    QCOMPARE(w[1], 8);
    QCOMPARE(w[4], 1);
    QCOMPARE(w[5], 16);

    // Carried totals start a rock's box from its share right at the first answer.
    RecordContents contents;
    Carried c;
    c.activity = Activity::ImageQuiz;
    c.rock = 7;
    c.asked = 10;
    c.rightFirst = 10;
    contents.carried << c;
    c.rock = 8;
    c.rightFirst = 2;
    contents.carried << c;
    const ReviewHistory carried = reviewHistory(contents, Activity::ImageQuiz);
    QCOMPARE(carried.rock(7).box, 5);
    QCOMPARE(carried.rock(8).box, 1);
    QCOMPARE(carried.questions, 20);
}

void TestReview::neverTwiceInARow_data()
{
    QTest::addColumn<RFunction>("r");
    QTest::addColumn<PupilFunction>("pupil");
    QTest::newRow("r always 0, always right")
        << RFunction([](int) { return 0.0f; }) << PupilFunction([](int, int) { return true; });
    QTest::newRow("r always near 1, always wrong")
        << RFunction([](int) { return 0.99999994f; }) << PupilFunction([](int, int) { return false; });
    QTest::newRow("r sweeping, only rock 5 weak") << RFunction([](int q) { return float((q * 37) % 100) / 100.0f; })
                                                  << PupilFunction([](int rock, int) { return rock != 5; });
    QTest::newRow("r sweeping, only rock 5 known") << RFunction([](int q) { return float((q * 61) % 100) / 100.0f; })
                                                   << PupilFunction([](int rock, int) { return rock == 5; });
}

void TestReview::neverTwiceInARow()
{
    QFETCH(RFunction, r);
    QFETCH(PupilFunction, pupil);
    const QList<int> drawn = drawMany({}, 400, r, pupil);
    for (qsizetype i = 1; i < drawn.size(); ++i)
        QVERIFY2(drawn[i] != drawn[i - 1], qPrintable(u"question %1: rock %2 again"_qs.arg(i).arg(drawn[i])));

    // And across windows: the last rock of the record is not the first of the next review.
    for (int last = 1; last <= 12; ++last) {
        RecordContents contents;
        contents.entries << question(Activity::HintQuiz, last, true, {1});
        const ReviewHistory h = reviewHistory(contents, Activity::HintQuiz);
        QCOMPARE(reviewWeights(h)[std::size_t(last - 1)], 0);
        for (int k = 0; k < 100; ++k)
            QVERIFY(pickForReview(h, float(k) / 100.0f) != last);
    }
}

void TestReview::everyRockWithinABound_data() { neverTwiceInARow_data(); }

// However r falls and whatever the pupil answers, at most kOverdue + 11 other questions come
// between two of the same rock: a known rock is never dropped for good.
void TestReview::everyRockWithinABound()
{
    QFETCH(RFunction, r);
    QFETCH(PupilFunction, pupil);
    const int bound = ReviewHistory::kOverdue + 12;  // from one question on the rock to the next
    const QList<int> drawn = drawMany({}, 600, r, pupil);
    for (int rock = 1; rock <= 12; ++rock) {
        int last = -1;
        for (qsizetype i = 0; i < drawn.size(); ++i)
            if (drawn[i] == rock) {
                QVERIFY2(i - last <= bound, qPrintable(u"rock %1 waited %2 questions"_qs.arg(rock).arg(i - last)));
                last = int(i);
            }
        QVERIFY2(drawn.size() - last <= bound, qPrintable(u"rock %1 left out at the end"_qs.arg(rock)));
    }
}

void TestReview::otherQuizAndMemorizationDoNotCount()
{
    RecordContents contents;
    contents.entries << question(Activity::ImageQuiz, 2, true, {3}) << question(Activity::Memorization, 4, false);
    const ReviewHistory h = reviewHistory(contents, Activity::HintQuiz);
    QVERIFY(h.empty());
    QCOMPARE(h.last, 0);
}

void TestReview::rocksAskedMost()
{
    QVERIFY(record::rocksAskedMost(ReviewHistory{}).isEmpty());
    RecordContents contents;
    for (int rock = 1; rock <= 12; ++rock)
        contents.entries << question(Activity::HintQuiz, rock, true);
    contents.entries << question(Activity::HintQuiz, 5, true, {3}) << question(Activity::HintQuiz, 3, true, {5})
                     << question(Activity::HintQuiz, 9, true, {8}) << question(Activity::HintQuiz, 11, true, {12});
    ReviewHistory h = reviewHistory(contents, Activity::HintQuiz);
    QCOMPARE(record::rocksAskedMost(h), (QList<int>{3, 5, 9}));
    QVERIFY(!neverAskedAmongMost(h));
    QCOMPARE(record::rocksAskedMost(h, 5), (QList<int>{3, 5, 9, 11}));

    // A rock never asked shares box 1 with the missed ones.
    contents.entries.removeFirst();
    h = reviewHistory(contents, Activity::HintQuiz);
    QVERIFY(neverAskedAmongMost(h));
}

void TestReview::liveHistoryIsTheRecordsHistory_data()
{
    // A pupil's steps in one quiz window, as its question log hears them: "d3" rock 3 dealt,
    // "h2" hint 2 taken, "w5" rock 5 named wrong, "r" the right name, "c" the window closed.
    QTest::addColumn<Activity>("quiz");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("box");  // of rock 3, at the end
    const Activity hint = Activity::HintQuiz, image = Activity::ImageQuiz;
    QTest::newRow("right at the first answer") << hint << u"d3 h1 r"_qs << 2;
    QTest::newRow("right after a wrong name") << image << u"d3 r d3 w5 r"_qs << 1;
    QTest::newRow("left after a wrong name for the next question") << hint << u"d3 r d3 r d3 w5 d4 r"_qs << 1;
    QTest::newRow("left after a wrong name by closing") << image << u"d3 r d3 w5 c"_qs << 1;
    QTest::newRow("left without an answer") << hint << u"d3 r d3 h1 h2 d4 r d3 c"_qs << 2;
    QTest::newRow("a wrong name after five right") << image << u"d3 r d3 r d3 r d3 r d3 r d3 w7 r"_qs << 1;
    QTest::newRow("up to 5 and no further") << image << u"d3 r d3 r d3 r d3 r d3 r d3 r d9 w3 d3 r"_qs << 5;
    QTest::newRow("answers with no question open") << hint << u"w3 r d3 r r w3"_qs << 2;
}

// The quiz's log keeps the review history live; the record window rebuilds it from the file.
// After every question ended, and when the window closes, the two are the same history.
void TestReview::liveHistoryIsTheRecordsHistory()
{
    QFETCH(Activity, quiz);
    QFETCH(QString, steps);
    QFETCH(int, box);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    RecordFile file(dir.path());
    // What an earlier session left: rock 8 missed, rock 3 right once in the other quiz.
    const Activity other = quiz == Activity::HintQuiz ? Activity::ImageQuiz : Activity::HintQuiz;
    QVERIFY(file.append(question(quiz, 8, true, {2})));
    QVERIFY(file.append(question(other, 3, true)));
    startRecording(dir.path());
    ReviewHistory live = reviewHistory(file.read(), quiz);
    {
        QuestionLog log(quiz, &live);
        int dealt = 0;
        for (const QString& step : steps.split(u' ')) {
            const int n = step.mid(1).toInt();
            switch (step[0].unicode()) {
            case u'd': log.dealt(dealt = n); break;
            case u'h': log.hintTaken(n); break;
            case u'w': log.answered(n, false); break;
            case u'r': log.answered(dealt, true); break;
            case u'c': log.abandon(); break;
            }
            if (step == u"r"_qs || step == u"c"_qs)
                QVERIFY2(live == reviewHistory(file.read(), quiz), qPrintable(u"after "_qs + step));
        }
    }
    stopRecording();
    const ReviewHistory read = reviewHistory(file.read(), quiz);
    QVERIFY(live == read);
    QCOMPARE(read.rock(3).box, box);
    QCOMPARE(read.rock(8).box, 1);
}

QTEST_GUILESS_MAIN(TestReview)
#include "tst_review.moc"
