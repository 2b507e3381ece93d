// What the study windows' tables promise a pupil, checked on the windows they build rather than
// against a second copy of the tables: every cover spans whatever it lies over, the controls
// that share a spot are stacked in the order their stages need them, and each rock button's
// caption and answer belong to its rock.
#include "data/catalogue.h"
#include "feedback/feedback.h"
#include "forms/formdialog.h"
#include "pupil.h"
#include "study/mondai1.h"
#include "study/mondai2.h"
#include "study/mondai3.h"
#include "studydata.h"

#include <QAbstractButton>
#include <QDir>

#include <functional>
#include <memory>
#include <vector>

using namespace forms;

namespace {

std::unique_ptr<FormDialog> makeWindow(const QString& name)
{
    if (name == u"mondai1")
        return std::make_unique<mondai1>();
    if (name == u"mondai2")
        return std::make_unique<mondai2>();
    return std::make_unique<mondai3>();
}

// Names top to bottom, each lying over part of the next: the order their stages show them.
using Stack = std::vector<std::string_view>;

std::vector<Stack> stacksOf(const QString& window)
{
    std::vector<Stack> stacks;
    if (window == u"mondai1") {
        using namespace mondai1roles;
        // Until the first choice the cover hides every row; after it each grey box hides its
        // value until its arrow is pressed.
        for (int k = 2; k <= 11; ++k) {
            stacks.push_back({kStudyCover, kGrey[k], kValue[k]});
            stacks.push_back({kStudyCover, kArrow[k]});
        }
        stacks.push_back({kStudyCover, kValue[1]});
    } else if (window == u"mondai2") {
        using namespace mondai2roles;
        // Waiting: Start over the cover; the cover over hint 1; then each hint over the next.
        stacks.push_back({kStart, kQuestionCover, kHint[1], kHint[2], kHint[3], kHint[4]});
        for (int rock = 1; rock <= data::kRockCount; ++rock)
            stacks.push_back({kAnswerCover, kNextHintPrompt, kAnswerFor(rock)});
        for (int k = 1; k <= 4; ++k)
            stacks.push_back({kAnswerCover, kHintBanner[k]});
        for (int n = 1; n <= 8; ++n) {
            stacks.push_back({kQuestionCover, kPanelCover[n], kPanelValue[n]});
            stacks.push_back({kQuestionCover, kPanelCover[n], kPanelTitle[n]});
        }
        stacks.push_back({kQuestionCover, kTitleBanner});
        stacks.push_back({kNameRowCover, kRockName});
        stacks.push_back({kNameRowCover, kNameTitle});
    } else {
        using namespace mondai3roles;
        stacks.push_back({kStart, kQuestionCover, kTitleBanner});  // Start over the cover until Start
        for (int rock = 1; rock <= data::kRockCount; ++rock)
            stacks.push_back({kAnswerCover, kAnswerFor(rock)});
        stacks.push_back({kAnswerCover, kAnswerBanner});
        stacks.push_back({kNameRowCover, kRockName});
        stacks.push_back({kNameRowCover, kNameTitle});
    }
    return stacks;
}

QString listed(const Stack& stack)
{
    QStringList names;
    for (std::string_view name : stack)
        names << nameOf(name);
    return names.join(u" over "_qs);
}

}  // namespace

class TestStudyTables : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void coversSpanWhatTheyHide_data() { addWindowRows(); }
    void coversSpanWhatTheyHide();
    void sharedSpotsStackInStageOrder_data() { addWindowRows(); }
    void sharedSpotsStackInStageOrder();
    void rockButtonsBelongToTheirRocks_data() { addWindowRows(); }
    void rockButtonsBelongToTheirRocks();

private:
    static void addWindowRows();
    // Plays one question of a quiz on rock `rock` and answers with `rock`'s button: the popup seen.
    QString answerOwnButton(FormDialog& window, const QString& name, int rock);

    StudyDataFile file_;
    ModalWatch modals_;
};

void TestStudyTables::initTestCase()
{
    QVERIFY(QDir::setCurrent(QStringLiteral(TESSIMORA_SOURCE_DIR "/assets")));  // the image quiz's pictures
}

void TestStudyTables::init()
{
    file_.write();
    feedback::setPopupIntervalForTesting(kShortPopupInterval);
}

void TestStudyTables::cleanup()
{
    const bool modalsClosed = modals_.finish();
    feedback::setPopupIntervalForTesting(std::chrono::milliseconds(0));
    data::setRandomSourceForTesting(nullptr);
    const bool noneLeft = noWindowLeft();
    QVERIFY(modalsClosed);
    QVERIFY(noneLeft);
}

