// The study record without a window: lines written and read back, damaged and half-written
// lines skipped, places that cannot be written refused without waiting, two writers at once,
// the file bounded without changing what the summary says, and the summary itself.
#include "data/regularfile.h"
#include "platform/statefile.h"
#include "record/entry.h"
#include "record/recordfile.h"
#include "record/summary.h"
#include "unusableplace.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <csignal>
#include <memory>
#include <thread>
#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <qt_windows.h>

#include <cstddef>
#include <string>
#endif

using namespace record;

namespace {

// Exercises the study record from single lines up to whole files. Entries built by the small
// helpers are formatted, parsed back and summarised, or appended through RecordFile and read again
// after a cut line, a full disk, competing writers or a rewrite. Comparing summarise() before and
// after shows that folding old questions into carried totals loses no figure. The default time has
// a fixed offset of nine hours, so the expected lines do not depend on the machine's time zone.
const QDateTime kMonday(QDate(2026, 12, 14), QTime(9, 30), Qt::OffsetFromUTC, 9 * 3600);

// Rocks are numbered from 1 to 12 and wrong holds such numbers in the order they were answered.
// With right false the question is written as abandoned, not as wrong.
Entry hintQuestion(int rock, bool right, int hints, QList<int> wrong, QDateTime when = kMonday)
{
    Entry e;
    e.when = when;
    e.activity = Activity::HintQuiz;
    e.rock = rock;
    e.right = right;
    e.hints = hints;
    e.wrong = wrong;
    return e;
}

Entry imageQuestion(int rock, bool right, QList<int> wrong, QDateTime when = kMonday)
{
    // An image question has no hints, so the count stays 0 and its column is written empty; a
    // number there makes the line damaged.
    Entry e = hintQuestion(rock, right, 0, wrong, when);
    e.activity = Activity::ImageQuiz;
    return e;
}

// The number of uncovered rows may run from 0 to 10; a line with 11 is refused by the parser.
Entry studied(int rock, int uncovered, QDateTime when = kMonday)
{
    Entry e;
    e.when = when;
    e.activity = Activity::Memorization;
    e.rock = rock;
    e.uncovered = uncovered;
    return e;
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened gives the same empty result as an empty one, so callers compare
    // with content they expect to find.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // A failed check leaves this helper but not the test that called it. The folder must exist
    // already, since opening a file does not make it.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

#ifdef Q_OS_WIN
// Whether this system renames a file over one that another handle holds open (with delete
// sharing): a rename with POSIX semantics, Windows 10 1607 and later on NTFS. Asked of the system
// itself, in a folder of its own, not through the code under test. Wine 8 has no such rename.
bool systemRenamesOverOpenFiles()
{
    QTemporaryDir dir;
    const auto native = [&dir](const char* name) {
        return QDir::toNativeSeparators(dir.filePath(QString::fromLatin1(name))).toStdWString();
    };
    const std::wstring held = native("held"), moved = native("moved");
    // Both handles must share deletion, or the rename would be refused for the sharing alone and
    // say nothing about the system.
    constexpr DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    HANDLE reader = CreateFileW(held.c_str(), GENERIC_READ | GENERIC_WRITE, share, nullptr, CREATE_NEW, 0, nullptr);
    // Renaming through a handle needs DELETE access on that handle, besides the write access.
    HANDLE from = CreateFileW(moved.c_str(), GENERIC_WRITE | DELETE, share, nullptr, CREATE_NEW, 0, nullptr);
    bool renamed = false;
    if (reader != INVALID_HANDLE_VALUE && from != INVALID_HANDLE_VALUE) {
        // The name continues past the one-character array into the rest of the buffer, so the
        // structure is laid over raw bytes instead of being declared as a variable.
        struct RenameInfo {
            DWORD flags;
            HANDLE rootDirectory;
            DWORD nameBytes;
            WCHAR name[1];
        };
        // The zero fill leaves rootDirectory null, so the full path counts, and ends the name with
        // a null character. For a path of 7 characters on a 64-bit system that is 20 + 8 * 2 = 36
        // bytes.
        QByteArray buffer(int(offsetof(RenameInfo, name) + (held.size() + 1) * sizeof(WCHAR)), '\0');
        auto* info = reinterpret_cast<RenameInfo*>(buffer.data());
        info->flags = 0x1 | 0x2;  // replace if it exists, POSIX semantics
        // The length is in bytes and leaves out the closing null: 7 characters give 14.
        info->nameBytes = DWORD(held.size() * sizeof(WCHAR));
        std::copy(held.begin(), held.end(), info->name);
        // A system without this kind of rename makes the call fail, and that failure is the answer
        // the caller wants.
        renamed = SetFileInformationByHandle(from, FILE_INFO_BY_HANDLE_CLASS(22), info, DWORD(buffer.size()));
    }
    // Either handle may be invalid when a file could not be made. The others are closed before dir
    // goes out of scope and removes the folder.
    for (HANDLE h : {reader, from})
        if (h != INVALID_HANDLE_VALUE)
            CloseHandle(h);
    return renamed;
}
#endif

}  // namespace

class TestRecordFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();

