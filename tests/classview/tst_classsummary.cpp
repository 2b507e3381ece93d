// The class view's model without a window: three small records with known answers summed into
// the grid, the pupils' rows and the ranking; files it cannot use, and why; one record handed in
// twice; the bounds; and the hand-in file itself, written and read back.
#include "classview/classsummary.h"
#include "record/handin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace classview;

namespace {

// The fixed offset of nine hours makes Qt::ISODate write +09:00 on every machine, so the record
// text does not depend on the local time zone.
const QDateTime kLesson(QDate(2026, 12, 14), QTime(10, 40), Qt::OffsetFromUTC, 9 * 3600);

// Record lines from their activity on ("hint,安山岩,right,2,玄武岩"), a minute apart from `start`.
QByteArray recordBytes(const QStringList& lines, const QDateTime& start = kLesson)
{
    // The first record line is appended directly after this constant, so it has to bring its own
    // line end.
    QByteArray bytes = record::kFirstLine;
    // Line i is stamped i minutes after `start`: with the default, the third line begins
    // 2026-12-14T10:42:00+09:00. Equal lines thus still differ in time within one record.
    for (qsizetype i = 0; i < lines.size(); ++i)
        bytes += start.addSecs(60 * i).toString(Qt::ISODate).toLatin1() + ',' + lines[i].toUtf8() + '\n';
    return bytes;
}

// Builds the hand-in by parsing a record and passing it to handInText, so the tests read what the
// program's own writer produces. The date and the version are fixed, which lets handInReadBack
// compare the whole header.
QByteArray handIn(const QString& label, const QStringList& lines, const QDateTime& start = kLesson)
{
    const record::RecordContents contents = record::parseRecord(recordBytes(lines, start));
    return record::handInText({label, QDate(2026, 12, 18), u"Ver.1.20"_qs}, contents);
}

// The file is closed, and so flushed, when `f` goes out of scope, before a caller reads it back. A
// check that fails here returns from this helper only: the test is marked as failed, but the
// calling function runs on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Five questions that differ with `seed`, for records long enough to be told apart.
QStringList fiveQuestions(int seed)
{
    QStringList lines;
    for (int i = 0; i < 5; ++i)
        lines << u"image,%1,right,,"_qs.arg(i % 2 ? u"砂岩"_qs : u"泥岩"_qs);
    // One of the five image lines becomes a hint question on 安山岩. Seed 1 replaces the second line
    // and uses 2 hints, seed 2 the third with 3, seed 3 the fourth with 4. Each record therefore
    // names 安山岩 rightly once, which is what the grid check in oneRecordHandedInTwice counts.
    lines[seed % 5] = u"hint,安山岩,right,%1,"_qs.arg(seed % 4 + 1);
    return lines;
}

QStringList texts(const QList<ToTeach>& items)
{
    QStringList t;
    for (const ToTeach& item : items)
        t << item.text();
    return t;
}

// Keeps the order of s.pupils, so comparing the result checks the sorting as well as the names.
QStringList labels(const ClassSummary& s)
{
    QStringList l;
    for (const Pupil& p : s.pupils)
        l << p.label;
    return l;
}

}  // namespace

class TestClassSummary : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test function and again before each data row, so files written for one row
    // never reach the next.
    void init();

    void threeRecordsGrid_data();
    void threeRecordsGrid();
    void threeRecordsRowsAndRanking();
    void filesNotUsed_data();
    void filesNotUsed();
    void oneRecordHandedInTwice_data();
    void oneRecordHandedInTwice();
    void bounds();
    void stepStopsTheReading();
    void handInReadBack_data();
    void handInReadBack();
    void savingLeavesTheRecordAsItWas();
    void labelRemembered();
    void handInFileName_data();
    void handInFileName();
    void csvTables();
    void commandLine_data();
    void commandLine();

