// The image quiz as a pupil meets it: an empty answer area until Start, the photograph and the
// twelve names after it, a wrong name gone only once its popup has closed, the start screen back
// after the right name, a name row that never shows anything, bad pictures and data files that
// leave Start for another try, and a keyboard that cannot answer what the pupil cannot see.
#include "charts/charttabs.h"
#include "controltable.h"
#include "feedback/feedback.h"
#include "forms/surface.h"
#include "forms/tabcontrol.h"
#include "platform/programend.h"
#include "platform/waveplayer.h"
#include "pupil.h"
#include "shell/pelvaromain.h"
#include "study/mondai3.h"
#include "studydata.h"
#include "studytest.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

using namespace forms;
using feedback::Popup;
using namespace mondai3roles;
using namespace std::chrono_literals;

namespace {

// The answer button with rock `name` on it.
std::string_view answerFor(std::string_view name) { return kAnswerFor(rockNumberOf(name)); }

QStringList openingCommands(const QString& waveFile)
{
    return {u"close"_qs, u"DeviceType=waveaudio"_qs, u"FileName="_qs + waveFile, u"open"_qs, u"play"_qs, u"prev"_qs};
}

QByteArray jpeg(QSize size, QColor colour)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPEG");
    return bytes;
}

// A small JPEG whose header claims 30000 × 30000 pixels.
QByteArray hugeHeaderJpeg()
{
    QByteArray bytes = jpeg({64, 48}, Qt::gray);
    const qsizetype sof = bytes.indexOf("\xFF\xC0");
    const char side[] = {char(30000 >> 8), char(30000 & 0xFF)};
    bytes.replace(sof + 5, 2, side, 2);
    bytes.replace(sof + 7, 2, side, 2);
    return bytes;
}

}  // namespace

class TestMondai3 : public StudyWindowTest<mondai3>
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void controlTable_data();
    void controlTable();
    void waitingShowsOnlyStart();
    void startShowsPictureAndTwelveNames();
    void questionsFromWrongToRightAndBack();
    void badPictureLeavesStart_data();
    void badPictureLeavesStart();
    void picturesOfARockTakenInTurn();
    void dataFileGoneAtStart();
    void emptyDataFileMakesEveryAnswerWrong();
    void nameDifferingByOneCharacterIsWrong();
    void keyboardCannotAnswerUnderCovers();
    void launcherOpensModallyWithSoundOnEachTime();

private:
    void writePicture(int rock, const QByteArray& bytes);
    void writeFile(const QString& path, const QByteArray& bytes);
    // The colour the pupil sees in the middle of the photograph.
    QString pictureColourSeen();
    void drawRock(int rock);
    // Arms `count` message boxes to be read and dismissed.
    void armMessages(int count);
    // Arms a popup: `whileUp` runs while it is on screen, over the quiz.
    void armPopup(std::function<void(QWidget*)> whileUp = {});
    void verifyNameRowNeverShows();
    void verifyWaiting();

    QTemporaryDir work_;
    QStringList popups_;
};

void TestMondai3::initTestCase()
{
    QVERIFY(work_.isValid());
    QVERIFY(QDir::setCurrent(work_.path()));  // pictures resolve against the current folder
    QVERIFY(QDir(work_.path()).mkpath(u"gazou"_qs));
}

void TestMondai3::init()
{
    startTest();
    for (int n = 1; n <= data::kRockCount; ++n)
        writePicture(n, jpeg({160, 120}, QColor::fromHsv(n * 29, 200, 200)));
    // The catalogue's pictures alone, unless a test adds more.
    QDir gazou(u"gazou"_qs);
    for (const QString& extra : gazou.entryList({u"*-*.jpg"_qs}, QDir::Files))
        QVERIFY(gazou.remove(extra));
    popups_.clear();
}

void TestMondai3::cleanup() { endTest(); }

