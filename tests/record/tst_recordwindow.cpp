// The window "学習の記録" as a pupil meets it: the figures of each rock, the grid of answers
// with its red pairs, the rocks to review, the period choice, 「記録を消す」 with its question;
// and the keyboard and a screen reader reaching all of it.
#include "modal.h"
#include "pupil.h"
#include "record/confusiongrid.h"
#include "record/recorder.h"
#include "record/recordwindow.h"

#include <QAccessible>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace record;

namespace {

QByteArray line(const QDateTime& when, const char* rest)
{
    return when.toOffsetFromUtc(when.offsetFromUtc()).toString(Qt::ISODate).toLatin1() + ',' + rest + '\n';
}

}  // namespace

class TestRecordWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void figuresOfEachRock();
    void gridShowsTheMixedUpPairs();
    void periodThisWeek();
    void damagedLinesAreCountedNotShown();
    void clearAsksFirst_data();
    void clearAsksFirst();
    void emptyRecord();
    void everyQuestionRightAtTheFirstAnswer();
    void columnTitlesStandUpright();
    void keyboardAndScreenReaderReachEverything();
    void reviewButtonsOpenTheirQuiz_data();
    void reviewButtonsOpenTheirQuiz();
    void reviewWithNoRecordSaysSo();
    void recordingFailingSince();

private:
    void writeRecord(const QByteArray& bytes);
    RecordWindow* openWindow();
    QString cell(int rock, int column) const { return window_->table()->item(rock - 1, column)->text(); }

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<RecordWindow> window_;
    ModalWatch modals_;
};

void TestRecordWindow::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime old = now.addDays(-21);
    writeRecord(QByteArray(kFirstLine) + line(old, "hint,安山岩,right,4,玄武岩;はんれい岩") +
                line(old, "image,玄武岩,right,,安山岩") + line(now, "hint,安山岩,right,2,玄武岩") +
                line(now, "hint,安山岩,right,1,") + line(now, "hint,安山岩,abandoned,3,玄武岩;流紋岩") +
                line(now, "image,砂岩,right,,泥岩") + line(now, "image,チャート,right,,") +
                line(now, "memo,泥岩,studied,4,"));
}

void TestRecordWindow::cleanup()
{
    const bool modalsClosed = modals_.finish();
    window_.reset();
    const bool noneLeft = noWindowLeft();
    QVERIFY(modalsClosed);
    QVERIFY(noneLeft);
}

