// The quizzes and memorization practice played as a pupil plays them, with the record written
// beside them: exactly the questions played are found in the record and in
// `tessimora --record --csv`; a question left by Back or the close box is kept as abandoned;
// and a record that cannot be written leaves every quiz doing exactly what it did without one.
#include "feedback/feedback.h"
#include "platform/programend.h"
#include "platform/statedirectory.h"
#include "pupil.h"
#include "record/recorder.h"
#include "record/recordfile.h"
#include "record/summary.h"
#include "study/mondai1.h"
#include "study/mondai2.h"
#include "study/mondai3.h"
#include "studydata.h"
#include "unusableplace.h"

#include <QAbstractButton>
#include <QProcess>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace std::chrono_literals;
using record::Activity;
using record::Entry;

namespace {

// The answer button with rock `name` on it, the same in both quizzes.
std::string_view answerFor(std::string_view name) { return study::kAnswerFor(rockNumberOf(name)); }
// Memorization: the button with rock `name` on it.
std::string_view rockButton(std::string_view name) { return mondai1roles::kRockButtonFor(rockNumberOf(name)); }

// What the pupil saw after each step of a question: the four-hint quiz's stage, the rock on
// the name row and which answer buttons were there to press.
QString screen(mondai2& w)
{
    // One snapshot supplies both stage and hint, so the two parts of the string belong to the same
    // moment.
    const mondai2::Progress p = w.progress();
    QString s =
        QString::number(int(p.stage)) + u'/' + QString::number(p.hint) + u'/' + QString::number(w.shownRow()) + u':';
    for (std::string_view name : study::kAnswerButtons)
        s += isSeen(w.control(name)) ? u'1' : u'0';
    return s;
}

}  // namespace

// Each test deals its question through a scripted random source, presses the real controls, then
// reads the file back from the folder that init() chose. The play helpers return with their window
// already destroyed, so what their callers check is what stayed on disk.
class TestRecordQuiz : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void hintQuizWrongThenRightAfterTwoHints();
    void imageQuizWrongThenRight();
    void leftQuestionIsAbandoned_data();
    void leftQuestionIsAbandoned();
    void memorizationRowsUncovered();
    void csvFindsExactlyThoseQuestions();
    void csvOfAnUnreadableRecordExitsTwo_data();
    void csvOfAnUnreadableRecordExitsTwo();
    void unwritableRecordLeavesTheQuizAsBefore_data();
    void unwritableRecordLeavesTheQuizAsBefore();

private:
    // Start, hint 1, 玄武岩 (wrong), hint 2, 安山岩 (right): the screen after each step.
    QStringList playHintQuestion();
    // Start, 泥岩 (wrong), 流紋岩 (wrong), 砂岩 (right), which leaves one finished entry.
    void playImageQuestion();
    // Reads the file afresh at each call, so a test can look before and after a step and see just
    // when an entry is written.
    QList<Entry> recorded() const { return record::RecordFile(folder()).read().entries; }
    QString folder() const { return platform::stateDirectory(); }
    // The exit code of the program, or -1 if it did not start, ran past a minute or crashed. On
    // the first two of these `out` is left as it was.
    int runCsv(QByteArray* out = nullptr);

    QTemporaryDir state_;
    StudyDataFile file_;
};

void TestRecordQuiz::initTestCase()
{
    QVERIFY(state_.isValid());
    QVERIFY(QDir::setCurrent(QStringLiteral(TESSIMORA_SOURCE_DIR "/assets")));  // the pictures
    // The observer stays for the whole run, so a window that ends the program on closing fails the
    // test that closed it.
    platform::setProgramEndObserverForTesting([] { QFAIL("the program ended"); });
    // The popups' moment on screen is the feedback tests' business.
    feedback::setPopupIntervalForTesting(1ms);
}

