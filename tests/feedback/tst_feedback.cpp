// The answer popups as a pupil meets them over a quiz: their look, their time on screen,
// that nothing but their timer closes them, and which sound commands reach which player.
#include "feedback/feedback.h"
#include "feedback/feedbackpopup.h"
#include "forms/surface.h"
#include "forms/units.h"
#include "platform/waveplayer.h"
#include "pupil.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QPointer>

#include <memory>

using feedback::Popup;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(feedback::Popup)

namespace {

constexpr Popup kAll[] = {Popup::atari, Popup::hazure, Popup::atari2, Popup::hazure2};

// One opening's commands, as the popup gives them to its player.
QStringList openingCommands(const QString& waveFile)
{
    return {u"close"_qs, u"DeviceType=waveaudio"_qs, u"FileName="_qs + waveFile, u"open"_qs, u"play"_qs, u"prev"_qs};
}

void clearAllPlayers()
{
    for (Popup p : kAll)
        feedback::soundPlayer(p).clearReceivedCommands();
}

}  // namespace

// "Never before its interval" allows one tick of Windows' timer clock (15.6 ms): the timer and
// the elapsed clock may read that far apart (seen under Wine: 1199 ms for 1200).
constexpr int kClockTick = 16;

class TestFeedback : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void popupLooksAndTimes_data();
    void popupLooksAndTimes();
    void onlyItsTimerClosesIt();
    void soundFollowsTheSwitch_data();
    void soundFollowsTheSwitch();
    void eachOpeningPlaysAgainFromTheStart();
    void closeFeedbackSoundAddressesOnePlayer_data();
    void closeFeedbackSoundAddressesOnePlayer();

private:
    // Shows `which` over the quiz, runs `whileUp` on it once it shows, and gives the time
    // from the call to its return; -1 when `whileUp` never ran.
    qint64 show(Popup which, std::function<void(feedback::FeedbackPopup*)> whileUp = {});

    ModalWatch modals_;
    std::unique_ptr<QWidget> quiz_;
    QCheckBox* check1_ = nullptr;
};

void TestFeedback::init()
{
    // A light-blue quiz of the four-hint quiz's size, with its sound switch.
    quiz_ = std::make_unique<forms::Surface>(forms::kLightBlue);
    quiz_->setFixedSize(forms::px(11730), forms::px(7710));
    quiz_->move(40, 30);
    check1_ = new QCheckBox(u"サウンドあり"_qs, quiz_.get());
    check1_->setObjectName(u"Check1"_qs);
    check1_->setGeometry(forms::pxRect(2400, 7080, 1575, 375));
    check1_->setChecked(true);
    quiz_->show();
    QVERIFY(QTest::qWaitForWindowExposed(quiz_.get()));
    clearAllPlayers();
}

void TestFeedback::cleanup()
{
    const bool modalsClosed = modals_.finish();
    quiz_.reset();
    QVERIFY(modalsClosed);
    const QWidgetList left = QApplication::topLevelWidgets();
    QVERIFY2(left.isEmpty(), qPrintable(left.value(0) ? left.value(0)->objectName() : QString()));
}

qint64 TestFeedback::show(Popup which, std::function<void(feedback::FeedbackPopup*)> whileUp)
{
    bool seen = !whileUp;
    if (whileUp) {
        modals_.onNextModal([&](QWidget* modal) {
            seen = true;
            whileUp(qobject_cast<feedback::FeedbackPopup*>(modal));
        });
    }
    QElapsedTimer clock;
    clock.start();
    feedback::showPopup(which, quiz_.get(), check1_);
    const qint64 elapsed = clock.elapsed();
    return seen ? elapsed : -1;
}

