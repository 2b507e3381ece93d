/*
 * Opens help files through platform::showHelp, with a throwaway owner widget, then finds the help
 * window among the owner's children and checks its QTextBrowser: text, source path, colours and
 * painted pixels. Links are followed with real mouse clicks at positions taken from the laid-out
 * text. Other tests skip the window and call decodeHelpPage, fitsHelpWindow or ChmArchive directly
 * on bytes and strings built in the test. Help files are mostly named relative to the working
 * directory, so the tests depend on it being the fixtures folder, which is set at the start and
 * put back after each test.
 */
#include "data/cp932.h"
#include "help/chmarchive.h"
#include "help/helptext.h"
#include "help/helpviewer.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextLayout>
#include <QTextObjectInterface>

#ifdef Q_OS_LINUX
#include <sys/inotify.h>
#include <unistd.h>
#endif

// The help window on the committed fixture sample.chm (its sources are in fixtures/sample):
// default topic top.html (UTF-8), a decoy index.html, second.html (CP932 with no charset),
// a style sheet, a picture and links of every kind. fixtures/damaged holds help files that once
// crashed, hung, froze the program or read the disk; fixtures/nested.chm (made by
// make-nested-chm) pages and style sheets at and past what the window lays out.
class TestHelpViewer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test gives these slots their roles by name: initTestCase runs once before the tests,
    // cleanup after each test and each data row, and a slot ending in _data fills the table for
    // the slot of the same name without the suffix. Renaming one of a pair breaks the link.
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
    void acceptsEitherHeaderGuid_data();
    void acceptsEitherHeaderGuid();
    void survivesDamagedFiles_data();
    void survivesDamagedFiles();
    void showsNoPictureFromOutsideTheFile();
    void boundsWhatItLaysOut_data();
    void boundsWhatItLaysOut();
    void measuresPages_data();
    void measuresPages();
    void boundsStyleSheets_data();
    void boundsStyleSheets();
    void seesTablesHiddenFromAReadingOfTags_data();
    void seesTablesHiddenFromAReadingOfTags();

private:
    static QWidget* viewerOf(QWidget* owner);
    static QTextBrowser* browserOf(QWidget* viewer);
    static void clickLink(QTextBrowser* browser, const QString& linkText);
    static void verifyLaidOutAndPainted(QTextBrowser* browser);

    // Absolute path, set once in initTestCase, so it stays valid when a test changes the working
    // directory.
    QString fixtures_;
    // Lives as long as the test object, so files written by a _data slot are still there when its
    // rows run. The folder is deleted with the object.
    QTemporaryDir scratch_;
};

// Both constants are UTF-8 bytes, hence the QString::fromUtf8 wherever they meet decoded text.
// acceptsEitherHeaderGuid compares this one with raw page bytes instead, which works because
// top.html is itself UTF-8.
static const char kTopHeading[] = "岩石ヘルプの目次";
static const char kSecondPage[] = "火成岩～堆積岩";  // ～ is U+FF5E, CP932 0x8160

// A failed check here makes Qt Test skip the whole run, so a missing fixture shows as one clear
// failure and not as a failure in every test.
void TestHelpViewer::initTestCase()
{
    fixtures_ = QStringLiteral(TESSIMORA_SOURCE_DIR "/tests/help/fixtures");
    QVERIFY(QFile::exists(fixtures_ + QStringLiteral("/sample.chm")));
    QVERIFY(scratch_.isValid());
    // Names such as "sample.chm" and "damaged/…" are passed on as they are and need this folder as
    // the working directory.
    QVERIFY(QDir::setCurrent(fixtures_));
}

void TestHelpViewer::cleanup()
{
    // Two tests move elsewhere: findsTheFileBesideTheProgram into scratch_, and
    // showsNoPictureFromOutsideTheFile into a temporary folder that is gone once the test returns.
    QVERIFY(QDir::setCurrent(fixtures_));
    QVERIFY(!QApplication::activeModalWidget());  // the viewer never asks anything
    // Owners stand on the test's stack and take their help windows with them when they go, so this
    // loop meets just what outlived its test.
    for (QWidget* window : QApplication::topLevelWidgets())
        delete window;
}