private:
    QString path(const QString& name) const { return dir_->filePath(name); }
    // readClass returns nothing when its step callback stops it, as stepStopsTheReading shows. No
    // callback is passed here, so the result is dereferenced without a check.
    ClassSummary readFolder() const { return *readClass(listFolder(dir_->path())); }
    void writeThreeRecords(const QString& folder = {});

    // Replacing the pointer destroys the previous QTemporaryDir, which removes its folder and
    // everything in it.
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestClassSummary::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

// Two handed-in files and one record file copied from a pupil's folder (its label: its name).
void TestClassSummary::writeThreeRecords(const QString& folder)
{
    // An empty `folder` means the test's own temporary folder. commandLine passes subfolders
    // instead, and these have to exist already because writeFile creates none.
    const auto path = [&](const QString& name) {
        return QDir(folder.isEmpty() ? dir_->path() : folder).filePath(name);
    };
    writeFile(
        path(u"aoki.csv"_qs),
        handIn(u"1 青木"_qs, {u"hint,安山岩,right,2,玄武岩"_qs, u"image,安山岩,right,,"_qs, u"hint,砂岩,right,1,"_qs}));
    writeFile(path(u"ito.csv"_qs),
              handIn(u"2 伊藤"_qs, {u"hint,安山岩,right,3,玄武岩;流紋岩"_qs, u"image,玄武岩,right,,安山岩"_qs}));
    // By file name this one comes before aoki.csv, but by the number in its label it comes last,
    // so the expected row order can only come from the labels. The memo line is no question: this
    // pupil's row counts 2 questions from 3 lines.
    writeFile(path(u"10 上田.csv"_qs),
              recordBytes({u"hint,安山岩,right,1,"_qs, u"image,砂岩,right,,泥岩"_qs, u"memo,泥岩,studied,3,"_qs}));
}

// Rocks are given by their numbers counted from 1: 1 流紋岩, 3 安山岩, 5 玄武岩, 8 砂岩, 9 泥岩.
void TestClassSummary::threeRecordsGrid_data()
{
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("answered");
    QTest::addColumn<int>("pupils");
    QTest::addColumn<int>("answers");
    // 青木 named it rightly in a hint and in an image question, 伊藤 and 上田 once each: 2 + 1 + 1 = 4
    // answers from 3 pupils.
    QTest::newRow("安山岩 right: all three, one of them twice") << 3 << 3 << 3 << 4;
    QTest::newRow("安山岩 as 玄武岩: two pupils") << 3 << 5 << 2 << 2;
    QTest::newRow("安山岩 as 流紋岩: one") << 3 << 1 << 1 << 1;
    QTest::newRow("玄武岩 as 安山岩") << 5 << 3 << 1 << 1;
    // One right answer is 青木's in the hint quiz, the other 上田's in the image quiz; the cell adds
    // both quizzes together.
    QTest::newRow("砂岩 right") << 8 << 8 << 2 << 2;
    QTest::newRow("砂岩 as 泥岩") << 8 << 9 << 1 << 1;
    QTest::newRow("泥岩 only studied: no cell") << 9 << 9 << 0 << 0;
    QTest::newRow("never given") << 12 << 1 << 0 << 0;
}

void TestClassSummary::threeRecordsGrid()
{
    QFETCH(int, asked);
    QFETCH(int, answered);
    QFETCH(int, pupils);
    QFETCH(int, answers);
    writeThreeRecords();
    const ClassSummary s = readFolder();
    // The grid is indexed from 0 while the rocks are numbered from 1, so 安山岩 taken for 玄武岩 (3, 5)
    // is found at [2][4].
    QCOMPARE(s.grid[asked - 1][answered - 1], (Cell{pupils, answers}));
    // answers() has to give the same table reduced to the number of answers, without the pupils.
    QCOMPARE(s.answers()[asked - 1][answered - 1], answers);
}

