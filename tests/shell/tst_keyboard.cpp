// The whole program by keyboard alone: from the main window to every tab, a card from each chart
// tab, each study window and each quiz question to its answer, help and the version dialog, and
// back. No mouse event is sent; every key goes to whatever holds the focus, as a pupil's does.
#include "charts/charttabs.h"
#include "data/catalogue.h"
#include "forms/formbuilder.h"
#include "forms/surface.h"
#include "forms/tabcontrol.h"
#include "pupil.h"
#include "shell/pelvaromain.h"
#include "shell/setsumei.h"
#include "shell/ver.h"
#include "shownmain.h"
#include "study/mondai1.h"
#include "study/mondai2.h"
#include "study/mondai3.h"
#include "studydata.h"

#include <QDir>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

using namespace data;

namespace {

// The window the pupil types into: the modal window on top, else the active one.
QWidget* frontWindow()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

// The control that holds the focus in that window.
QWidget* focused()
{
    QWidget* window = frontWindow();
    return window ? window->focusWidget() : nullptr;
}

QWidget* keyTarget()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    if (QWidget* focus = focused())
        return focus;
    return frontWindow();
}

// A key as the pupil presses it: to the open menu, else to whatever holds the focus.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* target = keyTarget();
    if (!target)
        QFAIL("no window takes keys");
    QTest::keyClick(target, key, modifiers);
}

// Tab until `wanted` says yes of the focused control; false when Tab goes round without it.
template <typename Wanted> bool tabUntil(Wanted wanted, int limit = 80)
{
    QStringList passed;
    for (int i = 0; i < limit; ++i) {
        QWidget* focus = focused();
        if (focus && wanted(focus))
            return true;
        passed << (focus ? focus->objectName() : u"(none)"_qs);
        if (QWidget* target = keyTarget())
            QTest::keyClick(target, Qt::Key_Tab);
    }
    qWarning("Tab passed %s", qPrintable(passed.join(u' ')));
    return false;
}

// When a window closes, the window manager makes its owner active again; the offscreen platform
// has none, so the test does what it would. The focus comes back to the control that had it.
bool backTo(QWidget* owner)
{
    if (!QTest::qWaitForWindowActive(owner, 200))
        owner->activateWindow();
    return QTest::qWaitForWindowActive(owner);
}

bool tabTo(QWidget* target)
{
    return tabUntil([target](QWidget* w) { return w == target; });
}

QPushButton* buttonCaptioned(QWidget* window, const QString& caption)
{
    for (auto* b : window->findChildren<QPushButton*>())
        if (b->text() == caption)
            return b;
    return nullptr;
}

}  // namespace

class TestKeyboard : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void stripTakesFocusFirst();
    void stripShowsFocusOnceKeysAreUsed();
    void keysChangeTabAsClicksDo_data();
    void keysChangeTabAsClicksDo();
    void cardFromEveryChartTab();
    void arrowsStayOnTabInFront();
    void everyStudyWindowAndBack();
    void menusHelpAndVersion();

private:
    StudyDataFile file_;
    QTemporaryDir pictures_;
    ModalWatch modals_;
    MadeWindows made_;
};

void TestKeyboard::initTestCase() { QVERIFY(prepareMainWindowFolder(pictures_)); }

void TestKeyboard::init() { file_.write(); }

void TestKeyboard::cleanup()
{
    const bool modalsClosed = modals_.finish();
    data::setRandomSourceForTesting(nullptr);
    const bool noneLeft = made_.endAndCheckNoneLeft();
    QVERIFY2(modalsClosed, "every window the keys opened showed and closed");
    QVERIFY(noneLeft);
}

void TestKeyboard::stripTakesFocusFirst()
{
    pelvaromain* main = shownMain(made_);
    QWidget* strip = main->tabs()->strip();
    QCOMPARE(focused(), strip);

    // Round the window's order and back to the strip: it comes first, before tab 0's buttons.
    press(Qt::Key_Tab);
    QCOMPARE(focused()->objectName(), nameOf(rock(rockNumberOf("流紋岩")).buttons[0].name));
    QVERIFY(tabTo(strip));
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(focused() != strip);
    press(Qt::Key_Tab);
    QCOMPARE(focused(), strip);
}