    void lineRoundTrip_data();
    void lineRoundTrip();
    void damagedLineSkipped_data();
    void damagedLineSkipped();
    void halfWrittenLastLineSkippedAndClosedByTheNextWriter();
    void specimenLines_data();
    void specimenLines();
    void olderReaderKeepsEveryQuestion();
    void newerVersionIsUnreadable();
    void fileIsMadePrivate();
    void unwritablePlaceIsRefused_data();
    void unwritablePlaceIsRefused();
    void fullDiskLeavesNoBrokenLineBehind();
    void twoWritersNeverInterleave();
    void twoFirstLinesAtOnceAreBothKept();
    void boundingKeepsTheLatestAndEveryFigure();
    void linesAppendedDuringARewriteAreKept();
    void aReaderHoldingTheRecordLetsTheRewriteThrough();
    void summaryAndCsv();
    void thisWeekCountsOnlyItsQuestions();
    void rocksToReviewWorstFirst();
    void clearKeepsTheFirstLineOnly();

private:
    // Held by pointer so that init() can put a new folder in its place; the old one is deleted
    // with its contents at that moment.
    std::unique_ptr<QTemporaryDir> dir_;
    // One level below the temporary folder, and not there at first, so the first append has to
    // make it. A test that writes the file directly must call mkpath first.
    QString folder() const { return dir_->path() + u"/tessimora"_qs; }
};

void TestRecordFile::init()
{
    // Runs before each test row, so no row starts with a record written by another.
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void TestRecordFile::lineRoundTrip_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("hint, right after two hints, two wrong names")
        << QByteArray("2026-12-14T09:30:00+09:00,hint,安山岩,right,2,玄武岩;流紋岩");
    QTest::newRow("hint, right at once") << QByteArray("2026-12-14T09:30:00+09:00,hint,チャート,right,1,");
    QTest::newRow("hint, abandoned before a hint") << QByteArray("2026-12-14T09:30:00+09:00,hint,砂岩,abandoned,0,");
    // A time in UTC must come back with its Z, just as the row below keeps -05:00: the offset is
    // part of the record and is not turned into local time.
    QTest::newRow("image, abandoned after a wrong name")
        << QByteArray("2026-12-14T09:30:00Z,image,砂岩,abandoned,,泥岩");
    QTest::newRow("memorization") << QByteArray("2026-12-13T23:59:59-05:00,memo,泥岩,studied,10,");
    // The three numbers are asked, right first and right in the end, so 12/5/11 leaves one
    // question abandoned. The 30 is the sum of hints, and each wrong name carries its count.
    QTest::newRow("carried hint totals") << QByteArray(
        "2026-12-14T09:30:00+09:00,carried-hint,安山岩,12/5/11,30,流紋岩:1;玄武岩:3");
    QTest::newRow("carried image totals") << QByteArray("2026-12-14T09:30:00+09:00,carried-image,石灰岩,3/3/3,,");
    QTest::newRow("carried memorization totals") << QByteArray("2026-12-14T09:30:00+09:00,carried-memo,れき岩,4,17,");
}

void TestRecordFile::lineRoundTrip()
{
    QFETCH(QByteArray, line);
    // A line that is not damaged holds either an entry or carried totals, which is what lets the
    // comparison below dereference one when the other is absent. parseLine takes the line without
    // its newline, while formatLine adds one.
    const ParsedLine parsed = parseLine(line);
    QVERIFY(!parsed.damaged());
    QCOMPARE(parsed.entry ? formatLine(*parsed.entry) : formatLine(*parsed.carried), line + '\n');
}

void TestRecordFile::damagedLineSkipped_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("a column short") << QByteArray("2026-12-14T09:30:00+09:00,hint,安山岩,right,2");
    QTest::newRow("a column more") << QByteArray("2026-12-14T09:30:00+09:00,hint,安山岩,right,2,,");
    QTest::newRow("time without its offset") << QByteArray("2026-12-14T09:30:00,hint,安山岩,right,2,");
    // The form is right but the month is 13, so matching the pattern of digits is not enough.
    QTest::newRow("no such time") << QByteArray("2026-13-14T09:30:00+09:00,hint,安山岩,right,2,");
    QTest::newRow("rock not in the catalogue") << QByteArray("2026-12-14T09:30:00+09:00,hint,大理石,right,2,");
    QTest::newRow("unknown activity") << QByteArray("2026-12-14T09:30:00+09:00,quiz,安山岩,right,2,");
    QTest::newRow("unknown result") << QByteArray("2026-12-14T09:30:00+09:00,hint,安山岩,wrong,2,");
    // A question has at most four hints, so this is the first count out of range.
    QTest::newRow("five hints") << QByteArray("2026-12-14T09:30:00+09:00,hint,安山岩,right,5,");
    QTest::newRow("hints in the image quiz") << QByteArray("2026-12-14T09:30:00+09:00,image,安山岩,right,1,");
    QTest::newRow("the asked rock as a wrong name")
        << QByteArray("2026-12-14T09:30:00+09:00,hint,安山岩,right,2,安山岩");
    QTest::newRow("a wrong name twice") << QByteArray("2026-12-14T09:30:00+09:00,hint,安山岩,right,2,玄武岩;玄武岩");
    QTest::newRow("an empty wrong name") << QByteArray("2026-12-14T09:30:00+09:00,hint,安山岩,right,2,玄武岩;");
    QTest::newRow("eleven rows uncovered") << QByteArray("2026-12-14T09:30:00+09:00,memo,泥岩,studied,11,");
    // Asked 3 times but right 4 times: each number is fine alone and only the comparison shows the
    // damage.
    QTest::newRow("carried: more right than asked")
        << QByteArray("2026-12-14T09:30:00+09:00,carried-hint,安山岩,3/1/4,8,");
    QTest::newRow("carried: a count of none")
        << QByteArray("2026-12-14T09:30:00+09:00,carried-image,砂岩,3/1/2,,泥岩:0");
    // A crash cut this line short, and the next writer's line followed it on the same line.
    QTest::newRow("two lines run together")
        << QByteArray("2026-12-14T09:30:00+09:00,hint,安2026-12-14T09:31:00+09:00,image,砂岩,right,,");
    // The length has to be given, because a QByteArray made from the pointer alone would end at
    // the first zero byte and be empty.
    QTest::newRow("bytes of nothing") << QByteArray("\x00\x00\x00\x00\x00\x00", 6);
    // The last character takes three bytes in UTF-8 and only two are here, so the name matches no
    // rock.
    QTest::newRow("cut inside a name") << QByteArray("2026-12-14T09:30:00+09:00,hint,安山岩,right,2,玄武\xe5\xb2");
}

