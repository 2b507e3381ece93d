// Memorization practice as a pupil meets it: the cover before the first choice, the name at
// once and the values under grey boxes after it, "→" uncovering one row, titles that never
// change, and a data file that is empty, vanishes, or is missing at opening.
#include "accessibility.h"
#include "charts/charttabs.h"
#include "controltable.h"
#include "forms/tabcontrol.h"
#include "platform/programend.h"
#include "pupil.h"
#include "shell/pelvaromain.h"
#include "study/mondai1.h"
#include "study/studywindow.h"
#include "studydata.h"
#include "studytest.h"

#include <QAccessible>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

using namespace forms;
using mondai1roles::kBack;
using mondai1roles::kBanner;
using mondai1roles::kRandomChoice;
using mondai1roles::kStudyCover;

namespace {

// Row k: title box, value box, grey box, "→" (rows 2..11).
struct Row {
    // grey and arrow are null in row 1, whose value is the rock's name, so loops that look up
    // either of them start at k = 2.
    const char *title, *value, *grey, *arrow;
};
// A grey box has its value box's number plus ten (Text7 and Text17), but the arrow names jump from
// Command8 to Command22 at row 9. That is why the names are listed here and not computed.
const Row kRows[] = {
    {"Textd1", "Text1", nullptr, nullptr},        {"Textd2", "Text2", "Text12", "Command2"},
    {"Textd3", "Text3", "Text13", "Command3"},    {"Textd4", "Text4", "Text14", "Command4"},
    {"Textd5", "Text5", "Text15", "Command5"},    {"Textd6", "Text6", "Text16", "Command6"},
    {"Textd7", "Text7", "Text17", "Command7"},    {"Textd8", "Text8", "Text18", "Command8"},
    {"Textd9", "Text9", "Text19", "Command22"},   {"Textd10", "Text10", "Text20", "Command23"},
    {"Textd11", "Text11", "Text21", "Command24"},
};
// k counts from 1 to 11 without a check, so row(4) reads kRows[3], and 0 or 12 would read outside
// the table.
const Row& row(int k) { return kRows[k - 1]; }

// Rock buttons in catalogue order.
const char* const kRockButtons[] = {"Command12", "Command13", "Command14", "Command15", "Command16", "Command17",
                                    "Command1",  "Command9",  "Command10", "Command18", "Command20", "Command21"};

// The rock button with rock `name` on it.
std::string_view rockButton(std::string_view name) { return kRockButtons[rockNumberOf(name) - 1]; }

}  // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// the slot it is named after. The tests share window_, file_, modals_, messages_ and endings_,
// which come from the base class.
class TestMondai1 : public StudyWindowTest<mondai1>
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test and again before each data row, so a row does not start
    // from what the one before it left.
    void init();
    void cleanup();

    void controlTable_data();
    void controlTable();
    void coverHidesStudyAreaUntilFirstChoice();
    void choiceShowsNameAndGreyRows();
    void arrowsUncoverTheirRowOnly();
    void nextChoiceCoversBeforeValuesChange();
    void typedGuessSurvivesChoices();
    void titlesComeFromHeaderOnly();
    void randomChoiceLandsOnARock_data();
    void randomChoiceLandsOnARock();
    void emptyDataFile();
    void fileGoneAtChoice();
    void fileMissingAtOpeningEndsProgram();
    void launcherOpensModallyAndEscCloses();
    void keyboardFollowsButtonOrder();
    void screenReaderReadsOnlyWhatIsSeen();
};

void TestMondai1::init() { startTest(); }

void TestMondai1::cleanup() { endTest(); }