// A pupil with the mouse sees the strip as it always was; once keys are used, the strip shows
// that it holds the focus, and stops showing it when the focus leaves.
void TestKeyboard::stripShowsFocusOnceKeysAreUsed()
{
    pelvaromain* main = shownMain(made_);
    QWidget* strip = main->tabs()->strip();
    QCOMPARE(focused(), strip);
    const QImage unfocused = strip->grab().toImage();
    press(Qt::Key_Left);  // on the first tab: nothing changes but the focus frame
    QCOMPARE(main->tabs()->currentIndex(), 0);
    QVERIFY(strip->grab().toImage() != unfocused);
    press(Qt::Key_Tab);
    QVERIFY(focused() != strip);
    QCOMPARE(strip->grab().toImage(), unfocused);
}

void TestKeyboard::keysChangeTabAsClicksDo_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("on");  // where the focus is: the strip, a button of the page, a class box
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("to");
    const int none = Qt::NoModifier, ctrl = Qt::ControlModifier, ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    QTest::newRow("Right") << 0 << u"strip"_qs << int(Qt::Key_Right) << none << 1;
    QTest::newRow("Left") << 2 << u"strip"_qs << int(Qt::Key_Left) << none << 1;
    QTest::newRow("Left on the first stays") << 0 << u"strip"_qs << int(Qt::Key_Left) << none << 0;
    QTest::newRow("Right on the last stays") << 4 << u"strip"_qs << int(Qt::Key_Right) << none << 4;
    QTest::newRow("End") << 1 << u"strip"_qs << int(Qt::Key_End) << none << 4;
    QTest::newRow("Home") << 3 << u"strip"_qs << int(Qt::Key_Home) << none << 0;
    QTest::newRow("Ctrl+Tab on the strip") << 0 << u"strip"_qs << int(Qt::Key_Tab) << ctrl << 1;
    QTest::newRow("Ctrl+Tab on a button") << 1 << u"button"_qs << int(Qt::Key_Tab) << ctrl << 2;
    QTest::newRow("Ctrl+Tab round from the last") << 4 << u"button"_qs << int(Qt::Key_Tab) << ctrl << 0;
    QTest::newRow("Ctrl+Shift+Tab as X sends it") << 2 << u"button"_qs << int(Qt::Key_Backtab) << ctrlShift << 1;
    QTest::newRow("Ctrl+Shift+Tab") << 2 << u"button"_qs << int(Qt::Key_Tab) << ctrlShift << 1;
    QTest::newRow("Ctrl+Shift+Tab round from the first") << 0 << u"strip"_qs << int(Qt::Key_Backtab) << ctrlShift << 4;
    QTest::newRow("Ctrl+PageDown") << 3 << u"button"_qs << int(Qt::Key_PageDown) << ctrl << 4;
    QTest::newRow("Ctrl+PageUp") << 3 << u"button"_qs << int(Qt::Key_PageUp) << ctrl << 2;
    QTest::newRow("Ctrl+PageUp round") << 0 << u"button"_qs << int(Qt::Key_PageUp) << ctrl << 4;
    // A class box takes the focus by a click only; a key there still reaches the strip's keys.
    QTest::newRow("Ctrl+Tab in a class box") << 2 << u"class box"_qs << int(Qt::Key_Tab) << ctrl << 3;
    QTest::newRow("Ctrl+PageUp in a class box") << 2 << u"class box"_qs << int(Qt::Key_PageUp) << ctrl << 1;
}

void TestKeyboard::keysChangeTabAsClicksDo()
{
    QFETCH(int, from);
    QFETCH(QString, on);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, to);
    pelvaromain* main = shownMain(made_);
    forms::TabControl* tabs = main->tabs();
    // The starting tab chosen as the pupil would, by clicking it.
    clickAt(main, tabs->mapTo(main, tabs->tabRect(from).center()));
    QCOMPARE(tabs->currentIndex(), from);
    QList<int> changes;
    connect(tabs, &forms::TabControl::currentChanged, this, [&changes](int index) { changes << index; });

    if (on == u"strip"_qs) {
        QVERIFY(tabTo(tabs->strip()));
    } else if (on == u"button"_qs) {
        QVERIFY(tabUntil([tabs](QWidget* w) { return qobject_cast<QAbstractButton*>(w) && tabs->isAncestorOf(w); }));
        QVERIFY(tabs->page(from)->isAncestorOf(focused()));
    } else {
        QWidget* box = forms::control(tabs->page(from), "Text1");
        click(box);
        QCOMPARE(focused(), box);
    }
    press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(tabs->currentIndex(), to);
    QCOMPARE(changes, to == from ? QList<int>{} : QList<int>{to});
    // Exactly as after a click: the chosen page alone is seen, under the strip.
    for (int t = 0; t < tabs->count(); ++t)
        QCOMPARE(tabs->page(t)->isVisible(), t == to);
    QCOMPARE(main->childAt(tabs->mapTo(main, tabs->tabRect(to).center())), tabs->strip());
    // The focus stays in sight: on the strip, or on a control of the page now in front.
    QWidget* focus = focused();
    QVERIFY(focus && focus->isVisible());
}

