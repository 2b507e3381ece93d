// The main window as a screen reader meets it, through Qt's accessibility interfaces: the tab
// list and its page tabs, each tab's chart read in reading order, the pictures' names, and
// nothing of a tab behind the front one.
#include "data/catalogue.h"
#include "forms/surface.h"
#include "forms/tabcontrol.h"
#include "pupil.h"
#include "shell/pelvaromain.h"
#include "shell/setsumei.h"
#include "shownmain.h"
#include "studydata.h"

#include <QAccessibleActionInterface>
#include <QDir>
#include <QPushButton>

using namespace data;

namespace {

// Checks the accessibility tree of a live main window against what its tab control and pages hold.
// The helpers turn a widget into its interface, pick direct children by role or name, and follow
// parents or whole subtrees; the tests combine them with strict list comparisons, so order and
// number count as well as names. Each test gets its window through shownMain with made_, after
// init has written the data file, and cleanup ends whatever windows are left. Interfaces are tied
// to their widgets, so they are used only while the window or card they describe exists.
QAccessibleInterface* accessibleOf(QObject* object)
{
    QAccessible::setActive(true);  // as when a screen reader runs
    // Qt keeps the interface in its own cache and gives the same pointer for the same object, so
    // callers never delete it and the tests may compare interfaces with ==.
    return QAccessible::queryAccessibleInterface(object);
}

// Looks at direct children only and keeps their index order. Comparing the result with a list
// therefore also catches a missing, extra or misplaced child of that role.
QStringList childNames(QAccessibleInterface* parent, QAccessible::Role role)
{
    QStringList names;
    for (int i = 0; i < parent->childCount(); ++i)
        if (parent->child(i)->role() == role)
            names << parent->child(i)->text(QAccessible::Name);
    return names;
}

// Gives the first match, or null when there is none. Names can repeat (the first tab has 色 three
// times), so a caller that means one particular part must pass a name that occurs once.
QAccessibleInterface* childNamed(QAccessibleInterface* parent, const QString& name)
{
    for (int i = 0; i < parent->childCount(); ++i)
        if (parent->child(i)->text(QAccessible::Name) == name)
            return parent->child(i);
    return nullptr;
}

// Whether `iface` lies (at any depth) under `ancestor`, by the parents a screen reader follows.
bool liesUnder(QAccessibleInterface* iface, QAccessibleInterface* ancestor)
{
    // The walk starts at the parent, so an interface does not count as lying under itself.
    // hiddenTabsExposeNothing compares with the page itself separately for that reason.
    for (QAccessibleInterface* p = iface->parent(); p; p = p->parent())
        if (p == ancestor)
            return true;
    return false;
}

// Every interface a screen reader reaches under `root`, skipping what says it is invisible.
void reachable(QAccessibleInterface* iface, QList<QAccessibleInterface*>& out)
{
    // An invisible interface ends the walk here, so its children are not visited either, even if
    // they do not call themselves invisible.
    if (!iface || !iface->isValid() || iface->state().invisible)
        return;
    out << iface;
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        // Going down and coming back up must agree, or a screen reader would lose its place. A
        // failed check in this helper marks the test as failed but returns only from this call;
        // the callers go on with what has been collected.
        QVERIFY2(child && child->parent() == iface, "a child names its parent");
        QCOMPARE(iface->indexOfChild(child), i);
        reachable(child, out);
    }
}

// In tab order: entry i is the caption of tab i. The first one also serves as the expected name of
// the group for page 0.
const QStringList kCaptions{
    u"火成岩の分類（１）"_qs,
    u"火成岩の分類（２）"_qs,
    u"堆積岩（さいせつ岩）"_qs,
    u"堆積岩（火山さいせつ岩、生物岩、化学岩）"_qs,
    u"暗記練習"_qs,
};

}  // namespace

class TestMainAccess : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void stripIsPageTabList();
    void pressingPageTabBringsItToFront();
    void firstTabReadsAsTable();
    void hiddenTabsExposeNothing();
    void classBoxReadsAsOneText();
    void picturesNamedByTheirRock();

private:
    StudyDataFile file_;
    QTemporaryDir pictures_;
    ModalWatch modals_;
    MadeWindows made_;
};

// Once for the whole run is enough, because the tests here only read the pictures.
void TestMainAccess::initTestCase() { QVERIFY(prepareMainWindowFolder(pictures_)); }

