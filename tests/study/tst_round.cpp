// The quizzes' round without a window: the rules of a question as transitions on rock numbers,
// and what the record and the review picker hear of each change.
#include "study/round.h"

#include <QTest>

using namespace study;

// Puts Round into Qt's type system, so that it can be a column type for addColumn and QFETCH. The
// macro has to stand at global scope, as does the one for Steps below.
Q_DECLARE_METATYPE(study::Round)

char* toString(const study::Round& r)
{
    // Panels are printed in base 2, bit n standing for panel n: panels 4 and 8 show as 100010000.
    QByteArray text = "stage " + QByteArray::number(int(r.stage)) + " question " + QByteArray::number(r.question) +
        " rock " + QByteArray::number(r.rock) + " hints " + QByteArray::number(r.hints) + " panels " +
        QByteArray::number(r.panels, 2) + " wrong";
    for (int w : r.wrong)
        text += ' ' + QByteArray::number(w);
    // The text is a heap copy made by qstrdup, so whoever receives it must free it with delete[].
    return qstrdup(text);
}

char* toString(const study::RoundEvent& e)
{
    // The kind is used directly as an index, so the names must follow the order of RoundEvent's
    // enumerators, and a new kind needs its name here.
    static const char* const kinds[] = {"Asked", "Hint", "Wrong", "Right"};
    return qstrdup(QByteArray(kinds[e.kind]) + ' ' + QByteArray::number(e.value));
}

namespace {

// One step of a pupil's question: Start on a rock (key = rock), a hint uncovering a panel, an
// answer, or the image quiz's picture showing.
struct Step {
    enum Kind { Start, Hint, Answer, Open } kind;
    // A rock number for Start and Answer, a panel number for Hint; play ignores it for Open.
    int value = 0;
};
using Steps = QList<Step>;

// Folds the steps over a copy of the round, each transition taking the round the last one
// returned. It does not check whether a step was accepted, so a row can include a step the rules
// refuse and expect the round unchanged.
Round play(Round r, const Steps& steps)
{
    for (const Step& s : steps) {
        switch (s.kind) {
        // The rock is passed twice, as the rock and as its key, so a Step cannot express a key
        // that differs from its rock; the test for that calls dealt itself.
        case Step::Start: r = dealt(r, s.value, s.value); break;
        case Step::Hint: r = hintTaken(r, s.value); break;
        case Step::Answer: r = answered(r, s.value); break;
        case Step::Open: r = opened(r); break;
        }
    }
    return r;
}

Step start(int rock) { return {Step::Start, rock}; }
Step hint(int panel) { return {Step::Hint, panel}; }
Step answer(int rock) { return {Step::Answer, rock}; }
Step open() { return {Step::Open, 0}; }

// Builds on the quiz's opening round, so any field not set here keeps the value that quiz starts
// with.
Round expected(Round r, Stage stage, int question, int rock, int hints, QList<int> panels, QList<int> wrong)
{
    r.stage = stage;
    r.question = question;
    r.rock = r.key = rock;
    r.hints = hints;
    // Panels become a set of bits, so their order is lost: {7, 3, 5, 6} gives 11101000. The wrong
    // names stay a list, and their order counts in the comparison.
    for (int p : panels)
        r.panels |= 1u << p;
    r.wrong = wrong;
    return r;
}

}  // namespace

Q_DECLARE_METATYPE(Steps)

class TestRound : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs a test with its rows by the _data suffix, so the two names must change
    // together.
    void hintQuiz_data();
    void hintQuiz();
    void imageQuiz_data();
    void imageQuiz();
    void keyNamingNoRockMakesEveryAnswerWrong();
    void events_data();
    void events();
};