// Four items share one pupil or more at the same level, so the order rests on the shares: 1 of 1
// for 玄武岩, then 1 of 2 for 砂岩, then 1 of 3 for 安山岩 taken for 流紋岩. The two items with 2 of 3 pupils
// come before them all.
void TestClassSummary::threeRecordsRowsAndRanking()
{
    writeThreeRecords();
    const ClassSummary s = readFolder();
    QCOMPARE(s.filesRead, 3);
    QVERIFY(s.notes.isEmpty());
    // 出席番号 in number order, the record file labelled by its name.
    QCOMPARE(labels(s), (QStringList{u"1 青木"_qs, u"2 伊藤"_qs, u"10 上田"_qs}));
    QCOMPARE(s.pupils[2].fileName, u"10 上田.csv"_qs);
    const auto row = [&](int i) {
        const Pupil& p = s.pupils[i];
        return QStringList{QString::number(p.summary.questions), rightFirstText(p.summary, record::Activity::HintQuiz),
                           rightFirstText(p.summary, record::Activity::ImageQuiz), confusedText(p)};
    };
    // 青木 had two hint questions: 安山岩 took a wrong answer first and 砂岩 was right at once, hence
    // 1/2. The single image question was right at once, hence 1/1.
    QCOMPARE(row(0), (QStringList{u"3"_qs, u"1/2"_qs, u"1/1"_qs, u"安山岩→玄武岩"_qs}));
    // 伊藤 took 安山岩 once for 玄武岩 and once for 流紋岩, yet the text names just one of the two, 流紋岩,
    // which has the lower number. The mistake on 玄武岩 follows it.
    QCOMPARE(row(1), (QStringList{u"2"_qs, u"0/1"_qs, u"0/1"_qs, u"安山岩→流紋岩、玄武岩→安山岩"_qs}));
    QCOMPARE(row(2), (QStringList{u"2"_qs, u"1/1"_qs, u"0/1"_qs, u"砂岩→泥岩"_qs}));

    // Most pupils first; then the larger share of those asked; a rock before its pairs.
    QCOMPARE(texts(s.toTeach),
             (QStringList{
                 u"安山岩を１回目で正解できなかった：3人中2人"_qs,
                 u"安山岩を玄武岩とまちがえた：3人中2人"_qs,
                 u"玄武岩を１回目で正解できなかった：1人中1人"_qs,
                 u"玄武岩を安山岩とまちがえた：1人中1人"_qs,
                 u"砂岩を１回目で正解できなかった：2人中1人"_qs,
                 u"砂岩を泥岩とまちがえた：2人中1人"_qs,
                 u"安山岩を流紋岩とまちがえた：3人中1人"_qs,
             }));
}

// `used` tells whether the file still counts in spite of its note, and `pupils` how many pupils it
// adds to the one from 1.csv.
void TestClassSummary::filesNotUsed_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("why");
    QTest::addColumn<bool>("used");
    QTest::addColumn<int>("pupils");
    const QByteArray good = handIn(u"5 江藤"_qs, {u"hint,安山岩,right,1,"_qs});
    QTest::newRow("a PDF") << QByteArray("%PDF-1.4\n%\xE2\xE3\n") << u"学習の記録のファイルではありません"_qs << false
                           << 0;
    QTest::newRow("empty") << QByteArray() << u"学習の記録のファイルではありません"_qs << false << 0;
    QTest::newRow("a newer hand-in")
        << QByteArray("tessimora-handin,2\nlabel,x\n")
        << u"新しい版のプログラムの記録なので読めません（新しい版のプログラムで開いてください）"_qs << false << 0;
    // Version 10 begins with the same characters as version 1, so comparing only the start of the
    // line would wrongly accept it.
    QTest::newRow("a newer record")
        << QByteArray("tessimora-record,10\n")
        << u"新しい版のプログラムの記録なので読めません（新しい版のプログラムで開いてください）"_qs << false << 0;
    // replace() changes the array in place, hence the copy: `good` is still needed for the rows
    // below.
    QTest::newRow("a newer record handed in")
        << QByteArray(good).replace("tessimora-record,1", "tessimora-record,2")
        << u"新しい版のプログラムの記録なので読めません（新しい版のプログラムで開いてください）"_qs << false << 0;
    // What is left is the hand-in's own header and summary, cut just where the pupil's record
    // would begin.
    QTest::newRow("cut before its record lines")
        << good.first(good.indexOf("tessimora-record")) << u"記録の行がありません（ファイルが途中で切れています）"_qs
        << false << 0;
    QByteArray damaged = good;
    // 19 is the length of the searched line with its line end, so both bad lines land directly
    // after it and before the one good line. The second looks like a record line but has month 13
    // and hour 99.
    damaged.insert(damaged.indexOf("tessimora-record,1\n") + 19, "garbage,line\n2026-13-45T99:00:00+09:00,hint\n");
    QTest::newRow("damaged lines") << damaged << u"こわれた行を2行とばしました"_qs << true << 1;
    // The last line stops inside its time and has no line end. It costs one skipped line, and the
    // complete line before it still counts.
    QTest::newRow("a half-written last line")
        << good + "2026-12-14T10:5" << u"こわれた行を1行とばしました"_qs << true << 1;
    QByteArray crlf = good;
    // The line ends of the header, the summary and the record all change, and the file has to be
    // read without a note.
    crlf.replace("\n", "\r\n");
    QTest::newRow("line ends made CR LF by a spreadsheet") << crlf << QString() << true << 1;
}