// Each grey box has exactly the rectangle of its value box and is listed before it: Text21 and
// Text11 both sit at {5520, 6480, 5895, 735}. The covering rests on that order alone, so a swapped
// pair would show the value even though each position was still right.
void TestMondai1::controlTable_data()
{
    // Topmost first, as the layout stacks them.
    addControlRows({
        {"cover", {2160, 360, 9375, 7095}},    {"Command24", {4680, 6480, 735, 375}},
        {"Command23", {4680, 5520, 735, 375}}, {"Command22", {4680, 5040, 735, 375}},
        {"Text21", {5520, 6480, 5895, 735}},   {"Text20", {5520, 5520, 5895, 735}},
        {"Text19", {5520, 5040, 5895, 255}},   {"Text18", {5520, 4560, 5895, 255}},
        {"Text11", {5520, 6480, 5895, 735}},   {"Text10", {5520, 5520, 5895, 735}},
        {"Text9", {5520, 5040, 5895, 255}},    {"Textd11", {2280, 6480, 2295, 255}},
        {"Textd10", {2280, 5520, 2295, 255}},  {"Textd9", {2280, 5040, 2295, 255}},
        {"Command21", {360, 6360, 1335, 375}}, {"Command20", {360, 5880, 1335, 375}},
        {"Command18", {360, 5400, 1335, 375}}, {"Command10", {360, 4920, 1335, 375}},
        {"Command9", {360, 4440, 1335, 375}},  {"Command1", {360, 3960, 1335, 375}},
        {"Text17", {5520, 4080, 5895, 255}},   {"Text16", {5520, 3600, 5895, 255}},
        {"Text15", {5520, 3120, 5895, 255}},   {"Text14", {5520, 2640, 5895, 255}},
        {"Text13", {5520, 2160, 5895, 255}},   {"Text12", {5520, 1680, 5895, 255}},
        {"Command19", {360, 6960, 1335, 375}}, {"Command17", {360, 3480, 1335, 375}},
        {"Command16", {360, 3000, 1335, 375}}, {"Command15", {360, 2520, 1335, 375}},
        {"Command14", {360, 2040, 1335, 375}}, {"Command13", {360, 1560, 1335, 375}},
        {"Command12", {360, 1080, 1335, 375}}, {"Command11", {360, 480, 1335, 375}},
        {"Textd8", {2280, 4560, 2295, 255}},   {"Textd7", {2280, 4080, 2295, 255}},
        {"Textd6", {2280, 3600, 2295, 255}},   {"Textd5", {2280, 3120, 2295, 255}},
        {"Textd4", {2280, 2640, 2295, 255}},   {"Textd3", {2280, 2160, 2295, 255}},
        {"Textd2", {2280, 1680, 2295, 255}},   {"Textd1", {2280, 960, 2295, 255}},
        {"Command2", {4680, 1620, 735, 375}},  {"Command3", {4680, 2100, 735, 375}},
        {"Command4", {4680, 2580, 735, 375}},  {"Command5", {4680, 3060, 735, 375}},
        {"Command6", {4680, 3540, 735, 375}},  {"Command7", {4680, 4020, 735, 375}},
        {"Command8", {4680, 4560, 735, 375}},  {"Text2", {5520, 1680, 5895, 255}},
        {"Text3", {5520, 2160, 5895, 255}},    {"Text4", {5520, 2640, 5895, 255}},
        {"Text5", {5520, 3120, 5895, 255}},    {"Text8", {5520, 4560, 5895, 255}},
        {"Text7", {5520, 4080, 5895, 255}},    {"Text6", {5520, 3600, 5895, 255}},
        {"Text1", {5520, 960, 5895, 255}},     {"Text25", {2280, 480, 9135, 330}},
    });
}

void TestMondai1::controlTable()
{
    // Each row of the table gets a new window, which is checked as constructed, without being
    // opened or shown here.
    mondai1 window;
    verifyControlRow(window);
}