void TestRecordWindow::writeRecord(const QByteArray& bytes)
{
    QFile f(RecordFile(dir_->path()).path());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

RecordWindow* TestRecordWindow::openWindow()
{
    window_ = std::make_unique<RecordWindow>(dir_->path());
    window_->show();
    if (!QTest::qWaitForWindowActive(window_.get()))
        qWarning("record window not active");
    return window_.get();
}

void TestRecordWindow::figuresOfEachRock()
{
    RecordWindow* w = openWindow();
    QCOMPARE(w->windowTitle(), u"学習の記録"_qs);
    QCOMPARE(w->period(), RecordWindow::All);
    QTableWidget* table = w->table();
    QCOMPARE(table->rowCount(), 12);
    QCOMPARE(table->verticalHeaderItem(0)->text(), u"流紋岩"_qs);
    QCOMPARE(table->verticalHeaderItem(11)->text(), u"チャート"_qs);
    // 安山岩 in the four-hint quiz: asked 4, right at once 1, hints 4, 2, 1 over the three right.
    QCOMPARE(cell(3, 0), u"4"_qs);
    QCOMPARE(cell(3, 1), u"1"_qs);
    QCOMPARE(cell(3, 2), u"2.3"_qs);
    QCOMPARE(cell(1, 2), u"－"_qs);
    QCOMPARE(cell(5, 3), u"1"_qs);
    QCOMPARE(cell(5, 4), u"0"_qs);
    QCOMPARE(cell(12, 4), u"1"_qs);
    QCOMPARE(cell(9, 5), u"1"_qs);
    QVERIFY(isSeen(table));

    // Worst first: 玄武岩 and 砂岩 missed in their one question each, then 安山岩 in three of four.
    QListWidget* review = w->reviewList();
    QCOMPARE(review->count(), 3);
    QVERIFY(review->item(0)->text().startsWith(u"玄武岩"_qs));
    QVERIFY(review->item(1)->text().startsWith(u"砂岩"_qs));
    QVERIFY(review->item(2)->text().startsWith(u"安山岩　4問中3問は１回目で正解できなかった"_qs));
    QVERIFY(review->item(2)->text().contains(u"玄武岩とまちがえやすい"_qs));
    QVERIFY(w->statusLine()->text().contains(u"7問"_qs));
}

void TestRecordWindow::gridShowsTheMixedUpPairs()
{
    RecordWindow* w = openWindow();
    ConfusionGrid* grid = w->grid();
    QVERIFY(isSeen(grid));
    QCOMPARE(grid->counts()[2][4], 3);  // 安山岩 answered 玄武岩 three times
    QCOMPARE(grid->counts()[2][2], 3);

    // Clicked where the pupil sees the pair, the cell becomes the current one.
    const QRect pair = grid->cellRect({3, 5});
    QCOMPARE(w->childAt(grid->mapTo(w, pair.center())), grid);
    QTest::mouseClick(grid, Qt::LeftButton, {}, pair.center());
    QCOMPARE(grid->currentCell(), (ConfusionGrid::Cell{3, 5}));
    QCOMPARE(grid->toolTip(), u"安山岩を玄武岩と答えた：3回"_qs);

    // Mixed up pairs are red, deeper the more often; right answers green; none white.
    const QColor mixed = grid->cellColour({3, 5});
    const QColor once = grid->cellColour({3, 1});
    QVERIFY(mixed.red() > mixed.green() && mixed.red() > mixed.blue());
    QVERIFY(mixed.lightness() < once.lightness());
    const QColor right = grid->cellColour({3, 3});
    QVERIFY(right.green() > right.red());
    QCOMPARE(grid->cellColour({1, 2}), QColor(Qt::white));
    const QImage picture = grid->grab().toImage();
    QCOMPARE(picture.pixelColor(pair.topLeft() + QPoint(4, 4)), mixed);
    QVERIFY(grid->accessibleDescription().contains(u"安山岩を玄武岩と3回"_qs));
}

void TestRecordWindow::periodThisWeek()
{
    RecordWindow* w = openWindow();
    auto* thisWeek = w->findChild<QRadioButton*>();
    QVERIFY(thisWeek->text().startsWith(u"今週"_qs));
    click(thisWeek);
    QCOMPARE(w->period(), RecordWindow::ThisWeek);
    QCOMPARE(cell(3, 0), u"3"_qs);  // the question of three weeks ago left out
    QCOMPARE(cell(3, 2), u"1.5"_qs);
    QCOMPARE(cell(5, 3), u"0"_qs);
    QCOMPARE(w->grid()->counts()[2][4], 2);
    QCOMPARE(w->grid()->counts()[4][2], 0);
    QVERIFY(w->statusLine()->text().contains(u"今週のクイズ：5問"_qs));
    w->setPeriod(RecordWindow::All);
    QCOMPARE(cell(3, 0), u"4"_qs);
}

void TestRecordWindow::damagedLinesAreCountedNotShown()
{
    const QDateTime now = QDateTime::currentDateTime();
    writeRecord(QByteArray(kFirstLine) + line(now, "hint,安山岩,right,2,玄武岩") + "garbage,,,\n" +
                line(now, "hint,大理石,right,1,") + line(now, "image,砂岩,ri"));
    RecordWindow* w = openWindow();
    QCOMPARE(cell(3, 0), u"1"_qs);
    QCOMPARE(cell(8, 3), u"0"_qs);
    QVERIFY(w->statusLine()->text().contains(u"3行"_qs));
}

void TestRecordWindow::clearAsksFirst_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::newRow("やめる") << false;
    QTest::newRow("消す") << true;
}

void TestRecordWindow::clearAsksFirst()
{
    QFETCH(bool, confirm);
    RecordWindow* w = openWindow();
    QCOMPARE(w->clearButton()->text(), u"記録を消す"_qs);
    QString asked;
    modals_.onNextModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        asked = box->text();
        for (QAbstractButton* b : box->buttons())
            if (b->text() == (confirm ? u"消す"_qs : u"やめる"_qs))
                click(b);
    });
    click(w->clearButton());
    QVERIFY(asked.contains(u"すべて消します"_qs));
    const RecordContents contents = RecordFile(dir_->path()).read();
    QCOMPARE(contents.entries.isEmpty(), confirm);
    QCOMPARE(cell(3, 0), confirm ? u"0"_qs : u"4"_qs);
}