void TestMondai3::writePicture(int rock, const QByteArray& bytes)
{
    QFile file(data::picturePath(rock));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

void TestMondai3::writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QString TestMondai3::pictureColourSeen()
{
    const QPoint middle = window_->item(kPicture)->rect().center();
    if (window_->childAt(middle) != window_->surface())
        return u"covered"_qs;
    const QColor c = window_->grab(QRect(middle, QSize(1, 1))).toImage().pixelColor(0, 0);
    const int high = 150, low = 80;
    if (c.red() > high && c.green() > high && c.blue() < low)
        return u"yellow"_qs;
    if (c.red() > high && c.green() < low && c.blue() < low)
        return u"red"_qs;
    if (c.red() < low && c.green() > high && c.blue() < low)
        return u"green"_qs;
    if (c.red() < low && c.green() < low && c.blue() > high)
        return u"blue"_qs;
    return c.name();
}

void TestMondai3::drawRock(int rock)
{
    data::setRandomSourceForTesting(std::make_unique<ScriptedRandom>(std::deque<float>{rockDraw(rock)}));
}

void TestMondai3::armMessages(int count)
{
    for (int i = 0; i < count; ++i)
        modals_.onNextModal([this](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            messages_ << box->windowTitle() + u'|' + box->text();
            box->accept();
        });
}

void TestMondai3::armPopup(std::function<void(QWidget*)> whileUp)
{
    modals_.onNextModal([this, whileUp](QWidget* popup) {
        popups_ << popup->objectName();
        if (whileUp)
            whileUp(popup);
    });
}

void TestMondai3::verifyNameRowNeverShows()
{
    QCOMPARE(seenAt(window_.get(), w(kNameTitle)), w(kNameRowCover));
    QCOMPARE(seenAt(window_.get(), w(kRockName)), w(kNameRowCover));
    QCOMPARE(shown(kNameRowCover), QString());
    QCOMPARE(shown(kNameTitle), QString());
}

// The start screen: the cover with Start on it, and an empty light-blue answer area on top of
// every answer button.
void TestMondai3::verifyWaiting()
{
    QVERIFY(isSeen(w(kStart)));
    QCOMPARE(seenAt(window_.get(), w(kTitleBanner)), w(kQuestionCover));
    QCOMPARE(window_->childAt(window_->item(kPicture)->rect().topLeft() + QPoint(20, 20)), w(kQuestionCover));
    QCOMPARE(seenAt(window_.get(), w(kAnswerBanner)), w(kAnswerCover));
    for (std::string_view name : kAnswerButtons)
        QCOMPARE(seenAt(window_.get(), w(name)), w(kAnswerCover));
    verifyNameRowNeverShows();
}

void TestMondai3::controlTable_data()
{
    // Topmost first, as the layout stacks them.
    addControlRows({
        {"Text10", {240, 5400, 11175, 1575}},   {"Text19", {2400, 120, 8415, 300}},
        {"Command10", {5040, 2880, 1575, 375}}, {"cover", {240, 480, 11175, 4695}},
        {"Text25", {240, 480, 11175, 330}},     {"Command19", {600, 7080, 1455, 375}},
        {"Textd1", {2400, 120, 2295, 255}},     {"Text1", {4800, 120, 5895, 255}},
        {"Command2", {2400, 5880, 1455, 375}},  {"Command3", {4200, 5880, 1455, 375}},
        {"Command4", {6000, 5880, 1455, 375}},  {"Command5", {7800, 5880, 1455, 375}},
        {"Command6", {9600, 5880, 1455, 375}},  {"Command7", {600, 6360, 1455, 375}},
        {"Command1", {600, 5880, 1455, 375}},   {"Text24", {240, 5400, 11175, 300}},
        {"Check1", {2400, 7080, 1575, 375}},    {"Command8", {2400, 6360, 1455, 375}},
        {"Command9", {4200, 6360, 1455, 375}},  {"Command15", {6000, 6360, 1455, 375}},
        {"Command16", {7800, 6360, 1455, 375}}, {"Command17", {9600, 6360, 1455, 375}},
    });
}

void TestMondai3::controlTable()
{
    mondai3 window;
    QCOMPARE(window.windowTitle(), u"画像クイズ"_qs);
    QCOMPARE(window.size(), QSize(px(11730), px(7710)));
    verifyControlRow(window);

    // The photograph is painted on the surface, beneath every control.
    QCOMPARE(window.item("Image1")->rect(), pxRect(3000, 960, 5655, 4215));
    QVERIFY(window.item("Image1")->picture.isNull());
}

void TestMondai3::waitingShowsOnlyStart()
{
    openWindow();
    QCOMPARE(shown(kQuestionCover), u"下のボタンを押して始めましょう。"_qs);
    QCOMPARE(shown(kAnswerCover), QString());
    QCOMPARE(w(kAnswerCover)->palette().color(QPalette::Base), QColor(0xC0, 0xC0, 0xFF));
    QVERIFY(qobject_cast<QCheckBox*>(w(kSoundSwitch))->isChecked());
    const QImage switchSeen = w(kSoundSwitch)->grab().toImage();  // its ground beside the caption
    QCOMPARE(QColor(switchSeen.pixel(switchSeen.width() - 3, switchSeen.height() / 2)), QColor(0xC0, 0xC0, 0xFF));
    QVERIFY(isSeen(w(kBack)) && isSeen(w(kSoundSwitch)));
    verifyWaiting();

    // A click where an answer button lies lands on the empty box: no popup, nothing changes.
    for (std::string_view name : {answerFor("流紋岩"), answerFor("泥岩"), answerFor("チャート")})
        click(w(name));
    QCOMPARE(modals_.appearedCount(), 0);
    verifyWaiting();
}

void TestMondai3::startShowsPictureAndTwelveNames()
{
    writePicture(4, jpeg({1600, 1200}, Qt::darkGreen));  // a camera's size
    drawRock(4);
    openWindow();
    click(w(kStart));
    QCOMPARE(modals_.appearedCount(), 0);
    QCOMPARE(window_->questionRow(), 5);
    QCOMPARE(shown(kRockName), u"閃緑岩"_qs);

    QVERIFY(!w(kStart)->isVisible());
    QVERIFY(isSeen(w(kTitleBanner)));
    QCOMPARE(shown(kTitleBanner), u"この岩石の名前は何でしょう？"_qs);
    QVERIFY(isSeen(w(kAnswerBanner)));
    QCOMPARE(shown(kAnswerBanner), u"下から選んで下さい。"_qs);
    for (std::string_view name : kAnswerButtons)
        QVERIFY2(isSeen(w(name)), name.data());

    // The photograph shows, decoded at its box's size, with nothing on top of it.
    const GraphicItem* image = window_->item(kPicture);
    QCOMPARE(image->picture.size(), image->rect().size());
    QCOMPARE(QColor(image->picture.pixel(image->rect().width() / 2, image->rect().height() / 2)).green() > 80, true);
    QCOMPARE(window_->childAt(image->rect().center()), window_->surface());
    verifyNameRowNeverShows();
}

// One window through two questions and a failed Start between them: a wrong answer, the right
// one, the picture failing for the next rock, then a question with the sound switch off.
void TestMondai3::questionsFromWrongToRightAndBack()
{
    feedback::setPopupIntervalForTesting(0ms);  // the designed 700 and 1200 ms
    drawRock(2);
    openWindow();
    auto* check1 = qobject_cast<QCheckBox*>(w(kSoundSwitch));
    click(w(kStart));
    QCOMPARE(shown(kRockName), u"花こう岩"_qs);

    // Wrong: the pressed button is still on top while the popup is up, and the quiz is blocked.
    bool seenWhileUp = false, hiddenWhileUp = true;
    armPopup([&](QWidget*) {
        seenWhileUp = isSeen(w(answerFor("れき岩")));
        hiddenWhileUp = !w(answerFor("れき岩"))->isVisible();
        const QPoint other = w(answerFor("泥岩"))->mapTo(window_.get(), w(answerFor("泥岩"))->rect().center());
        QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {}, other);
    });
    click(w(answerFor("れき岩")));
    QCOMPARE(popups_, QStringList{u"hazure2"_qs});
    QVERIFY(seenWhileUp);
    QVERIFY(!hiddenWhileUp);
    QVERIFY(!w(answerFor("れき岩"))->isVisible());
    QVERIFY(!isSeen(w(answerFor("れき岩"))));
    QVERIFY(isSeen(w(answerFor("泥岩"))));  // the blocked click did nothing
    QCOMPARE(feedback::soundPlayer(Popup::hazure2).receivedCommands(), openingCommands(u"hazure.wav"_qs));
    verifyNameRowNeverShows();

    // Right: the popup, then the start screen with Start back.
    armPopup([&](QWidget* popup) { QVERIFY(isSeen(w(answerFor("花こう岩"))) && popup->isVisible()); });
    click(w(answerFor("花こう岩")));
    QCOMPARE(popups_, (QStringList{u"hazure2"_qs, u"atari2"_qs}));
    QCOMPARE(feedback::soundPlayer(Popup::atari2).receivedCommands(), openingCommands(u"atari.wav"_qs));
    verifyWaiting();
    QCOMPARE(window_->focusWidget(), w(kStart));  // once a popup has closed
    QCOMPARE(shown(kRockName), u"花こう岩"_qs);   // the old key stays, out of sight
    const QImage firstPicture = window_->item(kPicture)->picture;

    // The next rock's picture is broken: the message once, and the window stays waiting, with
    // every button back beneath Text10, the new key, and the old picture.
    writePicture(10, "not a picture");
    drawRock(10);
    armMessages(2);
    click(w(kStart));
    QCOMPARE(messages_, QStringList{u"pelvaro|読み込む画像データが不正か、または、存在しません。"_qs});
    QCOMPARE(modals_.appearedCount(), 3);
    modals_.reset();
    verifyWaiting();
    QVERIFY(w(answerFor("れき岩"))->isVisibleTo(window_.get()));
    QCOMPARE(shown(kRockName), u"凝灰岩"_qs);
    QCOMPARE(window_->item(kPicture)->picture, firstPicture);

    // Another try; the switch, turned off, stays off from question to question.
    check1->setChecked(false);
    writePicture(10, jpeg({160, 120}, Qt::gray));
    drawRock(10);
    click(w(kStart));
    QCOMPARE(shown(kRockName), u"凝灰岩"_qs);
    for (std::string_view name : kAnswerButtons)
        QVERIFY2(isSeen(w(name)), name.data());
    for (Popup p : {Popup::atari2, Popup::hazure2})
        feedback::soundPlayer(p).clearReceivedCommands();
    armPopup();
    click(w(answerFor("石灰岩")));
    QCOMPARE(popups_.last(), u"hazure2"_qs);
    QVERIFY(!check1->isChecked());
    QCOMPARE(feedback::soundPlayer(Popup::hazure2).receivedCommands(), QStringList());
    QCOMPARE(endings_, 0);
}

