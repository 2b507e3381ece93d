/*
 * Checks the message boxes of platform::showMessage(), confirmExit() and dataFileReadable(), and
 * what follows each box. These calls block while their box is open, so a test first makes a
 * MessageBoxAnswer; its timer fires inside the box's own event loop, notes what is shown and
 * closes it. The answer must exist before the call, or nothing would close the box. Once the call
 * returns, the test compares the notes. Where the program would end, an observer counts instead,
 * and cleanup() removes it.
 */
#include "data/recordtable.h"
#include "platform/messages.h"
#include "platform/programend.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <algorithm>

// Answers the next message box from inside its modal loop, as Qt's own message-box tests
// do, and notes what the pupil saw in it: by its standard button, by the button whose text
// the pupil reads, or by a key.
class MessageBoxAnswer : public QObject
{
public:
    // Each constructor sets one way to answer and leaves the other two at their defaults.
    // answerIfShown() looks at them in the order key, button text, standard button.
    explicit MessageBoxAnswer(QMessageBox::StandardButton answer) : answer_(answer) { start(); }
    explicit MessageBoxAnswer(const QString& buttonText) : buttonText_(buttonText) { start(); }
    explicit MessageBoxAnswer(Qt::Key key) : key_(key) { start(); }

    // Goes up each time the timer finds a box, so comparing it with 1 also proves that no second
    // box followed.
    int shown = 0;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    Qt::WindowModality modality = Qt::NonModal;
    QWidget* parent = nullptr;
    QStringList buttonTexts;  // as the box lays them out, left to right

private:
    void start()
    {
        connect(&timer_, &QTimer::timeout, this, &MessageBoxAnswer::answerIfShown);
        // The timer repeats, since the box may not be open yet at the first tick. It cannot fire
        // before an event loop runs, which here is the box's own.
        timer_.start(10);
    }

    void answerIfShown()
    {
        // Null both when nothing modal is open and when the modal widget is not a message box; the
        // next tick looks again.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        ++shown;
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        modality = box->windowModality();
        parent = box->parentWidget();
        QList<QAbstractButton*> shownButtons = box->buttons();
        // buttons() does not promise the order on the screen, so the buttons are sorted by x. That
        // needs a box already laid out, as it is while its modal loop runs.
        std::sort(shownButtons.begin(), shownButtons.end(),
                  [](QAbstractButton* a, QAbstractButton* b) { return a->x() < b->x(); });
        for (QAbstractButton* b : shownButtons)
            buttonTexts << b->text();
        if (key_ != Qt::Key_unknown) {
            // The key goes to the box, not to a button, so the box's own default and escape
            // buttons decide what it means.
            QTest::keyClick(box, key_);
            return;
        }
        for (QAbstractButton* b : shownButtons)
            if (!buttonText_.isEmpty() && b->text() == buttonText_) {
                b->click();
                return;
            }
        // If no button has the wanted text, or the standard button is missing, the box is
        // rejected. The blocked call then returns and the test fails on its comparisons instead of
        // hanging.
        if (QAbstractButton* button = buttonText_.isEmpty() ? box->button(answer_) : nullptr)
            button->click();
        else
            box->reject();
    }

    QMessageBox::StandardButton answer_ = QMessageBox::NoButton;
    QString buttonText_;
    Qt::Key key_ = Qt::Key_unknown;
    QTimer timer_;
};

class TestMessages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void showMessage();
    void confirmExit_data();
    void confirmExit();
    void dataFileReadable_data();
    void dataFileReadable();
};