void TestMainAccess::init() { file_.write(); }

void TestMainAccess::cleanup()
{
    // Both results are taken before either is checked. QVERIFY returns at once on failure, so
    // checking the modals first would leave the windows open for the next test.
    const bool modalsClosed = modals_.finish();
    const bool noneLeft = made_.endAndCheckNoneLeft();
    QVERIFY(modalsClosed);
    QVERIFY(noneLeft);
}

void TestMainAccess::stripIsPageTabList()
{
    pelvaromain* main = shownMain(made_);
    QAccessibleInterface* list = accessibleOf(main->tabs()->strip());
    QCOMPARE(list->role(), QAccessible::PageTabList);
    QCOMPARE(list->parent(), accessibleOf(main->tabs()));
    // The whole list must match, so this also fixes the number of page tabs before the loop below
    // asks for each by index.
    QCOMPARE(childNames(list, QAccessible::PageTab), kCaptions);

    for (int i = 0; i < kCaptions.size(); ++i) {
        QAccessibleInterface* tab = list->child(i);
        QCOMPARE(tab->parent(), list);
        QCOMPARE(list->indexOfChild(tab), i);
        QCOMPARE(tab->state().selected, i == 0);
        QVERIFY(tab->state().selectable);
        QVERIFY(!tab->state().invisible);
        // On screen where the pupil sees the tab, and found there.
        const QRect onScreen = tab->rect();
        // The interface answers in screen coordinates. The size can be compared as it is, but the
        // centre has to be mapped back into the tab control before it can be set against tabRect.
        QCOMPARE(onScreen.size(), main->tabs()->tabRect(i).size());
        QCOMPARE(main->tabs()->mapFromGlobal(onScreen.center()), main->tabs()->tabRect(i).center());
        // The reverse question: the point at the tab's centre must lead to that same tab, as when
        // a reader explores by pointer.
        QCOMPARE(list->childAt(onScreen.center().x(), onScreen.center().y()), tab);
    }

    // The strip holds the focus at start; the focused page tab is the front one.
    QCOMPARE(QApplication::focusWidget(), main->tabs()->strip());
    // The strip is the one widget with Qt's focus, so it has to name a page tab as the focused
    // child itself.
    QCOMPARE(list->focusChild(), list->child(0));
    QVERIFY(list->child(0)->state().focused);
    QTest::keyClick(main->tabs()->strip(), Qt::Key_Right);
    // The same list pointer is asked again after the key. Focus and selection have to follow the
    // current tab, here from 0 to 1, and not stay as they were at the first query.
    QCOMPARE(list->focusChild(), list->child(1));
    QVERIFY(list->child(1)->state().selected && !list->child(0)->state().selected);
}

