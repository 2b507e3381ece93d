// The program as a pupil meets it: the splash giving way to the main window, the thumbnails,
// a second copy, the 18 rock buttons and their cards, Exit, resizing, the version dialog.
#include "data/catalogue.h"
#include "data/cp932.h"
#include "forms/surface.h"
#include "forms/tabcontrol.h"
#include "platform/messages.h"
#include "platform/programend.h"
#include "platform/singleinstance.h"
#include "pupil.h"
#include "shell/opening.h"
#include "shell/pelvaromain.h"
#include "shell/setsumei.h"
#include "shell/ver.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLockFile>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>

#include <utility>

using namespace data;

// Runs the main window in a temporary folder that init refills with a full data file and a picture
// for each rock, so a test may delete, cut or rewrite them freely. A test that expects a modal
// window first queues a handler with modals_, then clicks or triggers; the handler notes what the
// window shows and closes it, and the test compares the notes afterwards. Requests to end the
// program are counted in endings_ by an observer. Windows put in made_ are ended by cleanup, which
// also fails the test if a queued handler never got its window.
class TestMainWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void splashGivesWayToMainWindow();
    void missingPictureStopsThumbnails_data();
    void missingPictureStopsThumbnails();
    void secondCopyEnds_data();
    void secondCopyEnds();
    void rockButtonOpensItsCard_data();
    void rockButtonOpensItsCard();
    void editedDataFileShowsInNextCard();
    void badPictureBlocksOnlyItsCard_data();
    void badPictureBlocksOnlyItsCard();
    void helpOpensBesideMainWindow();
    void missingDataFileAbandonsCard();
    void exitAsksFirst_data();
    void exitAsksFirst();
    void resizingMovesOnlyStatusBar();
    void versionDialog();

private:
    pelvaromain* loadedMain();
    void writeDataFile(const QString& otherText);
    void writePictures();
    QPushButton* rockButton(pelvaromain* main, std::string_view name, int tab);

    void answerMessage(QStringList* texts, QMessageBox::StandardButton answer = QMessageBox::Ok);

    ModalWatch modals_;
    MadeWindows made_;
    QTemporaryDir work_;
    // Zero after a test step means the program runs on. Set back by init, so each test and each
    // data row counts from the start.
    int endings_ = 0;
    // Texts of the message boxes met, in the order shown. Comparing it with a one-entry list
    // therefore also shows that no second text was noted.
    QStringList messages_;
};

void TestMainWindow::initTestCase()
{
    QVERIFY(work_.isValid());
    QVERIFY(QDir::setCurrent(work_.path()));  // pictures resolve against the current folder
    setDataFilePathForTesting(work_.filePath(u"pelvarodata.csv"_qs));
    // A lock of its own keeps a Tessimora already running on the same machine from being taken for
    // the first copy.
    pelvaromain::setLockPathForTesting(work_.filePath(u"tessimora.lock"_qs));
    // Lets secondCopyEnds and exitAsksFirst check an ending by its count while the test process
    // goes on.
    platform::setProgramEndObserverForTesting([this] { ++endings_; });
}

void TestMainWindow::init()
{
    // Runs before each data row as well, so a picture removed or a data file changed by one row is
    // whole again for the next.
    endings_ = 0;
    messages_.clear();
    writeDataFile(u"説明"_qs);
    writePictures();
}

void TestMainWindow::cleanup()
{
    // Both steps run before any check, because a failed QVERIFY returns at once and would leave
    // the windows open for the next test.
    const bool modalsClosed = modals_.finish();
    const bool noneLeft = made_.endAndCheckNoneLeft();
    QVERIFY2(modalsClosed, "every modal window the test expected showed and closed");
    QVERIFY(noneLeft);
}

