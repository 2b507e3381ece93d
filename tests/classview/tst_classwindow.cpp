// The class view as a teacher meets it: three pupils save their records from the record window,
// the teacher opens the folder and sees the rows, the class's grid (each cell saying how many
// pupils and answers) and the ranking; a folder at the bound is read while the window answers
// and can be cancelled; the tables are exported for a spreadsheet.
#include "classview/classwindow.h"
#include "modal.h"
#include "pupil.h"
#include "record/confusiongrid.h"
#include "record/handin.h"
#include "record/recordwindow.h"

#include <QAccessible>
#include <QDir>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolTip>

using namespace classview;

namespace {

// Gives a bare record with no label in it. Where a test puts one straight into the class folder,
// the pupil is shown under the file's name.
QByteArray recordBytes(const QStringList& lines)
{
    const QDateTime start(QDate(2026, 12, 14), QTime(10, 40), Qt::OffsetFromUTC, 9 * 3600);
    QByteArray bytes = record::kFirstLine;
    for (qsizetype i = 0; i < lines.size(); ++i)
        bytes += start.addSecs(60 * i).toString(Qt::ISODate).toLatin1() + ',' + lines[i].toUtf8() + '\n';
    return bytes;
}

// Creates the parent folders first, so tests can name paths such as class/a.csv without preparing
// them.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

QStringList itemTexts(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

}  // namespace

class TestClassWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void pupilsSaveAndTeacherSeesTheClass();
    void cellsSayPupilsAndAnswers_data();
    void cellsSayPupilsAndAnswers();
    void folderAtTheBoundWhileTheWindowAnswers();
    void folderThatCannotBeRead();
    void exportForASpreadsheet();
    void recordWindowSavesAndOpensTheClassView();

private:
    ClassWindow* openWindow();
    void readFolder(const QString& folder);
    void pupilSaves(const QString& label, const QStringList& lines);

    // Declared before the window, so the folder is destroyed after it and outlives any use the
    // window makes of its files.
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<ClassWindow> window_;
    ModalWatch modals_;
};

void TestClassWindow::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

// The results are stored first and checked last, because QVERIFY returns at once when it fails and
// the window would then stay open into the next test. The window is closed before looking for
// leftovers, or it would count as one itself.
void TestClassWindow::cleanup()
{
    const bool modalsClosed = modals_.finish();
    window_.reset();
    const bool noneLeft = noWindowLeft();
    QVERIFY(modalsClosed);
    QVERIFY(noneLeft);
}

ClassWindow* TestClassWindow::openWindow()
{
    window_ = std::make_unique<ClassWindow>();
    window_->show();
    // QVERIFY returns without a value and so cannot be used in a function that returns a pointer;
    // a warning takes its place.
    if (!QTest::qWaitForWindowExposed(window_.get()))
        qWarning("class window not shown");
    return window_.get();
}

