// Review mode said inside the quiz windows, not only in their captions (which some platforms
// hide): the waiting pupil reads it where the launcher's quiz says only how to begin.
#include "pupil.h"
#include "study/mondai2.h"
#include "study/mondai3.h"
#include "studydata.h"

#include <memory>

class TestReviewWaiting : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { file_.write(); }
    void cleanup() { QVERIFY(noWindowLeft()); }
    void waitingCover_data();
    void waitingCover();

private:
    StudyDataFile file_;
};

void TestReviewWaiting::waitingCover_data()
{
    QTest::addColumn<bool>("imageQuiz");
    QTest::addColumn<bool>("review");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("words");
    const QString plain = u"下のボタンを押して始めましょう。"_qs;
    const QString review = u"苦手な岩石の練習です。下のボタンを押して始めましょう。"_qs;
    QTest::newRow("four-hint quiz") << false << false << u"４ヒントクイズ"_qs << plain;
    QTest::newRow("four-hint quiz, review") << false << true << u"４ヒントクイズ（苦手な岩石）"_qs << review;
    QTest::newRow("image quiz") << true << false << u"画像クイズ"_qs << plain;
    QTest::newRow("image quiz, review") << true << true << u"画像クイズ（苦手な岩石）"_qs << review;
}

void TestReviewWaiting::waitingCover()
{
    QFETCH(bool, imageQuiz);
    QFETCH(bool, review);
    QFETCH(QString, caption);
    QFETCH(QString, words);
    std::optional<record::ReviewHistory> history;
    if (review)
        history = record::ReviewHistory{};
    std::unique_ptr<study::QuizDialog> window;
    if (imageQuiz)
        window = std::make_unique<mondai3>(nullptr, history);
    else
        window = std::make_unique<mondai2>(nullptr, history);
    QVERIFY(imageQuiz ? static_cast<mondai3*>(window.get())->load() : static_cast<mondai2*>(window.get())->load());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));

    QCOMPARE(window->windowTitle(), caption);
    // The words stand at the top of the cover, across the window; the pupil sees the cover there.
    QWidget* cover = window->control(study::kQuestionCover);
    const QPoint wordsAt = cover->mapTo(window.get(), QPoint(cover->width() / 2, 8));
    QCOMPARE(window->childAt(wordsAt), cover);
    QCOMPARE(forms::boxText(cover), words);
    QVERIFY(QFontMetrics(cover->font()).horizontalAdvance(words) < cover->width());
}

QTEST_MAIN(TestReviewWaiting)
#include "tst_reviewwaiting.moc"