void TestMondai1::coverHidesStudyAreaUntilFirstChoice()
{
    openWindow();
    QWidget* cover = w(kStudyCover);
    QCOMPARE(shown(kStudyCover), u"左のボタンを押して始めましょう。"_qs);
    // A sample from the top to the bottom of the study area, with a title, value, grey box and
    // arrow among it.
    const std::initializer_list<std::string_view> underCover{kBanner,     row(1).title, row(5).title, row(1).value,
                                                             row(2).grey, row(2).arrow, row(11).arrow};
    // What counts is the widget found at each control's place. A control under the cover can still
    // report itself visible, so asking for its visibility would prove nothing.
    for (std::string_view name : underCover)
        QVERIFY2(seenAt(window_.get(), w(name)) == cover, name.data());

    // A click on a "→" lands on the cover and changes nothing.
    click(w(row(3).arrow));
    // The grey box lies under the cover and could not be seen in any case. isVisibleTo asks
    // whether the box itself has been hidden, which is what a click that got through to the arrow
    // would have done.
    QVERIFY(w(row(3).grey)->isVisibleTo(window_.get()));
    // The rock buttons end at 360 + 1335 = 1695, left of the cover's edge at 2160, so they can be
    // used from the start.
    for (const char* name : kRockButtons)
        QVERIFY2(isSeen(w(name)), name);
    QVERIFY(isSeen(w(kRandomChoice)) && isSeen(w(kBack)));
}

void TestMondai1::choiceShowsNameAndGreyRows()
{
    openWindow();
    click(w(rockButton("閃緑岩")));  // rock 4
    QVERIFY(!w(kStudyCover)->isVisible());
    QVERIFY(isSeen(w(kBanner)));
    QVERIFY(isSeen(w(row(1).value)));
    QCOMPARE(shown(row(1).value), u"閃緑岩"_qs);
    QCOMPARE(w(row(1).value)->palette().color(QPalette::Text), QColor(255, 0, 0));
    QVERIFY(w(row(1).value)->font().bold());
    for (int k = 2; k <= 11; ++k) {
        // The value is already in its box while the grey box lies on top. The next check reads
        // that text from the covered box, where row k holds field k of the rock.
        QVERIFY2(seenAt(window_.get(), w(row(k).value)) == w(row(k).grey), row(k).value);
        QCOMPARE(shown(row(k).value), rockField(u"値"_qs, 4, k));
        QVERIFY(isSeen(w(row(k).arrow)));
    }
    // The data file's first row is the header, so rock 4 stands in row 5.
    QCOMPARE(window_->shownRow(), 5);
}

void TestMondai1::arrowsUncoverTheirRowOnly()
{
    openWindow();
    click(w(rockButton("チャート")));
    QSet<int> revealed;
    // Out of order, and with 7 twice: a second press must leave the row uncovered and not cover it
    // again.
    for (int k : {7, 2, 11, 7, 9}) {
        click(w(row(k).arrow));
        revealed << k;
        // All ten rows are checked after each press, so an arrow that uncovers a neighbour or
        // covers an earlier row fails at once. The widget found at a value's place may be a child
        // of the value box, and that counts as seeing the value too.
        for (int j = 2; j <= 11; ++j)
            QCOMPARE(isSeen(w(row(j).value)) ||
                         seenAt(window_.get(), w(row(j).value))->parentWidget() == w(row(j).value),
                     revealed.contains(j));
    }
    QCOMPARE(shown(row(11).value), rockField(u"値"_qs, 12, 11));
}

void TestMondai1::nextChoiceCoversBeforeValuesChange()
{
    openWindow();
    click(w(rockButton("流紋岩")));
    // With every row uncovered first, the grey boxes have to come back during the next choice. Had
    // they stayed in place, the check below would pass whatever the order of steps.
    for (int k = 2; k <= 11; ++k)
        click(w(row(k).arrow));

    // Whenever a value changes, its grey box already lies over it.
    int uncoveredChanges = 0;
    for (int k = 2; k <= 11; ++k) {
        QWidget* grey = w(row(k).grey);
        // The lambda runs inside the call that changes the text, so it sees the grey box as it is
        // at that very moment. A look after the click would miss a value that showed briefly.
        connect(qobject_cast<ReadOnlyTextBox*>(w(row(k).value)), &ReadOnlyTextBox::textChanged, this,
                [&uncoveredChanges, grey] { uncoveredChanges += !grey->isVisible(); });
    }
    click(w(rockButton("花こう岩")));
    // Zero would also come out if no value had changed, so the checks below confirm that the texts
    // of rock 2 have arrived.
    QCOMPARE(uncoveredChanges, 0);
    for (int k = 2; k <= 11; ++k)
        QVERIFY(seenAt(window_.get(), w(row(k).value)) == w(row(k).grey));
    QCOMPARE(shown(row(1).value), u"花こう岩"_qs);
    QCOMPARE(shown(row(2).value), rockField(u"値"_qs, 2, 2));

    // The same rock again covers again too.
    click(w(row(4).arrow));
    click(w(rockButton("花こう岩")));
    QVERIFY(seenAt(window_.get(), w(row(4).value)) == w(row(4).grey));
}