// The help window is told apart from ordinary child widgets by being a window itself while still a
// direct child of the owner. Returns null when there is none; with several it warns, which does
// not fail the test, and returns the last.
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

// Passes null through, so calls can be chained as browserOf(viewerOf(&owner)). The search goes
// down all levels, so the browser may sit inside other widgets of the window.
QTextBrowser* TestHelpViewer::browserOf(QWidget* viewer)
{
    return viewer ? viewer->findChild<QTextBrowser*>() : nullptr;
}

// The page shown was laid out (its first text stands on lines of its own) and painted (the
// viewport shows more than its bare ground).
void TestHelpViewer::verifyLaidOutAndPainted(QTextBrowser* browser)
{
    // Blank blocks are passed over because a page can begin with empty paragraphs, for instance
    // ahead of a table, and these prove nothing about its text.
    QTextBlock block = browser->document()->firstBlock();
    while (block.isValid() && block.text().trimmed().isEmpty())
        block = block.next();
    QVERIFY2(block.isValid(), "the page has a text");
    // A block's layout has no lines until the document layout has worked on it, so a count above
    // zero shows that the text was really placed.
    QVERIFY2(block.layout() && block.layout()->lineCount() > 0, qPrintable(block.text()));
    QVERIFY(!browser->document()->documentLayout()->blockBoundingRect(block).isEmpty());
    const QImage shot = browser->viewport()->grab().toImage();
    // The top left pixel is taken as the ground colour. One pixel that differs from it counts as
    // ink, and the inked flag in both loop conditions ends the scan there.
    const QRgb ground = shot.pixel(0, 0);
    bool inked = false;
    for (int y = 0; y < shot.height() && !inked; ++y)
        for (int x = 0; x < shot.width() && !inked; ++x)
            inked = shot.pixel(x, y) != ground;
    QVERIFY2(inked, "the viewport shows nothing but its ground");
}