void TestRound::hintQuiz_data()
{
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<Round>("after");
    const Round h = hintQuizRound();
    QTest::newRow("opened: waiting, hint 1 next") << Steps{} << h;
    QTest::newRow("start: dealt, all covered") << Steps{start(5)} << expected(h, Stage::Dealt, 1, 5, 0, {}, {});
    QTest::newRow("no answer before hint 1")
        << Steps{start(5), answer(5)} << expected(h, Stage::Dealt, 1, 5, 0, {}, {});
    QTest::newRow("hint 1 opens the answers")
        << Steps{start(5), hint(4)} << expected(h, Stage::Answering, 1, 5, 1, {4}, {});
    QTest::newRow("wrong before hint 4 blocks")
        << Steps{start(5), hint(4), answer(1)} << expected(h, Stage::Blocked, 1, 5, 1, {4}, {1});
    QTest::newRow("blocked takes no answer")
        << Steps{start(5), hint(4), answer(1), answer(2)} << expected(h, Stage::Blocked, 1, 5, 1, {4}, {1});
    // Unblocking does not clear the wrong name: rock 1 stays in the list, which is why the next
    // row can expect a second answer of 1 to change nothing.
    QTest::newRow("the next hint unblocks")
        << Steps{start(5), hint(4), answer(1), hint(8)} << expected(h, Stage::Answering, 1, 5, 2, {4, 8}, {1});
    QTest::newRow("a removed name cannot be given again") << Steps{start(5), hint(4), answer(1), hint(8), answer(1)}
                                                          << expected(h, Stage::Answering, 1, 5, 2, {4, 8}, {1});
    // All four hints are out, so there is no later hint that could lift a block.
    QTest::newRow("wrong after hint 4 does not block")
        << Steps{start(5), hint(7), hint(3), hint(5), hint(6), answer(11)}
        << expected(h, Stage::Answering, 1, 5, 4, {7, 3, 5, 6}, {11});
    QTest::newRow("no fifth hint") << Steps{start(5), hint(7), hint(3), hint(5), hint(6), hint(1)}
                                   << expected(h, Stage::Answering, 1, 5, 4, {7, 3, 5, 6}, {});
    // Rock, hint count and panels outlive the right answer; the next Start clears them, as the
    // rows below show.
    QTest::newRow("right: waiting, the question's traces kept under the covers")
        << Steps{start(5), hint(4), answer(5)} << expected(h, Stage::Waiting, 1, 5, 1, {4}, {});
    QTest::newRow("no hint while waiting")
        << Steps{start(5), hint(4), answer(5), hint(3)} << expected(h, Stage::Waiting, 1, 5, 1, {4}, {});
    // Hint order after an early answer: the next question starts again at hint 1.
    QTest::newRow("after an answer at hint 2, Start: hint 1 next")
        << Steps{start(5), hint(4), hint(3), answer(5), start(2)} << expected(h, Stage::Dealt, 2, 2, 0, {}, {});
    QTest::newRow("after an answer at hint 2, Start and a hint: hint 1")
        << Steps{start(5), hint(4), hint(3), answer(5), start(2), hint(7)}
        << expected(h, Stage::Answering, 2, 2, 1, {7}, {});
    // A Start mid-question leaves it: everything back, the wrong names forgotten.
    QTest::newRow("Start mid-question") << Steps{start(5), hint(4), answer(1), start(9)}
                                        << expected(h, Stage::Dealt, 2, 9, 0, {}, {});
    QTest::newRow("Start while blocked, then a hint")
        << Steps{start(5), hint(4), answer(1), start(9), hint(7)} << expected(h, Stage::Answering, 2, 9, 1, {7}, {});

    // All four hints come first, because with fewer the first wrong answer would block the round
    // and the other ten would be ignored.
    Steps eleven{start(3), hint(4), hint(3), hint(2), hint(6)};
    QList<int> wrong;
    for (int rock = 1; rock <= 12; ++rock)
        if (rock != 3) {
            eleven << answer(rock);
            wrong << rock;
        }
    QTest::newRow("eleven wrong names: only the key left")
        << eleven << expected(h, Stage::Answering, 1, 3, 4, {4, 3, 2, 6}, wrong);
    // This appends to eleven itself, so the row has to come after the one above, which has already
    // stored its own copy of the shorter list.
    QTest::newRow("eleven wrong names, then the key")
        << (eleven << answer(3)) << expected(h, Stage::Waiting, 1, 3, 4, {4, 3, 2, 6}, wrong);
}

void TestRound::hintQuiz()
{
    QFETCH(Steps, steps);
    QFETCH(Round, after);
    QCOMPARE(play(hintQuizRound(), steps), after);
}