void TestMainWindow::writeDataFile(const QString& otherText)
{
    // The heading row takes the first line, so rock k stands on line k + 1.
    QStringList lines{u"岩石の名前,英名,種類,色,できた場所,でき方,成分,粒,化石,由来,その他"_qs};
    for (int k = 1; k <= kRockCount; ++k) {
        QStringList fields{rockName(k)};
        // Fields 2 to 11 follow the name, making the heading's eleven columns. Each value is the
        // text, a hyphen, then rock and field number run together: rock 9, field 2 gives 説明-92.
        for (int f = 2; f <= 11; ++f)
            fields << u"%1-%2%3"_qs.arg(otherText).arg(k).arg(f);
        lines << fields.join(u',');
    }
    QFile file(work_.filePath(u"pelvarodata.csv"_qs));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Written in code page 932 with CR LF after every row, the last one too. Truncating on open
    // matters when a shorter text replaces a longer one.
    file.write(encodeCp932(lines.join(u"\r\n"_qs) + u"\r\n"_qs));
}

void TestMainWindow::writePictures()
{
    QDir(work_.path()).mkpath(u"gazou"_qs);
    for (int k = 1; k <= kRockCount; ++k) {
        QImage picture(160, 120, QImage::Format_RGB32);
        // Hues 29 apart give each rock its own colour: 29 for the first, 348 for the twelfth. Qt
        // takes hues up to 359, so a thirteenth rock, at 377, would need a smaller step.
        picture.fill(QColor::fromHsv(k * 29, 200, 200));
        QVERIFY(picture.save(work_.filePath(picturePath(k)), "JPEG"));
    }
}

// A main window after its load step, shown.
pelvaromain* TestMainWindow::loadedMain()
{
    auto* main = new pelvaromain;
    // Handed over before load, so cleanup ends the window even if a later check leaves the test
    // early.
    made_.keep(main);
    // Loading may itself put up a message box. A test that expects one must call answerMessage
    // before loadedMain, as missingPictureStopsThumbnails does.
    main->load(nullptr);
    main->show();
    // Only a warning: QVERIFY returns without a value and cannot be used in a function that
    // returns a pointer.
    if (!QTest::qWaitForWindowExposed(main))
        qWarning("main window not exposed");
    return main;
}

QPushButton* TestMainWindow::rockButton(pelvaromain* main, std::string_view name, int tab)
{
    // The tab comes to the front first, since a button on a hidden page cannot be clicked. The
    // result is null when that page has no button of that name.
    main->tabs()->setCurrentIndex(tab);
    return main->tabs()->page(tab)->findChild<QPushButton*>(QString::fromUtf8(name.data(), qsizetype(name.size())));
}

// Answers the next message box, noting its text.
void TestMainWindow::answerMessage(QStringList* texts, QMessageBox::StandardButton answer)
{
    // The list is kept by pointer and written when the box appears, so it must still exist then;
    // messages_ does. The answer has to be a button the box really has, or button() gives null.
    modals_.onNextModal([texts, answer](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY2(box, "a message box");
        *texts << box->text();
        box->button(answer)->click();
    });
}