void TestClassSummary::filesNotUsed()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, why);
    QFETCH(bool, used);
    QFETCH(int, pupils);
    // A good file stands beside the one under test, so each row also shows that an unusable file
    // does not stop the rest of the folder from being read.
    writeFile(path(u"1.csv"_qs), handIn(u"1 青木"_qs, {u"hint,砂岩,right,1,"_qs}));
    writeFile(path(u"2.csv"_qs), bytes);
    const QByteArray before = bytes;
    const ClassSummary s = readFolder();
    QCOMPARE(s.pupils.size(), 1 + pupils);
    if (why.isEmpty()) {
        QVERIFY(s.notes.isEmpty());
    } else {
        QCOMPARE(s.notes.size(), 1);
        QCOMPARE(s.notes[0].fileName, u"2.csv"_qs);
        QCOMPARE(s.notes[0].why, why);
        QCOMPARE(s.notes[0].used, used);
    }
    QFile f(path(u"2.csv"_qs));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);  // never changed
}

void TestClassSummary::oneRecordHandedInTwice_data()
{
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QString>("why");        // the note on the file not counted; empty: both counted
    QTest::addColumn<int>("andesiteRight");  // pupils in the grid's cell 安山岩 named right
    const QStringList monday = fiveQuestions(1);
    // Friday's record repeats Monday's five lines with the same times and adds a sixth at 10:45,
    // as a record does when it grows between two savings.
    const QStringList friday = monday + QStringList{u"hint,玄武岩,right,1,安山岩"_qs};
    // The file saved with a label is kept although it is read second; the note falls on the bare
    // record file, 1.csv.
    QTest::newRow("the record file and the file saved from it")
        << recordBytes(monday) << handIn(u"3 加藤"_qs, monday) << QStringList{u"3 加藤"_qs}
        << u"「2.csv」と同じ記録なので、１回だけ数えました"_qs << 1;
    // Of two savings of one record the longer one is kept, so the answer added by Friday is not
    // lost.
    QTest::newRow("saved on Monday and again on Friday")
        << handIn(u"3 加藤"_qs, friday) << handIn(u"3 加藤"_qs, monday) << QStringList{u"3 加藤"_qs}
        << u"「1.csv」と同じ記録なので、１回だけ数えました"_qs << 1;
    QTest::newRow("the same file twice") << handIn(u"3 加藤"_qs, monday) << handIn(u"3 加藤"_qs, monday)
                                         << QStringList{u"3 加藤"_qs}
                                         << u"「1.csv」と同じ記録なので、１回だけ数えました"_qs << 1;
    // The seeds make these two different records, so only the label connects them. The first
    // starts a day later and is the one kept.
    QTest::newRow("two records under one label: the newer counts")
        << handIn(u"3 加藤"_qs, fiveQuestions(2), kLesson.addDays(1)) << handIn(u"3 加藤"_qs, fiveQuestions(3))
        << QStringList{u"3 加藤"_qs} << u"ラベル「3 加藤」が「1.csv」と同じなので、新しいほうの「1.csv」を使いました"_qs
        << 1;
    // Both records hold the same single line with the same time. One equal question is not enough
    // to call them one record, so both pupils count and the cell holds 2.
    QTest::newRow("two pupils whose first question was the same")
        << handIn(u"3 加藤"_qs, {u"hint,安山岩,right,1,"_qs}) << handIn(u"4 木村"_qs, {u"hint,安山岩,right,1,"_qs})
        << QStringList{u"3 加藤"_qs, u"4 木村"_qs} << QString() << 2;
    QTest::newRow("two pupils with no question yet") << handIn(u"3 加藤"_qs, {}) << handIn(u"4 木村"_qs, {})
                                                     << QStringList{u"3 加藤"_qs, u"4 木村"_qs} << QString() << 0;
}

