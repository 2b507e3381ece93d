// Practice where the record says the pupil is weak, walked as a pupil walks it: File >
// 学習の記録, the record window's review button, a review question named right after two wrong
// names, the card 「くらべてみよう」 with the right pair and its differing fields marked, and back
// to the quiz's start screen. The launchers' quizzes stay as they were.
#include "charts/charttabs.h"
#include "data/cp932.h"
#include "data/recordtable.h"
#include "feedback/feedback.h"
#include "forms/tabcontrol.h"
#include "pupil.h"
#include "record/recorder.h"
#include "record/recordwindow.h"
#include "shell/pelvaromain.h"
#include "shownmain.h"
#include "study/kurabete.h"
#include "study/mondai2.h"
#include "study/mondai3.h"
#include "studydata.h"

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

using namespace std::chrono_literals;

namespace {

// Fields 3 and 9 of 安山岩 and 玄武岩 say the same; every other field differs.
constexpr int kSameFields[] = {3, 9};
QString fieldText(int rock, int f)
{
    if ((rock == 3 || rock == 5) &&
        std::find(std::begin(kSameFields), std::end(kSameFields), f) != std::end(kSameFields))
        return u"同じ:"_qs + QString::number(f);
    return rockField(u"値"_qs, rock, f);
}

QByteArray recordLine(const char* rest)
{
    const QDateTime now = QDateTime::currentDateTime();
    return now.toOffsetFromUtc(now.offsetFromUtc()).toString(Qt::ISODate).toUtf8() + ',' + rest + '\n';
}

// The pupil's key: to the open menu, else to the window holding the focus.
void press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = QApplication::activePopupWidget();
    if (!target)
        target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, key, modifiers);
}

}  // namespace

class TestReviewWalk : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void menuItemAboveExit();
    void reviewQuestionEndsInTheComparisonCard();
    void launcherQuizIsAsBefore();
    void cardByKeyboardAndScreenReader();

private:
    void writeData();

    QTemporaryDir pictures_;
    QTemporaryDir state_;
    StudyDataFile file_;
    ModalWatch modals_;
    MadeWindows made_;
};

void TestReviewWalk::initTestCase()
{
    QVERIFY(prepareMainWindowFolder(pictures_));
    QVERIFY(state_.isValid());
    record::startRecording(state_.path());
    feedback::setPopupIntervalForTesting(kShortPopupInterval);
}