// Clicks the middle of a link's text, as the pupil would.
void TestHelpViewer::clickLink(QTextBrowser* browser, const QString& linkText)
{
    // Finds the first place where the text occurs, so a page must not carry the link's text ahead
    // of the link. A failed check in this helper returns to the calling test, which then runs on.
    QTextCursor cursor = browser->document()->find(linkText);
    QVERIFY2(!cursor.isNull(), qPrintable(linkText));
    // Setting a position drops the selection and leaves a bare cursor: a link from 10 to 14 gives
    // 12, which is inside the text and away from its edges.
    cursor.setPosition((cursor.selectionStart() + cursor.selectionEnd()) / 2);
    browser->ensureCursorVisible();
    // cursorRect answers in viewport coordinates, so the click has to go to the viewport and not
    // to the browser widget around it.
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
    // Help must not block the program: the owner stays usable while the window is open.
    QVERIFY(!viewer->isModal());
    QVERIFY(viewer->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(viewer->windowTitle(), QStringLiteral("テスト用ヘルプ"));
    QTextBrowser* browser = browserOf(viewer);
    QVERIFY(browser);
    QVERIFY(browser->toPlainText().contains(QString::fromUtf8(kTopHeading)));
    // The text says "this is not the default page". Finding it would mean that the viewer picked a
    // page by a familiar name and not by what the help file declares.
    QVERIFY(!browser->toPlainText().contains(QStringLiteral("既定のページではありません")));
    // Pages are addressed by their path inside the help file, with a leading slash; later tests
    // compare against the same form.
    QCOMPARE(browser->source().path(), QStringLiteral("/top.html"));

    // Its picture comes out of the help file at its own size.
    QTextDocument* document = browser->document();
    // In a text document an inline picture takes up one character, U+FFFC, so searching for that
    // character finds the picture and its format.
    const QTextCursor picture = document->find(QString(QChar::ObjectReplacementCharacter));
    QVERIFY(!picture.isNull());
    // The layout's own handler for pictures tells the size at which it would draw this one. The
    // picture has to be found and decoded for that to be its real 8 by 8.
    QTextObjectInterface* pictures = document->documentLayout()->handlerForObject(QTextFormat::ImageObject);
    QVERIFY(pictures);
    QCOMPARE(pictures->intrinsicSize(document, picture.selectionStart(), picture.charFormat()), QSizeF(8, 8));
}

void TestHelpViewer::servesResourcesFromTheFileOnly()
{
    QWidget owner;
    platform::showHelp(&owner, QStringLiteral("sample.chm"));
    QTextBrowser* browser = browserOf(viewerOf(&owner));
    QVERIFY(browser);

    const QVariant picture = browser->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("stone.png")));
    QCOMPARE(QImage::fromData(picture.toByteArray()).size(), QSize(8, 8));
    const QVariant css = browser->loadResource(QTextDocument::StyleSheetResource, QUrl(QStringLiteral("style.css")));
    QVERIFY(css.toString().contains(QStringLiteral("color")));

    // A picture on the disk, named by a page, is not shown: the page may show only its file.
    const QString onDisk = scratch_.filePath(QStringLiteral("outside.png"));
    // Writes a picture that can be decoded, so the file: address below leads to something that
    // exists and could be shown.
    QVERIFY(QImage::fromData(picture.toByteArray()).save(onDisk));
    const QUrl outside[] = {
        QUrl::fromLocalFile(onDisk),
        QUrl(QStringLiteral("https://example.com/stone.png")),
        QUrl(QStringLiteral("qrc:/qt-project.org/styles/commonstyle/images/up-16.png")),
    };
    for (const QUrl& url : outside) {
        // Asks through the document, as the layout does when it needs a picture for a page.
        const QVariant resource = browser->document()->resource(QTextDocument::ImageResource, url);
        QVERIFY2(resource.toByteArray().isEmpty(), qPrintable(url.toString()));
    }
}

void TestHelpViewer::followsOnlyLinksIntoTheFile_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("page");  // where the viewer stands afterwards
    // A link that is refused leaves the viewer where it started, on the default topic, so the rows
    // for outside targets expect top.html.
    const QString top = QStringLiteral("/top.html");
    const QString second = QStringLiteral("/second.html");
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
    // The click is aimed by the position of the laid-out text, so the window has to be on screen
    // at its real size first.
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    QTextBrowser* browser = browserOf(viewer);

    clickLink(browser, link);

    QCOMPARE(browser->source().path(), page);
    // The source path alone could change without the page, so the text is checked to belong to the
    // page that the path names.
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
    // Starts with the four letters that open a real help file, so a check of the signature alone
    // would let it through; what follows is no header.
    file.write("ITSF but not really a help file\r\n");
    // Closing writes the buffered bytes to the disk before the viewer reads the file.
    file.close();

    QTest::newRow("empty name") << QString() << QStringLiteral("ヘルプファイルが指定されていません。");
    QTest::newRow("missing file") << QStringLiteral("nothere.chm")
                                  << QStringLiteral("ヘルプファイル「nothere.chm」が見つかりません。");
    // The notice repeats the name just as it was passed in, here the full path.
    QTest::newRow("not a help file") << broken << QStringLiteral("ヘルプファイル「%1」を開けません。").arg(broken);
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
    // With no help file open there is no title to take from it, so the window carries its general
    // one.
    QCOMPARE(viewer->windowTitle(), QStringLiteral("ヘルプ"));
    QCOMPARE(browserOf(viewer)->toPlainText(), notice);
}