void TestRecordFile::damagedLineSkipped()
{
    QFETCH(QByteArray, line);
    const QByteArray good1 = formatLine(hintQuestion(3, true, 2, {5}));
    const QByteArray good2 = formatLine(studied(9, 4));
    // The bad line stands between two good ones, so the test also shows that reading resumes at
    // the next newline and that one bad line costs exactly one skip.
    const RecordContents contents = parseRecord(kFirstLine + good1 + line + '\n' + good2);
    QCOMPARE(contents.state, RecordContents::State::Read);
    QCOMPARE(contents.skipped, 1);
    // The newline is chopped off because parseLine expects a bare line.
    QCOMPARE(contents.entries, (QList<Entry>{*parseLine(good1.chopped(1)).entry, *parseLine(good2.chopped(1)).entry}));
}

// The picture an image question was asked by rides on a line of its own after the question,
// written with it; a line that does not belong to the question just above is skipped.
void TestRecordFile::specimenLines_data()
{
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QList<int>>("specimens");  // of the entries read, in order
    QTest::addColumn<int>("skipped");

    const QByteArray image = "2026-12-14T09:30:00+09:00,image,砂岩,right,,泥岩\n";
    const QByteArray note = "2026-12-14T09:30:00+09:00,image-specimen,砂岩,3,,\n";
    // An entry has specimen 1 unless a line says otherwise, so that value needs no line of its
    // own.
    QTest::newRow("the catalogue's picture: no line") << image << QList<int>{1} << 0;
    QTest::newRow("specimen 3") << image + note << QList<int>{3} << 0;
    QTest::newRow("specimen 99") << image + "2026-12-14T09:30:00+09:00,image-specimen,砂岩,99,,\n"
                                 << QList<int>{99} << 0;
    // A blank line is not counted as skipped, nor does it part the picture from its question.
    QTest::newRow("a blank line between") << image + "\n" + note << QList<int>{3} << 0;
    QTest::newRow("alone") << note << QList<int>{} << 1;
    // The first line has already been taken by the question, so the second belongs to nothing and
    // is skipped, while specimen 3 stands.
    QTest::newRow("twice") << image + note + note << QList<int>{3} << 1;
    QTest::newRow("before its question") << note + image << QList<int>{1} << 1;
    // One second apart is enough to refuse it: time and rock must both equal those of the question
    // above.
    QTest::newRow("another time") << image + "2026-12-14T09:30:01+09:00,image-specimen,砂岩,3,,\n"
                                  << QList<int>{1} << 1;
    QTest::newRow("another rock") << image + "2026-12-14T09:30:00+09:00,image-specimen,泥岩,3,,\n"
                                  << QList<int>{1} << 1;
    QTest::newRow("after a four-hint question")
        << QByteArray("2026-12-14T09:30:00+09:00,hint,砂岩,right,2,\n") + note << QList<int>{1} << 1;
    // Since 1 is expressed by having no line, a line that states it is refused. Together with the
    // rows for 99 and 100 this sets the range at 2 to 99.
    QTest::newRow("specimen 1") << image + "2026-12-14T09:30:00+09:00,image-specimen,砂岩,1,,\n" << QList<int>{1} << 1;
    QTest::newRow("specimen 100") << image + "2026-12-14T09:30:00+09:00,image-specimen,砂岩,100,,\n"
                                  << QList<int>{1} << 1;
    QTest::newRow("a column more") << image + "2026-12-14T09:30:00+09:00,image-specimen,砂岩,3,,,\n"
                                   << QList<int>{1} << 1;
    // Forty bytes are the 25 of the time, a comma and the 14 of image-specimen, so the cut falls
    // before the rock. The question keeps its default picture.
    QTest::newRow("cut short by a crash") << image + note.left(40) << QList<int>{1} << 1;
}

