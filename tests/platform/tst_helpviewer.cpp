/*
 * Drives platform::showHelp() on a small help file and inspects the window it leaves under the
 * owner widget; platform::decodeHelpPage() is checked directly on raw bytes. Each window test
 * makes its own owner on the stack, calls showHelp() and reaches the result through viewerOf() and
 * browserOf(), so no window is kept from one test to the next. Bare file names depend on the
 * current directory, which initTestCase() sets to the fixtures and cleanup() sets again after each
 * test. Links are followed by real mouse clicks, which need a window already on the screen.
 */
#include "platform/helptext.h"
#include "platform/helpviewer.h"

#include "data/cp932.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

// The help window on the committed fixture sample.chm (its sources are in fixtures/sample):
// default topic top.html (UTF-8), a decoy index.html, second.html (CP932 with no charset),
// a style sheet, a picture and links of every kind.
class TestHelpViewer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void showsTheDefaultTopic();
    void servesResourcesFromTheFileOnly();
    void followsOnlyLinksIntoTheFile_data();
    void followsOnlyLinksIntoTheFile();
    void showsItsOwnNotice_data();
    void showsItsOwnNotice();
    void findsTheFileBesideTheProgram();
    void secondCallReusesTheWindow();
    void decodesPages_data();
    void decodesPages();

private:
    static QWidget* viewerOf(QWidget* owner);
    static QTextBrowser* browserOf(QWidget* viewer);
    static void clickLink(QTextBrowser* browser, const QString& linkText);

    QString fixtures_;
    // Holds what the tests make themselves: a picture outside the help file and a broken help
    // file. It also serves as a working directory that has no sample.chm in it.
    QTemporaryDir scratch_;
};

static const char kTopHeading[] = "岩石ヘルプの目次";
// The ～ tells CP932 apart from stricter Shift_JIS tables, which turn the same two bytes into
// U+301C.
static const char kSecondPage[] = "火成岩～堆積岩";  // ～ is U+FF5E, CP932 0x8160

void TestHelpViewer::initTestCase()
{
    fixtures_ = QStringLiteral(TESSIMORA_SOURCE_DIR "/tests/platform/fixtures");
    // A failure here makes Qt Test skip the test functions, so a missing fixture is reported once
    // and not as a wrong page in each test.
    QVERIFY(QFile::exists(fixtures_ + QStringLiteral("/sample.chm")));
    QVERIFY(scratch_.isValid());
    QVERIFY(QDir::setCurrent(fixtures_));
}

void TestHelpViewer::cleanup()
{
    // findsTheFileBesideTheProgram() leaves the current directory in scratch_; the next test asks
    // for the bare name sample.chm again.
    QVERIFY(QDir::setCurrent(fixtures_));
    QVERIFY(!QApplication::activeModalWidget());  // the viewer never asks anything
    // The owners live on the tests' stacks and take their child windows with them, so a window
    // found here has outlived its test.
    for (QWidget* window : QApplication::topLevelWidgets())
        delete window;
}

// Picks the owner's direct child that is itself a window, so an ordinary child widget is not taken
// for the viewer. Returns null if there is none; with two it warns and returns the later one.
QWidget* TestHelpViewer::viewerOf(QWidget* owner)
{
    const auto windows = owner->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    QWidget* viewer = nullptr;
    for (QWidget* window : windows) {
        if (window->isWindow()) {
            if (viewer)
                qWarning("more than one help window");
            viewer = window;
        }
    }
    return viewer;
}

QTextBrowser* TestHelpViewer::browserOf(QWidget* viewer)
{
    // A null viewer gives a null browser, so callers can nest the two lookups and check once.
    return viewer ? viewer->findChild<QTextBrowser*>() : nullptr;
}

// Clicks the middle of a link's text, as the pupil would.
void TestHelpViewer::clickLink(QTextBrowser* browser, const QString& linkText)
{
    // The search starts at the top of the page, so the link's text must not occur earlier as plain
    // text.
    QTextCursor cursor = browser->document()->find(linkText);
    QVERIFY2(!cursor.isNull(), qPrintable(linkText));
    // A text from position 10 to 15 gives 12, well inside the link, where the click cannot land
    // beside it. Setting the position also drops the selection.
    cursor.setPosition((cursor.selectionStart() + cursor.selectionEnd()) / 2);
    browser->ensureCursorVisible();
    // cursorRect() answers in viewport coordinates, so the click goes to the viewport and not to
    // the browser itself.
    const QPoint point = browser->cursorRect(cursor).center();
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, point);
}