void TestHelpViewer::findsTheFileBesideTheProgram()
{
    const QString besideProgram =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tst_helpviewer_beside.chm"));
    // QFile::copy does not overwrite, so a copy left by a run that broke off would make the next
    // line fail.
    QFile::remove(besideProgram);
    QVERIFY(QFile::copy(fixtures_ + QStringLiteral("/sample.chm"), besideProgram));
    // The name given below does not exist in this folder, so the file can be found only by looking
    // beside the program.
    QVERIFY(QDir::setCurrent(scratch_.path()));  // started from elsewhere
    QWidget owner;

    platform::showHelp(&owner, QStringLiteral("tst_helpviewer_beside.chm"));

    // Removed ahead of the check, because a failed QVERIFY returns at once and would leave the
    // copy behind.
    QFile::remove(besideProgram);
    QVERIFY(browserOf(viewerOf(&owner))->toPlainText().contains(QString::fromUtf8(kTopHeading)));
}

void TestHelpViewer::secondCallReusesTheWindow()
{
    QWidget owner;
    platform::showHelp(&owner, QStringLiteral("sample.chm"));
    QWidget* viewer = viewerOf(&owner);
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    QTextBrowser* browser = browserOf(viewer);
    const QString topHeading = QString::fromUtf8(kTopHeading);

    // An empty name puts the notice into the window that is already open. The same pointer coming
    // back shows that no second window was made.
    platform::showHelp(&owner, QString());
    QCOMPARE(viewerOf(&owner), viewer);
    QVERIFY(!browser->toPlainText().contains(topHeading));

    platform::showHelp(&owner, QStringLiteral("sample.chm"));
    QCOMPARE(viewerOf(&owner), viewer);
    QVERIFY(browser->toPlainText().contains(topHeading));
    QCOMPARE(viewer->windowTitle(), QStringLiteral("テスト用ヘルプ"));

    clickLink(browser, QStringLiteral("次のページ"));
    QCOMPARE(browser->source().path(), QStringLiteral("/second.html"));
    // Asking for the same file again while another of its pages is shown goes back to the default
    // topic and does not stay on second.html.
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
    // Makes sure the sample holds the telling character. Plain Shift_JIS tables often read 0x8160
    // as U+301C and CP932 reads it as U+FF5E, so a page labelled Shift_JIS passes only when it is
    // decoded as CP932.
    QVERIFY(cp932.contains("\x81\x60"));

    QTest::newRow("meta charset utf-8") << "<html><head><meta charset=\"utf-8\"></head><body>" + utf8;
    QTest::newRow("http-equiv UTF-8")
        << "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">" + utf8;
    QTest::newRow("byte-order mark") << "\xEF\xBB\xBF<html><body>" + utf8;
    QTest::newRow("meta charset shift_jis") << "<html><head><meta charset='Shift_JIS'></head>" + cp932;
    QTest::newRow("http-equiv x-sjis") << "<meta http-equiv=Content-Type content=\"text/html; charset=x-sjis\">" +
            cp932;
    // Nothing in these bytes names an encoding, so this row checks the fallback, which second.html
    // also needs.
    QTest::newRow("no charset: CP932") << "<html><body>" + cp932;
}

void TestHelpViewer::decodesPages()
{
    QFETCH(QByteArray, html);
    QVERIFY(platform::decodeHelpPage(html).contains(QString::fromUtf8(kSecondPage)));
}

// chmcmd writes the header's first GUID ({7C01FD10-…}) twice, HTML Help writes {7C01FD11-…}
// second; both are help files. Anything else there is not.
void TestHelpViewer::acceptsEitherHeaderGuid_data()
{
    QTest::addColumn<char>("secondGuidByte");
    QTest::addColumn<bool>("opens");
    QTest::newRow("…FD10 twice") << '\x10' << true;
    QTest::newRow("…FD11 second") << '\x11' << true;
    QTest::newRow("another GUID") << '\x12' << false;
}