void TestMondai1::typedGuessSurvivesChoices()
{
    openWindow();
    click(w(rockButton("砂岩")));
    // The grey box is a line edit, so the pupil can write a guess over the hidden value before
    // uncovering it.
    auto* guess = qobject_cast<QLineEdit*>(w(row(4).grey));
    click(guess);
    QTest::keyClicks(guess, u"guess"_qs);
    QCOMPARE(guess->text(), u"guess"_qs);
    // The arrow takes the box away and the next choice brings it back. The guess must outlast
    // both, so covering a row may change the box's visibility but not its text.
    click(w(row(4).arrow));
    click(w(rockButton("泥岩")));  // another rock
    QVERIFY(guess->isVisible());
    QCOMPARE(guess->text(), u"guess"_qs);
}

void TestMondai1::titlesComeFromHeaderOnly()
{
    openWindow();
    // The file is replaced after opening by a header with eleven new titles and no rocks. A choice
    // that read the titles again would show 新1 to 新11.
    file_.writeBytes(data::encodeCp932(u"新1,新2,新3,新4,新5,新6,新7,新8,新9,新10,新11\r\n"_qs));
    click(w(rockButton("流紋岩")));
    for (int k = 1; k <= 11; ++k)
        QCOMPARE(shown(row(k).title), headerField(k));  // as read at opening
    QCOMPARE(shown(row(1).value), QString());           // the shortened file has no row 2, and none was read before
}

void TestMondai1::randomChoiceLandsOnARock_data()
{
    QTest::addColumn<QList<float>>("draws");
    QTest::addColumn<int>("rock");
    QTest::newRow("first value") << QList<float>{rockDraw(7)} << 7;
    // Three draws come before a usable one: 0, 13 and 99. Each must be passed over until the
    // fourth gives rock 1, so this row covers both ends of the rejected range.
    QTest::newRow("0 and 13..99 rejected") << QList<float>{0.0f, rockDraw(13), 0.999f, rockDraw(1)} << 1;
    QTest::newRow("last rock") << QList<float>{rockDraw(12)} << 12;
}

void TestMondai1::randomChoiceLandsOnARock()
{
    QFETCH(QList<float>, draws);
    QFETCH(int, rock);
    // The script is installed before the window opens, so the click below takes its draws from it
    // in order.
    data::setRandomSourceForTesting(std::make_unique<ScriptedRandom>(std::deque<float>(draws.begin(), draws.end())));
    openWindow();
    click(w(kRandomChoice));
    // The same offset as for a rock button: rock 7 is row 8 of the file.
    QCOMPARE(window_->shownRow(), rock + 1);
    QCOMPARE(shown(row(1).value), data::rockName(rock));
    QCOMPARE(shown(row(6).value), rockField(u"値"_qs, rock, 6));
    QVERIFY(seenAt(window_.get(), w(row(6).value)) == w(row(6).grey));
}

void TestMondai1::emptyDataFile()
{
    // An empty file still exists, so it counts as readable: the window opens without a message,
    // and titles and values stay blank. Only a missing file brings the message.
    file_.writeBytes({});
    QVERIFY(openWindow());  // no message
    QCOMPARE(modals_.appearedCount(), 0);
    click(w(rockButton("はんれい岩")));
    for (int k = 1; k <= 11; ++k) {
        QCOMPARE(shown(row(k).title), QString());
        QCOMPARE(shown(row(k).value), QString());
    }
    QCOMPARE(endings_, 0);
}

