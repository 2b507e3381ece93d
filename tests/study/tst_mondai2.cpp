// The four-hint quiz as a pupil plays it: the Waiting screen, Start, hints that uncover one
// panel of their set, wrong answers that remove their button and block until the next hint,
// a right answer that brings the start screen back, and a data file that is empty, renamed,
// vanishes or is missing at opening. The keyboard reaches only what the pupil can see.
#include "charts/charttabs.h"
#include "controltable.h"
#include "feedback/feedback.h"
#include "forms/tabcontrol.h"
#include "platform/programend.h"
#include "platform/waveplayer.h"
#include "pupil.h"
#include "shell/pelvaromain.h"
#include "study/mondai2.h"
#include "study/studywindow.h"
#include "studydata.h"
#include "studytest.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

using namespace forms;
using Stage = mondai2::Stage;
using Progress = mondai2::Progress;
using namespace mondai2roles;
using namespace std::chrono_literals;

// "Answering 2" in a failure message.
char* toString(const mondai2::Progress& p)
{
    static const char* const stages[] = {"Waiting", "Dealt", "Answering", "Blocked"};
    return qstrdup(QByteArray(stages[int(p.stage)]) + ' ' + QByteArray::number(p.hint));
}

namespace {

// Panel n: its cover and value box.
struct Panel {
    std::string_view cover, value;
};
const Panel kPanels[] = {
    {"Text11", "Text2"}, {"Text12", "Text3"}, {"Text13", "Text4"}, {"Text14", "Text5"},
    {"Text15", "Text6"}, {"Text16", "Text7"}, {"Text17", "Text8"}, {"Text18", "Text9"},
};
const Panel& panel(int n) { return kPanels[n - 1]; }

// The answer button with rock `name` on it.
std::string_view answerFor(std::string_view name) { return kAnswerFor(rockNumberOf(name)); }

const QString kHintCaptions[] = {u"第１ヒント"_qs, u"第２ヒント"_qs, u"第３ヒント"_qs, u"第４ヒント"_qs};

// The draws of a question whose panels do not matter: rock n, then the first `hints` hints taking
// panels 4, 3, 2 and 6, one of each hint's set.
std::deque<float> questionDraws(int rock, int hints = 4)
{
    std::deque<float> draws{rockDraw(rock)};
    for (int p : {4, 3, 2, 6}) {
        if (int(draws.size()) <= hints)
            draws.push_back(hintDraw(p));
    }
    return draws;
}

}  // namespace

class TestMondai2 : public StudyWindowTest<mondai2>
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void controlTable_data();
    void controlTable();
    void waitingScreen();
    void playOneQuestion();
    void hintTakesOnePanelOfItsSet_data();
    void hintTakesOnePanelOfItsSet();
    void bothPanelsOfEachPairComeUp();
    void nextQuestionAfterAnEarlyAnswer_data();
    void nextQuestionAfterAnEarlyAnswer();
    void elevenWrongAnswersLeaveTheRightOne();
    void renamedRockCannotBeAnswered();
    void emptyDataFile();
    void fileGoneAtStart();
    void fileMissingAtOpeningEndsProgram();
    void keyboardReachesOnlyWhatIsSeen();
    void escIsBack();
    void launcherOpensModallyAndAfresh();

private:
    mondai2* openWindow(std::deque<float> draws = {});
    Progress progress() const { return window_->progress(); }
    // Clicks `button` as the pupil would and waits out the popup it brings; returns its name.
    QString answer(std::string_view button);
    // The same on the designed popup intervals, checking that the quiz takes no input while the
    // popup is up.
    QString answerWhileWatching(std::string_view button);
    // The panels whose value the pupil sees.
    QSet<int> panelsSeen();
    // What the pupil sees at the spot that Start and the hint buttons share.
    QWidget* atTheSpot() { return seenAt(window_.get(), w(kStart)); }
    // True when no part of `target` shows: its centre and its four corners all lie under something else.
    bool hiddenEverywhere(QWidget* target);
    void verifyNameRowHidden();
    // The controls that Tab reaches, from the focus now, once round.
    QStringList tabCycle();
};

void TestMondai2::init() { startTest(); }

void TestMondai2::cleanup() { endTest(); }

// The window after its load step, shown as the launcher would show it (without the modal loop).
mondai2* TestMondai2::openWindow(std::deque<float> draws)
{
    if (!draws.empty())
        data::setRandomSourceForTesting(std::make_unique<ScriptedRandom>(std::move(draws)));
    return openShown(window_);
}