void TestRecordFile::specimenLines()
{
    QFETCH(QByteArray, lines);
    QFETCH(QList<int>, specimens);
    QFETCH(int, skipped);
    const RecordContents contents = parseRecord(kFirstLine + lines);
    QCOMPARE(contents.state, RecordContents::State::Read);
    QList<int> read;
    for (const Entry& e : contents.entries)
        read << e.specimen;
    QCOMPARE(read, specimens);
    QCOMPARE(contents.skipped, skipped);

    // What is read is written back as it was.
    QByteArray again = kFirstLine;
    // For a specimen other than 1 formatLine gives two lines at once, so the pair stays together
    // as long as its result is written whole.
    for (const Entry& e : contents.entries)
        again += formatLine(e);
    QCOMPARE(parseRecord(again).entries, contents.entries);
}

// A record this version wrote, as a reader of version 1 before it reads it: that reader takes
// exactly the hint, image, memo and carried lines of six columns, skips and counts every other
// line, and gives up only on a first line of another version. Every question must reach it,
// with nothing but the picture lost.
void TestRecordFile::olderReaderKeepsEveryQuestion()
{
    const QList<Entry> written = [] {
        QList<Entry> e{imageQuestion(8, true, {9}), hintQuestion(3, true, 2, {5}), imageQuestion(12, false, {}),
                       imageQuestion(1, true, {}), studied(4, 7)};
        // Two of the three image questions get another picture, which adds two lines to the five
        // entries; the third shows that the default adds none.
        e[0].specimen = 3;
        e[2].specimen = 2;
        return e;
    }();
    QByteArray bytes = kFirstLine;
    for (const Entry& e : written)
        bytes += formatLine(e);
    // Compared as literal bytes, because files already written depend on this form. A change made
    // alike in formatLine and parseLine would pass a round trip but fail here.
    QCOMPARE(bytes,
             QByteArray("tessimora-record,1\n"
                        "2026-12-14T09:30:00+09:00,image,砂岩,right,,泥岩\n"
                        "2026-12-14T09:30:00+09:00,image-specimen,砂岩,3,,\n"
                        "2026-12-14T09:30:00+09:00,hint,安山岩,right,2,玄武岩\n"
                        "2026-12-14T09:30:00+09:00,image,チャート,abandoned,,\n"
                        "2026-12-14T09:30:00+09:00,image-specimen,チャート,2,,\n"
                        "2026-12-14T09:30:00+09:00,image,流紋岩,right,,\n"
                        "2026-12-14T09:30:00+09:00,memo,閃緑岩,studied,7,\n"));

    // Version 1's rules, line by line.
    const auto olderReader = [](const QByteArray& record) {
        RecordContents contents;
        const QList<QByteArray> lines = record.split('\n');
        if (lines.first() != QByteArrayView(kFirstLine).chopped(1))
            return contents;
        contents.state = RecordContents::State::Read;
        // Splitting leaves an empty piece after the last newline. Of the 9 pieces here, taking 7
        // from the second on drops that one and the first line.
        for (const QByteArray& line : lines.mid(1, lines.size() - 2)) {
            const QList<QByteArray> f = line.split(',');
            // The prefix "carried-" has 8 characters, so carried-hint is judged as hint.
            const QByteArray kind = f.value(1).startsWith("carried-") ? f.value(1).mid(8) : f.value(1);
            // A picture line has six columns as well, but its kind is none of the three, and this
            // is where the older reader drops it.
            const bool known = f.size() == 6 && (kind == "hint" || kind == "image" || kind == "memo");
            const ParsedLine parsed = parseLine(line);
            if (!known || !(parsed.entry || parsed.carried))
                ++contents.skipped;
            else if (parsed.entry)
                contents.entries << *parsed.entry;
            else
                contents.carried << *parsed.carried;
        }
        return contents;
    };
    const RecordContents older = olderReader(bytes);
    QCOMPARE(older.state, RecordContents::State::Read);
    // The two picture lines, one each for rocks 8 and 12; no question is among the skipped.
    QCOMPARE(older.skipped, 2);
    QList<Entry> withoutPictures = written;
    for (Entry& e : withoutPictures)
        e.specimen = 1;
    QCOMPARE(older.entries, withoutPictures);
    // The picture enters no figure of the summary, so both readers must arrive at the same one.
    QCOMPARE(summarise(older), summarise(parseRecord(bytes)));

    // And this version reads the pictures back.
    const RecordContents now = parseRecord(bytes);
    QCOMPARE(now.skipped, 0);
    QCOMPARE(now.entries, written);
}

void TestRecordFile::halfWrittenLastLineSkippedAndClosedByTheNextWriter()
{
    RecordFile file(folder());
    QVERIFY(file.append(hintQuestion(3, true, 2, {5})));
    // The power went while the next line was being written.
    {
        // The inner block closes the file, so the cut bytes are on disk before the record is read.
        QFile f(file.path());
        QVERIFY(f.open(QIODevice::Append));
        f.write("2026-12-14T09:31:00+09:00,image,砂");
    }
    // The last line has no newline and too few columns. It counts as skipped and the question
    // before it is still read.
    RecordContents contents = file.read();
    QCOMPARE(contents.entries.size(), 1);
    QCOMPARE(contents.skipped, 1);

    // The append has to end the cut line with a newline first. Otherwise this question would run
    // on from the fragment and both would be lost as one damaged line.
    QVERIFY(file.append(imageQuestion(8, true, {9})));
    contents = file.read();
    QCOMPARE(contents.skipped, 1);  // the cut line stays alone and is still skipped
    QCOMPARE(contents.entries.size(), 2);
    QCOMPARE(contents.entries.last().rock, 8);
    QCOMPARE(contents.entries.last().wrong, QList<int>{9});
}