void TestClassSummary::oneRecordHandedInTwice()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(QStringList, labels);
    QFETCH(QString, why);
    QFETCH(int, andesiteRight);
    writeFile(path(u"1.csv"_qs), first);
    writeFile(path(u"2.csv"_qs), second);
    const ClassSummary s = readFolder();
    // QFETCH has declared a local `labels` that hides the helper function, hence the leading
    // colons.
    QCOMPARE(::labels(s), labels);
    QCOMPARE(s.notes.size(), why.isEmpty() ? 0 : 1);
    if (!why.isEmpty()) {
        QCOMPARE(s.notes[0].why, why);
        QVERIFY(!s.notes[0].used);
    }
    // Counted once: the grid holds one pupil's answers, not two.
    QCOMPARE(s.grid[2][2].pupils, andesiteRight);
}

// A file of 16 MiB is read and one byte larger is not; of 201 files the first 200 are read.
void TestClassSummary::bounds()
{
    QByteArray big = handIn(u"1 青木"_qs, {u"hint,安山岩,right,1,"_qs});
    const QByteArray line = kLesson.toString(Qt::ISODate).toLatin1() + ",image,砂岩,right,,\n";
    big.reserve(kMostBytes);
    // The 2 bytes kept free leave room for at least one x and its line end, so the filling line
    // below is never empty.
    while (big.size() + line.size() + 2 <= kMostBytes)
        big += line;
    big += QByteArray(kMostBytes - big.size() - 1, 'x') + '\n';  // one damaged line to fill it up
    QCOMPARE(big.size(), kMostBytes);
    writeFile(path(u"000 at the bound.csv"_qs), big);
    // The same content with one more byte, so only the size can be the reason for refusing it.
    writeFile(path(u"001 past it.csv"_qs), big + '\n');
    // The numbers 2 to 200 give 199 files, which with the two above makes 201. Padding to three
    // digits keeps the order by name equal to the order by number, so 200.csv is the one left
    // over.
    for (int i = 2; i <= kMostFiles; ++i)
        writeFile(path(u"%1.csv"_qs.arg(i, 3, 10, QChar(u'0'))), handIn(QString::number(i), {}));

    const FolderListing listing = listFolder(dir_->path());
    QCOMPARE(listing.files.size(), kMostFiles);
    QCOMPARE(listing.beyond, QStringList{path(u"200.csv"_qs)});
    const ClassSummary s = *readClass(listing);
    // The file refused for its size is among the 200 counted here but adds no pupil, hence one
    // fewer in the next check.
    QCOMPARE(s.filesRead, kMostFiles);
    QCOMPARE(s.pupils.size(), kMostFiles - 1);
    QCOMPARE(s.pupils[0].label, u"1 青木"_qs);
    // A line takes 47 bytes, so 16 MiB hold roughly 350,000 of them; the check leaves a wide
    // margin below that.
    QVERIFY(s.pupils[0].summary.questions > 100'000);
    QCOMPARE(s.notes.size(), 3);
    QCOMPARE(s.notes[0].why, u"こわれた行を1行とばしました"_qs);
    QCOMPARE(s.notes[1].fileName, u"001 past it.csv"_qs);
    QCOMPARE(s.notes[1].why, u"大きすぎるので読みませんでした（16 MiB まで）"_qs);
    QCOMPARE(s.notes[2].fileName, u"200.csv"_qs);
    QCOMPARE(s.notes[2].why, u"200ファイルをこえたので読みませんでした"_qs);
}

void TestClassSummary::stepStopsTheReading()
{
    writeThreeRecords();
    // Collects what the callback is told: the number of files done, counted from 1.
    QList<int> steps;
    const auto stopAtTwo = [&](int done) {
        steps << done;
        return done < 2;
    };
    // The callback refuses at 2, so the third file is never reached and no partial summary comes
    // back.
    QVERIFY(!readClass(listFolder(dir_->path()), stopAtTwo));
    QCOMPARE(steps, (QList<int>{1, 2}));
    QVERIFY(!listFolder(path(u"missing"_qs)).readable);
}

void TestClassSummary::handInReadBack_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("expected");
    QTest::newRow("出席番号と名前") << u"12 山田花子"_qs << u"12 山田花子"_qs;
    QTest::newRow("empty") << QString() << QString();
    // Both characters have a meaning in CSV, so the label survives only if it is quoted on writing
    // and unquoted on reading.
    QTest::newRow("comma and quotes") << u"3,\"ゆう\""_qs << u"3,\"ゆう\""_qs;
    // The line end and the tab together become one space, which keeps the label on a single line
    // of the file.
    QTest::newRow("a line end and a tab") << u"7\n\t佐藤"_qs << u"7 佐藤"_qs;
    QTest::newRow("too long") << QString(50, u'あ') << QString(record::kLabelLength, u'あ');
}