void TestKeyboard::cardFromEveryChartTab()
{
    pelvaromain* main = shownMain(made_);
    forms::TabControl* tabs = main->tabs();
    for (int tab = 0; tab < 4; ++tab) {
        QVERIFY(tabTo(tabs->strip()));
        press(Qt::Key_Home);
        for (int i = 0; i < tab; ++i)
            press(Qt::Key_Right);
        QCOMPARE(tabs->currentIndex(), tab);
        press(Qt::Key_Tab);
        auto* rockButton = qobject_cast<QPushButton*>(focused());
        QVERIFY2(rockButton && tabs->page(tab)->isAncestorOf(rockButton), "Tab goes from the strip to a rock button");

        QString shownName;
        modals_.onNextModal([&shownName](QWidget* modal) {
            QVERIFY(QTest::qWaitForWindowActive(modal));
            auto* card = qobject_cast<setsumei*>(modal);
            QVERIFY2(card, "the card");
            shownName = card->field(1);
            press(Qt::Key_Escape);
        });
        press(Qt::Key_Space);
        QVERIFY(modals_.allAppearedAndClosed());
        QString caption = rockButton->text();
        caption.remove(u'　').remove(u' ');
        QCOMPARE(shownName, caption);
        QVERIFY(backTo(main));
    }
}

// The arrow keys move among the rock buttons of the tab in front, never to one of a tab out of
// sight (the buttons of rocks 1 to 6 stand at nearly the same places on tabs 0 and 1).
void TestKeyboard::arrowsStayOnTabInFront()
{
    pelvaromain* main = shownMain(made_);
    forms::TabControl* tabs = main->tabs();
    for (int tab = 0; tab < 4; ++tab) {
        tabs->pressTab(tab);
        QVERIFY(tabTo(tabs->strip()));
        press(Qt::Key_Tab);
        QSet<QWidget*> reached;
        for (Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Left, Qt::Key_Up,
                            Qt::Key_Down, Qt::Key_Right, Qt::Key_Up}) {
            press(key);
            QWidget* focus = focused();
            QVERIFY2(focus && focus->isVisible() && tabs->page(tab)->isAncestorOf(focus),
                     qPrintable(u"tab %1: %2"_qs.arg(tab).arg(focus ? focus->objectName() : u"nothing"_qs)));
            reached << focus;
        }
        QCOMPARE(tabs->currentIndex(), tab);
        QVERIFY(reached.size() >= 3);
    }
}

