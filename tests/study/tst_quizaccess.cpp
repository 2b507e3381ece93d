// Both quizzes as a screen reader meets them: in each state a pupil passes through, nothing that
// lies under a cover is exposed, and the answer key (the name row, covered for good) never is.
#include "accessibility.h"
#include "feedback/feedback.h"
#include "pupil.h"
#include "study/mondai2.h"
#include "study/mondai3.h"
#include "studydata.h"

#include <QAbstractButton>

using namespace forms;

class TestQuizAccess : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void fourHintQuiz_data();
    void fourHintQuiz();
    void imageQuiz();

private:
    void checkExposed(FormDialog& window, const QString& state);
    QAccessibleInterface* questionPicture(FormDialog& window);

    StudyDataFile file_;
    ModalWatch modals_;
};

void TestQuizAccess::init()
{
    file_.write();
    QDir::setCurrent(QStringLiteral(TESSIMORA_APP_DIR));  // the shipped pictures, as the program finds them
    // The image quiz draws one of the rock's shipped pictures as well.
    data::setRandomSourceForTesting(std::make_unique<ScriptedRandom>(std::deque<float>{rockDraw(3), kFirstSpecimen}));
    feedback::setPopupIntervalForTesting(kShortPopupInterval);
}

void TestQuizAccess::cleanup()
{
    const bool modalsClosed = modals_.finish();
    feedback::setPopupIntervalForTesting(std::chrono::milliseconds(0));
    data::setRandomSourceForTesting(nullptr);
    const bool noneLeft = noWindowLeft();
    QVERIFY(modalsClosed);
    QVERIFY(noneLeft);
}

void TestQuizAccess::checkExposed(FormDialog& window, const QString& state)
{
    QWidget* key = window.control(mondai2roles::kRockName);
    static_assert(mondai2roles::kRockName == mondai3roles::kRockName);
    QVERIFY2(!boxText(key).isEmpty() || state == u"waiting"_qs, qPrintable(state));
    for (const Exposed& e : readableUnder(&window)) {
        auto* control = qobject_cast<QWidget*>(e.object);
        if (!control || control->parentWidget() != window.surface())
            continue;
        QVERIFY2(control != key, qPrintable(state + u": the answer key is exposed"_qs));
        QVERIFY2(isSeen(control), qPrintable(state + u": covered "_qs + control->objectName() + u" is exposed"_qs));
    }
}

void TestQuizAccess::fourHintQuiz_data()
{
    QTest::addColumn<bool>("startedBeforeOpening");
    QTest::newRow("screen reader started with the quiz open") << false;
    // A quiz opened and closed with no screen reader running; one starts while no study window
    // is open, then the quiz is opened again.
    QTest::newRow("screen reader started with no study window open") << true;
}

void TestQuizAccess::fourHintQuiz()
{
    QFETCH(bool, startedBeforeOpening);
    if (startedBeforeOpening) {
        mondai2 earlier;
        QVERIFY(earlier.load());
        earlier.show();
        QVERIFY(QTest::qWaitForWindowExposed(&earlier));
        QAccessible::setActive(false);
        earlier.close();
        QAccessible::setActive(true);
    }
    // Rock 3; hint 1 takes panel 4 (a hint draws floor(10 × r)).
    data::setRandomSourceForTesting(std::make_unique<ScriptedRandom>(std::deque<float>{rockDraw(3), 0.45f}));
    mondai2 window;
    QVERIFY(window.load());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (!startedBeforeOpening)
        QAccessible::setActive(true);
    checkExposed(window, u"waiting"_qs);
    click(window.control(mondai2roles::kStart));
    checkExposed(window, u"dealt"_qs);
    click(window.control(mondai2roles::kHint[1]));
    checkExposed(window, u"hint 1"_qs);
    auto* wrong = window.control<QAbstractButton>(mondai2roles::kAnswerFor(rockNumberOf("流紋岩")));
    QVERIFY(wrong->text() != boxText(window.control(mondai2roles::kRockName)));  // not the rock asked about
    click(wrong);                                                                // returns once the popup has closed
    checkExposed(window, u"blocked"_qs);
}

void TestQuizAccess::imageQuiz()
{
    mondai3 window;
    QVERIFY(window.load());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QAccessible::setActive(true);
    checkExposed(window, u"waiting"_qs);
    QVERIFY(!questionPicture(window));  // nothing to see yet
    click(window.control(mondai3roles::kStart));
    QVERIFY(!window.control(mondai3roles::kStart)->isVisible());
    checkExposed(window, u"question"_qs);

    // The photograph is there for a screen reader too, named for what it is, not for its rock.
    QAccessibleInterface* picture = questionPicture(window);
    QVERIFY(picture);
    QCOMPARE(picture->text(QAccessible::Name), u"問題の岩石の写真"_qs);
    for (int k = 1; k <= data::kRockCount; ++k)
        QVERIFY(!picture->text(QAccessible::Name).contains(data::rockName(k)));
}

// The image quiz's picture as a screen reader finds it, or null while it is out of sight.
QAccessibleInterface* TestQuizAccess::questionPicture(FormDialog& window)
{
    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(window.surface());
    for (int i = 0; i < group->childCount(); ++i) {
        QAccessibleInterface* part = group->child(i);
        if (part->role() == QAccessible::Graphic && !part->state().invisible)
            return part;
    }
    return nullptr;
}

QTEST_MAIN(TestQuizAccess)
#include "tst_quizaccess.moc"