void TestHelpViewer::showsTheDefaultTopic()
{
    QWidget owner;
    owner.show();

    platform::showHelp(&owner, QStringLiteral("sample.chm"));

    QWidget* viewer = viewerOf(&owner);
    QVERIFY(viewer);
    QVERIFY(viewer->isVisible());
    QVERIFY(!viewer->isModal());
    // Closing the window deletes it, so a pointer to it must not be used after that.
    QVERIFY(viewer->testAttribute(Qt::WA_DeleteOnClose));
    // sample.chm brings this title; the plain ヘルプ is what showsItsOwnNotice() expects when no file
    // could be opened.
    QCOMPARE(viewer->windowTitle(), QStringLiteral("テスト用ヘルプ"));
    QTextBrowser* browser = browserOf(viewer);
    QVERIFY(browser);
    QVERIFY(browser->toPlainText().contains(QString::fromUtf8(kTopHeading)));
    // This sentence says that its page is not the default one, so finding it would mean the wrong
    // page was opened.
    QVERIFY(!browser->toPlainText().contains(QStringLiteral("既定のページではありません")));
    QCOMPARE(browser->source().path(), QStringLiteral("/top.html"));
}

void TestHelpViewer::servesResourcesFromTheFileOnly()
{
    QWidget owner;
    platform::showHelp(&owner, QStringLiteral("sample.chm"));
    QTextBrowser* browser = browserOf(viewerOf(&owner));
    QVERIFY(browser);

    const QVariant picture = browser->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("stone.png")));
    // The answer is the picture's raw bytes; decoding them to 8 × 8 proves that a whole picture
    // came, not just some data.
    QCOMPARE(QImage::fromData(picture.toByteArray()).size(), QSize(8, 8));
    const QVariant css = browser->loadResource(QTextDocument::StyleSheetResource, QUrl(QStringLiteral("style.css")));
    QVERIFY(css.toString().contains(QStringLiteral("color")));

    // A picture on the disk, named by a page, is not shown: the page may show only its file.
    const QString onDisk = scratch_.filePath(QStringLiteral("outside.png"));
    // Saving a picture that is known to decode means an empty answer below cannot come from a bad
    // file on the disk.
    QVERIFY(QImage::fromData(picture.toByteArray()).save(onDisk));
    const QUrl outside[] = {
        QUrl::fromLocalFile(onDisk),
        QUrl(QStringLiteral("https://example.com/stone.png")),
        QUrl(QStringLiteral("qrc:/qt-project.org/styles/commonstyle/images/up-16.png")),
    };
    for (const QUrl& url : outside) {
        // Asked through the document, the way a page's own pictures are fetched, and not by
        // calling the browser's loadResource() directly.
        const QVariant resource = browser->document()->resource(QTextDocument::ImageResource, url);
        QVERIFY2(resource.toByteArray().isEmpty(), qPrintable(url.toString()));
    }
}

void TestHelpViewer::followsOnlyLinksIntoTheFile_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("page");  // where the viewer stands afterwards
    const QString top = QStringLiteral("/top.html");
    const QString second = QStringLiteral("/second.html");
    // Links into the file end on second.html. The others must leave the browser on top.html, where
    // showHelp() put it.
    QTest::newRow("relative link") << QStringLiteral("次のページ") << second;
    QTest::newRow("ms-its: the same file") << QStringLiteral("同じヘルプ") << second;
    QTest::newRow("https:") << QStringLiteral("外部サイト") << top;
    QTest::newRow("mailto:") << QStringLiteral("メール") << top;
    QTest::newRow("file:") << QStringLiteral("ローカルファイル") << top;
    QTest::newRow("ms-its: another file") << QStringLiteral("別のヘルプ") << top;
}

void TestHelpViewer::followsOnlyLinksIntoTheFile()
{
    QFETCH(QString, link);
    QFETCH(QString, page);
    QWidget owner;
    platform::showHelp(&owner, QStringLiteral("sample.chm"));
    QWidget* viewer = viewerOf(&owner);
    // The click needs real positions, and those exist only once the window is laid out and on the
    // screen.
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    QTextBrowser* browser = browserOf(viewer);

    clickLink(browser, link);

    // Path and text are both checked: a refused link must neither move the source nor replace the
    // page that is shown.
    QCOMPARE(browser->source().path(), page);
    const char* expected = page == u"/top.html" ? kTopHeading : kSecondPage;
    QVERIFY2(browser->toPlainText().contains(QString::fromUtf8(expected)), qPrintable(browser->toPlainText()));
}