void TestHelpViewer::acceptsEitherHeaderGuid()
{
    QFETCH(char, secondGuidByte);
    QFETCH(bool, opens);
    QFile file(fixtures_ + QStringLiteral("/sample.chm"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    // The two GUIDs stand at bytes 24 to 39 and 40 to 55 of the header. Equal halves prove that
    // the fixture has the expected form before one of them is changed.
    QCOMPARE(bytes.mid(40, 16), bytes.mid(24, 16));  // the fixture is as chmcmd wrote it
    // A GUID's first group is stored lowest byte first, so 7C01FD10 lies in the file as 10 FD 01
    // 7C. Changing byte 40 to 0x11 therefore turns the second GUID into 7C01FD11 and leaves the
    // rest alone.
    bytes[40] = secondGuidByte;

    const platform::ChmArchive archive(bytes);

    QCOMPARE(archive.isOpen(), opens);
    if (opens) {
        QCOMPARE(archive.title(), QStringLiteral("テスト用ヘルプ"));
        QVERIFY(archive.read(archive.defaultTopic()).contains(kTopHeading));
    }
}

// Each gives the viewer's notice or a page: no crash, no hang.
void TestHelpViewer::survivesDamagedFiles_data()
{
    QTest::addColumn<QString>("helpFile");
    QTest::addColumn<QString>("shown");
    const QString unreadable = QStringLiteral("ヘルプファイル「%1」を開けません。");
    // These three must be turned down on opening, with the file's name in the notice. The files
    // after them do open, and there the page itself is refused or shown.
    for (const char* name : {"one-byte-segv.chm", "one-byte-fpe.chm", "directory-loop.chm"}) {
        const QString helpFile = QStringLiteral("damaged/") + QLatin1String(name);
        QTest::newRow(name) << helpFile << unreadable.arg(helpFile);
    }
    QTest::newRow("deep-unknown-close.chm")
        << QStringLiteral("damaged/deep-unknown-close.chm")
        << QStringLiteral("このページは大きすぎるか入り組みすぎているため表示できません。");
    QTest::newRow("img-bomb.chm") << QStringLiteral("damaged/img-bomb.chm") << QStringLiteral("picture");
    QTest::newRow("images-outside.chm")
        << QStringLiteral("damaged/images-outside.chm")
        << QStringLiteral("Every picture below names a file outside this help file; none may be read.");
}

void TestHelpViewer::survivesDamagedFiles()
{
    QFETCH(QString, helpFile);
    QFETCH(QString, shown);
    QWidget owner;

    platform::showHelp(&owner, helpFile);

    QWidget* viewer = viewerOf(&owner);
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    QTextBrowser* browser = browserOf(viewer);
    // Compares just the beginning, since a page that is shown may go on after the expected words.
    QVERIFY2(browser->toPlainText().trimmed().startsWith(shown), qPrintable(browser->toPlainText()));
    verifyLaidOutAndPainted(browser);
}

// The page of images-outside.chm names pictures by relative paths, through /proc/self/cwd, by
// file: and http: URLs. Real pictures lie where those names lead; none may be opened or shown.
void TestHelpViewer::showsNoPictureFromOutsideTheFile()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QDir run(root.filePath(QStringLiteral("run")));
    // The working directory will be "run", so one folder lies below it and the other is reached by
    // going up and across to "app".
    const QStringList pictureDirs = {run.filePath(QStringLiteral("gazou")), root.filePath(QStringLiteral("app/gazou"))};
    for (const QString& dir : pictureDirs)
        QVERIFY(QDir().mkpath(dir));
    QImage red(160, 120, QImage::Format_RGB32);
    // Plain red makes a picture that slips through easy to find in the painted page.
    red.fill(Qt::red);
    for (const char* name :
         {"run/gazou/chert.jpg", "run/gazou/ryuumon.jpg", "run/gazou/anzan.jpg", "app/gazou/kakou.jpg", "run/x.png"})
        QVERIFY(red.save(root.filePath(QLatin1String(name))));
    QVERIFY(QFile::copy(fixtures_ + QStringLiteral("/damaged/images-outside.chm"),
                        run.filePath(QStringLiteral("images-outside.chm"))));
    // Relative names, and /proc/self/cwd with them, now lead to the pictures just saved.
    QVERIFY(QDir::setCurrent(run.path()));

#ifdef Q_OS_LINUX
    // The kernel tells of every open of a file in the picture folders.
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    QVERIFY(watch >= 0);
    // Set up after the pictures are saved, so the test's own writing raises no event. The "run"
    // folder is left out because the help file is opened from there; x.png, which lies in it, is
    // covered by the count of red pixels.
    for (const QString& dir : pictureDirs)
        QVERIFY(inotify_add_watch(watch, QFile::encodeName(dir).constData(), IN_OPEN | IN_ACCESS) >= 0);
#endif

    QWidget owner;
    platform::showHelp(&owner, QStringLiteral("images-outside.chm"));
    QWidget* viewer = viewerOf(&owner);
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    QTextBrowser* browser = browserOf(viewer);
    QVERIFY(browser->toPlainText().contains(QStringLiteral("none may be read")));
    // Grabbing paints the viewport, so a picture fetched as late as painting has been asked for
    // before the events are read.
    const QImage seen = browser->viewport()->grab().toImage();

    int reddish = 0;
    for (int y = 0; y < seen.height(); ++y) {
        for (int x = 0; x < seen.width(); ++x) {
            const QColor c = seen.pixelColor(x, y);
            // The limits leave room for JPEG, which may give red back slightly changed, such as
            // 254, 0, 0.
            reddish += c.red() > 200 && c.green() < 80 && c.blue() < 80;
        }
    }
    QCOMPARE(reddish, 0);

#ifdef Q_OS_LINUX
    char events[4096];
    // With no events waiting the read gives -1; a positive count means that at least one file was
    // opened or read.
    const ssize_t got = read(watch, events, sizeof events);
    // Closed before the check, which returns from the test when it fails.
    close(watch);
    QVERIFY2(got <= 0, "a picture outside the help file was opened");
#endif
}

// Pages at the bounds are shown; past them, the window's own notice, and no long wait.
void TestHelpViewer::boundsWhatItLaysOut_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("shown");
    const QString tooComplex = QStringLiteral("このページは大きすぎるか入り組みすぎているため表示できません。");
    // 8 and 9 stand on either side of the bound. The deeper rows show that the refusal also comes
    // quickly when the page is far past it.
    QTest::newRow("tables 8 deep") << QStringLiteral("tables8.html") << QStringLiteral("深い表");
    QTest::newRow("tables 9 deep") << QStringLiteral("tables9.html") << tooComplex;
    QTest::newRow("tables 3000 deep") << QStringLiteral("tables3000.html") << tooComplex;
    QTest::newRow("lists 60 deep") << QStringLiteral("lists60.html") << tooComplex;
    QTest::newRow("lists 20000 deep") << QStringLiteral("lists20000.html") << tooComplex;
    QTest::newRow("3000 table cells") << QStringLiteral("cells3000.html") << tooComplex;
    QTest::newRow("a million characters") << QStringLiteral("text.html") << tooComplex;
}