QString TestMondai2::answer(std::string_view button)
{
    QString popup;
    const auto armed = modals_.onNextModalInScope([&](QWidget* modal) { popup = modal->objectName(); });
    click(w(button));  // returns once the popup has closed itself
    return popup;
}

QString TestMondai2::answerWhileWatching(std::string_view button)
{
    QWidget* pressed = w(button);
    QString popup;
    const auto armed = modals_.onNextModalInScope([&, pressed](QWidget* modal) {
        popup = modal->objectName();
        // While the popup is up the pressed button stays, and the quiz takes no input: a click
        // on another answer button, through the quiz's own window, changes nothing.
        QVERIFY(pressed->isVisible());
        const Progress before = progress();
        QWidget* other = w(pressed == w(answerFor("花こう岩")) ? answerFor("安山岩") : answerFor("花こう岩"));
        const bool otherShown = other->isVisible();
        QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {},
                          other->mapTo(window_.get(), other->rect().center()));
        QCOMPARE(other->isVisible(), otherShown);
        QCOMPARE(progress(), before);
        // Nor does Esc reach Back: the popup stays, and so does the quiz.
        QTest::keyClick(modal, Qt::Key_Escape);
        QVERIFY(modal->isVisible() && window_->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), modal);
    });
    click(pressed);  // returns once the popup has closed itself
    return popup;
}

QSet<int> TestMondai2::panelsSeen()
{
    QSet<int> seen;
    for (int n = 1; n <= 8; ++n)
        if (isSeen(w(panel(n).value)))
            seen << n;
    return seen;
}