void TestReviewWalk::init()
{
    writeData();
    // Every rock named right at once four times, but 安山岩, taken for 玄武岩; 流紋岩 asked last,
    // and no rock waiting a whole round of twelve questions.
    QByteArray bytes(record::kFirstLine);
    for (int round = 0; round < 4; ++round) {
        if (round == 3)
            bytes += recordLine("hint,安山岩,right,2,玄武岩");
        for (int rock = 12; rock >= 1; --rock)
            if (rock != 3)
                bytes += recordLine(("hint," + data::rockName(rock).toStdString() + ",right,1,").c_str());
    }
    QFile f(record::activeRecord()->path());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

void TestReviewWalk::cleanup()
{
    data::setRandomSourceForTesting(nullptr);
    QVERIFY2(modals_.allAppearedAndClosed(), "every window the walk opened showed and closed");
    modals_.reset();
    QVERIFY(made_.endAndCheckNoneLeft());
}

void TestReviewWalk::cleanupTestCase()
{
    record::stopRecording();
    feedback::setPopupIntervalForTesting(0ms);
}

void TestReviewWalk::writeData()
{
    QStringList lines;
    QStringList header;
    for (int f = 1; f <= 11; ++f)
        header << headerField(f);
    lines << header.join(u',');
    for (int n = 1; n <= data::kRockCount; ++n) {
        QStringList fields;
        for (int f = 1; f <= 11; ++f)
            fields << fieldText(n, f);
        lines << fields.join(u',');
    }
    file_.writeBytes(data::encodeCp932(lines.join(u"\r\n"_qs) + u"\r\n"_qs));
}

// ﾌｧｲﾙ: 学習の記録(&R), a separator, 終了(&X); nothing else of the menu bar changes.
void TestReviewWalk::menuItemAboveExit()
{
    pelvaromain* main = shownMain(made_);
    auto* faileme = main->menuBar()->findChild<QMenu*>(u"faileme"_qs);
    QVERIFY(faileme);
    const QList<QAction*> items = faileme->actions();
    QCOMPARE(items.size(), 3);
    QCOMPARE(items[0]->objectName(), u"kirokume"_qs);
    QCOMPARE(items[0]->text(), u"学習の記録(&R)"_qs);
    QVERIFY(items[1]->isSeparator());
    QCOMPARE(items[2]->objectName(), u"endme"_qs);
    QStringList menus;
    for (QAction* a : main->menuBar()->actions())
        menus << a->text();
    QCOMPARE(menus, (QStringList{u"ﾌｧｲﾙ(&F)"_qs, u"ﾍﾙﾌﾟ(&H)"_qs}));
}

void TestReviewWalk::reviewQuestionEndsInTheComparisonCard()
{
    // The picker's draw: with 安山岩 alone in box 1 (weight 16) and the other ten it may ask in
    // box 5 (weight 1 each, 流紋岩 just asked), r = 0.5 falls on 安山岩. Then hints 1 to 3.
    data::setRandomSourceForTesting(
        std::make_unique<ScriptedRandom>(std::deque<float>{0.5f, hintDraw(4), hintDraw(3), hintDraw(2)}));
    pelvaromain* main = shownMain(made_);

    QString recordCaption, reviewLine, quizCaption, cardCaption;
    QStringList popups;
    mondai2::Progress afterCard{};
    bool startSeenAfterCard = false;
    int rowAsked = 0;
    QList<int> marked;
    QStringList cardTexts, titles;
    bool picturesShown = false;

    modals_.onNextModal([&](QWidget* recordWindow) {
        recordCaption = recordWindow->windowTitle();
        auto* window = qobject_cast<record::RecordWindow*>(recordWindow);
        QVERIFY(window);
        reviewLine = window->reviewLine()->text();
        QPushButton* reviewButton = window->reviewButton(record::Activity::HintQuiz);
        QCOMPARE(reviewButton->text(), u"苦手な岩石で４ヒントクイズ"_qs);
        QCOMPARE(window->reviewButton(record::Activity::ImageQuiz)->text(), u"苦手な岩石で画像クイズ"_qs);

        modals_.onNextModal([&](QWidget* quizWindow) {
            auto* quiz = qobject_cast<mondai2*>(quizWindow);
            QVERIFY(quiz);
            quizCaption = quiz->windowTitle();
            const auto w = [quiz](std::string_view name) { return quiz->control(name); };
            const auto answer = [&](std::string_view name) {
                modals_.onNextModal([&](QWidget* popup) { popups << popup->objectName(); });
                click(w(study::kAnswerFor(rockNumberOf(name))));
            };
            using namespace mondai2roles;
            click(w(kStart));
            rowAsked = quiz->shownRow();
            click(w(kHint[1]));
            answer("玄武岩");
            click(w(kHint[2]));
            answer("流紋岩");
            click(w(kHint[3]));
            // The right name: atari, then the card over the quiz, closed by Esc.
            modals_.onNextModal([&](QWidget* popup) { popups << popup->objectName(); });
            QTimer cardWatch;
            QObject::connect(&cardWatch, &QTimer::timeout, [&] {
                auto* card = qobject_cast<study::kurabete*>(QApplication::activeModalWidget());
                if (!card || !card->isVisible())
                    return;
                cardWatch.stop();
                {
                    cardCaption = card->windowTitle();
                    marked = card->differing();
                    QTableWidget* table = card->table();
                    for (int row = 0; row < table->rowCount(); ++row) {
                        titles << table->item(row, 0)->text();
                        cardTexts << table->item(row, 1)->text() + u'|' + table->item(row, 2)->text();
                    }
                    picturesShown = !card->picture(0)->pixmap().isNull() && !card->picture(1)->pixmap().isNull();
                    QTest::keyClick(card, Qt::Key_Escape);
                }
            });
            cardWatch.start(5);
            click(w(study::kAnswerFor(rockNumberOf("安山岩"))));
            QVERIFY2(!cardWatch.isActive(), "the card showed");
            afterCard = quiz->progress();
            startSeenAfterCard = isSeen(w(kStart));
            QTest::keyClick(quiz, Qt::Key_Escape);
        });
        click(reviewButton);  // returns once the quiz has closed
        click(recordWindow->findChild<QPushButton*>(u"tojiru"_qs));
    });
    press(main, Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget());
    press(main, Qt::Key_R);  // returns once the record window has closed

    QCOMPARE(recordCaption, u"学習の記録"_qs);
    QVERIFY2(reviewLine.contains(u"４ヒントクイズ：安山岩を多く出します。"_qs), qPrintable(reviewLine));
    QCOMPARE(quizCaption, u"４ヒントクイズ（苦手な岩石）"_qs);
    QCOMPARE(rowAsked, data::dataRowOf(3));
    QCOMPARE(popups, (QStringList{u"hazure"_qs, u"hazure"_qs, u"atari"_qs}));

    // The card: 安山岩 against the first wrong name, 玄武岩; the titles from the header row,
    // fields 3 to 9 first with the two that say the same unmarked, then 2, 10 and 11 unmarked.
    QCOMPARE(cardCaption, u"くらべてみよう"_qs);
    QCOMPARE(marked, (QList<int>{4, 5, 6, 7, 8}));
    const int order[] = {3, 4, 5, 6, 7, 8, 9, 2, 10, 11};
    QCOMPARE(titles.size(), 10);
    for (int row = 0; row < 10; ++row) {
        const int f = order[row];
        const bool markedField = f >= 4 && f <= 8;
        QCOMPARE(titles[row], markedField ? u"● "_qs + headerField(f) : headerField(f));
        QCOMPARE(cardTexts[row], fieldText(3, f) + u'|' + fieldText(5, f));
    }
    QVERIFY(picturesShown);
    QCOMPARE(afterCard, (mondai2::Progress{study::Stage::Waiting, 0}));
    QVERIFY(startSeenAfterCard);

    // The question is in the record like any other.
    const record::RecordContents contents = record::activeRecord()->read();
    const record::Entry& last = contents.entries.last();
    QCOMPARE(last.rock, 3);
    QVERIFY(last.right);
    QCOMPARE(last.wrong, (QList<int>{5, 1}));
    QCOMPARE(last.hints, 3);
}

// From the launcher the quiz is as it was: its own caption and the clock-seeded draw, whatever
// the record says.
void TestReviewWalk::launcherQuizIsAsBefore()
{
    data::setRandomSourceForTesting(std::make_unique<ScriptedRandom>(std::deque<float>{rockDraw(9), rockDraw(1)}));
    pelvaromain* main = shownMain(made_);
    main->tabs()->setCurrentIndex(4);
    QString hintCaption, imageCaption;
    int hintRow = 0, imageRow = 0;
    modals_.onNextModal([&](QWidget* window) {
        auto* quiz = qobject_cast<mondai2*>(window);
        hintCaption = quiz->windowTitle();
        QVERIFY(!quiz->inReview());
        click(quiz->control(mondai2roles::kStart));
        hintRow = quiz->shownRow();
        QTest::keyClick(quiz, Qt::Key_Escape);
    });
    click(forms::control<QPushButton>(main->tabs()->page(4), charts::kHintQuizLauncher));
    modals_.onNextModal([&](QWidget* window) {
        auto* quiz = qobject_cast<mondai3*>(window);
        imageCaption = quiz->windowTitle();
        QVERIFY(!quiz->inReview());
        click(quiz->control(mondai3roles::kStart));
        imageRow = quiz->questionRow();
        QTest::keyClick(quiz, Qt::Key_Escape);
    });
    click(forms::control<QPushButton>(main->tabs()->page(4), charts::kImageQuizLauncher));
    QCOMPARE(hintCaption, u"４ヒントクイズ"_qs);
    QCOMPARE(hintRow, data::dataRowOf(9));
    QCOMPARE(imageCaption, u"画像クイズ"_qs);
    QCOMPARE(imageRow, data::dataRowOf(1));
}

// The card by keys alone and as a screen reader reads it: the close button first, Tab to the
// table and back, each cell named with its rock and field and the differing ones said so.
void TestReviewWalk::cardByKeyboardAndScreenReader()
{
    data::RecordTable table;
    qint16 count = 0;
    QVERIFY(!data::loadRecordTable(table, count, data::OpenMode::Plain).openFailed());
    auto* card = made_.keep(new study::kurabete(table, 3, 5));
    card->show();
    QVERIFY(QTest::qWaitForWindowActive(card));
    auto* close = card->findChild<QPushButton*>(u"tojiru"_qs);
    QCOMPARE(QApplication::focusWidget(), close);
    QTest::keyClick(close, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), card->table());
    QTest::keyClick(card->table(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), close);

    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(card->table());
    QCOMPARE(iface->role(), QAccessible::Table);
    QVERIFY(!iface->text(QAccessible::Name).isEmpty());
    QAccessibleTableInterface* cells = iface->tableInterface();
    QVERIFY(cells);
    QCOMPARE(cells->cellAt(0, 0)->text(QAccessible::Name), headerField(3));
    QCOMPARE(cells->cellAt(1, 0)->text(QAccessible::Name), headerField(4) + u"（ちがう）"_qs);
    QCOMPARE(cells->cellAt(7, 0)->text(QAccessible::Name), headerField(2));
    QCOMPARE(cells->cellAt(0, 1)->text(QAccessible::Name),
             u"安山岩の"_qs + headerField(3) + u"："_qs + fieldText(3, 3));
    QCOMPARE(cells->cellAt(1, 2)->text(QAccessible::Name),
             u"玄武岩の"_qs + headerField(4) + u"："_qs + fieldText(5, 4));
    for (int c = 0; c < 2; ++c)
        QCOMPARE(QAccessible::queryAccessibleInterface(card->picture(c))->text(QAccessible::Name),
                 (c == 0 ? u"安山岩"_qs : u"玄武岩"_qs) + u"の写真"_qs);

    QTest::keyClick(card, Qt::Key_Escape);
    QVERIFY(card->isHidden());
}

QTEST_MAIN(TestReviewWalk)
#include "tst_reviewwalk.moc"