void TestRecordFile::newerVersionIsUnreadable()
{
    RecordFile file(folder());
    QVERIFY(QDir().mkpath(folder()));
    // The question line is a good one, so the version in the first line alone makes the record
    // unreadable.
    writeBytes(file.path(), "tessimora-record,2\n" + formatLine(hintQuestion(3, true, 2, {})));
    QCOMPARE(file.read().state, RecordContents::State::Unreadable);

    // A record that was never written is told apart from one that cannot be understood.
    QCOMPARE(RecordFile(dir_->path() + u"/none"_qs).read().state, RecordContents::State::Missing);
}

void TestRecordFile::fileIsMadePrivate()
{
#ifndef Q_OS_UNIX
    QSKIP("file modes are POSIX's; on Windows the record lives in the user's own profile");
#else
    // Neither of the two folders exists yet, so the append must make both, and the mode is checked
    // on the outer one too.
    const QString nested = dir_->path() + u"/state/tessimora"_qs;
    RecordFile file(nested);
    QVERIFY(file.append(studied(1, 3)));
    // The word struct is needed because stat is also the name of the function called below.
    struct stat status {
    };
    QCOMPARE(::stat(QFile::encodeName(nested).constData(), &status), 0);
    // The mask drops the file type, which st_mode holds along with the permission bits.
    QCOMPARE(status.st_mode & 0777, 0700u);
    QCOMPARE(::stat(QFile::encodeName(dir_->path() + u"/state"_qs).constData(), &status), 0);
    QCOMPARE(status.st_mode & 0777, 0700u);
    QCOMPARE(::stat(QFile::encodeName(file.path()).constData(), &status), 0);
    QCOMPARE(status.st_mode & 0777, 0600u);
    QVERIFY(fileBytes(file.path()).startsWith(kFirstLine));
#endif
}

void TestRecordFile::unwritablePlaceIsRefused_data()
{
    addUnusablePlaceRows({"directory", "fifo", "fifo-read", "file-folder", "read-only"});
}

void TestRecordFile::unwritablePlaceIsRefused()
{
    QFETCH(QString, place);
    const UnusablePlace made(place, folder());
    QVERIFY(made.made());

    RecordFile file(made.recordFolder());
    // Opening a pipe for writing can wait for a reader without end, so in those rows a blocking
    // open would hang the test here instead of returning false.
    QVERIFY(!file.append(hintQuestion(3, true, 2, {5})));
    // A second attempt must be refused as well, and the check below finds the place unchanged
    // after both.
    QVERIFY(!file.append(studied(3, 1)));
    QVERIFY(made.unchanged());
    QVERIFY(file.read().state != RecordContents::State::Read);
}

void TestRecordFile::fullDiskLeavesNoBrokenLineBehind()
{
#ifndef Q_OS_UNIX
    QSKIP("a full disk is stood in for by a file-size limit, which is POSIX's");
#else
    RecordFile file(folder());
    QVERIFY(file.append(hintQuestion(3, true, 2, {5})));
    const qint64 size = QFileInfo(file.path()).size();

    // A file-size limit stands in for a full disk: the write stops part-way.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit tight = old;
    // Only the soft limit is lowered, so the process may raise it again afterwards. The 20 bytes
    // left end just after the plus sign of the time's offset.
    tight.rlim_cur = rlim_t(size + 20);
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &tight), 0);
    // The result is kept and checked later, because a failed QVERIFY at this point would return
    // with the limit still in force.
    const bool written = file.append(hintQuestion(5, true, 4, {3, 1}));
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &old), 0);
    std::signal(SIGXFSZ, previous);
    QVERIFY(!written);
    // The 20 bytes that fitted remain in the file as a fragment without a newline.
    QCOMPARE(QFileInfo(file.path()).size(), size + 20);

    // With room again, the next append closes the fragment, so it costs one skipped line and this
    // question is read whole.
    QVERIFY(file.append(imageQuestion(12, true, {})));
    const RecordContents contents = file.read();
    QCOMPARE(contents.skipped, 1);
    QCOMPARE(contents.entries.size(), 2);
    QCOMPARE(contents.entries[1].rock, 12);
#endif
}

// Two quizzes writing the record's very first lines at once: one makes the folder while the
// other finds it missing; neither line is lost.
void TestRecordFile::twoFirstLinesAtOnceAreBothKept()
{
    // The race exists only while the folder is missing, so each round uses a new one, and many
    // rounds give the rare timings a chance.
    for (int round = 0; round < 300; ++round) {
        const QString place = dir_->path() + u"/round"_qs + QString::number(round);
        std::atomic<int> ready{0};
        const auto writer = [&](int rock) {
            RecordFile file(place);
            ++ready;
            // Each thread spins until the other has arrived too, so that both appends start as
            // close together as possible.
            while (ready < 2) {}
            file.append(hintQuestion(rock, true, 1, {}));
        };
        std::thread a(writer, 1), b(writer, 7);
        a.join();
        b.join();
        // The results of append are not looked at in the threads; a line lost by either writer
        // shows here as a count below 2.
        QCOMPARE(RecordFile(place).read().entries.size(), 2);
    }
}

