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
    void fourHintQuiz();
    void imageQuiz();

private:
    void checkExposed(FormDialog& window, const QString& state);

    StudyDataFile file_;
    ModalWatch modals_;
};

void TestQuizAccess::init()
{
    file_.write();
    QDir::setCurrent(QStringLiteral(TESSIMORA_APP_DIR));  // the shipped pictures, as the program finds them
    data::setRandomSourceForTesting(std::make_unique<ScriptedRandom>(std::deque<float>{rockDraw(3)}));
    feedback::setPopupIntervalForTesting(kShortPopupInterval);
}

void TestQuizAccess::cleanup()
{
    feedback::setPopupIntervalForTesting(std::chrono::milliseconds(0));
    data::setRandomSourceForTesting(nullptr);
    QVERIFY(modals_.allAppearedAndClosed());
    modals_.reset();
    QVERIFY(noWindowLeft());
}

void TestQuizAccess::checkExposed(FormDialog& window, const QString& state)
{
    QWidget* key = window.control(mondai2roles::kRockName);
    static_assert(mondai2roles::kRockName == mondai3roles::kRockName);
    QVERIFY2(!boxText(key).isEmpty() || state == u"waiting"_qs, qPrintable(state));
    for (const Exposed& e : exposedUnder(&window)) {
        auto* control = qobject_cast<QWidget*>(e.object);
        if (!control || control->parentWidget() != window.surface())
            continue;
        QVERIFY2(control != key, qPrintable(state + u": the answer key is exposed"_qs));
        QVERIFY2(window.isUncovered(control),
                 qPrintable(state + u": covered "_qs + control->objectName() + u" is exposed"_qs));
    }
}

void TestQuizAccess::fourHintQuiz()
{
    mondai2 window;
    QVERIFY(window.load());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    checkExposed(window, u"waiting"_qs);
    click(window.control(mondai2roles::kStart));
    checkExposed(window, u"dealt"_qs);
    click(window.control(mondai2roles::kHint[1]));
    checkExposed(window, u"hint 1"_qs);
    auto* wrong = window.control<QAbstractButton>(mondai2roles::kAnswerFor(rockNumberOf("流紋岩")));
    QVERIFY(wrong->text() != boxText(window.control(mondai2roles::kRockName)));  // not the rock asked about
    click(wrong);  // returns once the popup has closed
    checkExposed(window, u"blocked"_qs);
}

void TestQuizAccess::imageQuiz()
{
    mondai3 window;
    QVERIFY(window.load());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    checkExposed(window, u"waiting"_qs);
    click(window.control(mondai3roles::kStart));
    QVERIFY(!window.control(mondai3roles::kStart)->isVisible());
    checkExposed(window, u"question"_qs);
}

QTEST_MAIN(TestQuizAccess)
#include "tst_quizaccess.moc"