bool TestMondai2::hiddenEverywhere(QWidget* target)
{
    if (!target->isVisible())
        return true;
    const QRect r = target->rect().adjusted(2, 2, -2, -2);
    for (QPoint p : {r.center(), r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) {
        QWidget* seen = window_->childAt(target->mapTo(window_.get(), p));
        if (seen == target || target->isAncestorOf(seen))
            return false;
    }
    return true;
}

void TestMondai2::verifyNameRowHidden()
{
    for (std::string_view name : {kRockName, kNameTitle})
        QVERIFY2(hiddenEverywhere(w(name)) && seenAt(window_.get(), w(name)) == w(kNameRowCover), name.data());
    QCOMPARE(shown(kNameRowCover), QString());
}

QStringList TestMondai2::tabCycle()
{
    window_->activateWindow();
    if (!QTest::qWaitForWindowActive(window_.get()))
        qWarning("mondai2 not active");
    QStringList cycle;
    for (int i = 0; i < 40 && QApplication::focusWidget(); ++i) {
        const QString name = QApplication::focusWidget()->objectName();
        if (cycle.contains(name))
            break;
        cycle << name;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    return cycle;
}

void TestMondai2::controlTable_data()
{
    struct Row {
        const char* name;
        QRect at;
        QString text;
        bool shown;
    };
    // Topmost first, as the layout stacks them; the eight cards are painted beneath all.
    const QList<Row> rows{
        {"Text10", {240, 5400, 11175, 1575}, {}, true},
        {"Text20", {600, 5880, 10455, 975}, u"次のヒントを見てみよう。"_qs, false},
        {"Command17", {9600, 6360, 1455, 375}, u"チャート"_qs, false},
        {"Command16", {7800, 6360, 1455, 375}, u"石灰岩"_qs, false},
        {"Command15", {6000, 6360, 1455, 375}, u"凝灰岩"_qs, false},
        {"Command9", {4200, 6360, 1455, 375}, u"泥岩"_qs, false},
        {"Command8", {2400, 6360, 1455, 375}, u"砂岩"_qs, false},
        {"Check1", {2400, 7080, 1575, 375}, u"サウンドあり"_qs, true},
        {"Text24", {240, 5400, 11175, 300}, u"「第１ヒント」　　これでわかれば天才！"_qs, false},
        {"Text23", {240, 5400, 11175, 300}, u"「第２ヒント」　　さあ、わかるかな？"_qs, false},
        {"Text22", {240, 5400, 11175, 300}, u"「第３ヒント」　　そろそろあてよう！"_qs, false},
        {"Text21", {240, 5400, 11175, 300}, u"「第４ヒント」　　これで最後！"_qs, false},
        {"Command10", {5040, 2820, 1575, 375}, u"スタート"_qs, true},
        {"Text19", {2400, 120, 8295, 300}, {}, true},
        {"cover", {240, 480, 11175, 4695}, u"下のボタンを押して始めましょう。"_qs, true},
        {"Command11", {5040, 2820, 1575, 375}, u"第１ヒント"_qs, true},
        {"Command12", {5040, 2820, 1575, 375}, u"第２ヒント"_qs, false},
        {"Command13", {5040, 2820, 1575, 375}, u"第３ヒント"_qs, false},
        {"Command14", {5040, 2820, 1575, 375}, u"第４ヒント"_qs, false},
        {"Command1", {600, 5880, 1455, 375}, u"流紋岩"_qs, false},
        {"Command7", {600, 6360, 1455, 375}, u"れき岩"_qs, false},
        {"Command6", {9600, 5880, 1455, 375}, u"はんれい岩"_qs, false},
        {"Command5", {7800, 5880, 1455, 375}, u"玄武岩"_qs, false},
        {"Command4", {6000, 5880, 1455, 375}, u"閃緑岩"_qs, false},
        {"Command3", {4200, 5880, 1455, 375}, u"安山岩"_qs, false},
        {"Command2", {2400, 5880, 1455, 375}, u"花こう岩"_qs, false},
        {"Text12", {3120, 960, 2535, 1815}, {}, true},
        {"Text13", {6000, 960, 2535, 1815}, {}, true},
        {"Text14", {8880, 960, 2535, 1815}, {}, true},
        {"Text18", {8880, 3240, 2535, 1815}, {}, true},
        {"Text17", {6000, 3240, 2535, 1815}, {}, true},
        {"Text16", {3120, 3240, 2535, 1815}, {}, true},
        {"Text15", {240, 3240, 2535, 1815}, {}, true},
        {"Text11", {240, 960, 2535, 1815}, {}, true},
        {"Text1", {4800, 120, 5895, 255}, {}, true},
        {"Textd1", {2400, 120, 2295, 255}, headerField(1), true},
        {"Command19", {600, 7080, 1455, 375}, u"戻る"_qs, true},
        {"Text2", {360, 1440, 2295, 1215}, {}, true},
        {"Text3", {3240, 1440, 2295, 1215}, {}, true},
        {"Text4", {6120, 1440, 2295, 1215}, {}, true},
        {"Text5", {9000, 1440, 2295, 1215}, {}, true},
        {"Text6", {360, 3720, 2295, 1215}, {}, true},
        {"Text7", {3240, 3720, 2295, 1215}, {}, true},
        {"Text9", {9000, 3720, 2295, 1215}, {}, true},
        {"Text8", {6120, 3720, 2295, 1215}, {}, true},
        {"Textd2", {360, 1080, 2295, 255}, headerField(3), true},
        {"Textd3", {3240, 1080, 2295, 255}, headerField(4), true},
        {"Textd4", {6120, 1080, 2295, 255}, headerField(5), true},
        {"Textd5", {9000, 1080, 2295, 255}, headerField(6), true},
        {"Textd9", {9000, 3360, 2295, 255}, headerField(10), true},
        {"Textd8", {6120, 3360, 2295, 255}, headerField(9), true},
        {"Textd7", {3240, 3360, 2295, 255}, headerField(8), true},
        {"Textd6", {360, 3360, 2295, 255}, headerField(7), true},
        {"Text25", {240, 480, 11175, 330}, u"４つのヒントから、岩石の名前を当てよう。"_qs, true},
        {"Shape10", {8880, 3240, 2535, 1815}, {}, true},
        {"Shape9", {6000, 3240, 2535, 1815}, {}, true},
        {"Shape8", {3120, 3240, 2535, 1815}, {}, true},
        {"Shape7", {240, 3240, 2535, 1815}, {}, true},
        {"Shape1", {8880, 960, 2535, 1815}, {}, true},
        {"Shape6", {6000, 960, 2535, 1815}, {}, true},
        {"Shape5", {3120, 960, 2535, 1815}, {}, true},
        {"Shape2", {240, 960, 2535, 1815}, {}, true},
    };
    QCOMPARE(rows.size(), 62);
    QList<ControlRow> checked;
    for (const Row& r : rows)
        checked.append({r.name, r.at, r.text, r.shown});  // an empty text is checked too
    addControlRows(checked);
}

void TestMondai2::controlTable()
{
    mondai2 window;
    QVERIFY(window.load());
    verifyControlRow(window);
    if (const GraphicItem* card = window.surface()->findItem(QTest::currentDataTag()))
        QCOMPARE(card->control.kind, Kind::RoundRect);
}

void TestMondai2::waitingScreen()
{
    openWindow();
    QCOMPARE(progress(), (Progress{Stage::Waiting, 0}));
    QCOMPARE(window_->windowTitle(), u"４ヒントクイズ"_qs);
    QCOMPARE(window_->size(), QSize(px(11730), px(7710)));
    QCOMPARE(QApplication::focusWidget(), w(kStart));

    // The question area shows only the cover's text, with Start on it.
    QWidget* cover = w(kQuestionCover);
    for (std::string_view name :
         {kTitleBanner, panel(1).cover, panel(4).cover, panel(4).value, kPanelTitle[4], panel(8).value})
        QVERIFY2(seenAt(window_.get(), w(name)) == cover, name.data());
    QCOMPARE(atTheSpot(), w(kStart));
    // The answer area is an empty box in the window's colour.
    QCOMPARE(seenAt(window_.get(), w(kHintBanner[1])), w(kAnswerCover));
    QCOMPARE(shown(kAnswerCover), QString());
    QCOMPARE(w(kAnswerCover)->palette().color(QPalette::Base), colour(kLightBlue));
    for (std::string_view name : kAnswerButtons)
        QVERIFY2(hiddenEverywhere(w(name)), name.data());
    QVERIFY(isSeen(w(kBack)) && isSeen(w(kSoundSwitch)));
    QVERIFY(qobject_cast<QCheckBox*>(w(kSoundSwitch))->isChecked());
    // The sound switch lies on the window's own colour.
    const QImage switchShot = w(kSoundSwitch)->grab().toImage();
    QCOMPARE(switchShot.pixelColor(switchShot.width() - 3, 2), colour(kLightBlue));
    verifyNameRowHidden();

    // A click where the hint button lies beneath the cover gives no hint.
    w(kStart)->hide();
    click(w(kHint[1]));
    QCOMPARE(panelsSeen(), QSet<int>{});
    QVERIFY(w(kQuestionCover)->isVisible());
}

// One question played through every state: Dealt, hint 1, a wrong answer that blocks, hints
// 2 to 4, a wrong answer at hint 4 that does not, the right answer, and the next Start.
void TestMondai2::playOneQuestion()
{
    feedback::setPopupIntervalForTesting(0ms);  // the designed 700 and 1200 ms
    // Rock 5 (玄武岩); hint 1 tries panel 2 (not in its set), then takes 4; hints 2, 3, 4
    // take 8, 2 and 6. The next question: rock 7, its hint 1 panel 4.
    openWindow(
        {rockDraw(5), hintDraw(2), hintDraw(4), hintDraw(8), hintDraw(2), hintDraw(6), rockDraw(7), hintDraw(4)});
    click(w(kStart));

    // Dealt: the title line, eight empty covers, hint 1 at the spot, the answer area closed.
    QCOMPARE(progress(), (Progress{Stage::Dealt, 0}));
    QVERIFY(isSeen(w(kTitleBanner)));
    QCOMPARE(panelsSeen(), QSet<int>{});
    for (int n = 1; n <= 8; ++n)
        QCOMPARE(seenAt(window_.get(), w(panel(n).value)), w(panel(n).cover));
    QCOMPARE(shown(panel(4).value), rockField(u"値"_qs, 5, 6));
    QCOMPARE(atTheSpot(), w(kHint[1]));
    for (std::string_view name : kAnswerButtons)
        QVERIFY2(hiddenEverywhere(w(name)), name.data());
    click(w(answerFor("玄武岩")));  // lands on the closed answer area: no popup
    QCOMPARE(modals_.appearedCount(), 0);
    verifyNameRowHidden();

    // Hint 1: panel 4, banner 1, hint 2 at the spot, all twelve buttons.
    click(w(kHint[1]));
    QCOMPARE(progress(), (Progress{Stage::Answering, 1}));
    QCOMPARE(panelsSeen(), QSet<int>{4});
    QVERIFY(isSeen(w(kHintBanner[1])));
    QCOMPARE(atTheSpot(), w(kHint[2]));
    for (std::string_view name : kAnswerButtons)
        QVERIFY2(isSeen(w(name)), name.data());
    verifyNameRowHidden();

    // A wrong answer: hazure, with sound; then the green prompt over the buttons, not the banner.
    QCOMPARE(answerWhileWatching(answerFor("流紋岩")), u"hazure"_qs);
    QCOMPARE(feedback::soundPlayer(feedback::Popup::hazure).receivedCommands().count(u"play"_qs), 1);
    QCOMPARE(progress(), (Progress{Stage::Blocked, 1}));
    QVERIFY(!w(answerFor("流紋岩"))->isVisible());
    QVERIFY(isSeen(w(kNextHintPrompt)));
    QCOMPARE(w(kNextHintPrompt)->palette().color(QPalette::Text), QColor(0, 0x80, 0));
    QVERIFY(w(kNextHintPrompt)->font().bold());
    QVERIFY(isSeen(w(kHintBanner[1])));
    for (std::string_view name : kAnswerButtons)
        QVERIFY2(hiddenEverywhere(w(name)), name.data());
    click(w(answerFor("玄武岩")));  // lands on the prompt: no popup
    QCOMPARE(modals_.appearedCount(), 1);
    verifyNameRowHidden();

    // Hints 2 and 3: each one panel more; the prompt goes, the remaining eleven come back.
    click(w(kHint[2]));
    QCOMPARE(progress(), (Progress{Stage::Answering, 2}));
    QCOMPARE(panelsSeen(), (QSet<int>{4, 8}));
    QVERIFY(!isSeen(w(kNextHintPrompt)) && isSeen(w(kHintBanner[2])) && !w(kHintBanner[1])->isVisible());
    QVERIFY(isSeen(w(answerFor("花こう岩"))) && !w(answerFor("流紋岩"))->isVisible());
    QCOMPARE(atTheSpot(), w(kHint[3]));
    click(w(kHint[3]));
    QCOMPARE(progress(), (Progress{Stage::Answering, 3}));
    QCOMPARE(panelsSeen(), (QSet<int>{2, 4, 8}));
    QCOMPARE(atTheSpot(), w(kHint[4]));

    // Hint 4: panel 6, no hint button left.
    click(w(kHint[4]));
    QCOMPARE(progress(), (Progress{Stage::Answering, 4}));
    QCOMPARE(panelsSeen(), (QSet<int>{2, 4, 6, 8}));
    QVERIFY(isSeen(w(kHintBanner[4])));
    QVERIFY(!qobject_cast<QPushButton*>(atTheSpot()));
    QCOMPARE(shown(panel(6).value), rockField(u"値"_qs, 5, 8));
    verifyNameRowHidden();

    // A wrong answer after hint 4, in silence: no prompt, the pupil answers on at once.
    qobject_cast<QCheckBox*>(w(kSoundSwitch))->setChecked(false);
    feedback::soundPlayer(feedback::Popup::hazure).clearReceivedCommands();
    QCOMPARE(answerWhileWatching(answerFor("石灰岩")), u"hazure"_qs);
    QCOMPARE(feedback::soundPlayer(feedback::Popup::hazure).receivedCommands(), QStringList{});
    QCOMPARE(progress(), (Progress{Stage::Answering, 4}));
    QVERIFY(!w(kNextHintPrompt)->isVisible() && !w(answerFor("石灰岩"))->isVisible());

    // The right answer: atari, then the Waiting screen hides what the question left.
    qobject_cast<QCheckBox*>(w(kSoundSwitch))->setChecked(true);
    QCOMPARE(answerWhileWatching(answerFor("玄武岩")), u"atari"_qs);
    QCOMPARE(feedback::soundPlayer(feedback::Popup::atari).receivedCommands().count(u"play"_qs), 1);
    QCOMPARE(progress(), (Progress{Stage::Waiting, 0}));
    QCOMPARE(atTheSpot(), w(kStart));
    QCOMPARE(panelsSeen(), QSet<int>{});
    for (std::string_view name : kAnswerButtons)
        QVERIFY2(hiddenEverywhere(w(name)), name.data());
    verifyNameRowHidden();

    // The next Start: eight covered panels, no banner, and after hint 1 all twelve again.
    click(w(kStart));
    QCOMPARE(progress(), (Progress{Stage::Dealt, 0}));
    QCOMPARE(panelsSeen(), QSet<int>{});
    for (std::string_view banner : {kHintBanner[1], kHintBanner[2], kHintBanner[3], kHintBanner[4]})
        QVERIFY2(!w(banner)->isVisible(), banner.data());
    click(w(kHint[1]));
    for (std::string_view name : kAnswerButtons)
        QVERIFY2(isSeen(w(name)), name.data());
    QCOMPARE(panelsSeen().size(), 1);
    verifyNameRowHidden();
}

void TestMondai2::hintTakesOnePanelOfItsSet_data()
{
    QTest::addColumn<int>("hint");
    QTest::addColumn<QList<float>>("draws");
    QTest::addColumn<int>("panel");
    QTest::newRow("hint 1 takes 4") << 1 << QList<float>{hintDraw(4)} << 4;
    QTest::newRow("hint 1 passes 0..3, 5, 6, 8, 9 for 7")
        << 1 << QList<float>{0.0f, hintDraw(1), hintDraw(3), hintDraw(5), hintDraw(6), hintDraw(8), 0.999f, hintDraw(7)}
        << 7;
    QTest::newRow("hint 2 takes 3") << 2 << QList<float>{hintDraw(3)} << 3;
    QTest::newRow("hint 2 passes 1 and 4 for 8") << 2 << QList<float>{hintDraw(1), hintDraw(4), hintDraw(8)} << 8;
    QTest::newRow("hint 3 takes 2") << 3 << QList<float>{hintDraw(2)} << 2;
    QTest::newRow("hint 3 passes 1 and 6 for 5") << 3 << QList<float>{hintDraw(1), hintDraw(6), hintDraw(5)} << 5;
    QTest::newRow("hint 4 passes 1, 2, 7 for 6")
        << 4 << QList<float>{hintDraw(1), hintDraw(2), hintDraw(7), hintDraw(6)} << 6;
}

void TestMondai2::hintTakesOnePanelOfItsSet()
{
    QFETCH(int, hint);
    QFETCH(QList<float>, draws);
    QFETCH(int, panel);
    // Earlier hints take panels outside this hint's set: 4, 3, 2 for hints 1, 2, 3.
    std::deque<float> script{rockDraw(9)};
    for (int k = 1; k < hint; ++k)
        script.push_back(hintDraw(5 - k));
    script.insert(script.end(), draws.begin(), draws.end());
    openWindow(script);
    click(w(kStart));
    for (int k = 1; k < hint; ++k)
        click(w(kHint[k]));
    const QSet<int> before = panelsSeen();
    click(w(kHint[hint]));
    QCOMPARE(panelsSeen(), before + QSet<int>{panel});
    QCOMPARE(progress(), (Progress{Stage::Answering, hint}));
    QCOMPARE(shown(::panel(panel).value), rockField(u"値"_qs, 9, panel + 2));
}

// Many questions with the process's own generator and a clock that moves on a second at each
// look: each hint keeps to its set, both panels of each pair come up, panel 1 never.
void TestMondai2::bothPanelsOfEachPairComeUp()
{
    int second = 0;
    data::setClockForTesting([&second] { return QTime(10, 0).addSecs(++second); });
    QList<QSet<int>> taken(4);
    for (int question = 0; question < 40; ++question) {
        openWindow();
        click(w(kStart));
        QSet<int> seen;
        for (int k = 1; k <= 4; ++k) {
            click(w(kHint[k]));
            const QSet<int> now = panelsSeen();
            QCOMPARE(now.size(), k);
            const int p = *(now - seen).begin();
            taken[k - 1] << p;
            seen = now;
        }
        QVERIFY(!seen.contains(1));
        window_.reset();
    }
    QCOMPARE(taken[0], (QSet<int>{4, 7}));
    QCOMPARE(taken[1], (QSet<int>{3, 8}));
    QCOMPARE(taken[2], (QSet<int>{2, 5}));
    QCOMPARE(taken[3], QSet<int>{6});
}

void TestMondai2::nextQuestionAfterAnEarlyAnswer_data()
{
    QTest::addColumn<int>("hintsTaken");
    QTest::newRow("answered at hint 1") << 1;
    QTest::newRow("answered at hint 2") << 2;
}

void TestMondai2::nextQuestionAfterAnEarlyAnswer()
{
    QFETCH(int, hintsTaken);
    std::deque<float> draws = questionDraws(12, hintsTaken);
    for (float r : questionDraws(12))
        draws.push_back(r);
    openWindow(draws);
    click(w(kStart));
    for (int k = 1; k <= hintsTaken; ++k)
        click(w(kHint[k]));
    QCOMPARE(answer(answerFor("チャート")), u"atari"_qs);
    QCOMPARE(progress(), (Progress{Stage::Waiting, 0}));

    click(w(kStart));
    QCOMPARE(panelsSeen(), QSet<int>{});
    for (int k = 1; k <= 4; ++k) {
        auto* seen = qobject_cast<QPushButton*>(atTheSpot());
        QVERIFY(seen);
        QCOMPARE(seen->text(), kHintCaptions[k - 1]);
        click(seen);
        QCOMPARE(progress(), (Progress{Stage::Answering, k}));
        QCOMPARE(panelsSeen().size(), k);
    }
    QVERIFY(!qobject_cast<QPushButton*>(atTheSpot()));
}

void TestMondai2::elevenWrongAnswersLeaveTheRightOne()
{
    openWindow(questionDraws(3));  // 安山岩
    click(w(kStart));
    for (std::string_view hint : kHint)
        click(w(hint));
    for (int rock = 1; rock <= 12; ++rock) {
        if (rock == 3)
            continue;
        QCOMPARE(answer(kAnswerFor(rock)), u"hazure"_qs);
        QCOMPARE(progress(), (Progress{Stage::Answering, 4}));
    }
    for (int rock = 1; rock <= 12; ++rock)
        QCOMPARE(isSeen(w(kAnswerFor(rock))), rock == 3);
    QCOMPARE(answer(answerFor("安山岩")), u"atari"_qs);
    QCOMPARE(progress(), (Progress{Stage::Waiting, 0}));
}

// A name in the file that differs by one character from its button: no button is right, and
// after hint 4 and twelve wrong answers only Back and the sound switch are left.
void TestMondai2::renamedRockCannotBeAnswered()
{
    file_.write(u"値"_qs, 3, u"安山岩　"_qs);
    openWindow(questionDraws(3));
    click(w(kStart));
    for (std::string_view hint : kHint)
        click(w(hint));
    for (int rock : {3, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12})
        QCOMPARE(answer(kAnswerFor(rock)), u"hazure"_qs);
    for (std::string_view name : kAnswerButtons)
        QVERIFY2(!w(name)->isVisible(), name.data());
    QCOMPARE(progress(), (Progress{Stage::Answering, 4}));
    QVERIFY(!qobject_cast<QPushButton*>(atTheSpot()));
    w(kBack)->setFocus();
    QStringList cycle = tabCycle();
    cycle.sort();
    QCOMPARE(cycle, namesOf({kSoundSwitch, kBack}));
    click(w(kBack));
    QVERIFY(!window_->isVisible());
}

void TestMondai2::emptyDataFile()
{
    file_.writeBytes({});
    QVERIFY(openWindow(questionDraws(8)));  // no message
    QCOMPARE(modals_.appearedCount(), 0);
    for (std::string_view title : {kNameTitle, kPanelTitle[1], kPanelTitle[4], kPanelTitle[8]})
        QCOMPARE(shown(title), QString());
    click(w(kStart));
    for (std::string_view hint : kHint)
        click(w(hint));
    QCOMPARE(panelsSeen().size(), 4);
    for (int n = 1; n <= 8; ++n)
        QCOMPARE(shown(panel(n).value), QString());
    QCOMPARE(answer(answerFor("砂岩")), u"hazure"_qs);  // the rock drawn
    QVERIFY(!w(answerFor("砂岩"))->isVisible());
    QCOMPARE(endings_, 0);
}

void TestMondai2::fileGoneAtStart()
{
    openWindow({rockDraw(4)});
    file_.remove();
    modals_.onNextModal([this](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        messages_ << box->windowTitle() + u'|' + box->text();
        box->accept();
    });
    click(w(kStart));
    QCOMPARE(messages_, QStringList{u"pelvaro|読み込みに必要なCSVファイルが見つかりません。"_qs});
    QCOMPARE(endings_, 0);
    // That Start is abandoned: no question dealt, the answer area closed, Start on its spot.
    QVERIFY(window_->isVisible());
    QCOMPARE(shown(kRockName), QString());
    QCOMPARE(atTheSpot(), w(kStart));
    QCOMPARE(panelsSeen(), QSet<int>{});
    for (std::string_view name : kAnswerButtons)
        QVERIFY2(hiddenEverywhere(w(name)), name.data());

    // Once the file is back, Start deals.
    file_.write();
    click(w(kStart));
    QCOMPARE(progress(), (Progress{Stage::Dealt, 0}));
    QCOMPARE(shown(panel(4).value), rockField(u"値"_qs, 4, 6));
}

void TestMondai2::fileMissingAtOpeningEndsProgram()
{
    file_.remove();
    modals_.onNextModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        messages_ << box->text();
        QCOMPARE(box->icon(), QMessageBox::NoIcon);
        QCOMPARE(endings_, 0);  // the end comes once the message is dismissed
        box->accept();
    });
    QWidget owner;
    owner.show();
    study::openStudyWindow<mondai2>(&owner);
    bool windowShown = false;
    for (QWidget* top : QApplication::topLevelWidgets())
        windowShown |= top->objectName() == u"mondai2"_qs && top->isVisible();
    QCOMPARE(messages_, QStringList{u"読み込みに必要なCSVファイルが見つかりません。"_qs});
    QCOMPARE(endings_, 1);
    QVERIFY(!windowShown);
}