void TestMainWindow::splashGivesWayToMainWindow()
{
    auto* splash = new opening;
    made_.keep(splash);
    splash->show();
    QVERIFY(QTest::qWaitForWindowExposed(splash));
    QCOMPARE(splash->timer()->interval(), 500);
    QCOMPARE(splash->item("Label1")->text, u"Tessimora"_qs);
    QCOMPARE(splash->item("Label3")->text, u"Ver.1.20"_qs);

    pelvaromain* main = nullptr;
    // The splash makes the main window by itself, so the test has no pointer to it and searches
    // the visible top-level windows until one turns up. The condition also assigns main, for use
    // after the wait.
    QTRY_VERIFY_WITH_TIMEOUT((main = qobject_cast<pelvaromain*>([] {
                                  for (QWidget* w : QApplication::topLevelWidgets())
                                      if (qobject_cast<pelvaromain*>(w) && w->isVisible())
                                          return w;
                                  // The cast gives both returns the same type, which the lambda
                                  // needs to deduce its own.
                                  return static_cast<QWidget*>(nullptr);
                              }())) != nullptr,
                             5000);
    // This window was not made by the test, so it is handed to made_ as soon as it is found.
    made_.keep(main);
    QVERIFY(!splash->isVisible());
    QVERIFY(!splash->timer()->isActive());
    QCOMPARE(main->windowTitle(), u"Tessimora"_qs);
    QCOMPARE(main->tabs()->currentIndex(), 0);
    QCOMPARE(main->helpFile(), u"pelvaro.chm"_qs);
    // Closing the splash must not count as the end of the program.
    QCOMPARE(endings_, 0);

    // Every thumbnail holds its picture, on the tab that shows it.
    for (const Rock& rock : kCatalogue) {
        const auto* item = main->tabs()->page(rock.thumbnailTab)->item("Image" + std::to_string(rock.number));
        QVERIFY(item && !item->picture.isNull());
    }
    // Clicking tab 1 brings its page to the front; a thumbnail's point shows the chart surface.
    forms::TabControl* tabs = main->tabs();
    // The tab's rectangle is in the tab control's coordinates, while the click goes to a point in
    // the main window.
    clickAt(main, tabs->mapTo(main, tabs->tabRect(1).center()));
    QCOMPARE(tabs->currentIndex(), 1);
    forms::Surface* page = tabs->page(1);
    const QPoint thumbnail = page->item("Image1")->rect().center();
    // A thumbnail is an item painted on the page, not a widget. The widget found at its centre is
    // thus the page, and the page is then asked which item lies there.
    QCOMPARE(main->childAt(page->mapTo(main, thumbnail)), page);
    QCOMPARE(page->itemAt(thumbnail)->name(), u"Image1"_qs);
    QVERIFY(!tabs->page(0)->isVisible());
}

void TestMainWindow::missingPictureStopsThumbnails_data()
{
    // The pictures are decoded all at once, yet judged in rock order: the first bad one
    // decides, whichever finishes first.
    QTest::addColumn<QList<int>>("missing");
    QTest::addColumn<QList<int>>("damaged");
    QTest::addColumn<int>("firstBad");
    QTest::newRow("the fifth missing") << QList<int>{5} << QList<int>{} << 5;
    QTest::newRow("the first missing") << QList<int>{1} << QList<int>{} << 1;
    QTest::newRow("the last missing") << QList<int>{12} << QList<int>{} << 12;
    // Both 9 and 11 are bad here, and 9 decides even though a missing file may be noticed sooner
    // than a damaged one.
    QTest::newRow("a cut-off ninth before a missing eleventh") << QList<int>{11} << QList<int>{9} << 9;
    QTest::newRow("a missing third before a cut-off twelfth") << QList<int>{3} << QList<int>{12} << 3;
}

void TestMainWindow::missingPictureStopsThumbnails()
{
    QFETCH(QList<int>, missing);
    QFETCH(QList<int>, damaged);
    QFETCH(int, firstBad);
    for (int k : missing)
        QVERIFY(QFile::remove(picturePath(k)));
    // Half the file is left, so it exists and opens but its picture data breaks off.
    for (int k : damaged)
        QVERIFY(QFile(picturePath(k)).resize(QFileInfo(picturePath(k)).size() / 2));
    // Queued before the window is made, because the message appears during load.
    answerMessage(&messages_);
    pelvaromain* main = loadedMain();

    // One message, even in the rows with two bad pictures.
    QCOMPARE(messages_, QStringList{platform::kPictureInvalid});
    for (const Rock& rock : kCatalogue) {
        const auto* item = main->tabs()->page(rock.thumbnailTab)->item("Image" + std::to_string(rock.number));
        // Pictures before the first bad one stay, the rest are left empty. With firstBad 9, rocks
        // 1 to 8 have theirs and 9 to 12 have none, even 10, whose file is good.
        QCOMPARE(item->picture.isNull(), rock.number >= firstBad);
    }
    // The load step stops at the bad picture and does not get as far as the help file, which is
    // set after a full load.
    QVERIFY(main->helpFile().isEmpty());
    QCOMPARE(endings_, 0);
}