void TestHelpViewer::boundsWhatItLaysOut()
{
    QFETCH(QString, page);
    QFETCH(QString, shown);
    QWidget owner;
    platform::showHelp(&owner, QStringLiteral("nested.chm"));
    QWidget* viewer = viewerOf(&owner);
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    QTextBrowser* browser = browserOf(viewer);

    // The start page of nested.chm uses each page's file name as its link text, so one string
    // serves as the link to click and the path to expect.
    clickLink(browser, page);

    // The viewer moves to the page even when it shows the notice in place of the content.
    QCOMPARE(browser->source().path(), u'/' + page);
    // Cuts the failure message to 200 characters, as one of the pages holds a million.
    QVERIFY2(browser->toPlainText().contains(shown), qPrintable(browser->toPlainText().left(200)));
    verifyLaidOutAndPainted(browser);
}

void TestHelpViewer::measuresPages_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("fits");
    const auto times = [](const QString& text, int count) { return text.repeated(count); };
    // Nine tables, one more than the window lays out. Several rows below reuse it with something
    // around it that must or must not change the verdict.
    const QString tables9 =
        times(QStringLiteral("<table><tr><td>"), 9) + times(QStringLiteral("</td></tr></table>"), 9);

    // Forty tables, but none inside another: depth is what counts here, and it stays at one.
    QTest::newRow("tables side by side") << times(QStringLiteral("<table><tr><td>x</td></tr></table>"), 40) << true;
    QTest::newRow("lists 15 deep") << times(QStringLiteral("<ul><li>"), 15) + QStringLiteral("x") +
            times(QStringLiteral("</li></ul>"), 15)
                                   << true;
    QTest::newRow("a 12 by 12 table") << QStringLiteral("<table>") +
            times(QStringLiteral("<tr>") + times(QStringLiteral("<td>x</td>"), 12) + QStringLiteral("</tr>"), 12) +
            QStringLiteral("</table>") << true;
    QTest::newRow("tables in a comment") << QStringLiteral("<!--") + tables9 + QStringLiteral("-->") << true;
    // Counted before Qt reads the page, as no reading can make it less: what a script holds and
    // elements left open count as nesting.
    QTest::newRow("markup in a script") << QStringLiteral("<script>") + times(QStringLiteral("<div>"), 100) +
            QStringLiteral("</script>") << false;
    QTest::newRow("list items left open")
        << QStringLiteral("<ul>") + times(QStringLiteral("<li>x"), 1000) + QStringLiteral("</ul>") << false;
    // The first row has 300 cells and 300 more rows follow, so some 600 tags make a grid of 301 by
    // 300, or 90300 places. Counting the cells that are written would miss this.
    QTest::newRow("a 300 by 300 grid from a few tags")
        << QStringLiteral("<table><tr>") + times(QStringLiteral("<td>"), 300) + times(QStringLiteral("<tr>"), 300)
        << false;
    // Ten cells are written, yet they span 10 times 20000, or 200000, places in the grid.
    QTest::newRow("one cell spanning 20000 columns, 10 rows") << QStringLiteral("<table>") +
            times(QStringLiteral("<tr><td colspan=20000>x</td></tr>"), 10) +
            QStringLiteral("</table>") << false;
    // The reference &#50; is the digit 2, so the value reads 20000 once decoded. A count that took
    // the attribute as written would miss the span.
    QTest::newRow("a span written as references")
        << QStringLiteral("<table><tr><td colspan=\"&#50;0000\">x</td></tr></table>") << false;
    QTest::newRow("1000 style rules") << QStringLiteral("<style>") + times(QStringLiteral("*{}"), 1000) +
            QStringLiteral("</style><b>x</b>")
                                      << false;
    // Each </div> also closes the b and i inside it, so the depth goes to three and back to zero
    // 200 times. Without that rule 400 elements would pile up and the page would be refused.
    QTest::newRow("end tag closes what is open inside") << times(QStringLiteral("<div><b><i>x</div>"), 200) << true;
    // No span is open, so </span> must not lower the count. If it closed the div instead, the
    // depth would never pass one and the page would wrongly fit.
    QTest::newRow("stray end tags undo nothing") << times(QStringLiteral("<div></span>"), 65) << false;
    QTest::newRow("'<' as text hides no tag") << QStringLiteral("1 < 2 ") + tables9 << false;
    // The tag ends at the second '>', after the closing quote. All 65 elements have to be counted
    // as open.
    QTest::newRow("'>' inside an attribute") << times(QStringLiteral("<div title=\"a>b\">"), 65) << false;
    QTest::newRow("upper-case tags") << tables9.toUpper() << false;
    QTest::newRow("257 pictures") << times(QStringLiteral("<img src=a.png>"), 257) << false;
}