void TestMainAccess::pressingPageTabBringsItToFront()
{
    pelvaromain* main = shownMain(made_);
    forms::TabControl* tabs = main->tabs();
    QAccessibleInterface* list = accessibleOf(tabs->strip());
    QList<int> changes;
    // Connected once the window is up, so only changes caused by the presses below are recorded.
    connect(tabs, &forms::TabControl::currentChanged, this, [&changes](int index) { changes << index; });

    // The window starts on tab 0 and the order never names the tab already in front, so each press
    // has to make a real change.
    for (int i : {3, 1, 4, 0}) {
        QAccessibleActionInterface* action = list->child(i)->actionInterface();
        QVERIFY(action);
        QCOMPARE(action->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        action->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(tabs->currentIndex(), i);
        for (int t = 0; t < tabs->count(); ++t) {
            // Selection and page must move together: after pressing 3, only tab 3 is selected and
            // only page 3 is visible.
            QCOMPARE(list->child(t)->state().selected, t == i);
            QCOMPARE(tabs->page(t)->isVisible(), t == i);
        }
    }
    // Four presses, four signals. A press that emitted twice would give 3, 3, 1 and so on, and
    // fail here although the right page was in front.
    QCOMPARE(changes, (QList<int>{3, 1, 4, 0}));
}

void TestMainAccess::firstTabReadsAsTable()
{
    pelvaromain* main = shownMain(made_);
    forms::Surface* page = main->tabs()->page(0);
    QAccessibleInterface* group = accessibleOf(page);
    // The page is a group that bears its tab's caption, so a reader entering it hears which chart
    // it is in.
    QCOMPARE(group->role(), QAccessible::Grouping);
    QCOMPARE(group->text(QAccessible::Name), kCaptions[0]);

    // As a pupil reads the chart: row by row, each row from the left; rules and areas unsaid.
    const QStringList expected{
        u"火山岩"_qs,
        u"流　紋　岩"_qs,
        u"安　山　岩"_qs,
        u"玄　武　岩"_qs,
        u"深成岩"_qs,
        u"花 こ う 岩"_qs,
        u"閃　緑　岩"_qs,
        u"はんれい岩"_qs,
        u"色"_qs,
        u"白っぽい"_qs,
        u"灰　色"_qs,
        u"黒っぽい"_qs,
        u"SiO2の量"_qs,
        u"多　い"_qs,
        u"中　間"_qs,
        u"少ない"_qs,
        u"（SiO2 : 二酸化ケイ素）"_qs,
        u"密度［g/cm3］"_qs,
        u"約２．６"_qs,
        u"約２．８"_qs,
        u"約３．０～３．２"_qs,
        u"科学的性質"_qs,
        u"酸性岩"_qs,
        u"中性岩"_qs,
        u"塩基性岩"_qs,
        u"無"_qs,
        u"石　英"_qs,
        u"色"_qs,
        u"造岩鉱物の"_qs,
        u"長　石"_qs,
        u"鉱"_qs,
        u"種類と割合"_qs,
        u"物"_qs,
        u"［体積％］"_qs,
        u"輝　石"_qs,
        u"角閃石"_qs,
        u"有"_qs,
        u"黒雲母"_qs,
        u"カンラン石"_qs,
        u"色"_qs,
        u"その他の鉱物"_qs,
    };
    QStringList read;
    // Takes the children exactly in index order, unsorted, because that order is the reading order
    // being tested.
    for (int i = 0; i < group->childCount(); ++i) {
        QAccessibleInterface* part = group->child(i);
        QVERIFY(!part->state().invisible);
        // A ruled line or coloured area that showed up as a part of its own would have some other
        // role and fail here, with its name in the message.
        QVERIFY2(part->role() == QAccessible::StaticText || part->role() == QAccessible::Button,
                 qPrintable(part->text(QAccessible::Name)));
        read << part->text(QAccessible::Name);
    }
    QCOMPARE(read, expected);

    // Each text where the pupil sees it.
    const forms::GraphicItem* white = page->item("Label14");
    QAccessibleInterface* part = childNamed(group, u"白っぽい"_qs);
    QVERIFY(part);
    // The item's rectangle is in page coordinates. Only its corner needs moving to the screen; the
    // size stays the same.
    QCOMPARE(part->rect(), QRect(page->mapToGlobal(white->rect().topLeft()), white->rect().size()));
    QVERIFY(part->rect().contains(page->mapToGlobal(white->rect().center())));
}

void TestMainAccess::hiddenTabsExposeNothing()
{
    pelvaromain* main = shownMain(made_);
    forms::TabControl* tabs = main->tabs();
    // The first, a middle and the last tab in turn, in one window, so pages that have been in
    // front and gone back behind are checked too.
    for (int front : {0, 2, 4}) {
        tabs->pressTab(front);
        QList<QAccessibleInterface*> seen;
        // Starts from the main window and not from the pages, so a hidden page's part hung
        // elsewhere in the tree would still be met.
        reachable(accessibleOf(main), seen);
        QVERIFY(seen.contains(accessibleOf(tabs->page(front))));
        // Counts the interfaces strictly under the front page; the page itself adds nothing.
        // Without the lower bound below, a walk that stopped at the page would pass, having found
        // nothing of the hidden tabs.
        int frontParts = 0;
        for (QAccessibleInterface* iface : seen) {
            // With tab 2 in front, for instance, each interface reached must be neither page 0, 1,
            // 3 or 4 nor anything beneath them.
            for (int t = 0; t < tabs->count(); ++t) {
                if (t == front)
                    frontParts += liesUnder(iface, accessibleOf(tabs->page(t)));
                else
                    QVERIFY2(
                        !liesUnder(iface, accessibleOf(tabs->page(t))) && iface != accessibleOf(tabs->page(t)),
                        qPrintable(
                            u"tab %1 shows %2 of tab %3"_qs.arg(front).arg(iface->text(QAccessible::Name)).arg(t)));
            }
        }
        QVERIFY(frontParts > 3);
        // The tab list is always there, with the front tab selected.
        QAccessibleInterface* list = accessibleOf(tabs->strip());
        QVERIFY(seen.contains(list));
        QVERIFY(list->child(front)->state().selected);
    }
}

void TestMainAccess::classBoxReadsAsOneText()
{
    pelvaromain* main = shownMain(made_);
    main->tabs()->pressTab(2);
    QAccessibleInterface* group = accessibleOf(main->tabs()->page(2));
    const QString classes = u"細れき（2～4mm）\n中れき（4～64mm）\n大れき（64～256mm）\n巨れき（256mm以上）"_qs;
    // The name must match in full, line breaks included, so this finds the box only if one child
    // carries all four classes.
    QAccessibleInterface* box = childNamed(group, classes);
    QVERIFY(box);
    QCOMPARE(box->role(), QAccessible::StaticText);
    // No children: the lines are not offered a second time as separate parts.
    QCOMPARE(box->childCount(), 0);
    QVERIFY(!box->state().invisible);
    // It stands in its row: after the row's heading, before the sand classes.
    const int at = group->indexOfChild(box);
    // Relies on the box having a neighbour on each side. Of the one after it only the first line
    // is compared, enough to tell which box it is.
    QCOMPARE(group->child(at - 1)->text(QAccessible::Name), u"区分（粒の直径）"_qs);
    QVERIFY(group->child(at + 1)->text(QAccessible::Name).startsWith(u"極細粒砂（0.063mm～）\n"_qs));
    // Read, never typed into: Tab passes it by.
    QCOMPARE(main->tabs()->page(2)->findChild<QWidget*>(u"Text1"_qs)->focusPolicy() & Qt::TabFocus, 0);
}

void TestMainAccess::picturesNamedByTheirRock()
{
    pelvaromain* main = shownMain(made_);
    forms::TabControl* tabs = main->tabs();
    // Names stand in child order, tab by tab: six, three and three, one for each rock's thumbnail.
    const QList<QPair<int, QStringList>> thumbnails{
        {1,
         {u"流紋岩の写真"_qs, u"安山岩の写真"_qs, u"玄武岩の写真"_qs, u"花こう岩の写真"_qs, u"閃緑岩の写真"_qs,
          u"はんれい岩の写真"_qs}},
        {2, {u"れき岩の写真"_qs, u"砂岩の写真"_qs, u"泥岩の写真"_qs}},
        {3, {u"凝灰岩の写真"_qs, u"石灰岩の写真"_qs, u"チャートの写真"_qs}},
    };
    for (const auto& [tab, names] : thumbnails) {
        tabs->pressTab(tab);
        QAccessibleInterface* group = accessibleOf(tabs->page(tab));
        QCOMPARE(childNames(group, QAccessible::Graphic), names);
        // childNames pays no heed to state, so a picture that was listed but marked invisible
        // would have passed the comparison above.
        for (int i = 0; i < group->childCount(); ++i)
            if (group->child(i)->role() == QAccessible::Graphic)
                QVERIFY(!group->child(i)->state().invisible);
    }

    // The card's picture, named by the rock of the button pressed.
    QStringList cardPictures;
    // Set up before the click, since the card is up only while the click is being handled. The
    // names are copied out as strings because the card's interfaces do not outlast it.
    modals_.onNextModal([&cardPictures](QWidget* modal) {
        auto* card = qobject_cast<setsumei*>(modal);
        QVERIFY(card);
        cardPictures = childNames(accessibleOf(card->surface()), QAccessible::Graphic);
        card->reject();
    });
    // Tab and button name come from the catalogue, so the test follows the rock if its button
    // moves.
    const RockButton& tuff = rock(rockNumberOf("凝灰岩")).buttons[0];
    tabs->pressTab(tuff.tab);
    click(tabs->page(tuff.tab)->findChild<QPushButton*>(nameOf(tuff.name)));
    // A list of one: the card must offer exactly one picture, not merely include the right one.
    QCOMPARE(cardPictures, QStringList{u"凝灰岩の写真"_qs});
}

QTEST_MAIN(TestMainAccess)
#include "tst_mainaccess.moc"