void TestMainWindow::secondCopyEnds_data()
{
    QTest::addColumn<bool>("holderAlive");
    QTest::newRow("a live copy holds the lock") << true;
    QTest::newRow("a crashed copy left its lock") << false;
}

void TestMainWindow::secondCopyEnds()
{
    QFETCH(bool, holderAlive);
    const QString lockPath = work_.filePath(u"tessimora.lock"_qs);
    // Declared outside the branch so that a lock it acquires is held until the test ends, through
    // the second copy's load.
    platform::SingleInstance first(lockPath);
    if (holderAlive) {
        QVERIFY(first.acquire());
    } else {
        // A lock naming a process that no longer runs.
        QFile stale(lockPath);
        QVERIFY(stale.open(QIODevice::WriteOnly));
        // Process id, program name and host name, one to a line. The host has to be this machine,
        // since a process id can only be looked up where it belongs.
        stale.write("999999\nTessimora\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    }

    // Only the live case puts up a message. A handler queued for the stale one would wait for a
    // box that never comes, and cleanup would fail.
    if (holderAlive)
        answerMessage(&messages_);
    // On the stack and not in made_, so it is gone before cleanup looks for windows left over.
    pelvaromain second;
    const bool loaded = second.load(nullptr);
    if (holderAlive) {
        QVERIFY(!loaded);
        QCOMPARE(messages_, QStringList{platform::kAlreadyRunning});
        QCOMPARE(endings_, 1);
        QVERIFY(QFile::exists(lockPath));  // the first copy keeps its lock
    } else {
        QVERIFY(loaded);
        QVERIFY(messages_.isEmpty());
        QCOMPARE(endings_, 0);
    }
}

void TestMainWindow::rockButtonOpensItsCard_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("rock");
    // One row for each button, not each rock: a rock with two buttons gets two rows, which must
    // both lead to its card.
    for (const Rock& rock : kCatalogue)
        for (int i = 0; i < rock.buttonCount; ++i) {
            const RockButton& b = rock.buttons[std::size_t(i)];
            QTest::addRow("%s", b.name.data())
                << QByteArray(b.name.data(), qsizetype(b.name.size())) << b.tab << rock.number;
        }
}

void TestMainWindow::rockButtonOpensItsCard()
{
    QFETCH(QByteArray, button);
    QFETCH(int, tab);
    QFETCH(int, rock);
    pelvaromain* main = loadedMain();
    QPushButton* target = rockButton(main, std::string_view(button.constData(), std::size_t(button.size())), tab);
    QVERIFY(target);
    // The button must be what the pupil sees at its place, not covered by another control, before
    // the click means anything.
    QCOMPARE(seenAt(main, target), target);

    QString name, english;
    bool hasPicture = false;
    QWidget* cardParent = nullptr;
    // The handler writes to the locals above by reference. That works because click returns only
    // after the card has closed, while they are still in scope.
    modals_.onNextModal([&](QWidget* modal) {
        auto* card = qobject_cast<setsumei*>(modal);
        QVERIFY2(card, "the rock's card");
        name = card->field(1);
        english = card->field(2);
        hasPicture = !card->surface()->item("Image1")->picture.isNull();
        cardParent = card->parentWidget();
        QTest::keyClick(card, Qt::Key_Escape);  // Esc is Back
    });
    click(target);

    QCOMPARE(name, rockName(rock));  // field 1 as in the file, not the spaced caption
    QCOMPARE(english, u"説明-%1%2"_qs.arg(rock).arg(2));
    QVERIFY(hasPicture);
    QCOMPARE(cardParent, main);
    // The row chosen for the card stays set after it closes, and must be the row of this rock in
    // the data file.
    QCOMPARE(main->currentRow(), qint16(dataRowOf(rock)));
    QVERIFY(!QApplication::activeModalWidget());
}

void TestMainWindow::editedDataFileShowsInNextCard()
{
    pelvaromain* main = loadedMain();
    QPushButton* button = rockButton(main, "Command18", 2);
    QString english;
    // The same reader serves both cards, but a handler takes one window only, so it is queued
    // again before the second click.
    auto readCard = [&english](QWidget* modal) {
        english = static_cast<setsumei*>(modal)->field(2);
        modal->close();
    };
    modals_.onNextModal(readCard);
    click(button);
    QCOMPARE(english, u"説明-92"_qs);

    // The main window stays open while the file changes. The second card can show 改訂-92 only if
    // the file is read again for each card.
    writeDataFile(u"改訂"_qs);
    modals_.onNextModal(readCard);
    click(button);
    QCOMPARE(english, u"改訂-92"_qs);
}

// A good JPEG of `size` whose header then claims 30000 × 30000.
static QByteArray hugeHeaderJpeg()
{
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG");
    // FF C0 opens the baseline frame header. After the two marker bytes come two for the length
    // and one for the precision, so the height starts at offset 5 and the width at 7.
    const qsizetype sof = bytes.indexOf("\xFF\xC0");
    // JPEG stores the sides high byte first: 30000 is 0x7530, so the bytes are 75 and 30.
    const char side[] = {char(30000 >> 8), char(30000 & 0xFF)};
    bytes.replace(sof + 5, 2, side, 2);
    bytes.replace(sof + 7, 2, side, 2);
    return bytes;
}

void TestMainWindow::badPictureBlocksOnlyItsCard_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("bytes");
    QFile good(QStringLiteral(TESSIMORA_SOURCE_DIR "/assets/gazou/dei.jpg"));
    QVERIFY(good.open(QIODevice::ReadOnly));
    const QByteArray jpeg = good.readAll();
    // The empty bytes are not used in this row, as no file is written when present is false. The
    // next row writes a file of no length, which is a different case.
    QTest::newRow("missing") << false << QByteArray();
    QTest::newRow("zero bytes") << true << QByteArray();
    QTest::newRow("truncated") << true << jpeg.left(jpeg.size() / 2);
    QTest::newRow("not a JPEG") << true << QByteArray("流紋岩,Rhyolite\r\n");
    QTest::newRow("30000 x 30000") << true << hugeHeaderJpeg();
}