void TestRound::imageQuiz_data()
{
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<Round>("after");
    const Round i = imageQuizRound();
    QTest::newRow("dealt, picture not yet shown") << Steps{start(4)} << expected(i, Stage::Dealt, 1, 4, 0, {}, {});
    QTest::newRow("no answer before the picture")
        << Steps{start(4), answer(1)} << expected(i, Stage::Dealt, 1, 4, 0, {}, {});
    QTest::newRow("open") << Steps{start(4), open()} << expected(i, Stage::Answering, 1, 4, 0, {}, {});
    QTest::newRow("wrong never blocks") << Steps{start(4), open(), answer(1), answer(2)}
                                        << expected(i, Stage::Answering, 1, 4, 0, {}, {1, 2});
    QTest::newRow("no hints") << Steps{start(4), open(), hint(4)} << expected(i, Stage::Answering, 1, 4, 0, {}, {});
    QTest::newRow("right") << Steps{start(4), open(), answer(1), answer(4)}
                           << expected(i, Stage::Waiting, 1, 4, 0, {}, {1});
    // The question number goes to 2 although the first picture was never opened: each Start
    // counts.
    QTest::newRow("a picture that failed, then Start again")
        << Steps{start(4), start(10), open()} << expected(i, Stage::Answering, 2, 10, 0, {}, {});
}

void TestRound::imageQuiz()
{
    QFETCH(Steps, steps);
    QFETCH(Round, after);
    QCOMPARE(play(imageQuizRound(), steps), after);
}

// A name in the data file on no button: the key is 0, every name is wrong, and after twelve of
// them nothing is left to press.
void TestRound::keyNamingNoRockMakesEveryAnswerWrong()
{
    // The key 0 matches none of the answers 1 to 12 given below, while the rock is still 3.
    Round r = dealt(hintQuizRound(), 3, 0);
    for (int p : {4, 3, 2, 6})
        r = hintTaken(r, p);
    for (int rock = 1; rock <= 12; ++rock) {
        r = answered(r, rock);
        QCOMPARE(r.stage, Stage::Answering);
    }
    QCOMPARE(r.wrong.size(), 12);
}

void TestRound::events_data()
{
    // The before steps are played from first without listening; only the events of step are
    // compared.
    QTest::addColumn<Round>("first");
    QTest::addColumn<Steps>("before");
    QTest::addColumn<Steps>("step");
    QTest::addColumn<QList<RoundEvent>>("events");
    using E = RoundEvent;
    const Round h = hintQuizRound(), i = imageQuizRound();
    QTest::newRow("hint quiz: asked at Start") << h << Steps{} << Steps{start(5)} << QList<E>{{E::Asked, 5}};
    // The event carries the hint's number, 1, and not the panel it uncovered, 4.
    QTest::newRow("hint") << h << Steps{start(5)} << Steps{hint(4)} << QList<E>{{E::Hint, 1}};
    QTest::newRow("wrong") << h << Steps{start(5), hint(4)} << Steps{answer(2)} << QList<E>{{E::Wrong, 2}};
    QTest::newRow("right") << h << Steps{start(5), hint(4)} << Steps{answer(5)} << QList<E>{{E::Right, 5}};
    // Rock 5 is the right answer, but no hint has been taken yet, so the round does not change and
    // nothing is reported.
    QTest::newRow("an answer not taken: nothing") << h << Steps{start(5)} << Steps{answer(5)} << QList<E>{};
    QTest::newRow("Start mid-question: a new question asked")
        << h << Steps{start(5), hint(4)} << Steps{start(6)} << QList<E>{{E::Asked, 6}};
    QTest::newRow("image quiz: not asked until the picture shows") << i << Steps{} << Steps{start(4)} << QList<E>{};
    QTest::newRow("image quiz: asked once open") << i << Steps{start(4)} << Steps{open()} << QList<E>{{E::Asked, 4}};
    QTest::newRow("image quiz: a picture that failed is never asked")
        << i << Steps{start(4)} << Steps{start(7)} << QList<E>{};
    QTest::newRow("image quiz: wrong, then right")
        << i << Steps{start(4), open()} << Steps{answer(1), answer(4)} << QList<E>{{E::Wrong, 1}, {E::Right, 4}};
}

void TestRound::events()
{
    QFETCH(Round, first);
    QFETCH(Steps, before);
    QFETCH(Steps, step);
    QFETCH(QList<RoundEvent>, events);
    // Step by step, as a window follows its round.
    Round r = play(first, before);
    QList<RoundEvent> heard;
    // eventsBetween sees just two rounds, so it is asked after every single step; the last row's
    // two answers are then heard as Wrong 1 followed by Right 4.
    for (const Step& s : step) {
        const Round next = play(r, {s});
        heard << eventsBetween(r, next);
        r = next;
    }
    QCOMPARE(heard, events);
}

// Runs with a QCoreApplication and needs no display, so a test added here cannot create widgets.
QTEST_GUILESS_MAIN(TestRound)
#include "tst_round.moc"