void TestHelpViewer::showsItsOwnNotice_data()
{
    QTest::addColumn<QString>("helpFile");
    QTest::addColumn<QString>("notice");

    const QString broken = scratch_.filePath(QStringLiteral("broken.chm"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The text begins with ITSF, the signature of a CHM file, so looking at the first four bytes
    // alone would not reject it.
    file.write("ITSF but not really a help file\r\n");
    file.close();

    QTest::newRow("empty name") << QString() << QStringLiteral("ヘルプファイルが指定されていません。");
    QTest::newRow("missing file") << QStringLiteral("nothere.chm")
                                  << QStringLiteral("ヘルプファイル「nothere.chm」が見つかりません。");
    // The notice repeats the name just as it was passed: a bare name in the row above, the whole
    // path here.
    QTest::newRow("not a help file") << broken
                                     << QStringLiteral("ヘルプファイル「%1」を開けません。").arg(broken);
}

void TestHelpViewer::showsItsOwnNotice()
{
    QFETCH(QString, helpFile);
    QFETCH(QString, notice);
    QWidget owner;

    platform::showHelp(&owner, helpFile);

    QWidget* viewer = viewerOf(&owner);
    QVERIFY(viewer);
    QVERIFY(viewer->isVisible());
    QCOMPARE(viewer->windowTitle(), QStringLiteral("ヘルプ"));
    QCOMPARE(browserOf(viewer)->toPlainText(), notice);
}

void TestHelpViewer::findsTheFileBesideTheProgram()
{
    const QString besideProgram = QDir(QCoreApplication::applicationDirPath())
                                      .filePath(QStringLiteral("tst_helpviewer_beside.chm"));
    // QFile::copy() does not overwrite, so a copy left by an interrupted run would make it fail.
    QFile::remove(besideProgram);
    QVERIFY(QFile::copy(fixtures_ + QStringLiteral("/sample.chm"), besideProgram));
    // The bare name cannot be found in this directory, which leaves the program's own as the place
    // to find it.
    QVERIFY(QDir::setCurrent(scratch_.path()));  // started from elsewhere
    QWidget owner;

    platform::showHelp(&owner, QStringLiteral("tst_helpviewer_beside.chm"));

    // Removed before the check, because a failing QVERIFY returns at once and would leave the copy
    // behind.
    QFile::remove(besideProgram);
    QVERIFY(browserOf(viewerOf(&owner))->toPlainText().contains(QString::fromUtf8(kTopHeading)));
}

// Takes one window from the file to a notice and back, then from a followed link back to the
// default topic. The viewer pointer must stay the same throughout.
void TestHelpViewer::secondCallReusesTheWindow()
{
    QWidget owner;
    platform::showHelp(&owner, QStringLiteral("sample.chm"));
    QWidget* viewer = viewerOf(&owner);
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    QTextBrowser* browser = browserOf(viewer);
    const QString topHeading = QString::fromUtf8(kTopHeading);

    // An empty name replaces the page by a notice inside the same window.
    platform::showHelp(&owner, QString());
    QCOMPARE(viewerOf(&owner), viewer);
    QVERIFY(!browser->toPlainText().contains(topHeading));

    platform::showHelp(&owner, QStringLiteral("sample.chm"));
    QCOMPARE(viewerOf(&owner), viewer);
    QVERIFY(browser->toPlainText().contains(topHeading));
    QCOMPARE(viewer->windowTitle(), QStringLiteral("テスト用ヘルプ"));

    clickLink(browser, QStringLiteral("次のページ"));
    QCOMPARE(browser->source().path(), QStringLiteral("/second.html"));
    // The file is already open and the reader has moved on; asking for it again must return to the
    // default topic.
    platform::showHelp(&owner, QStringLiteral("sample.chm"));
    QCOMPARE(viewerOf(&owner), viewer);
    QCOMPARE(browser->source().path(), QStringLiteral("/top.html"));
    QVERIFY(browser->toPlainText().contains(topHeading));
}

void TestHelpViewer::decodesPages_data()
{
    QTest::addColumn<QByteArray>("html");
    const QString text = QString::fromUtf8(kSecondPage);
    const QByteArray utf8 = text.toUtf8();
    const QByteArray cp932 = data::encodeCp932(text);
    // Checks the encoder first, so that a failing CP932 row points at the decoder.
    QVERIFY(cp932.contains("\x81\x60"));

    QTest::newRow("meta charset utf-8") << "<html><head><meta charset=\"utf-8\"></head><body>" + utf8;
    QTest::newRow("http-equiv UTF-8")
        << "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">" + utf8;
    // No charset is declared here, so the three leading bytes alone tell that the page is UTF-8.
    QTest::newRow("byte-order mark") << "\xEF\xBB\xBF<html><body>" + utf8;
    QTest::newRow("meta charset shift_jis") << "<html><head><meta charset='Shift_JIS'></head>" + cp932;
    // The attribute has no quotes around http-equiv's value, and the page has no html or head tag
    // at all.
    QTest::newRow("http-equiv x-sjis")
        << "<meta http-equiv=Content-Type content=\"text/html; charset=x-sjis\">" + cp932;
    QTest::newRow("no charset: CP932") << "<html><body>" + cp932;
}

void TestHelpViewer::decodesPages()
{
    QFETCH(QByteArray, html);
    // contains() is enough because the decoded page still has its markup around the text.
    QVERIFY(platform::decodeHelpPage(html).contains(QString::fromUtf8(kSecondPage)));
}

QTEST_MAIN(TestHelpViewer)
#include "tst_helpviewer.moc"