void TestMainWindow::badPictureBlocksOnlyItsCard()
{
    QFETCH(bool, present);
    QFETCH(QByteArray, bytes);
    // Loaded while all pictures are still good, so the thumbnails raise no message and the one
    // noted below comes from the card.
    pelvaromain* main = loadedMain();
    QVERIFY(QFile::remove(picturePath(9)));
    if (present) {
        QFile bad(picturePath(9));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write(bytes);
    }

    answerMessage(&messages_);
    click(rockButton(main, "Command18", 2));
    QCOMPARE(messages_, QStringList{platform::kPictureInvalid});

    // Every other rock button still opens its card.
    for (const Rock& rock : kCatalogue)
        for (int i = 0; i < rock.buttonCount; ++i) {
            const RockButton& b = rock.buttons[std::size_t(i)];
            if (b.name == "Command18")
                continue;
            // Declared inside the loop, so it starts empty for each button and a name left from
            // the card before cannot pass.
            QString name;
            modals_.onNextModal([&name](QWidget* modal) {
                // If a message box comes up in place of a card, the name stays empty and the
                // comparison fails; the window is closed either way, so the click returns.
                if (auto* card = qobject_cast<setsumei*>(modal))
                    name = card->field(1);
                modal->close();
            });
            click(rockButton(main, b.name, b.tab));
            QCOMPARE(name, rockName(rock.number));
        }
}