void TestRecordFile::twoWritersNeverInterleave()
{
    constexpr int kEach = 1500;
    // Each thread has a RecordFile of its own on the same folder, as two running programs would,
    // so they share no object that could keep them in order.
    const auto writer = [this](int rock) {
        RecordFile file(folder());
        // The hints go round 1 to 4, and the wrong names are 2 and 3 for rock 1, 8 and 9 for rock
        // 7. The asked rock must not be among them, or the line would count as damaged.
        for (int i = 0; i < kEach; ++i)
            file.append(hintQuestion(rock, true, 1 + i % 4, {rock % 12 + 1, (rock + 1) % 12 + 1}));
    };
    std::thread a(writer, 1), b(writer, 7);
    a.join();
    b.join();
    const RecordContents contents = RecordFile(folder()).read();
    // Two lines mixed together would fail to parse and be counted here.
    QCOMPARE(contents.skipped, 0);
    QCOMPARE(contents.entries.size(), 2 * kEach);
    const Summary s = summarise(contents);
    // The arrays start at 0, so rock 1 is at index 0 and rock 7 at index 6. Separate counts show
    // that neither writer lost lines.
    QCOMPARE(s.hintQuiz[0].asked, kEach);
    QCOMPARE(s.hintQuiz[6].asked, kEach);
}

void TestRecordFile::boundingKeepsTheLatestAndEveryFigure()
{
    RecordFile file(folder());
    constexpr int kKeep = 200;
    // A low mark of 40 KiB makes the 3000 entries trigger rewrites, which keep at least the latest
    // 200 as they are.
    file.setHighWaterForTesting(40 * 1024, kKeep);
    RecordContents all;
    all.state = RecordContents::State::Read;
    // The fixed seed gives the same entries on every run, so a failure can be repeated.
    QRandomGenerator random(21);
    QDateTime when = kMonday.addDays(-60);
    for (int i = 0; i < 3000; ++i) {
        // The upper bound is left out, so this gives 1 to 12.
        const int rock = random.bounded(1, 13);
        QList<int> wrong;
        // Going through the rocks in order and passing over the asked one gives wrong names
        // without repeats, as the parser demands.
        for (int w = 1; w <= 12; ++w)
            if (w != rock && random.bounded(6) == 0)
                wrong << w;
        const bool right = random.bounded(10) != 0;
        // About a third are memorization entries and the rest are split between the two quizzes,
        // so the folding meets every kind of carried total.
        Entry e = random.bounded(3) == 0 ? studied(rock, random.bounded(11), when)
            : random.bounded(2)          ? hintQuestion(rock, right, random.bounded(1, 5), wrong, when)
                                         : imageQuestion(rock, right, wrong, when);
        if (e.activity == Activity::ImageQuiz)
            e.specimen = random.bounded(1, 4);  // the kept ones keep theirs through the rewrite
        when = when.addSecs(60 * 17);
        QVERIFY(file.append(e));
        // A rewrite set off by the append may still be running. Waiting for it settles the file
        // before its size is measured.
        RecordFile::waitForRewrite();
        all.entries << e;
        QVERIFY2(QFileInfo(file.path()).size() <= 40 * 1024 + 200, "the file stays under its mark");
    }
    const RecordContents kept = file.read();
    QCOMPARE(kept.skipped, 0);
    // Shows that a rewrite did take place; without one, the comparisons below would hold for a
    // file that was merely appended to.
    QVERIFY(!kept.carried.isEmpty());
    QVERIFY(kept.entries.size() >= kKeep);
    QVERIFY(kept.entries.size() < all.entries.size());
    // The latest questions as they were, and every figure of the whole record unchanged.
    QCOMPARE(kept.entries, all.entries.mid(all.entries.size() - kept.entries.size()));
    // The carried totals and the kept entries must add up to what the full list gives, with
    // nothing counted twice or dropped at the boundary.
    QCOMPARE(summarise(kept), summarise(all));
    QCOMPARE(csvText(summarise(kept)), csvText(summarise(all)));
}