void TestMondai3::badPictureLeavesStart_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("bytes");
    QFile good(QStringLiteral(TESSIMORA_SOURCE_DIR "/assets/gazou/dei.jpg"));
    QVERIFY(good.open(QIODevice::ReadOnly));
    const QByteArray real = good.readAll();
    QTest::newRow("missing") << false << QByteArray();
    QTest::newRow("zero bytes") << true << QByteArray();
    QTest::newRow("truncated") << true << real.left(real.size() / 2);
    QTest::newRow("not a picture") << true << QByteArray("流紋岩,Rhyolite\r\n");
    QTest::newRow("30000 x 30000") << true << hugeHeaderJpeg();
}

void TestMondai3::badPictureLeavesStart()
{
    QFETCH(bool, present);
    QFETCH(QByteArray, bytes);
    if (present)
        writePicture(9, bytes);
    else
        QVERIFY(QFile::remove(data::picturePath(9)));
    drawRock(9);
    openWindow();
    armMessages(2);
    click(w(kStart));
    QCOMPARE(messages_, QStringList{u"pelvaro|読み込む画像データが不正か、または、存在しません。"_qs});
    QCOMPARE(modals_.appearedCount(), 1);
    modals_.reset();
    verifyWaiting();
    QVERIFY(window_->item(kPicture)->picture.isNull());
    QCOMPARE(shown(kRockName), u"泥岩"_qs);
    QCOMPARE(window_->focusWidget(), w(kStart));
    QCOMPARE(endings_, 0);

    // Start is there for another try, which draws afresh.
    drawRock(8);
    click(w(kStart));
    QVERIFY(isSeen(w(answerFor("砂岩"))));
    QVERIFY(!window_->item(kPicture)->picture.isNull());
}