void TestMondai1::fileGoneAtChoice()
{
    openWindow();
    click(w(rockButton("流紋岩")));
    // Row 2 is uncovered beforehand so that the last loop can tell a grey box that came back from
    // one that never left.
    click(w(row(2).arrow));
    file_.remove();
    // The handler has to be in place before the click. The message box runs its own event loop
    // inside that click, which does not return until the box is accepted.
    modals_.onNextModal([this](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        messages_ << box->windowTitle() + u'|' + box->text();
        box->accept();
    });
    click(w(rockButton("玄武岩")));
    QCOMPARE(messages_, QStringList{u"pelvaro|読み込みに必要なCSVファイルが見つかりません。"_qs});
    QCOMPARE(endings_, 0);
    // The choice stops where it stood: the cover gone, every grey box back, old values kept.
    QVERIFY(window_->isVisible());
    // The name is still that of rock 1, the choice before the file went, and not that of the rock
    // just pressed.
    QCOMPARE(shown(row(1).value), data::rockName(1));
    for (int k = 2; k <= 11; ++k)
        QVERIFY(seenAt(window_.get(), w(row(k).value)) == w(row(k).grey));
}

void TestMondai1::fileMissingAtOpeningEndsProgram()
{
    file_.remove();
    bool windowShown = false;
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
    // This goes through the function that opens study windows for the program, since the test is
    // about how a failed load ends there.
    study::openStudyWindow<mondai1>(&owner);
    // The window is created inside that call and no pointer to it comes back, so it is looked for
    // by object name among the top-level widgets.
    for (QWidget* top : QApplication::topLevelWidgets())
        windowShown |= top->objectName() == u"mondai1"_qs && top->isVisible();
    QCOMPARE(messages_, QStringList{u"読み込みに必要なCSVファイルが見つかりません。"_qs});
    // The end of the program is counted here and does not stop the process, so the test can check
    // that it came exactly once.
    QCOMPARE(endings_, 1);
    QVERIFY(!windowShown);
}

void TestMondai1::launcherOpensModallyAndEscCloses()
{
    pelvaromain main;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    main.tabs()->setCurrentIndex(4);
    QString caption;
    bool modal = false, mainBlocked = false;
    // The handler runs while the study window is open. It copies what the checks need into locals,
    // because they run after the window has closed.
    modals_.onNextModal([&](QWidget* window) {
        caption = window->windowTitle();
        modal = window->isModal();
        mainBlocked = !main.isEnabled() || QApplication::activeModalWidget() == window;
        // Esc ends the modal loop. Without it the click on the launcher below would not return.
        QTest::keyClick(window, Qt::Key_Escape);
    });
    click(control(main.tabs()->page(4), charts::kMemorizationLauncher));  // returns once the window has closed
    QCOMPARE(caption, u"暗記練習"_qs);
    QVERIFY(modal && mainBlocked);
    QVERIFY(modals_.allAppearedAndClosed());
}

void TestMondai1::keyboardFollowsButtonOrder()
{
    openWindow();
    QCOMPARE(QApplication::focusWidget(), w(kRandomChoice));
    // A default button would also be pressed by Enter from elsewhere in the window, and that would
    // choose a new rock.
    QVERIFY(!qobject_cast<QPushButton*>(w(kRandomChoice))->isDefault());
    click(w(rockButton("流紋岩")));  // the study area comes out from under the cover
    // The click moved the focus, so it is put back on the first button to give the recorded order
    // a known start.
    w(kRandomChoice)->setFocus();
    QStringList order;
    // The 24 buttons compared by name below, plus ten more steps, as many as there are grey boxes.
    // The name is noted before Tab is pressed, so the first entry is the starting button.
    for (int i = 0; i < 34; ++i) {
        order << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(order.mid(0, 24),
             (QStringList{u"Command11"_qs, u"Command12"_qs, u"Command13"_qs, u"Command14"_qs, u"Command15"_qs,
                          u"Command16"_qs, u"Command17"_qs, u"Command1"_qs,  u"Command9"_qs,  u"Command10"_qs,
                          u"Command18"_qs, u"Command20"_qs, u"Command21"_qs, u"Command19"_qs, u"Command2"_qs,
                          u"Command3"_qs,  u"Command4"_qs,  u"Command5"_qs,  u"Command6"_qs,  u"Command7"_qs,
                          u"Command8"_qs,  u"Command22"_qs, u"Command23"_qs, u"Command24"_qs}));
    // The name, the values, the banner and the cover are there to be read, so Tab must pass them
    // by. The loop rules out the row titles by their common prefix.
    const QStringList neverTabStops = namesOf({row(1).value, row(2).value, row(11).value, kBanner, kStudyCover});
    for (const QString& name : order)
        QVERIFY2(!name.startsWith(u"Textd"_qs) && !neverTabStops.contains(name), qPrintable(name));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!window_->isVisible());
}