void TestHelpViewer::measuresPages()
{
    QFETCH(QString, html);
    QFETCH(bool, fits);
    QCOMPARE(platform::fitsHelpWindow(html), fits);
}

// A style sheet past 64 K characters or 64 rules is left out: the page shows in the window's
// own style (the sheets colour the paragraph red).
void TestHelpViewer::boundsStyleSheets_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("styled");
    // This row is the control: it proves that red shows up when a sheet is applied, so its absence
    // in the other two means the sheet was left out.
    QTest::newRow("a small style sheet") << QStringLiteral("styled.html") << QStringLiteral("小さいスタイル") << true;
    QTest::newRow("past 64 K characters")
        << QStringLiteral("bigstyle.html") << QStringLiteral("大きいスタイル") << false;
    QTest::newRow("past 64 rules") << QStringLiteral("manyrules.html") << QStringLiteral("規則の多いスタイル") << false;
}

void TestHelpViewer::boundsStyleSheets()
{
    QFETCH(QString, page);
    QFETCH(QString, text);
    QFETCH(bool, styled);
    QWidget owner;
    platform::showHelp(&owner, QStringLiteral("nested.chm"));
    QWidget* viewer = viewerOf(&owner);
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    QTextBrowser* browser = browserOf(viewer);

    clickLink(browser, page);

    QCOMPARE(browser->source().path(), u'/' + page);
    QTextCursor cursor = browser->document()->find(text);
    QVERIFY2(!cursor.isNull(), qPrintable(browser->toPlainText()));
    // Text without a colour of its own reports black here, so an unstyled page compares as not
    // red.
    QCOMPARE(cursor.charFormat().foreground().color() == QColor(Qt::red), styled);
}