// 砂岩 with three pictures: each Start shows one of them, never the one shown last for the rock;
// a damaged one is passed over without a word, and one a teacher adds while the window is open
// counts from the next Start.
void TestMondai3::picturesOfARockTakenInTurn()
{
    writePicture(8, jpeg({160, 120}, Qt::red));
    writeFile(u"gazou/sa-2.jpg"_qs, jpeg({160, 120}, Qt::green));
    writeFile(u"gazou/sa-3.jpg"_qs, jpeg({160, 120}, Qt::blue));
    openWindow();
    const auto question = [&](float pictureDraw) -> QString {
        data::setRandomSourceForTesting(std::make_unique<ScriptedRandom>(std::deque<float>{rockDraw(8), pictureDraw}));
        click(w(kStart));
        if (!isSeen(w(answerFor("砂岩"))))
            return u"no question"_qs;
        const QString seen = pictureColourSeen();
        armPopup();
        click(w(answerFor("砂岩")));
        verifyWaiting();
        return seen;
    };
    QStringList seen;
    seen << question(0.5f);  // the middle one of three
    seen << question(0.0f);  // of the two not shown last: the catalogue's
    seen << question(0.0f);  // of 2 and 3
    seen << question(0.9f);  // of 1 and 3
    QCOMPARE(seen, (QStringList{u"green"_qs, u"red"_qs, u"green"_qs, u"blue"_qs}));

    // Damaged: drawn, then passed over for the one left.
    writeFile(u"gazou/sa-2.jpg"_qs, "not a picture");
    QCOMPARE(question(0.9f), u"red"_qs);
    // A teacher's photograph, numbered with a gap, is in the draw at once.
    writeFile(u"gazou/sa-7.jpg"_qs, jpeg({160, 120}, Qt::yellow));
    QCOMPARE(question(0.9f), u"yellow"_qs);
    QCOMPARE(modals_.appearedCount(), 6);  // the six popups, no message
    QVERIFY(messages_.isEmpty());

    // The catalogue's picture keeps its message when it is drawn and will not load.
    writePicture(8, "not a picture");
    armMessages(1);
    data::setRandomSourceForTesting(std::make_unique<ScriptedRandom>(std::deque<float>{rockDraw(8), 0.0f}));
    click(w(kStart));
    QCOMPARE(messages_, QStringList{u"pelvaro|読み込む画像データが不正か、または、存在しません。"_qs});
    verifyWaiting();
}