// In each covered state (the cover over everything; the values under grey boxes; some rows
// uncovered) no covered control is reachable by assistive technology and no covered text can
// be read out, while what the pupil sees stays readable.
void TestMondai1::screenReaderReadsOnlyWhatIsSeen()
{
    openWindow();
    QWidget* surface = window_->surface();
    // Called once for each state. By default a failed check in here returns from the lambda alone,
    // so the test is marked as failed but the later states are still examined.
    auto check = [&](const QString& state) {
        const QList<Exposed> exposed = exposedUnder(window_.get());
        QString all;
        for (const Exposed& e : exposed) {
            // The texts are gathered before the filter below, so those of a control's inner parts
            // count as readable too. The line break keeps two neighbouring texts from joining into
            // a false match.
            all += e.texts + u'\n';
            auto* control = qobject_cast<QWidget*>(e.object);
            // Only controls placed directly on the surface must be seen and have a name. Inner
            // parts and objects that are not widgets are skipped.
            if (!control || control->parentWidget() != surface)
                continue;
            QVERIFY2(isSeen(control), qPrintable(state + u": covered "_qs + control->objectName() + u" is exposed"_qs));
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
            QVERIFY2(!iface->text(QAccessible::Name).isEmpty(),
                     qPrintable(state + u": "_qs + control->objectName() + u" has no accessible name"_qs));
        }
        // A value is named by its row's title.
        for (int k = 1; k <= 11; ++k) {
            if (isSeen(w(row(k).value)))
                QCOMPARE(QAccessible::queryAccessibleInterface(w(row(k).value))->text(QAccessible::Name),
                         boxText(w(row(k).title)));
        }
        for (int k = 1; k <= 11; ++k) {
            for (const char* name : {row(k).title, row(k).value}) {
                QWidget* box = w(name);
                const QString text = boxText(box);
                // Every string contains the empty one, so a blank covered box would fail the
                // search below, and a blank seen box would pass without proving anything.
                if (text.isEmpty())
                    continue;
                // The search is for a substring, so a covered text that also occurs within a seen
                // one would fail here. Keep that in mind when choosing other rocks or rows for
                // this test.
                if (isSeen(box))
                    QVERIFY2(all.contains(text),
                             qPrintable(state + u": the seen "_qs + QLatin1StringView(name) + u" is not readable"_qs));
                else
                    QVERIFY2(!all.contains(text),
                             qPrintable(state + u": the covered "_qs + QLatin1StringView(name) + u" reads 「"_qs +
                                        text + u"」"_qs));
            }
        }
    };
    check(u"before a choice"_qs);
    click(w(rockButton("流紋岩")));
    check(u"values under grey boxes"_qs);
    // The rows stay uncovered from one step to the next: first 7, then 7 and 2, then 7, 2 and 11,
    // the last row.
    for (int k : {7, 2, 11}) {
        click(w(row(k).arrow));
        check(u"row %1 uncovered"_qs.arg(k));
    }
    click(w(rockButton("チャート")));  // the next choice covers the rows again
    check(u"next choice"_qs);
}

// The macro supplies main() with the application object. The .moc file is included below because a
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestMondai1)
#include "tst_mondai1.moc"