// Tab reaches, and Space presses, only controls the pupil sees: never a hint button under
// Start or `cover`, an answer button under `Text10` or `Text20`, or the name row.
void TestMondai2::keyboardReachesOnlyWhatIsSeen()
{
    openWindow({rockDraw(2), hintDraw(7), hintDraw(3)});
    QCOMPARE(QApplication::focusWidget(), w(kStart));
    QStringList cycle = tabCycle();
    QCOMPARE(cycle, namesOf({kStart, kSoundSwitch, kBack}));

    QTest::keyClick(w(kStart), Qt::Key_Space);  // Start from the keyboard
    QCOMPARE(progress(), (Progress{Stage::Dealt, 0}));
    cycle = tabCycle();
    cycle.sort();
    QCOMPARE(cycle, namesOf({kSoundSwitch, kHint[1], kBack}));

    w(kHint[1])->setFocus();
    QTest::keyClick(w(kHint[1]), Qt::Key_Space);
    QCOMPARE(progress(), (Progress{Stage::Answering, 1}));
    cycle = tabCycle();
    for (std::string_view name : kAnswerButtons)
        QVERIFY2(cycle.contains(nameOf(name)), name.data());
    QVERIFY(cycle.contains(nameOf(kHint[2])));
    for (std::string_view name :
         {kHint[3], kHint[4], kStart, kRockName, kNameTitle, kNameRowCover, kQuestionCover, kAnswerCover})
        QVERIFY2(!cycle.contains(nameOf(name)), name.data());

    // Blocked: the prompt keeps every answer button out of reach.
    w(answerFor("流紋岩"))->setFocus();
    modals_.onNextModal([](QWidget*) {});
    QTest::keyClick(w(answerFor("流紋岩")), Qt::Key_Space);  // wrong
    QCOMPARE(progress(), (Progress{Stage::Blocked, 1}));
    cycle = tabCycle();
    cycle.sort();
    QCOMPARE(cycle, namesOf({kSoundSwitch, kHint[2], kBack}));
}