void TestClassSummary::handInReadBack()
{
    QFETCH(QString, label);
    QFETCH(QString, expected);
    const QByteArray bytes = handIn(label, {u"hint,安山岩,right,2,玄武岩"_qs, u"memo,泥岩,studied,3,"_qs});
    // The three bytes before the first word are the UTF-8 byte order mark, by which spreadsheets
    // recognise the encoding.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBFtessimora-handin,1\n"));
    // The summary, as `tessimora --record --csv` prints it, for a spreadsheet.
    QVERIFY(bytes.contains("\nquiz,rock,asked,right_first,wrong_answers,avg_hints\n"));
    // One question asked, none right at first, one wrong answer and 2 hints on average. The memo
    // line gives no row of its own here but does come back as the second entry below.
    QVERIFY(bytes.contains("\nhint,安山岩,1,0,1,2.00\n"));
    const record::HandedIn read = record::readHandedIn(bytes);
    QCOMPARE(read.kind, record::HandedIn::Kind::HandIn);
    QCOMPARE(read.header, (record::HandInHeader{expected, QDate(2026, 12, 18), u"Ver.1.20"_qs}));
    QCOMPARE(read.contents.entries.size(), 2);
    // The rock's name is read back as its number counted from 1, so 玄武岩 is 5.
    QCOMPARE(read.contents.entries[0].wrong, QList<int>{5});
    QCOMPARE(read.contents.skipped, 0);
}