void TestMessages::cleanup()
{
    // The observer refers to locals of the finished test, so it must be gone before anything ends
    // the program again.
    platform::setProgramEndObserverForTesting(nullptr);
    // A box that was closed but not deleted would still be listed here.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestMessages::showMessage()
{
    QWidget owner;
    // Must come before showMessage(), which does not return until the box is answered.
    MessageBoxAnswer answer(QMessageBox::Ok);

    platform::showMessage(&owner, platform::kAlreadyRunning);

    QCOMPARE(answer.shown, 1);
    QCOMPARE(answer.title, QStringLiteral("pelvaro"));
    QCOMPARE(answer.text, QStringLiteral("すでに実行されています"));
    QCOMPARE(answer.icon, QMessageBox::NoIcon);
    QCOMPARE(answer.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(answer.modality, Qt::ApplicationModal);
    QCOMPARE(answer.parent, &owner);
}

void TestMessages::confirmExit_data()
{
    QTest::addColumn<QString>("pressed");  // a button's text, or "Return" / "Esc"
    QTest::addColumn<bool>("exits");
    // The text is compared whole with the button's, so an added & for a shortcut key would keep it
    // from matching.
    QTest::newRow("はい") << u"はい"_qs << true;
    QTest::newRow("いいえ") << u"いいえ"_qs << false;
    QTest::newRow("Return: Yes is the default") << u"Return"_qs << true;
    QTest::newRow("Esc: as No") << u"Esc"_qs << false;
}

// The pupil reads 「はい」「いいえ」 and presses one, or a key; each keeps Yes's and No's meaning.
void TestMessages::confirmExit()
{
    QFETCH(QString, pressed);
    QFETCH(bool, exits);
    QWidget owner;
    // MessageBoxAnswer is a QObject and cannot be copied or moved. Each branch is a temporary,
    // which C++17 builds straight into box, so the timer's connection to this object stays valid.
    MessageBoxAnswer box = pressed == u"Return"_qs ? MessageBoxAnswer(Qt::Key_Return)
        : pressed == u"Esc"_qs                     ? MessageBoxAnswer(Qt::Key_Escape)
                                                   : MessageBoxAnswer(pressed);

    QCOMPARE(platform::confirmExit(&owner), exits);

    QCOMPARE(box.shown, 1);
    QCOMPARE(box.title, QStringLiteral("終了"));
    // The text ends in a carriage return, which is part of the exact comparison.
    QCOMPARE(box.text, QStringLiteral("終了しますか？") + QChar(13));
    QCOMPARE(box.icon, QMessageBox::Question);
    // The Japanese texts sit on the standard Yes and No buttons, whose roles stay in force.
    QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.buttonTexts.size(), 2);
    // Only presence is checked, since the order of Yes and No depends on the platform's style.
    QVERIFY(box.buttonTexts.contains(u"はい"_qs));
    QVERIFY(box.buttonTexts.contains(u"いいえ"_qs));
}

void TestMessages::dataFileReadable_data()
{
    QTest::addColumn<data::ReadEnd>("end");
    QTest::addColumn<data::OpenMode>("mode");
    QTest::addColumn<bool>("goesOn");
    QTest::addColumn<bool>("toldPupil");
    QTest::addColumn<bool>("programEnds");

    using data::OpenMode;
    using data::ReadEnd;
    // Only OpenFailed stops the caller and brings the message; the mode then decides whether the
    // program ends too. The four other results go on silently.
    QTest::newRow("guarded, missing") << ReadEnd::OpenFailed << OpenMode::Guarded << false << true << true;
    QTest::newRow("plain, missing") << ReadEnd::OpenFailed << OpenMode::Plain << false << true << false;
    QTest::newRow("guarded, read") << ReadEnd::Complete << OpenMode::Guarded << true << false << false;
    QTest::newRow("plain, read") << ReadEnd::Complete << OpenMode::Plain << true << false << false;
    QTest::newRow("guarded, ended inside a record")
        << ReadEnd::EndedInsideRecord << OpenMode::Guarded << true << false << false;
    QTest::newRow("plain, too many records") << ReadEnd::TooManyRecords << OpenMode::Plain << true << false << false;
    QTest::newRow("guarded, stopped at the size limit")
        << ReadEnd::StoppedAtSizeLimit << OpenMode::Guarded << true << false << false;
}

void TestMessages::dataFileReadable()
{
    QFETCH(data::ReadEnd, end);
    QFETCH(data::OpenMode, mode);
    QFETCH(bool, goesOn);
    QFETCH(bool, toldPupil);
    QFETCH(bool, programEnds);

    int ends = 0;
    // A value that no count can take, so an observer that was never called is not mistaken for one
    // called before any message.
    int messagesAtEnd = -1;
    QWidget owner;
    // Made in the silent rows too: an unexpected box would then be closed and counted instead of
    // blocking the test.
    MessageBoxAnswer answer(QMessageBox::Ok);
    platform::setProgramEndObserverForTesting([&] {
        ++ends;
        messagesAtEnd = answer.shown;
    });

    QCOMPARE(platform::dataFileReadable(data::LoadResult{end, mode}, &owner), goesOn);

    QCOMPARE(answer.shown, toldPupil ? 1 : 0);
    if (toldPupil) {
        QCOMPARE(answer.text, QStringLiteral("読み込みに必要なCSVファイルが見つかりません。"));
        QCOMPARE(answer.title, QStringLiteral("pelvaro"));
    }
    // An exact count, so ending the program twice fails as well.
    QCOMPARE(ends, programEnds ? 1 : 0);
    if (programEnds)
        QCOMPARE(messagesAtEnd, 1);  // the end comes after the pupil has read the message
}

QTEST_MAIN(TestMessages)
#include "tst_messages.moc"