void TestRecordQuiz::init()
{
    file_.write();
    // A folder for each test and data row, so no entry carries over and a count of 1 means this
    // question alone. The row "image quiz, Back" gives leftQuestionIsAbandoned-image-quiz,-Back; a
    // test without rows has an empty tag and its name ends in the hyphen.
    const QString base = state_.path() + u'/' + QString::fromLatin1(QTest::currentTestFunction()) + u'-' +
        QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-');
    qputenv("TESSIMORA_STATE_DIR", QFile::encodeName(base + u"/tessimora"_qs));
    // Checked before recording starts: a failure returns from init() here, so nothing is written
    // to a record outside the temporary directory.
    QVERIFY(platform::stateDirectory().startsWith(state_.path()));
    record::startRecording(platform::stateDirectory());
}

void TestRecordQuiz::cleanup()
{
    // The resets come before the window check, because a failing QVERIFY returns at once and would
    // leave the recorder and the scripted draws to the next test.
    record::stopRecording();
    data::setRandomSourceForTesting(nullptr);
    QVERIFY(noWindowLeft());
}

void TestRecordQuiz::cleanupTestCase() { feedback::setPopupIntervalForTesting(0ms); }

QStringList TestRecordQuiz::playHintQuestion()
{
    // Three draws in the order they are used: rock 3 (安山岩), then hints 4 and 3 for the two hint
    // presses. A change in how many draws a question takes means changing this list.
    data::setRandomSourceForTesting(
        std::make_unique<ScriptedRandom>(std::deque<float>{rockDraw(3), hintDraw(4), hintDraw(3)}));
    std::unique_ptr<mondai2> window;
    mondai2* w = openShown(window);
    // The screen before Start is kept too, so the list holds six strings for five steps.
    QStringList screens{screen(*w)};
    using namespace mondai2roles;
    for (std::string_view step : {kStart, kHint[1], answerFor("玄武岩"), kHint[2], answerFor("安山岩")}) {
        click(w->control(step));
        screens << screen(*w);
    }
    return screens;
}

void TestRecordQuiz::hintQuizWrongThenRightAfterTwoHints()
{
    playHintQuestion();
    const QList<Entry> entries = recorded();
    // The wrong answer makes no entry of its own; it belongs to the question's single entry. The
    // size is also checked first because entries[0] needs an entry to be there.
    QCOMPARE(entries.size(), 1);
    const Entry& e = entries[0];
    QCOMPARE(e.activity, Activity::HintQuiz);
    QCOMPARE(e.rock, 3);
    QVERIFY(e.right);
    // The number of hints opened, not the hints drawn, which were 4 and 3.
    QCOMPARE(e.hints, 2);
    QCOMPARE(e.wrong, QList<int>{5});
    QVERIFY(qAbs(e.when.secsTo(QDateTime::currentDateTime())) < 600);
}

void TestRecordQuiz::playImageQuestion()
{
    // The third of 砂岩's three shipped pictures.
    data::setRandomSourceForTesting(std::make_unique<ScriptedRandom>(std::deque<float>{rockDraw(8), 0.9f}));
    std::unique_ptr<mondai3> window;
    mondai3* w = openShown(window);
    click(w->control(mondai3roles::kStart));
    // Stops the play if the script dealt something else, before any answer is pressed.
    QCOMPARE(w->questionRow(), 9);
    click(w->control(answerFor("泥岩")));    // wrong
    click(w->control(answerFor("流紋岩")));  // wrong
    click(w->control(answerFor("砂岩")));    // right
}

void TestRecordQuiz::imageQuizWrongThenRight()
{
    playImageQuestion();
    const QList<Entry> entries = recorded();
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries[0].activity, Activity::ImageQuiz);
    QCOMPARE(entries[0].rock, 8);
    QVERIFY(entries[0].right);
    // Wrong answers stay in the order pressed, 泥岩 (9) before 流紋岩 (1). The outer parentheses keep
    // the macro from splitting its argument at the comma.
    QCOMPARE(entries[0].wrong, (QList<int>{9, 1}));
    QCOMPARE(entries[0].hints, 0);
    // Pictures count from 1: a draw of 0.9 falls in the last third of the range, so it is picture
    // 3.
    QCOMPARE(entries[0].specimen, 3);
}