void TestRecordFile::linesAppendedDuringARewriteAreKept()
{
    RecordFile file(folder());
    QList<Entry> written;
    for (int i = 0; i < 30; ++i) {
        // One second between questions makes every entry distinct, so the comparison below also
        // catches a wrong order.
        written << hintQuestion(i % 12 + 1, true, 1 + i % 4, {}, kMonday.addSecs(i));
        QVERIFY(file.append(written.last()));
    }
    // Another question ends while the rewrite folds what it read.
    RecordFile::setBetweenReadAndRewriteForTesting([&] {
        written << imageQuestion(8, true, {9}, kMonday.addSecs(100));
        QVERIFY(RecordFile(folder()).append(written.last()));
    });
    // The name is the record's own with a suffix, the form a rewrite's unfinished copy has. The
    // next compact must clear it away.
    writeBytes(file.path() + u".a1b2c3"_qs, "a rewrite cut short by a crash");
    const bool rewritten = file.compact(10);
    QVERIFY(!QFile::exists(file.path() + u".a1b2c3"_qs));
    RecordFile::setBetweenReadAndRewriteForTesting({});
    QVERIFY(rewritten);
    const RecordContents contents = file.read();
    QCOMPARE(contents.skipped, 0);
    // Ten of the first 30 are kept and the late one follows, so entries 20 to 30 of the 31 remain
    // and the first 20 are folded.
    QCOMPARE(contents.entries, written.mid(written.size() - 11));
    RecordContents all;
    all.entries = written;
    QCOMPARE(summarise(contents), summarise(all));

    // Cleared meanwhile: the empty record stands.
    RecordFile::setBetweenReadAndRewriteForTesting([&] { QVERIFY(RecordFile(folder()).clear()); });
    // The copy being prepared still holds the questions just cleared, so compact must give it up
    // and return false. Lines added meanwhile are carried over, but a cleared record is not filled
    // again.
    QVERIFY(!file.compact(5));
    RecordFile::setBetweenReadAndRewriteForTesting({});
    QCOMPARE(file.read().entries.size(), 0);
}

// The record window or another copy may be reading the record while a rewrite renames its new
// copy over it: on Windows that takes a reader opened with delete sharing, as the readers here are.
void TestRecordFile::aReaderHoldingTheRecordLetsTheRewriteThrough()
{
#ifdef Q_OS_WIN
    if (!systemRenamesOverOpenFiles())
        QSKIP("this system cannot rename over a file held open (no POSIX-semantics rename, as in Wine 8)");
#endif
    RecordFile file(folder());
    QList<Entry> written;
    for (int i = 0; i < 30; ++i) {
        // Every third question is abandoned, so the folded totals must keep asked and right apart.
        written << hintQuestion(i % 12 + 1, i % 3 != 0, 1 + i % 4, {}, kMonday.addSecs(i));
        QVERIFY(file.append(written.last()));
    }
    // Declared outside the hook, so that the file is still held open when the hook has returned
    // and the rename is tried.
    std::unique_ptr<data::OpenedForReading> reader;
    RecordFile::setBetweenReadAndRewriteForTesting(
        [&] { reader = std::make_unique<data::OpenedForReading>(file.path()); });
    // The result is checked only after the hook is taken off, because the hook refers to a local
    // variable and must not stay behind if a check returns early.
    const bool rewritten = file.compact(10);
    RecordFile::setBetweenReadAndRewriteForTesting({});
    // Without this the rewrite could succeed simply because nobody was holding the file.
    QVERIFY(reader && reader->isOpen());
    reader.reset();
    QVERIFY(rewritten);
    const RecordContents contents = file.read();
    // Nothing was added meanwhile, so exactly the ten asked for remain.
    QCOMPARE(contents.entries, written.mid(written.size() - 10));
    RecordContents all;
    all.entries = written;
    QCOMPARE(summarise(contents), summarise(all));
}

void TestRecordFile::summaryAndCsv()
{
    RecordContents contents;
    // Each of these questions has a part in the figures below. The study entry must raise the
    // study figures but not the number of questions.
    contents.entries = {
        hintQuestion(3, true, 2, {5}),      // 安山岩: wrong, then right after two hints
        hintQuestion(3, true, 1, {}),       // 安山岩: right at once after one hint
        hintQuestion(3, false, 3, {5, 1}),  // 安山岩: abandoned
        imageQuestion(8, true, {9}),        // 砂岩: wrong, then right
        imageQuestion(12, true, {}),        // チャート: right at once
        studied(9, 4),
    };
    Carried older;
    older.when = kMonday.addDays(-30);
    older.activity = Activity::HintQuiz;
    older.rock = 12;
    older.asked = 4;
    older.rightFirst = 2;
    older.right = 3;
    older.hintsTotal = 9;
    // Indexed by the rock's own number, so this is rock 11 named twice, whereas the summary's
    // arrays start at 0 and show it at answers[11][10].
    older.wrongCounts[11] = 2;
    contents.carried = {older};

    const Summary s = summarise(contents);
    // Five questions from the entries and 4 from the carried totals; the study entry is not one.
    QCOMPARE(s.questions, 9);
    // The first index is the rock asked and the second the answer, both one less than the rock's
    // number. Rock 5 was named for rock 3 in the first and the third question.
    QCOMPARE(s.answers[2][4], 2);  // 安山岩 answered 玄武岩 twice
    QCOMPARE(s.answers[2][2], 2);  // and named right twice
    QCOMPARE(s.answers[11][10], 2);
    QCOMPARE(s.chosen[8], 1);
    QCOMPARE(s.uncovered[8], 4);
    const QByteArray csv = csvText(s);
    const QList<QByteArray> lines = csv.split('\n');
    // The heading, 12 rocks for each of two quizzes, and the empty piece after the last newline.
    QCOMPARE(lines.size(), 1 + 24 + 1);
    QCOMPARE(lines[0], "quiz,rock,asked,right_first,wrong_answers,avg_hints");
    // With no question asked there is nothing to average, so the column stays empty instead of
    // dividing by zero.
    QCOMPARE(lines[1], "hint,流紋岩,0,0,0,");
    // The average covers the questions answered right: (2 + 1) / 2 = 1.50. The 3 hints of the
    // abandoned one are left out, but its 2 wrong answers count, making 3 in all.
    QCOMPARE(lines[3], "hint,安山岩,3,1,3,1.50");
    // These come from the carried totals alone: 9 hints over 3 right answers give 3.00, though 4
    // were asked.
    QCOMPARE(lines[12], "hint,チャート,4,2,2,3.00");
    QCOMPARE(lines[13], "image,流紋岩,0,0,0,");
    QCOMPARE(lines[20], "image,砂岩,1,0,1,");
    // The image quiz has no hints, so its last column is empty even where questions were asked.
    QCOMPARE(lines[24], "image,チャート,1,1,0,");
    QCOMPARE(lines[25], "");
}