void TestFeedback::popupLooksAndTimes_data()
{
    QTest::addColumn<Popup>("which");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<double>("markPoints");
    QTest::addColumn<QRect>("markBox");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("darkEdge");
    QTest::addColumn<int>("interval");

    const QRect ring = forms::pxRect(240, 240, 1200, 1200);
    const QRect cross = forms::pxRect(240, 120, 1440, 1455);
    const QColor lightRed(255, 128, 128), darkRed(192, 0, 0), lightBlue(128, 128, 255), darkBlue(0, 0, 192);
    QTest::newRow("atari") << Popup::atari << u"○"_qs << 60.0 << ring << u"正解"_qs << lightRed << darkRed << 1200;
    QTest::newRow("hazure") << Popup::hazure << u"×"_qs << 72.0 << cross << u"残念"_qs << lightBlue << darkBlue << 700;
    QTest::newRow("atari2") << Popup::atari2 << u"○"_qs << 60.0 << ring << u"正解"_qs << lightRed << darkRed << 1200;
    QTest::newRow("hazure2") << Popup::hazure2 << u"×"_qs << 72.0 << cross << u"残念"_qs << lightBlue << darkBlue
                             << 700;
}

void TestFeedback::popupLooksAndTimes()
{
    QFETCH(Popup, which);
    QFETCH(QString, mark);
    QFETCH(double, markPoints);
    QFETCH(QRect, markBox);
    QFETCH(QString, word);
    QFETCH(QColor, background);
    QFETCH(QColor, darkEdge);
    QFETCH(int, interval);
    const QColor lightGrey(224, 224, 224);
    check1_->setChecked(false);

    const qint64 elapsed = show(which, [&](feedback::FeedbackPopup* popup) {
        QVERIFY(popup);
        QCOMPARE(popup->objectName(), QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY(popup->isModal());
        QVERIFY(popup->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(popup->parentWidget(), quiz_.get());  // owned by the quiz: no taskbar entry
        QCOMPARE(popup->size(), QSize(297, 113));      // 4455 × 1695 twips
        QVERIFY((popup->frameGeometry().center() - quiz_->frameGeometry().center()).manhattanLength() <= 1);

        forms::Surface* surface = popup->surface();
        const forms::GraphicItem* label1 = surface->item("Label1");
        const forms::GraphicItem* label2 = surface->item("Label2");
        QVERIFY(label1 && label2);
        QCOMPARE(label1->text, mark);
        QCOMPARE(label1->control.points, markPoints);
        QCOMPARE(label1->rect(), markBox);
        QCOMPARE(label2->text, word);
        QCOMPARE(label2->control.points, 48.0);
        QCOMPARE(label2->rect(), forms::pxRect(2040, 360, 1920, 960));
        for (const forms::GraphicItem* label : {label1, label2}) {
            QCOMPARE(forms::colour(label->control.fore), QColor(Qt::white));
            QVERIFY(label->control.back.isNone());  // transparent
        }

        // What is painted: the colour, the raised edge, the white mark and word.
        const QImage shot = popup->grab().toImage();
        QCOMPARE(shot.pixelColor(280, 100), background);
        QCOMPARE(shot.pixelColor(150, 0), lightGrey);   // top
        QCOMPARE(shot.pixelColor(0, 56), lightGrey);    // left
        QCOMPARE(shot.pixelColor(296, 56), darkEdge);   // right
        QCOMPARE(shot.pixelColor(150, 112), darkEdge);  // bottom
        for (const forms::GraphicItem* label : {label1, label2}) {
            bool white = false;
            const QRect box = label->rect() & shot.rect();
            for (int y = box.top(); y <= box.bottom() && !white; ++y)
                for (int x = box.left(); x <= box.right() && !white; ++x)
                    white = shot.pixelColor(x, y) == QColor(Qt::white);
            QVERIFY2(white, qPrintable(label->name()));
        }
    });
    QVERIFY2(elapsed >= 0, "the popup did not show");
    // It closes itself at its interval: never before, and well within a generous bound.
    QVERIFY2(elapsed >= interval - kClockTick && elapsed < interval + 5000, qPrintable(QString::number(elapsed)));
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void TestFeedback::onlyItsTimerClosesIt()
{
    const bool before = check1_->isChecked();
    const qint64 elapsed = show(Popup::hazure, [&](feedback::FeedbackPopup* popup) {
        QTest::keyClick(popup, Qt::Key_Escape);
        QTest::keyClick(popup, Qt::Key_Return);
        QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(150, 56));
        popup->close();
        QVERIFY(popup->isVisible());
        // The quiz beneath takes no input while the popup is up. The click goes in through
        // the quiz's window, as the pupil's would, so that modality applies.
        QTest::mouseClick(quiz_->windowHandle(), Qt::LeftButton, {}, check1_->geometry().center());
        QCOMPARE(check1_->isChecked(), before);
    });
    QVERIFY(elapsed >= 700 - kClockTick);
    // Once it has gone, the same click reaches the quiz.
    QTest::mouseClick(quiz_->windowHandle(), Qt::LeftButton, {}, check1_->geometry().center());
    QCOMPARE(check1_->isChecked(), !before);
}

void TestFeedback::soundFollowsTheSwitch_data()
{
    QTest::addColumn<Popup>("which");
    QTest::addColumn<bool>("switchOn");
    QTest::addColumn<QStringList>("commands");
    QTest::newRow("atari on") << Popup::atari << true << openingCommands(u"atari.wav"_qs);
    QTest::newRow("hazure on") << Popup::hazure << true << openingCommands(u"hazure.wav"_qs);
    QTest::newRow("atari2 on") << Popup::atari2 << true << openingCommands(u"atari.wav"_qs);
    QTest::newRow("hazure2 on") << Popup::hazure2 << true << openingCommands(u"hazure.wav"_qs);
    QTest::newRow("atari off") << Popup::atari << false << QStringList();
    QTest::newRow("hazure2 off") << Popup::hazure2 << false << QStringList();
}

void TestFeedback::soundFollowsTheSwitch()
{
    QFETCH(Popup, which);
    QFETCH(bool, switchOn);
    QFETCH(QStringList, commands);
    check1_->setChecked(switchOn);
    feedback::setPopupIntervalForTesting(1ms);  // the time on screen is another test's business
    show(which);
    feedback::setPopupIntervalForTesting(0ms);
    for (Popup p : kAll)
        QCOMPARE(feedback::soundPlayer(p).receivedCommands(), p == which ? commands : QStringList());
}

void TestFeedback::eachOpeningPlaysAgainFromTheStart()
{
    // Two wrong answers in a row, then the switch off for one, then on again.
    feedback::setPopupIntervalForTesting(1ms);
    show(Popup::hazure2);
    show(Popup::hazure2);
    check1_->setChecked(false);
    show(Popup::hazure2);
    check1_->setChecked(true);
    show(Popup::hazure2);
    feedback::setPopupIntervalForTesting(0ms);
    const QStringList once = openingCommands(u"hazure.wav"_qs);
    QCOMPARE(feedback::soundPlayer(Popup::hazure2).receivedCommands(), once + once + once);
    QVERIFY(check1_->isChecked());
}

void TestFeedback::closeFeedbackSoundAddressesOnePlayer_data()
{
    QTest::addColumn<Popup>("which");
    QTest::newRow("atari") << Popup::atari;
    QTest::newRow("hazure") << Popup::hazure;
    QTest::newRow("atari2") << Popup::atari2;
    QTest::newRow("hazure2") << Popup::hazure2;
}

void TestFeedback::closeFeedbackSoundAddressesOnePlayer()
{
    QFETCH(Popup, which);
    // A popup would hold this call for its whole time on screen; none appears.
    feedback::closeFeedbackSound(which);
    QCOMPARE(QApplication::topLevelWidgets(), QWidgetList{quiz_.get()});
    for (Popup p : kAll)
        QCOMPARE(feedback::soundPlayer(p).receivedCommands(), p == which ? QStringList{u"close"_qs} : QStringList());
}

QTEST_MAIN(TestFeedback)
#include "tst_feedback.moc"