void TestRecordQuiz::leftQuestionIsAbandoned_data()
{
    QTest::addColumn<bool>("imageQuiz");
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("four-hint quiz, Back") << false << false;
    QTest::newRow("four-hint quiz, close box") << false << true;
    QTest::newRow("image quiz, Back") << true << false;
    QTest::newRow("image quiz, close box") << true << true;
}

void TestRecordQuiz::leftQuestionIsAbandoned()
{
    QFETCH(bool, imageQuiz);
    QFETCH(bool, closeBox);
    // The second value: the hint quiz's first hint, or the image quiz's picture of the rock.
    data::setRandomSourceForTesting(std::make_unique<ScriptedRandom>(std::deque<float>{rockDraw(5), hintDraw(4)}));
    std::unique_ptr<mondai2> hint;
    std::unique_ptr<mondai3> image;
    // One of the two owners is filled, and w borrows from it. The cast is needed because the two
    // window classes give the conditional no common pointer type by themselves.
    forms::FormDialog* w = imageQuiz ? static_cast<forms::FormDialog*>(openShown(image)) : openShown(hint);
    click(w->control(imageQuiz ? mondai3roles::kStart : mondai2roles::kStart));
    if (!imageQuiz)
        click(w->control(mondai2roles::kHint[1]));
    click(w->control(answerFor("安山岩")));  // wrong: the rock is 玄武岩
    QVERIFY(recorded().isEmpty());           // the question is still open
    if (closeBox)
        w->close();
    else
        click(w->control(imageQuiz ? mondai3roles::kBack : mondai2roles::kBack));
    QVERIFY(w->isHidden());

    // Read while the hidden window still exists, so the entry must come from leaving the question
    // and not from destroying the window.
    QList<Entry> entries = recorded();
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries[0].activity, imageQuiz ? Activity::ImageQuiz : Activity::HintQuiz);
    QCOMPARE(entries[0].rock, 5);
    QVERIFY(!entries[0].right);
    QCOMPARE(entries[0].hints, imageQuiz ? 0 : 1);
    QCOMPARE(entries[0].wrong, QList<int>{3});

    // A window left between questions leaves nothing more.
    hint.reset();
    image.reset();
    QCOMPARE(recorded().size(), 1);
}

void TestRecordQuiz::memorizationRowsUncovered()
{
    std::unique_ptr<mondai1> window;
    mondai1* w = openShown(window);
    click(w->control(rockButton("泥岩")));
    // Four presses on three different rows: row 5 comes twice and counts once, hence the 3
    // expected below.
    for (int row : {2, 5, 11, 5})
        click(w->control(mondai1roles::kArrow[row]));
    click(w->control(rockButton("チャート")));  // 泥岩's study ends
    QCOMPARE(recorded().size(), 1);
    // Back ends チャート's study as choosing another rock ended 泥岩's, and it is recorded even with no
    // row uncovered.
    click(w->control(mondai1roles::kBack));
    const QList<Entry> entries = recorded();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries[0].activity, Activity::Memorization);
    QCOMPARE(entries[0].rock, 9);
    QCOMPARE(entries[0].uncovered, 3);
    QCOMPARE(entries[1].rock, 12);
    QCOMPARE(entries[1].uncovered, 0);
}

int TestRecordQuiz::runCsv(QByteArray* out)
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The program must look in the folder this test recorded into, whatever the surrounding
    // environment says.
    env.insert(u"TESSIMORA_STATE_DIR"_qs, folder());
    env.remove(u"DISPLAY"_qs);
    env.remove(u"QT_QPA_PLATFORM"_qs);  // no display needed
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(TESSIMORA_APP_DIR "/tessimora"), {u"--record"_qs, u"--csv"_qs});
    if (!program.waitForFinished(60000))
        return -1;
    if (out)
        *out = program.readAllStandardOutput();
    // A crash becomes -1, so its code cannot pass for the 2 that an unreadable record is expected
    // to give.
    return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
}