void TestRecordFile::thisWeekCountsOnlyItsQuestions()
{
    // Sunday is the last day of a week that began on Monday the 14th, not the first day of a new
    // one.
    const QDateTime sunday = QDateTime(QDate(2026, 12, 20), QTime(18, 0));
    QCOMPARE(startOfWeek(sunday), QDateTime(QDate(2026, 12, 14), QTime(0, 0)));
    // Midnight on Monday is the start of its own week and does not fall back to the 7th.
    QCOMPARE(startOfWeek(QDateTime(QDate(2026, 12, 14), QTime(0, 0))), QDateTime(QDate(2026, 12, 14), QTime(0, 0)));

    RecordContents contents;
    // One minute lies between the two: the first belongs to the week before, and the second falls
    // exactly on the start, which is included.
    contents.entries = {hintQuestion(3, true, 2, {5}, QDateTime(QDate(2026, 12, 13), QTime(23, 59))),
                        hintQuestion(3, true, 1, {}, QDateTime(QDate(2026, 12, 14), QTime(0, 0)))};
    Carried older;
    // The date lies inside the week on purpose: the totals must be left out because they are
    // totals, not because they are old.
    older.when = QDateTime(QDate(2026, 12, 15), QTime(8, 0));
    older.activity = Activity::ImageQuiz;
    older.rock = 1;
    older.asked = 5;
    contents.carried = {older};
    const Summary week = summarise(contents, startOfWeek(sunday));
    QCOMPARE(week.questions, 1);
    QCOMPARE(week.hintQuiz[2].rightFirst, 1);
    QCOMPARE(week.imageQuiz[0].asked, 0);  // totals carry no moments: the whole record only
    // Without a start the two entries and the 5 carried questions all count.
    QCOMPARE(summarise(contents).questions, 7);
}

void TestRecordFile::rocksToReviewWorstFirst()
{
    RecordContents contents;
    contents.entries = {
        hintQuestion(3, true, 2, {5}),   hintQuestion(3, true, 2, {5, 1}), hintQuestion(3, true, 1, {}),  // 2 of 3
        imageQuestion(5, true, {3}),     imageQuestion(5, false, {}),                                     // 2 of 2
        imageQuestion(8, true, {}),                                                                       // 0 of 1
        hintQuestion(10, true, 2, {11}), hintQuestion(10, true, 1, {}),    hintQuestion(10, true, 1, {}),
        hintQuestion(10, true, 1, {}),  // 1 of 4
    };
    const QList<ReviewItem> items = rocksToReview(summarise(contents));
    QCOMPARE(items.size(), 3);
    // The order goes by the share of questions missed. Rocks 5 and 3 were both missed twice, but 2
    // of 2 comes before 2 of 3, and 1 of 4 is last. Rock 8 was never missed and is left out.
    QCOMPARE(items[0].rock, 5);
    QCOMPARE(items[0].mistakenFor, 3);
    QCOMPARE(items[1].rock, 3);
    QCOMPARE(items[1].missed, 2);
    QCOMPARE(items[1].asked, 3);
    // Rock 5 was named twice and rock 1 once, so the more frequent mistake is given.
    QCOMPARE(items[1].mistakenFor, 5);
    QCOMPARE(items[2].rock, 10);
    // An empty record gives an empty list, with no rock listed for having no questions.
    QVERIFY(rocksToReview(summarise({})).isEmpty());
}

void TestRecordFile::clearKeepsTheFirstLineOnly()
{
    RecordFile file(folder());
    QVERIFY(file.append(hintQuestion(3, true, 2, {5})));
    QVERIFY(file.clear());
    // The bytes are compared, not the parsed entries, because a leftover fragment would read as a
    // skipped line and go unnoticed in the entries.
    QCOMPARE(fileBytes(file.path()), QByteArray(kFirstLine));
    // The cleared file must still take new lines, without a second first line, which would be
    // skipped on reading.
    QVERIFY(file.append(studied(2, 1)));
    QCOMPARE(file.read().entries.size(), 1);
    QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden).size(), 2);  // the record and its lock, no leftovers
}

// No window system is needed, so these tests also run on a machine without a display.
QTEST_GUILESS_MAIN(TestRecordFile)
#include "tst_recordfile.moc"