void TestMondai2::escIsBack()
{
    openWindow();
    click(w(kStart));
    click(w(kHint[1]));
    auto& atari = feedback::soundPlayer(feedback::Popup::atari);
    auto& hazure = feedback::soundPlayer(feedback::Popup::hazure);
    // Esc from a box the pupil typed into, as from anywhere.
    click(w(panel(2).cover));
    QTest::keyClicks(QApplication::focusWidget(), u"x"_qs);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!window_->isVisible());
    QCOMPARE(atari.receivedCommands(), QStringList{u"close"_qs});
    QCOMPARE(hazure.receivedCommands(), QStringList{u"close"_qs});
    QCOMPARE(modals_.appearedCount(), 0);
}

void TestMondai2::launcherOpensModallyAndAfresh()
{
    pelvaromain main;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    main.tabs()->setCurrentIndex(4);
    QPushButton* launcher = control<QPushButton>(main.tabs()->page(4), charts::kHintQuizLauncher);
    QString caption;
    bool modal = false, mainBlocked = false, checked = false;
    modals_.onNextModal([&](QWidget* window) {
        caption = window->windowTitle();
        modal = window->isModal();
        mainBlocked = QApplication::activeModalWidget() == window;
        control<QCheckBox>(window, kSoundSwitch)->setChecked(false);
        QTest::keyClick(window, Qt::Key_Escape);
    });
    click(launcher);  // returns once the window has closed
    QCOMPARE(caption, u"４ヒントクイズ"_qs);
    QVERIFY(modal && mainBlocked);

    modals_.onNextModal([&](QWidget* window) {
        checked = control<QCheckBox>(window, kSoundSwitch)->isChecked();
        QTest::keyClick(window, Qt::Key_Escape);
    });
    click(launcher);
    QVERIFY(checked);
    QVERIFY(modals_.allAppearedAndClosed());
}

QTEST_MAIN(TestMondai2)
#include "tst_mondai2.moc"