void TestClassSummary::savingLeavesTheRecordAsItWas()
{
    // The damaged line has to survive in the pupil's own file: saving skips it in the copy but
    // must not tidy the original.
    const QByteArray bytes = recordBytes({u"hint,安山岩,right,2,玄武岩"_qs}) + "damaged\n";
    const record::RecordFile file(dir_->path());
    writeFile(file.path(), bytes);
    // Taken before saving, since rewriting the file with equal bytes would pass the content check
    // alone.
    const QDateTime modified = QFileInfo(file.path()).lastModified();
    const QString out = path(u"out/handed.csv"_qs);
    // The folder has to exist first: saveHandIn creates none and reports NotWritten, as the check
    // with the missing folder shows.
    QDir().mkpath(path(u"out"_qs));
    const record::HandInHeader header{u"1 青木"_qs, QDate(2026, 12, 18), u"Ver.1.20"_qs};
    QCOMPARE(record::saveHandIn(file, out, header), record::SaveResult::Saved);
    QFile f(file.path());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), bytes);
    QCOMPARE(QFileInfo(file.path()).lastModified(), modified);
    const PupilFile read = readPupilFile(out);
    QCOMPARE(read.problem, PupilFile::Problem::None);
    QCOMPARE(read.label, u"1 青木"_qs);
    QCOMPARE(read.summary.questions, 1);

    QCOMPARE(record::saveHandIn(file, path(u"no such folder/x.csv"_qs), header), record::SaveResult::NotWritten);
    writeFile(file.path(), "tessimora-record,2\n");
    QCOMPARE(record::saveHandIn(file, out, header), record::SaveResult::RecordUnreadable);
}

void TestClassSummary::labelRemembered()
{
    // Nothing has created this folder yet, so the first read must cope with its absence and
    // rememberLabel must create it.
    const QString folder = path(u"state/tessimora"_qs);
    QCOMPARE(record::rememberedLabel(folder), QString());
    QVERIFY(record::rememberLabel(folder, u"12 山田花子"_qs));
    QCOMPARE(record::rememberedLabel(folder), u"12 山田花子"_qs);
    QVERIFY(record::rememberLabel(folder, QString()));
    QCOMPARE(record::rememberedLabel(folder), QString());
}

void TestClassSummary::handInFileName_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("name");
    QTest::newRow("label") << u"12 山田花子"_qs << u"学習の記録_12 山田花子_2026-12-18.csv"_qs;
    // A label of spaces alone counts as empty, and its underscore disappears with it.
    QTest::newRow("empty") << u"  "_qs << u"学習の記録_2026-12-18.csv"_qs;
    // Each forbidden character becomes one underscore. The seven after the 3 and the one that
    // joins the date make the run of eight.
    QTest::newRow("characters no file name holds")
        << u"1/2:3*?\"<>|\\"_qs << u"学習の記録_1_2_3________2026-12-18.csv"_qs;
}

void TestClassSummary::handInFileName()
{
    QFETCH(QString, label);
    QFETCH(QString, name);
    QCOMPARE(record::handInFileName(label, QDate(2026, 12, 18)), name);
}

void TestClassSummary::csvTables()
{
    writeThreeRecords();
    // A file that is no record is still listed, with the reason, rather than passed over in
    // silence.
    writeFile(path(u"notes.txt"_qs), "持ち物：筆記用具\n");
    const QList<QByteArray> lines = csvText(readFolder()).split('\n');
    // csvText itself starts directly with the column names, without a byte order mark.
    QCOMPARE(lines[0], "label,file,questions,hint_right_first,image_right_first,confused");
    QCOMPARE(lines[2], "2 伊藤,ito.csv,2,0/1,0/1,安山岩→流紋岩、玄武岩→安山岩");
    QVERIFY(lines.contains("asked,answered,pupils,answers"));
    QVERIFY(lines.contains("安山岩,玄武岩,2,2"));
    QVERIFY(lines.contains("rank,rock,answered,pupils,of,answers,text"));
    QVERIFY(lines.contains("2,安山岩,玄武岩,2,3,2,安山岩を玄武岩とまちがえた：3人中2人"));
    // The empty third column marks an item about the rock itself, not right at first, as opposed
    // to a pair.
    QVERIFY(lines.contains("1,安山岩,,2,3,2,安山岩を１回目で正解できなかった：3人中2人"));
    QVERIFY(lines.contains("notes.txt,no,学習の記録のファイルではありません"));
}