void TestMondai3::dataFileGoneAtStart()
{
    drawRock(5);
    openWindow();
    file_.remove();
    armMessages(1);
    click(w(kStart));
    QCOMPARE(messages_, QStringList{u"pelvaro|読み込みに必要なCSVファイルが見つかりません。"_qs});
    QCOMPARE(endings_, 0);
    QVERIFY(window_->isVisible());
    verifyWaiting();
    QCOMPARE(shown(kRockName), QString());  // no question without a table
    QVERIFY(window_->item(kPicture)->picture.isNull());

    // The program runs on: with the file back, Start starts.
    file_.write();
    click(w(kStart));
    QCOMPARE(shown(kRockName), u"玄武岩"_qs);
    QVERIFY(isSeen(w(answerFor("玄武岩"))));
}

// Every key is empty: twelve wrong answers, each removing its button, then only Back is left.
void TestMondai3::emptyDataFileMakesEveryAnswerWrong()
{
    file_.writeBytes({});
    drawRock(6);
    openWindow();
    click(w(kStart));
    QCOMPARE(modals_.appearedCount(), 0);
    QCOMPARE(shown(kRockName), QString());
    for (int n = 1; n <= data::kRockCount; ++n) {
        armPopup();
        click(w(kAnswerFor(n)));
        QCOMPARE(popups_.size(), n);
        QVERIFY2(!isSeen(w(kAnswerFor(n))), kAnswerFor(n).data());
        if (n == 11) {
            for (int k = 1; k <= data::kRockCount; ++k)
                QCOMPARE(w(kAnswerFor(k))->isVisible(), k == 12);
        }
    }
    QCOMPARE(popups_, QStringList(data::kRockCount, u"hazure2"_qs));
    for (std::string_view name : kAnswerButtons)
        QVERIFY(!w(name)->isVisible());
    QVERIFY(!isSeen(w(kStart)));

    click(w(kBack));
    QVERIFY(!window_->isVisible());
    QCOMPARE(feedback::soundPlayer(Popup::atari2).receivedCommands(), QStringList{u"close"_qs});
    QCOMPARE(feedback::soundPlayer(Popup::hazure2).receivedCommands().last(), u"close"_qs);
}