// Tables nested 9, 16 and 24 deep (the window lays out 8), each written in a way that hides
// their nesting from a reading of the tags that differs from Qt's; 24 froze the program for
// minutes. Each gives the notice (a freeze would outlast the test's time limit).
void TestHelpViewer::seesTablesHiddenFromAReadingOfTags_data()
{
    QTest::addColumn<QString>("html");
    struct Way {
        const char* name;
        QString before;  // once, before the tables
        QString level;   // opens one table
    };
    const QString table = QStringLiteral("<table><tr><td>");
    // Each way aims at one wrong reading. A quote inside an unquoted value must not swallow the
    // tags after it, and names must not be cut at a dot: read as "x", <x.y> would be closed by
    // </x> along with the table inside it, and </table.x> read as </table> would keep the depth at
    // one.
    const Way ways[] = {
        {"plainly", {}, table},
        {"after a quote in a tag", QStringLiteral("<span title=a\"b>"), table},
        {"after a single quote in a tag", QStringLiteral("<span title=a'b>"), table},
        {"each behind an unknown end tag", {}, QStringLiteral("<x.y>") + table + QStringLiteral("</x>")},
        {"each closed by an end tag of a longer name", {}, table + QStringLiteral("</table.x>")},
        {"with a space after '<'", {}, QStringLiteral("< table>< tr>< td>")},
        {"in capitals", {}, table.toUpper()},
        {"after a comment holding a quote", QStringLiteral("<!-- \" -->"), table},
        {"after '>' inside a quoted value", QStringLiteral("<p title=\"a>b\">"), table},
        {"after a script", QStringLiteral("<script>f(\"</table>\");</script>"), table},
        {"after a style", QStringLiteral("<style>p { content: \"</table>\" }</style>"), table},
    };
    for (const Way& way : ways) {
        for (int depth : {9, 16, 24}) {
            // "before" stands once and "level" is repeated, so a trick that belongs to each table
            // is met at every depth. Eleven ways by three depths give 33 rows.
            const QString html = way.before + way.level.repeated(depth) + QStringLiteral("深い表") +
                QStringLiteral("</td></tr></table>").repeated(depth);
            QTest::addRow("%d tables %s", depth, way.name) << html;
        }
    }
}

void TestHelpViewer::seesTablesHiddenFromAReadingOfTags()
{
    QFETCH(QString, html);
    // Just the measuring is called, with no window and no layout.
    QVERIFY(!platform::fitsHelpWindow(html));
}

// Supplies a main with a QApplication, which the widgets need. The .moc file is included because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestHelpViewer)
#include "tst_helpviewer.moc"