void TestKeyboard::everyStudyWindowAndBack()
{
    pelvaromain* main = shownMain(made_);
    forms::TabControl* tabs = main->tabs();
    QVERIFY(tabTo(tabs->strip()));
    press(Qt::Key_End);
    QCOMPARE(tabs->currentIndex(), 4);
    forms::Surface* launchers = tabs->page(4);

    // Memorization: choose a rock, uncover its second row.
    bool memorized = false;
    modals_.onNextModal([&memorized](QWidget* modal) {
        QVERIFY(QTest::qWaitForWindowActive(modal));
        auto* window = qobject_cast<mondai1*>(modal);
        QVERIFY2(window, "memorization practice");
        QVERIFY(tabTo(window->control(mondai1roles::kRockButtonFor(rockNumberOf("流紋岩")))));
        press(Qt::Key_Space);
        QVERIFY(tabTo(window->control(mondai1roles::kArrow[2])));
        press(Qt::Key_Space);
        QVERIFY(isSeen(window->control(mondai1roles::kValue[2])));
        memorized = forms::boxText(window->control(mondai1roles::kValue[2])) == rockField(u"値"_qs, 1, 2);
        press(Qt::Key_Escape);
    });
    QVERIFY(tabTo(forms::control(launchers, charts::kMemorizationLauncher)));
    press(Qt::Key_Space);
    QVERIFY(memorized);
    QVERIFY(backTo(main));
    QCOMPARE(focused(), forms::control(launchers, charts::kMemorizationLauncher));

    // Four-hint quiz: Start, a hint, the right answer; the next question is ready.
    data::setRandomSourceForTesting(std::make_unique<ScriptedRandom>(std::deque<float>{rockDraw(3), hintDraw(4)}));
    bool answered = false;
    modals_.onNextModal([&answered](QWidget* modal) {
        QVERIFY(QTest::qWaitForWindowActive(modal));
        auto* window = qobject_cast<mondai2*>(modal);
        QVERIFY2(window, "four-hint quiz");
        QCOMPARE(focused(), window->control(mondai2roles::kStart));
        press(Qt::Key_Space);
        QVERIFY(tabTo(window->control(mondai2roles::kHint[1])));
        press(Qt::Key_Space);
        QPushButton* right = buttonCaptioned(window, rockName(3));
        QVERIFY(tabTo(right));
        press(Qt::Key_Space);  // returns when the popup has closed itself
        answered = window->progress().stage == mondai2::Stage::Waiting && isSeen(window->control(mondai2roles::kStart));
        press(Qt::Key_Escape);
    });
    QVERIFY(tabTo(forms::control(launchers, charts::kHintQuizLauncher)));
    press(Qt::Key_Space);
    QVERIFY(answered);
    QVERIFY(backTo(main));

    // Image quiz: Start, the right answer; Start takes the focus for the next question.
    data::setRandomSourceForTesting(std::make_unique<ScriptedRandom>(std::deque<float>{rockDraw(5)}));
    answered = false;
    modals_.onNextModal([&answered](QWidget* modal) {
        QVERIFY(QTest::qWaitForWindowActive(modal));
        auto* window = qobject_cast<mondai3*>(modal);
        QVERIFY2(window, "image quiz");
        QCOMPARE(focused(), window->control(mondai3roles::kStart));
        press(Qt::Key_Space);
        QPushButton* right = buttonCaptioned(window, rockName(5));
        QVERIFY(tabTo(right));
        press(Qt::Key_Space);
        answered = focused() == window->control(mondai3roles::kStart);
        press(Qt::Key_Escape);
    });
    QVERIFY(tabTo(forms::control(launchers, charts::kImageQuizLauncher)));
    press(Qt::Key_Space);
    QVERIFY(answered);
    QVERIFY(backTo(main));
}

void TestKeyboard::menusHelpAndVersion()
{
    pelvaromain* main = shownMain(made_);

    // Help > Version: the dialog's OK takes the focus; Space closes it.
    modals_.onNextModal([](QWidget* modal) {
        QVERIFY(QTest::qWaitForWindowActive(modal));
        QVERIFY2(qobject_cast<ver*>(modal), "the version dialog");
        QTRY_VERIFY(focused());
        QCOMPARE(focused()->objectName(), u"Command1"_qs);
        press(Qt::Key_Space);
    });
    press(Qt::Key_H, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget());
    press(Qt::Key_A);
    QVERIFY(modals_.allAppearedAndClosed());
    QVERIFY(backTo(main));

    // Help > Help: the help window opens in front; Esc closes it and the main window is back.
    press(Qt::Key_H, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget());
    press(Qt::Key_H);
    QWidget* help = main->findChild<QWidget*>(u"helpWindow"_qs);
    QVERIFY(help);
    // The menu closing hands the activation back to the main window after the help window
    // took it; a window manager keeps the window opened last in front.
    QTest::qWait(50);
    QVERIFY(backTo(help));
    QPointer<QWidget> helpAlive(help);
    press(Qt::Key_Escape);
    QTRY_VERIFY(!helpAlive || !helpAlive->isVisible());
    QVERIFY(backTo(main));

    // File > Exit, answered No by Esc: the program runs on.
    QString asked;
    modals_.onNextModal([&asked](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY2(box, "the exit question");
        asked = box->text();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    press(Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(QApplication::activePopupWidget());
    press(Qt::Key_X);
    QCOMPARE(asked, u"終了しますか？\r"_qs);
    QVERIFY(main->isVisible());
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