void TestRecordQuiz::csvFindsExactlyThoseQuestions()
{
    playHintQuestion();
    playImageQuestion();
    QByteArray csv;
    QCOMPARE(runCsv(&csv), 0);
#ifdef Q_OS_WIN
    csv.replace("\r\n", "\n");  // the console's text mode ends Windows lines so
#endif
    // A header and 24 rows, every rock listed for both quizzes even when not asked. 安山岩 in the
    // hint quiz reads 1,0,1,2.00: asked once, not right first, one wrong answer, two hints on
    // average. The average is left empty for the image quiz and for a rock without questions.
    QByteArray expected = "quiz,rock,asked,right_first,wrong_answers,avg_hints\n";
    for (int quiz = 0; quiz < 2; ++quiz) {
        for (int rock = 1; rock <= 12; ++rock) {
            expected += (quiz ? "image," : "hint,") + data::rockName(rock).toUtf8();
            if (quiz == 0 && rock == 3)
                expected += ",1,0,1,2.00\n";
            else if (quiz == 1 && rock == 8)
                expected += ",1,0,2,\n";
            else
                expected += ",0,0,0,\n";
        }
    }
    QCOMPARE(csv, expected);
}

void TestRecordQuiz::csvOfAnUnreadableRecordExitsTwo_data()
{
    QTest::addColumn<QString>("place");
    QTest::newRow("a directory in the file's place") << u"directory"_qs;
#ifdef Q_OS_UNIX
    QTest::newRow("a FIFO in the file's place") << u"fifo"_qs;
#endif
    QTest::newRow("a record of a newer version") << u"newer"_qs;
}

void TestRecordQuiz::csvOfAnUnreadableRecordExitsTwo()
{
    QFETCH(QString, place);
    // Nothing has been played here, so the folder has to be made before anything can stand in it.
    QVERIFY(QDir().mkpath(folder()));
    const QString path = record::RecordFile(folder()).path();
    if (place == u"directory")
        QVERIFY(QDir().mkpath(path));
#ifdef Q_OS_UNIX
    // Opening a FIFO to read waits for a writer, and there is none. A program that simply opened
    // it would hang until runCsv() gave up with -1.
    if (place == u"fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#endif
    if (place == u"newer") {
        // The inner block closes the file, so its line is on disk before the other process reads
        // it.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("tessimora-record,2\n");
    }
    QByteArray out;
    QCOMPARE(runCsv(&out), 2);
    // Nothing on standard output, so a failed export cannot be taken for an empty table.
    QCOMPARE(out, QByteArray());
}

void TestRecordQuiz::unwritableRecordLeavesTheQuizAsBefore_data()
{
    addUnusablePlaceRows({"directory", "fifo", "read-only"});
}

void TestRecordQuiz::unwritableRecordLeavesTheQuizAsBefore()
{
    QFETCH(QString, place);
    // init() has already started the recorder; it is stopped so that the first play gives the
    // screens of a quiz without a record.
    record::stopRecording();
    const QStringList unrecorded = playHintQuestion();

    const UnusablePlace made(place, folder());
    QVERIFY(made.made());
    record::startRecording(made.recordFolder());
    // The same scripted draws and presses again, so any difference in the six screens comes from
    // the failing record.
    QCOMPARE(playHintQuestion(), unrecorded);
    // Stopped before the place is examined, so that the check covers everything the recorder did,
    // its stopping included. cleanup() stops it once more.
    record::stopRecording();
    QVERIFY(made.unchanged());
}

QTEST_MAIN(TestRecordQuiz)
#include "tst_recordquiz.moc"