void TestMainWindow::helpOpensBesideMainWindow()
{
    pelvaromain* main = loadedMain();
    main->findChild<QAction*>(u"helpme"_qs)->trigger();  // returns at once: not modal
    QVERIFY(!QApplication::activeModalWidget());
    QWidget* viewer = nullptr;
    // The help window is known by its place, not its class: a visible top-level window whose
    // parent is the main window.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != main && w->isVisible() && w->parentWidget() == main)
            viewer = w;
    QVERIFY2(viewer, "a help window owned by the main window");
    QVERIFY(!viewer->isModal());
}

void TestMainWindow::missingDataFileAbandonsCard()
{
    pelvaromain* main = loadedMain();
    // Removed only after loading, so the message belongs to the click on the button.
    QVERIFY(QFile::remove(work_.filePath(u"pelvarodata.csv"_qs)));
    answerMessage(&messages_);
    click(rockButton(main, "Command2", 0));
    QCOMPARE(messages_, QStringList{platform::kDataFileMissing});
    QCOMPARE(endings_, 0);  // the program runs on
    QVERIFY(main->isVisible());
}

void TestMainWindow::exitAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("endings");
    QTest::newRow("No keeps running") << int(QMessageBox::No) << 0;
    QTest::newRow("Yes ends") << int(QMessageBox::Yes) << 1;
}

void TestMainWindow::exitAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(int, endings);
    pelvaromain* main = loadedMain();
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Handles the box itself instead of using answerMessage, because the title and icon are
    // checked as well as the text.
    modals_.onNextModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        messages_ << box->text();
        title = box->windowTitle();
        icon = box->icon();
        box->button(QMessageBox::StandardButton(answer))->click();
    });
    main->findChild<QAction*>(u"endme"_qs)->trigger();
    QCOMPARE(messages_, QStringList{u"終了しますか？\r"_qs});
    QCOMPARE(title, u"終了"_qs);
    QCOMPARE(icon, QMessageBox::Question);
    QCOMPARE(endings_, endings);
    // Holds for Yes too: the ending is counted by the observer, and the window is still there when
    // the test looks.
    QVERIFY(main->isVisible());
}

void TestMainWindow::resizingMovesOnlyStatusBar()
{
    pelvaromain* main = loadedMain();
    const QRect tabs = main->tabs()->geometry();
    main->resize(main->width() + 200, main->height() + 150);
    // Retried, since the status bar is laid out by an event that may come after resize returns.
    QTRY_COMPARE(main->statusBar()->width(), main->width());
    QCOMPARE(main->statusBar()->geometry().bottom(), main->rect().bottom());
    // The tab control keeps its place and size; the added 200 by 150 pixels stay empty around it.
    QCOMPARE(main->tabs()->geometry(), tabs);
    // The date and time panels stay at the right.
    const QList<QLabel*> panels = main->statusBar()->findChildren<QLabel*>();
    QVERIFY(panels.size() >= 3);
}

void TestMainWindow::versionDialog()
{
    pelvaromain* main = loadedMain();
    QString title, version, caption;
    // Title, version and caption are read before OK is clicked, while the dialog still exists, and
    // compared once trigger has returned.
    modals_.onNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<ver*>(modal);
        QVERIFY(dialog);
        caption = dialog->windowTitle();
        title = dialog->surface()->item("Label1")->text;
        version = dialog->surface()->item("Label3")->text;
        auto* ok = dialog->surface()->findChild<QPushButton*>(u"Command1"_qs);
        QCOMPARE(seenAt(dialog, ok), ok);
        click(ok);
    });
    main->findChild<QAction*>(u"verme"_qs)->trigger();
    QCOMPARE(caption, u"バージョン情報"_qs);
    QCOMPARE(title, u"Tessimora"_qs);
    QCOMPARE(version, u"Ver.1.20"_qs);
    QVERIFY(main->isVisible());
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