void TestClassSummary::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("prints");
    const QString usage = u"--check-data"_qs;  // the usage text names every option
    // Names in braces stand for folders that commandLine fills in, because the data is built
    // before init() has made a temporary folder. The status is 0 when all went well, 1 when some
    // file could not be used and 2 when the request could not be carried out.
    QTest::newRow("the class as CSV") << QStringList{u"--class"_qs, u"{class}"_qs, u"--csv"_qs} << 0
                                      << u"2,安山岩,玄武岩,2,3,2,安山岩を玄武岩とまちがえた：3人中2人"_qs;
    QTest::newRow("a file it cannot use") << QStringList{u"--class"_qs, u"{mixed}"_qs, u"--csv"_qs} << 1
                                          << u"notes.txt,no,学習の記録のファイルではありません"_qs;
    QTest::newRow("no such folder") << QStringList{u"--class"_qs, u"{missing}"_qs, u"--csv"_qs} << 2
                                    << u"を読めません（ないか、フォルダーではありません）。"_qs;
    // The option after --class must not be taken for the name of a folder.
    QTest::newRow("--csv without a folder") << QStringList{u"--class"_qs, u"--csv"_qs} << 2 << usage;
    QTest::newRow("the record saved to hand in")
        << QStringList{u"--record"_qs, u"--save"_qs, u"{out}/kato.csv"_qs, u"--label"_qs, u"3 加藤"_qs} << 0
        << QString();
    QTest::newRow("saved where nothing can be written")
        << QStringList{u"--record"_qs, u"--save"_qs, u"{missing}/kato.csv"_qs} << 2 << u"に書きこめません。"_qs;
    QTest::newRow("--save without --record") << QStringList{u"--save"_qs, u"{out}/kato.csv"_qs} << 2 << usage;
    QTest::newRow("--label alone") << QStringList{u"--record"_qs, u"--label"_qs, u"x"_qs} << 2 << usage;
}

void TestClassSummary::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, prints);
    // The folder called missing is left out on purpose, since the rows that use it need a path
    // that does not exist.
    for (const QString& folder : {u"class"_qs, u"mixed"_qs, u"out"_qs, u"state"_qs})
        QVERIFY(QDir().mkpath(path(folder)));
    writeThreeRecords(path(u"class"_qs));
    writeThreeRecords(path(u"mixed"_qs));
    writeFile(path(u"mixed/notes.txt"_qs), "持ち物：筆記用具\n");
    const QByteArray record = recordBytes({u"hint,安山岩,right,2,玄武岩"_qs});
    writeFile(record::RecordFile(path(u"state"_qs)).path(), record);
    // Replaces the braces in place; arguments without them, such as the options, pass through
    // unchanged.
    for (QString& a : arguments)
        for (const QString& folder : {u"class"_qs, u"mixed"_qs, u"out"_qs, u"missing"_qs})
            a.replace(u'{' + folder + u'}', path(folder));

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Points the program at the record written above, so the test never touches the record of
    // whoever runs it.
    env.insert(u"TESSIMORA_STATE_DIR"_qs, path(u"state"_qs));
    env.remove(u"DISPLAY"_qs);
    env.remove(u"QT_QPA_PLATFORM"_qs);  // no display needed
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(TESSIMORA_APP_DIR "/tessimora"), arguments);
    QVERIFY(program.waitForFinished(60000));
    const QString output = QString::fromUtf8(program.readAllStandardOutput() + program.readAllStandardError());
    // The exit code means something only after a normal exit, so this is checked before the
    // status.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY2(output.contains(prints), qPrintable(output));
    QCOMPARE(program.exitCode(), status);

    // Nothing read is ever written: the pupil's record stays as it was.
    QFile f(record::RecordFile(path(u"state"_qs)).path());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), record);
    if (arguments.contains(u"--save"_qs) && status == 0) {
        const PupilFile saved = readPupilFile(path(u"out/kato.csv"_qs));
        QCOMPARE(saved.label, u"3 加藤"_qs);
        // The saved file holds the one wrong answer, 安山岩 (3) taken for 玄武岩 (5), at indexes counted
        // from 0.
        QCOMPARE(saved.summary.answers[2][4], 1);
    }
}

// Creates an application object without a graphical interface, so these tests run where there is
// no display.
QTEST_GUILESS_MAIN(TestClassSummary)
#include "tst_classsummary.moc"