void TestRecordWindow::emptyRecord()
{
    QVERIFY(QFile::remove(RecordFile(dir_->path()).path()));
    RecordWindow* w = openWindow();
    QCOMPARE(cell(3, 0), u"0"_qs);
    QCOMPARE(w->reviewList()->item(0)->text(), u"まだクイズの記録がありません。"_qs);
    QVERIFY(w->clearButton()->isEnabled());
}

// Nothing to review: the list says what the figures mean, not that no rock was "wrong in one go".
void TestRecordWindow::everyQuestionRightAtTheFirstAnswer()
{
    const QDateTime now = QDateTime::currentDateTime();
    writeRecord(QByteArray(kFirstLine) + line(now, "hint,安山岩,right,2,") + line(now, "image,チャート,right,,"));
    RecordWindow* w = openWindow();
    QCOMPARE(w->reviewList()->count(), 1);
    QCOMPARE(w->reviewList()->item(0)->text(), u"どの問題も１回目で正解できました。"_qs);
}

// The grid's column titles are set one character a line, as vertical writing: チャート's long
// vowel mark stands upright on the screen, whether or not the font has its vertical form.
void TestRecordWindow::columnTitlesStandUpright()
{
    QCOMPARE(verticalLines(u"チャート"_qs), (QStringList{u"チ"_qs, u"ャ"_qs, u"\uFE31"_qs, u"ト"_qs}));
    QCOMPARE(verticalLines(u"はんれい岩"_qs), (QStringList{u"は"_qs, u"ん"_qs, u"れ"_qs, u"い"_qs, u"岩"_qs}));

    RecordWindow* w = openWindow();
    ConfusionGrid* grid = w->grid();
    const QImage seen = grid->grab().toImage();
    const qreal scale = seen.devicePixelRatio();
    const QRect mark = grid->columnTitleLineRect(12, 2);
    QRect ink;
    for (int y = int(mark.top() * scale); y < int((mark.bottom() + 1) * scale); ++y)
        for (int x = int(mark.left() * scale); x < int((mark.right() + 1) * scale); ++x)
            if (qGray(seen.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    QVERIFY2(!ink.isEmpty(), "nothing drawn where チャート's ー stands");
    QVERIFY2(ink.height() > 2 * ink.width(),
             qPrintable(u"the mark is %1 × %2 px"_qs.arg(ink.width()).arg(ink.height())));
}

void TestRecordWindow::keyboardAndScreenReaderReachEverything()
{
    RecordWindow* w = openWindow();
    QStringList reached;
    QWidget* first = QApplication::focusWidget();
    QVERIFY(first);
    for (int i = 0; i < 12; ++i) {
        QWidget* f = QApplication::focusWidget();
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(f);
        const QString name = iface->text(QAccessible::Name);
        QVERIFY2(!name.isEmpty(), f->metaObject()->className());
        if (reached.contains(name))
            break;
        reached << name;
        QTest::keyClick(f, Qt::Key_Tab);
    }
    for (const QString& name :
         {u"岩石ごとの成績"_qs, u"先に復習しよう"_qs, u"まちがえやすい組み合わせ"_qs, u"記録を消す"_qs, u"閉じる"_qs})
        QVERIFY2(reached.contains(name), qPrintable(reached.join(u", "_qs)));

    // The grid read cell by cell, the arrow keys moving through it.
    ConfusionGrid* grid = w->grid();
    grid->setFocus();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(grid);
    QCOMPARE(iface->role(), QAccessible::Table);
    QCOMPARE(iface->childCount(), 144);
    QCOMPARE(iface->child(2 * 12 + 4)->text(QAccessible::Name), u"安山岩を玄武岩と答えた：3回"_qs);
    QCOMPARE(iface->child(0)->text(QAccessible::Name), u"流紋岩を正しく答えた：0回"_qs);
    grid->setCurrentCell({1, 1});
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Down);
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(grid, Qt::Key_Right);
    QCOMPARE(grid->currentCell(), (ConfusionGrid::Cell{3, 5}));
    QCOMPARE(iface->focusChild()->text(QAccessible::Name), u"安山岩を玄武岩と答えた：3回"_qs);

    QTest::keyClick(w, Qt::Key_Escape);
    QVERIFY(w->isHidden());
}

void TestRecordWindow::reviewButtonsOpenTheirQuiz_data()
{
    QTest::addColumn<Activity>("quiz");
    QTest::newRow("苦手な岩石で４ヒントクイズ") << Activity::HintQuiz;
    QTest::newRow("苦手な岩石で画像クイズ") << Activity::ImageQuiz;
}

// Each button hands its quiz's history to the opener, over this window; once the quiz has
// closed the window reads the record again.
void TestRecordWindow::reviewButtonsOpenTheirQuiz()
{
    QFETCH(Activity, quiz);
    RecordWindow* w = openWindow();
    QVERIFY(!w->reviewButton(Activity::HintQuiz)->isVisible());  // no opener, no buttons
    QList<Activity> opened;
    ReviewHistory handed;
    QWidget* over = nullptr;
    w->setReviewOpener([&](Activity q, const ReviewHistory& h, QWidget* o) {
        opened << q;
        handed = h;
        over = o;
        writeRecord(QByteArray(kFirstLine) + line(QDateTime::currentDateTime(), "hint,泥岩,right,1,"));
    });
    QPushButton* button = w->reviewButton(quiz);
    QCOMPARE(button->text(), QString::fromUtf8(QTest::currentDataTag()));
    QVERIFY(isSeen(button));
    // 安山岩 missed with 玄武岩 in the four-hint quiz; 玄武岩 and 砂岩 in the image quiz.
    const QString line = w->reviewLine()->text();
    QVERIFY2(line.contains(u"４ヒントクイズ：安山岩と、まだ出ていない岩石を多く出します。"_qs), qPrintable(line));
    QVERIFY2(line.contains(u"画像クイズ：玄武岩・砂岩と、まだ出ていない岩石を多く出します。"_qs), qPrintable(line));

    const ReviewHistory expected = reviewHistory(RecordFile(dir_->path()).read(), quiz);
    click(button);
    QCOMPARE(opened, QList<Activity>{quiz});
    QCOMPARE(over, w);
    QVERIFY(handed == expected);
    QCOMPARE(handed.rock(3).box, 1);
    QCOMPARE(handed.questions, quiz == Activity::HintQuiz ? 4 : 3);
    QCOMPARE(cell(9, 0), u"1"_qs);  // read again: the question the quiz wrote
}

void TestRecordWindow::reviewWithNoRecordSaysSo()
{
    QVERIFY(QFile::remove(RecordFile(dir_->path()).path()));
    RecordWindow* w = openWindow();
    w->setReviewOpener([](Activity, const ReviewHistory&, QWidget*) {});
    QCOMPARE(w->reviewLine()->text(),
             u"４ヒントクイズ：まだ記録がないので、ふつうのクイズと同じように出します。\n"
             u"画像クイズ：まだ記録がないので、ふつうのクイズと同じように出します。"_qs);

    // A record of a newer version cannot be read: the draw is even, and the line says why.
    window_.reset();
    writeRecord("tessimora-record,2\n");
    w = openWindow();
    w->setReviewOpener([](Activity, const ReviewHistory&, QWidget*) {});
    QVERIFY2(w->reviewLine()->text().startsWith(u"４ヒントクイズ：記録を読み込めないので"_qs),
             qPrintable(w->reviewLine()->text()));
}

// A record that cannot be written: the quizzes go on in silence, the window says since when.
void TestRecordWindow::recordingFailingSince()
{
    RecordWindow* before = openWindow();
    QVERIFY(!before->statusLine()->text().contains(u"書きこめていません"_qs));
    window_.reset();

    const QString blocked = dir_->filePath(u"blocked"_qs);
    QVERIFY(QDir().mkpath(blocked + u"/study-record.csv"_qs));  // a folder where the file belongs
    startRecording(blocked);
    const QDateTime failed = QDateTime::currentDateTime();
    {
        QuestionLog log(Activity::ImageQuiz);
        log.dealt(4);
        log.answered(4, true);
    }
    QVERIFY(record::recordingFailingSince().isValid());
    QVERIFY(record::recordingFailingSince() >= failed.addSecs(-1));
    RecordWindow* w = openWindow();
    const QString status = w->statusLine()->text();
    QVERIFY2(status.contains(record::recordingFailingSince().toString(u"M月d日 H:mm"_qs) +
                             u"から、記録を書きこめていません。"_qs),
             qPrintable(status));

    // Written again: the line goes.
    window_.reset();
    QVERIFY(QDir(blocked + u"/study-record.csv"_qs).removeRecursively());
    {
        QuestionLog log(Activity::ImageQuiz);
        log.dealt(4);
        log.answered(4, true);
    }
    QVERIFY(!record::recordingFailingSince().isValid());
    stopRecording();
}

QTEST_MAIN(TestRecordWindow)
#include "tst_recordwindow.moc"