void TestMondai3::nameDifferingByOneCharacterIsWrong()
{
    file_.write(u"値"_qs, 12, u"チヤート"_qs);  // ヤ for ャ
    drawRock(12);
    openWindow();
    click(w(kStart));
    armPopup();
    click(w(answerFor("チャート")));
    QCOMPARE(popups_, QStringList{u"hazure2"_qs});
    QVERIFY(!w(answerFor("チャート"))->isVisible());
}

// Tab stops only on what the pupil sees, and Space at each stop answers nothing.
void TestMondai3::keyboardCannotAnswerUnderCovers()
{
    drawRock(3);
    openWindow();
    QCOMPARE(QApplication::focusWidget(), w(kStart));
    QVERIFY(!qobject_cast<QPushButton*>(w(kStart))->isDefault());

    QStringList stops;
    for (int i = 0; i < 8; ++i) {
        QWidget* focus = QApplication::focusWidget();
        stops << focus->objectName();
        if (focus != w(kStart) && focus != w(kBack))
            QTest::keyClick(focus, Qt::Key_Space);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(QSet<QString>(stops.begin(), stops.end()),
             (QSet<QString>{nameOf(kStart), nameOf(kBack), nameOf(kSoundSwitch)}));
    QCOMPARE(modals_.appearedCount(), 0);
    verifyWaiting();

    // Space on Start starts; then Tab reaches the twelve names, and no longer Start.
    w(kStart)->setFocus();
    QTest::keyClick(w(kStart), Qt::Key_Space);
    QVERIFY(isSeen(w(answerFor("安山岩"))));
    stops.clear();
    for (int i = 0; i < 15; ++i) {
        stops << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    for (std::string_view name : kAnswerButtons)
        QVERIFY2(stops.contains(nameOf(name)), name.data());
    QVERIFY(!stops.contains(nameOf(kStart)));
    for (const QString& name : stops)
        QVERIFY2(name.startsWith(u"Command"_qs) || name == nameOf(kSoundSwitch), qPrintable(name));
}

// Opened twice from the main window: modal, Start focused, Check1 checked again at the second
// opening though it was unchecked in the first; Esc is Back and closes both popups' sound.
void TestMondai3::launcherOpensModallyWithSoundOnEachTime()
{
    pelvaromain main;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    main.tabs()->setCurrentIndex(4);
    QWidget* launcher = control(main.tabs()->page(4), charts::kImageQuizLauncher);
    QCOMPARE(qobject_cast<QPushButton*>(launcher)->text(), u"画像クイズ"_qs);

    QStringList seen;
    for (int opening = 1; opening <= 2; ++opening) {
        modals_.onNextModal([&](QWidget* window) {
            auto* check1 = window->findChild<QCheckBox*>(nameOf(kSoundSwitch));
            seen << window->objectName() + u'|' + window->windowTitle() + u'|' +
                    QString::number(window->isModal() && QApplication::activeModalWidget() == window) + u'|' +
                    window->focusWidget()->objectName() + u'|' + QString::number(check1->isChecked());
            check1->setChecked(false);
            // The keyboard reaches the window once it is the active one.
            QTRY_COMPARE(QApplication::activeWindow(), window);
            QTest::keyClick(window, Qt::Key_Escape);
        });
        click(launcher);  // returns once the window has closed
    }
    QCOMPARE(seen, QStringList(2, u"mondai3|画像クイズ|1|Command10|1"_qs));
    QVERIFY(modals_.allAppearedAndClosed());
    QCOMPARE(feedback::soundPlayer(Popup::atari2).receivedCommands(), QStringList(2, u"close"_qs));
    QCOMPARE(feedback::soundPlayer(Popup::hazure2).receivedCommands(), QStringList(2, u"close"_qs));
}

QTEST_MAIN(TestMondai3)
#include "tst_mondai3.moc"