void TestStudyTables::addWindowRows()
{
    QTest::addColumn<QString>("window");
    for (const char* name : {"mondai1", "mondai2", "mondai3"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Wherever a cover (a text box) lies over the middle of a control beneath it, it lies over the
// whole of it, so that nothing of a hidden value or answer shows beside its cover. (Painted items are the ground
// every control stands on, a card beneath its boxes, so they do not count.)
void TestStudyTables::coversSpanWhatTheyHide()
{
    QFETCH(QString, window);
    const std::unique_ptr<FormDialog> w = makeWindow(window);
    QList<QWidget*> stack;  // bottom to top
    for (QObject* child : w->surface()->children())
        if (auto* control = qobject_cast<QWidget*>(child); control && !control->objectName().isEmpty())
            stack << control;
    int overlaps = 0;
    for (int upper = 0; upper < stack.size(); ++upper) {
        if (!withTextBox(stack[upper], [](auto*) {}))
            continue;  // a button may stand on a cover, as Start does
        const QRect over = stack[upper]->geometry();
        for (int lower = 0; lower < upper; ++lower) {
            const QRect under = stack[lower]->geometry();
            if (!over.contains(under.center()))
                continue;
            ++overlaps;
            QVERIFY2(over.contains(under),
                     qPrintable(stack[upper]->objectName() + u" lies over part of "_qs + stack[lower]->objectName()));
        }
    }
    QVERIFY(overlaps > 0);  // the window works through covers at all
}

void TestStudyTables::sharedSpotsStackInStageOrder()
{
    QFETCH(QString, window);
    const std::unique_ptr<FormDialog> w = makeWindow(window);
    const QObjectList order = w->surface()->children();  // bottom to top
    for (const Stack& stack : stacksOf(window)) {
        for (std::size_t i = 0; i + 1 < stack.size(); ++i) {
            QWidget* upper = w->control(stack[i]);
            QWidget* lower = w->control(stack[i + 1]);
            QVERIFY2(upper->geometry().intersects(lower->geometry()), qPrintable(listed(stack)));
            QVERIFY2(order.indexOf(upper) > order.indexOf(lower), qPrintable(listed(stack)));
        }
    }
}

QString TestStudyTables::answerOwnButton(FormDialog& window, const QString& name, int rock)
{
    QString popup;
    const auto armed = modals_.onNextModalInScope([&popup](QWidget* modal) { popup = modal->objectName(); });
    if (name == u"mondai2") {
        data::setRandomSourceForTesting(
            std::make_unique<ScriptedRandom>(std::deque<float>{rockDraw(rock), hintDraw(4)}));
        click(window.control(mondai2roles::kStart));
        click(window.control(mondai2roles::kHint[1]));
        click(window.control(mondai2roles::kAnswerFor(rock)));
    } else {
        data::setRandomSourceForTesting(
            std::make_unique<ScriptedRandom>(std::deque<float>{rockDraw(rock), kFirstSpecimen}));
        click(window.control(mondai3roles::kStart));
        click(window.control(mondai3roles::kAnswerFor(rock)));
    }
    return popup;
}

// Rock n's button carries rock n's name, and pressing it chooses rock n (memorization) or
// names rock n right (the quizzes), whatever the captions were typed from.
void TestStudyTables::rockButtonsBelongToTheirRocks()
{
    QFETCH(QString, window);
    std::unique_ptr<FormDialog> w = makeWindow(window);
    if (window == u"mondai1")
        QVERIFY(static_cast<mondai1*>(w.get())->load());
    else if (window == u"mondai2")
        QVERIFY(static_cast<mondai2*>(w.get())->load());
    else
        QVERIFY(static_cast<mondai3*>(w.get())->load());
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    for (int rock = 1; rock <= data::kRockCount; ++rock) {
        const std::string_view button =
            window == u"mondai1" ? mondai1roles::kRockButtonFor(rock) : study::kAnswerFor(rock);
        QCOMPARE(w->control<QAbstractButton>(button)->text(), data::rockName(rock));
        if (window == u"mondai1") {
            click(w->control(button));
            QCOMPARE(int(static_cast<mondai1*>(w.get())->shownRow()), rock + 1);  // after the header row
            QCOMPARE(boxText(w->control(mondai1roles::kValue[1])), data::rockName(rock));
        } else {
            QCOMPARE(answerOwnButton(*w, window, rock), window == u"mondai2" ? u"atari"_qs : u"atari2"_qs);
        }
    }
}

QTEST_MAIN(TestStudyTables)
#include "tst_studytables.moc"