void TestClassWindow::readFolder(const QString& folder)
{
    // An open window is used again, so a test can read twice in the same one, as after a cancelled
    // reading.
    ClassWindow* w = window_ ? window_.get() : openWindow();
    // The spy has to listen before the click, since a short reading may end before the wait
    // begins. For the same reason the count is looked at first and the wait comes second.
    QSignalSpy ended(w, &ClassWindow::readingEnded);
    // The first function replaces the folder dialog and gives its answer at once; the second, for
    // exporting, is left empty because nothing is exported here.
    w->setDialogs({[folder](QWidget*) { return folder; }, {}});
    click(w->findChild<QPushButton*>(u"erabu"_qs));
    QVERIFY(ended.count() == 1 || ended.wait(30'000));
}

// A pupil's record window, 「記録をファイルに保存」, the label typed, the file saved to the class's folder.
void TestClassWindow::pupilSaves(const QString& label, const QStringList& lines)
{
    // Each pupil gets a state folder of their own, so the records stay apart as they would on
    // separate accounts.
    const QString own = dir_->filePath(u"pupils/"_qs + label);
    writeFile(record::RecordFile(own).path(), recordBytes(lines));
    record::RecordWindow window(own);
    QString suggested;
    // The label prompt answers with an optional, in which an empty one means cancelled. The file
    // prompt below notes the suggested name and accepts it.
    window.setSaveDialogs({[&](QWidget*, const QString&) { return std::optional(label); },
                           [&](QWidget*, const QString& name) {
                               suggested = name;
                               return dir_->filePath(u"handed-in/"_qs + name);
                           }});
    window.show();
    // Made before the click, because saving does not create the target folder.
    QDir().mkpath(dir_->filePath(u"handed-in"_qs));
    click(window.saveButton());
    QVERIFY(suggested.startsWith(u"学習の記録_"_qs + label + u'_'));
    QVERIFY(QFile::exists(dir_->filePath(u"handed-in/"_qs + suggested)));
}

void TestClassWindow::pupilsSaveAndTeacherSeesTheClass()
{
    pupilSaves(u"1 青木"_qs, {u"hint,安山岩,right,2,玄武岩"_qs, u"image,安山岩,right,,"_qs, u"hint,砂岩,right,1,"_qs});
    pupilSaves(u"2 伊藤"_qs, {u"hint,安山岩,right,3,玄武岩;流紋岩"_qs, u"image,玄武岩,right,,安山岩"_qs});
    pupilSaves(u"10 上田"_qs, {u"hint,安山岩,right,1,"_qs, u"image,砂岩,right,,泥岩"_qs});
    ClassWindow* w = openWindow();
    QCOMPARE(w->windowTitle(), u"クラスの記録"_qs);
    // Before a folder is read there is nothing to export, so the button stays disabled.
    QVERIFY(!w->exportButton()->isEnabled());
    readFolder(dir_->filePath(u"handed-in"_qs));

    QTableWidget* table = w->pupilTable();
    QVERIFY(isSeen(table));
    QCOMPARE(table->rowCount(), 3);
    const auto row = [table](int r) {
        QStringList cells;
        for (int c = 0; c < table->columnCount(); ++c)
            cells << table->item(r, c)->text();
        return cells;
    };
    QCOMPARE(row(0), (QStringList{u"1 青木"_qs, u"3"_qs, u"1/2"_qs, u"1/1"_qs, u"安山岩→玄武岩"_qs}));
    QCOMPARE(row(2), (QStringList{u"10 上田"_qs, u"2"_qs, u"1/1"_qs, u"0/1"_qs, u"砂岩→泥岩"_qs}));

    record::ConfusionGrid* grid = w->grid();
    QVERIFY(isSeen(grid));
    // counts() is indexed from 0, whereas cellRect and cellColour take the rocks' numbers from 1:
    // [2][4] and {3, 5} are the same cell.
    QCOMPARE(grid->counts()[2][4], 2);
    const QRect pair = grid->cellRect({3, 5});
    // Being visible is not enough: the topmost widget at the cell's centre has to be the grid,
    // with nothing lying over it.
    QCOMPARE(w->childAt(grid->mapTo(w, pair.center())), grid);
    QVERIFY(grid->cellColour({3, 5}).red() > grid->cellColour({3, 5}).green());

    QCOMPARE(itemTexts(w->toTeachList()).first(2),
             (QStringList{u"1．安山岩を１回目で正解できなかった：3人中2人"_qs,
                          u"2．安山岩を玄武岩とまちがえた：3人中2人"_qs}));
    QVERIFY(isSeen(w->toTeachList()));
    // With no notes the list shows one row saying so instead of staying blank.
    QCOMPARE(itemTexts(w->noteList()), QStringList{u"なし"_qs});
    QVERIFY(w->statusLine()->text().startsWith(u"3人の記録を読みました"_qs));
    QVERIFY(w->exportButton()->isEnabled());
}

void TestClassWindow::cellsSayPupilsAndAnswers_data()
{
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("answered");
    QTest::addColumn<QString>("text");
    // The first pupil gave this wrong answer in both quizzes and the second pupil once, so 2
    // pupils make 3 answers.
    QTest::newRow("a pair two pupils mixed up") << 3 << 5 << u"安山岩を玄武岩と答えた：2人、3回"_qs;
    QTest::newRow("right answers") << 3 << 3 << u"安山岩を正しく答えた：2人、3回"_qs;
    // A cell without answers still has a text, with both numbers 0.
    QTest::newRow("an empty cell") << 12 << 1 << u"チャートを流紋岩と答えた：0人、0回"_qs;
}

void TestClassWindow::cellsSayPupilsAndAnswers()
{
    QFETCH(int, asked);
    QFETCH(int, answered);
    QFETCH(QString, text);
    writeFile(dir_->filePath(u"class/a.csv"_qs),
              recordBytes({u"hint,安山岩,right,3,玄武岩;流紋岩"_qs, u"image,安山岩,right,,玄武岩"_qs}));
    writeFile(dir_->filePath(u"class/b.csv"_qs), recordBytes({u"hint,安山岩,right,2,玄武岩"_qs}));
    ClassWindow* w = openWindow();
    readFolder(dir_->filePath(u"class"_qs));
    record::ConfusionGrid* grid = w->grid();

    // The tooltip where the pointer rests.
    const QPoint at = grid->cellRect({asked, answered}).center();
    QCursor::setPos(grid->mapToGlobal(at));
    // The event is sent directly, so the test need not wait for the delay before a tooltip
    // appears.
    QHelpEvent help(QEvent::ToolTip, at, grid->mapToGlobal(at));
    QApplication::sendEvent(grid, &help);
    QTRY_COMPARE(QToolTip::text(), text);
    // Hidden at the end so that the next row cannot find the text left over from this one.
    QToolTip::hideText();

    // What a screen reader reads of the same cell.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
    QCOMPARE(table->role(), QAccessible::Table);
    // The cells are numbered row by row, twelve to a row: for 3 and 5 the child is 2 * 12 + 4 =
    // 28.
    QCOMPARE(table->child((asked - 1) * 12 + answered - 1)->text(QAccessible::Name), text);
    QVERIFY2(table->text(QAccessible::Description).contains(u"安山岩を玄武岩と2人"_qs),
             qPrintable(table->text(QAccessible::Description)));
}

// 200 files, one of them 16 MiB, and one file past the bound: read off the interface thread while
// the window answers; the teacher may stop it, and reading again reads them all.
void TestClassWindow::folderAtTheBoundWhileTheWindowAnswers()
{
    const QString folder = dir_->filePath(u"class"_qs);
    QByteArray big = recordBytes({u"hint,安山岩,right,1,"_qs});
    // Everything after the first line, which here is exactly one complete record line with its
    // line end.
    const QByteArray line = big.sliced(big.indexOf('\n') + 1);
    // Adds whole lines only and stops at or just below the bound, so the file has no damaged line
    // and leaves no note.
    while (big.size() + line.size() <= kMostBytes)
        big += line;
    writeFile(folder + u"/000 big.csv"_qs, big);
    // With the big file these 200 make 201, and 200.csv, last by name, falls past the bound.
    for (int i = 1; i <= kMostFiles; ++i)
        writeFile(folder + u"/%1.csv"_qs.arg(i, 3, 10, QChar(u'0')), recordBytes({u"image,砂岩,right,,"_qs}));

    ClassWindow* w = openWindow();
    // Starts the reading without waiting for its end, unlike the readFolder helper; the checks
    // that follow need it still running.
    w->openFolder(folder);
    QVERIFY(w->reading());
    // While the big file is read, the window paints and takes clicks: the progress is seen, and
    // 「中止」 is on top where the teacher clicks.
    QVERIFY(isSeen(w->progressBar()));
    QCOMPARE(w->progressBar()->maximum(), kMostFiles);
    QVERIFY(w->grab().width() > 0);
    // Listens before the click for the same signal that ends a complete reading: cancelling has to
    // send it too.
    QSignalSpy ended(w, &ClassWindow::readingEnded);
    click(w->cancelButton());
    QVERIFY(ended.count() == 1 || ended.wait(30'000));
    QVERIFY(!w->reading());
    QVERIFY(!w->progressBar()->isVisible());
    QVERIFY(w->statusLine()->text().startsWith(u"読みこみを中止しました"_qs));
    // Nothing of the files already read is shown after cancelling, so a part cannot be mistaken
    // for the whole class.
    QCOMPARE(w->pupilTable()->rowCount(), 0);

    readFolder(folder);
    QCOMPARE(w->summary().filesRead, kMostFiles);
    QCOMPARE(w->pupilTable()->rowCount(), kMostFiles);
    QCOMPARE(itemTexts(w->noteList()), QStringList{u"200.csv：200ファイルをこえたので読みませんでした"_qs});
}

void TestClassWindow::folderThatCannotBeRead()
{
    ClassWindow* w = openWindow();
    // The helper waits for readingEnded, so the window has to send it for a folder that cannot be
    // read as well.
    readFolder(dir_->filePath(u"no such folder"_qs));
    QVERIFY(w->statusLine()->text().contains(u"を読めません"_qs));
    QCOMPARE(w->pupilTable()->rowCount(), 0);
    QVERIFY(!w->exportButton()->isEnabled());
}

void TestClassWindow::exportForASpreadsheet()
{
    writeFile(dir_->filePath(u"class/5 江藤.csv"_qs), recordBytes({u"hint,安山岩,right,2,玄武岩"_qs}));
    ClassWindow* w = openWindow();
    readFolder(dir_->filePath(u"class"_qs));
    const QString out = dir_->filePath(u"クラスの記録.csv"_qs);
    QString suggested;
    // Only the export dialog is replaced this time. It keeps the suggested name but returns its
    // own path.
    w->setDialogs({{}, [&](QWidget*, const QString& name) {
                       suggested = name;
                       return out;
                   }});
    click(w->exportButton());
    QVERIFY(suggested.startsWith(u"クラスの記録_"_qs));
    QFile f(out);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBFlabel,file,questions,"));
    // The label comes from the file's name without its ending. The dash stands for the image quiz,
    // in which no question was asked, and so differs from 0/1, where one was asked and missed.
    QVERIFY(bytes.contains("\n5 江藤,5 江藤.csv,1,0/1,－,安山岩→玄武岩\n"));

    // A place that cannot be written: the teacher is told, and nothing is left half-written.
    w->setDialogs({{}, [&](QWidget*, const QString&) { return dir_->filePath(u"missing/x.csv"_qs); }});
    QString said;
    // Set up before the click, because the message box holds up the click until something closes
    // it.
    modals_.onNextModal([&](QWidget* box) {
        // This is the object name Qt gives the label that holds a message box's text.
        said = box->findChild<QLabel*>(u"qt_msgbox_label"_qs)->text();
        box->close();
    });
    click(w->exportButton());
    QVERIFY(said.contains(u"書き出せませんでした"_qs));
}

// 「記録をファイルに保存」 asks the label once, offers the one given last time, and leaves the record
// as it was; 「クラスの記録を見る」 shows only where the program gives it the class view.
void TestClassWindow::recordWindowSavesAndOpensTheClassView()
{
    const QString own = dir_->filePath(u"pupil"_qs);
    const QByteArray bytes = recordBytes({u"hint,安山岩,right,2,玄武岩"_qs});
    writeFile(record::RecordFile(own).path(), bytes);
    record::RecordWindow window(own);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.saveButton()->text(), u"記録をファイルに保存"_qs);
    QVERIFY(isSeen(window.saveButton()));
    // Without an opener the button stays hidden; setClassViewOpener further down makes it appear.
    QVERIFY(!window.classViewButton()->isVisible());

    QStringList offered;
    int asked = 0;
    // The prompts capture this and `path` by reference, so changing them between the clicks
    // changes the next answers without setting the dialogs again.
    std::optional<QString> answer = u"12 山田花子"_qs;
    QString path = dir_->filePath(u"saved.csv"_qs);
    window.setSaveDialogs({[&](QWidget*, const QString& remembered) {
                               offered << remembered;
                               return answer;
                           },
                           [&](QWidget*, const QString&) {
                               ++asked;
                               return path;
                           }});
    click(window.saveButton());
    answer = std::nullopt;  // cancelled: nothing saved
    path = dir_->filePath(u"second.csv"_qs);
    click(window.saveButton());
    QCOMPARE(offered, (QStringList{QString(), u"12 山田花子"_qs}));
    // The second click ended at the cancelled label, so the file prompt was reached only by the
    // first.
    QCOMPARE(asked, 1);
    // `path` has meanwhile been set to second.csv, the file the cancelled attempt would have
    // written.
    QVERIFY(!QFile::exists(path));
    const PupilFile saved = readPupilFile(dir_->filePath(u"saved.csv"_qs));
    QCOMPARE(saved.label, u"12 山田花子"_qs);
    QCOMPARE(saved.summary.answers[2][4], 1);
    QFile record(record::RecordFile(own).path());
    QVERIFY(record.open(QIODevice::ReadOnly));
    QCOMPARE(record.readAll(), bytes);
    // The message from the first saving is still there after the cancelled second one.
    QVERIFY(window.statusLine()->text().contains(u"保存しました"_qs));

    QWidget* openedOver = nullptr;
    window.setClassViewOpener([&](QWidget* over) { openedOver = over; });
    QCOMPARE(window.classViewButton()->text(), u"クラスの記録を見る"_qs);
    QVERIFY(isSeen(window.classViewButton()));
    click(window.classViewButton());
    // The opener is handed the record window itself, over which the class view can then be placed.
    QCOMPARE(openedOver, &window);
}

// Creates a full QApplication, which widgets need, so these tests require a display or a Qt
// platform that stands in for one.
QTEST_MAIN(TestClassWindow)
#include "tst_classwindow.moc"
