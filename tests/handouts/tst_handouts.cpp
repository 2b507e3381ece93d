// The handouts as a teacher gets them: the worksheet's questions and hints chosen by the
// quiz's rules, then the PDF read back with poppler's tools (pdfinfo, pdftotext, pdffonts), as
// any other program would read it: its pages and their size, the charts' own texts, every hint
// of the worksheet from the data file in use, the key matching that file, the fonts embedded.
#include "charts/charttabs.h"
#include "classview/classwindow.h"
#include "data/catalogue.h"
#include "data/cp932.h"
#include "forms/fonts.h"
#include "handouts/chartpages.h"
#include "handouts/handouts.h"
#include "handouts/worksheet.h"
#include "pupil.h"
#include "study/mondai2.h"
#include "studydata.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using handouts::Worksheet;

namespace {

const QString kShippedData = QStringLiteral(TESSIMORA_APP_DIR "/pelvarodata.csv");
const QString kKeyTitle = u"４ヒントクイズ　ワークシートの答え"_qs;
constexpr int kChartPages = charts::kTabCount;

// A poppler tool's standard output; fails the test when the tool is missing or fails.
QString poppler(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        QTest::qFail(qPrintable(tool + u" failed: "_qs + QString::fromUtf8(process.readAllStandardError())), __FILE__,
                     __LINE__);
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Text compared without the breaks and spaces that wrapping and extraction put in or take out.
// The Gothic draws ～ (U+FF5E) and 〜 (U+301C) with one glyph, which a reader maps back to 〜.
QString squeezed(QString text)
{
    static const QRegularExpression blanks(u"[\\s\\x{3000}]+"_qs);
    return text.remove(blanks).replace(u'〜', u'～');
}

// A page's text as pdftotext reads it: `layout` keeps the characters of a line in their order
// across the page (a caption spaced out, 「流　紋　岩」), `raw` the lines of a box together
// (a text wrapped in its box).
QString pageText(const QString& path, int page, const QString& mode)
{
    return squeezed(poppler(u"pdftotext"_qs,
                            {mode, u"-enc"_qs, u"UTF-8"_qs, u"-f"_qs, QString::number(page), u"-l"_qs,
                             QString::number(page), path, u"-"_qs}));
}

// What poppler reads from a PDF: its pages' sizes in points and each page's text.
struct ReadPdf {
    QList<QSizeF> pageSizes;
    QStringList pageTexts;  // squeezed, as laid out
    QStringList rawTexts;   // squeezed, box by box

    static ReadPdf of(const QString& path)
    {
        ReadPdf pdf;
        const QString info = poppler(u"pdfinfo"_qs, {u"-f"_qs, u"1"_qs, u"-l"_qs, u"9999"_qs, path});
        static const QRegularExpression size(u"^Page +\\d+ size: +([\\d.]+) x ([\\d.]+) pts"_qs,
                                             QRegularExpression::MultilineOption);
        for (auto match = size.globalMatch(info); match.hasNext();) {
            const auto m = match.next();
            pdf.pageSizes << QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
        }
        for (int page = 1; page <= pdf.pageSizes.size(); ++page) {
            pdf.pageTexts << pageText(path, page, u"-layout"_qs);
            pdf.rawTexts << pageText(path, page, u"-raw"_qs);
        }
        return pdf;
    }
    // Whether page `index` (from 0) shows `text`, read either way.
    bool shows(int index, const QString& text) const
    {
        return pageTexts.value(index).contains(squeezed(text)) || rawTexts.value(index).contains(squeezed(text));
    }
    int pages() const { return int(pageSizes.size()); }
    // The worksheet's pages: after the charts, before the key.
    QString worksheetText() const { return pageTexts.mid(kChartPages, pages() - kChartPages - 1).join(QString()); }
};

// A4 in points, either way up, to a tenth of a millimetre.
bool isA4(QSizeF size, bool landscape)
{
    const QSizeF a4 = landscape ? QSizeF(841.89, 595.28) : QSizeF(595.28, 841.89);
    return std::abs(size.width() - a4.width()) < 0.3 && std::abs(size.height() - a4.height()) < 0.3;
}

data::RecordTable readTable(const QString& path, int& complete)
{
    data::RecordTable table;
    qint16 count = 0;
    const data::LoadResult read = data::loadRecordTable(table, count, data::OpenMode::Plain, path);
    complete = handouts::completeRecords(read, count);
    return table;
}

Worksheet worksheetOf(const QString& dataFile)
{
    int complete = 0;
    const data::RecordTable table = readTable(dataFile, complete);
    const std::optional<Worksheet> sheet = handouts::worksheetFrom(table, complete);
    if (!sheet)
        qFatal("the data file gives no worksheet");
    return *sheet;
}

// The lines of text of every control of tab `tab`: a reader of the page keeps a line whole, but
// sets the lines of one box among the other texts level with them.
QStringList tabTexts(int tab)
{
    QStringList texts;
    for (const forms::Control& c : charts::tabControls(tab))
        texts << QString::fromUtf8(c.text.data(), qsizetype(c.text.size())).split(u"\r\n"_qs, Qt::SkipEmptyParts);
    return texts;
}

// Positions of `parts` found one after the other in `text`; -1 for the first one missing.
qsizetype findInOrder(const QString& text, const QStringList& parts, QString* missing)
{
    qsizetype at = 0;
    for (const QString& part : parts) {
        at = text.indexOf(squeezed(part), at);
        if (at < 0) {
            *missing = part;
            return -1;
        }
        at += squeezed(part).size();
    }
    return at;
}

}  // namespace

class TestHandouts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void everyRockOnceAndHintsAsTheQuizDeals();
    void worksheetNeedsEveryRockRow_data();
    void worksheetNeedsEveryRockRow();

    void pagesAreA4();
    void chartPagesHoldTheChartsTexts_data();
    void chartPagesHoldTheChartsTexts();
    void notesStandUnderTheirChartsOnly_data();
    void notesStandUnderTheirChartsOnly();
    void worksheetHoldsEveryHintInOrder();
    void answerKeyMatchesTheDataFile();
    void editedDataFileGivesANewWorksheet();
    void fontsAreEmbedded();
    void classPagesFromTheClassWindow();

    void failures_data();
    void failures();
    void commandLine_data();
    void commandLine();

private:
    QTemporaryDir dir_;
    QString shippedPdf_;
    ReadPdf shipped_;
};

void TestHandouts::initTestCase()
{
    QVERIFY(dir_.isValid());
    forms::installFontSubstitutes();
    for (const char* tool : {"pdfinfo", "pdftotext", "pdffonts"})
        QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(),
                 "poppler-utils is missing: scripts/setup installs it");
    shippedPdf_ = dir_.filePath(u"handouts.pdf"_qs);
    const handouts::Outcome outcome = handouts::writeHandoutsFile(shippedPdf_, kShippedData);
    QCOMPARE(outcome.kind, handouts::Outcome::Written);
    shipped_ = ReadPdf::of(shippedPdf_);
}

// Each rock once; hint k shows one of the panels the quiz's hint k may uncover, never panel 1;
// over the sheet every panel of every hint comes up, and the first eight questions deal the
// eight sets the quiz can deal.
void TestHandouts::everyRockOnceAndHintsAsTheQuizDeals()
{
    QSet<int> rocks;
    QSet<QList<int>> sets;
    QSet<int> panelsShown;
    for (int q = 1; q <= handouts::kQuestionCount; ++q) {
        rocks << handouts::rockOfQuestion(q);
        QList<int> set;
        for (int k = 1; k <= handouts::kHintCount; ++k) {
            const int panel = handouts::panelOfHint(q, k);
            const mondai2hints::PanelSet& allowed = mondai2hints::panelsOf(k);
            QVERIFY2(panel == allowed.panel || (allowed.otherPanel && panel == allowed.otherPanel),
                     qPrintable(u"question %1, hint %2: panel %3"_qs.arg(q).arg(k).arg(panel)));
            set << panel;
            panelsShown << panel;
        }
        if (q <= 8)
            sets << set;
    }
    QCOMPARE(rocks.size(), data::kRockCount);
    QCOMPARE(sets.size(), 8);
    QCOMPARE(panelsShown, (QSet<int>{2, 3, 4, 5, 6, 7, 8}));

    // The hints' texts come from the fields of those panels, their titles from the header row.
    const Worksheet sheet = worksheetOf(kShippedData);
    int complete = 0;
    const data::RecordTable table = readTable(kShippedData, complete);
    for (int q = 1; q <= handouts::kQuestionCount; ++q) {
        const handouts::Question& question = sheet.questions[q - 1];
        QCOMPARE(question.rock, handouts::rockOfQuestion(q));
        QCOMPARE(question.answer, data::rockName(question.rock));
        for (int k = 1; k <= handouts::kHintCount; ++k) {
            const handouts::Hint& hint = question.hints[std::size_t(k - 1)];
            const int field = mondai2hints::fieldOf(handouts::panelOfHint(q, k));
            QCOMPARE(hint.field, field);
            QCOMPARE(hint.title, table.field(data::kHeaderRow, field));
            QCOMPARE(hint.text, table.field(data::dataRowOf(question.rock), field));
            QVERIFY(!hint.text.isEmpty());
        }
    }
}

void TestHandouts::worksheetNeedsEveryRockRow_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("tail");
    QTest::addColumn<bool>("gives");
    QTest::newRow("header and twelve rocks") << 13 << QString() << true;
    QTest::newRow("one more record") << 14 << QString() << true;
    QTest::newRow("the last rock missing") << 12 << QString() << false;
    QTest::newRow("the last rock cut short") << 12 << u"チャート,Chert,堆積岩"_qs << false;
    QTest::newRow("empty") << 0 << QString() << false;
}

// A file that stops before the last rock's row is whole gives no worksheet, rather than one
// with empty hints and a key that names nothing.
void TestHandouts::worksheetNeedsEveryRockRow()
{
    QFETCH(int, rows);
    QFETCH(QString, tail);
    QFETCH(bool, gives);
    QStringList lines;
    for (int r = 1; r <= rows; ++r) {
        QStringList fields;
        for (int f = 1; f <= data::RecordTable::kFieldsPerRecord; ++f)
            fields << (r >= 2 && r <= 13 && f == 1 ? data::rockName(r - 1) : u"r%1f%2"_qs.arg(r).arg(f));
        lines << fields.join(u',');
    }
    if (!tail.isEmpty())
        lines << tail;
    data::RecordTable table;
    qint16 count = 0;
    const data::ReadEnd end =
        data::readRecords(table, count, data::encodeCp932(lines.join(u"\r\n"_qs) + u"\r\n"_qs), false);
    const int complete = handouts::completeRecords({end, data::OpenMode::Plain}, count);
    QCOMPARE(handouts::worksheetFrom(table, complete).has_value(), gives);
}

// Five landscape chart pages, then portrait worksheet pages, then the key, all A4.
void TestHandouts::pagesAreA4()
{
    QVERIFY2(shipped_.pages() >= kChartPages + 2, qPrintable(QString::number(shipped_.pages())));
    for (int page = 0; page < shipped_.pages(); ++page)
        QVERIFY2(isA4(shipped_.pageSizes[page], page < kChartPages),
                 qPrintable(u"page %1: %2 x %3"_qs.arg(page + 1)
                                .arg(shipped_.pageSizes[page].width())
                                .arg(shipped_.pageSizes[page].height())));
    QVERIFY(shipped_.pageTexts.last().startsWith(squeezed(kKeyTitle)));
    // Each worksheet page carries questions, and the key no other page does.
    for (int page = kChartPages; page < shipped_.pages() - 1; ++page) {
        QVERIFY2(shipped_.pageTexts[page].contains(u"第４ヒント"_qs), qPrintable(QString::number(page + 1)));
        QVERIFY(!shipped_.pageTexts[page].contains(squeezed(kKeyTitle)));
    }
}

void TestHandouts::chartPagesHoldTheChartsTexts_data()
{
    QTest::addColumn<int>("tab");
    for (int tab = 0; tab < charts::kTabCount; ++tab)
        QTest::addRow("%s", charts::kTabCaptions[std::size_t(tab)].data()) << tab;
}

// Each chart page shows its tab in front, every text of that tab's table as the program shows
// it (the older figures included), and no text that only another tab has.
void TestHandouts::chartPagesHoldTheChartsTexts()
{
    QFETCH(int, tab);
    const QString page = shipped_.pageTexts.value(tab);
    QStringList missing;
    for (const QString& text : tabTexts(tab))
        if (!shipped_.shows(tab, text))
            missing << text;
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u" / "_qs) + u"\n"_qs + page));
    // Another tab's text is not there, but in the tab strip's captions.
    QString strip;
    for (std::string_view caption : charts::kTabCaptions)
        strip += QString::fromUtf8(caption.data(), qsizetype(caption.size()));
    for (int other = 0; other < charts::kTabCount; ++other)
        for (const QString& text : tabTexts(other))
            if (squeezed(text).size() > 6 && !squeezed(tabTexts(tab).join(QString())).contains(squeezed(text)) &&
                !strip.contains(text))
                QVERIFY2(!shipped_.shows(tab, text), qPrintable(text));
}

void TestHandouts::notesStandUnderTheirChartsOnly_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("says");
    QTest::newRow("igneous by minerals") << 0 << QStringList{u"化学的性質"_qs, u"約3.0"_qs};
    QTest::newRow("igneous by texture") << 1 << QStringList{};
    QTest::newRow("clastic") << 2 << QStringList{};
    QTest::newRow("pyroclastic") << 3
                                 << QStringList{u"火山灰：2mm以下"_qs, u"火山れき：2～64mm"_qs,
                                                u"火山岩塊：64mm以上"_qs};
    QTest::newRow("launchers") << 4 << QStringList{};
}

// The current figures beside the charts that keep older ones; the charts' own texts unchanged.
void TestHandouts::notesStandUnderTheirChartsOnly()
{
    QFETCH(int, tab);
    QFETCH(QStringList, says);
    const QString page = shipped_.pageTexts.value(tab);
    QStringList notes = handouts::chartNotes(tab);
    QCOMPARE(notes.isEmpty(), says.isEmpty());
    for (const QString& note : notes)
        QVERIFY2(page.contains(squeezed(note)), qPrintable(note + u"\n"_qs + page));
    for (const QString& figure : says)
        QVERIFY2(notes.join(QString()).contains(figure), qPrintable(figure));
    QCOMPARE(page.contains(u"※"_qs), !notes.isEmpty());
}

// Question by question, in the sheet's order: its number, then each hint's name, the panel's
// title and the text, as the quiz would show them.
void TestHandouts::worksheetHoldsEveryHintInOrder()
{
    const Worksheet sheet = worksheetOf(kShippedData);
    QStringList parts;
    for (int q = 1; q <= handouts::kQuestionCount; ++q) {
        parts << u"問%1"_qs.arg(q);
        for (const handouts::Hint& hint : sheet.questions[q - 1].hints)
            parts << hint.label << hint.title << hint.text;
    }
    QString missing;
    QVERIFY2(findInOrder(shipped_.worksheetText(), parts, &missing) >= 0,
             qPrintable(missing + u"\n"_qs + shipped_.worksheetText()));
    // The answers are not on the sheet: each name stands there once, among the choices.
    for (const data::Rock& rock : data::kCatalogue)
        QVERIFY2(shipped_.worksheetText().count(data::rockName(rock.number)) == 1, rock.name.data());
}

// The last page lists, question by question, the name the data file gives the rock asked.
void TestHandouts::answerKeyMatchesTheDataFile()
{
    int complete = 0;
    const data::RecordTable table = readTable(kShippedData, complete);
    QString expected = squeezed(kKeyTitle);
    for (int q = 1; q <= handouts::kQuestionCount; ++q)
        expected += u"問%1"_qs.arg(q) + table.field(data::dataRowOf(handouts::rockOfQuestion(q)), 1);
    QVERIFY2(shipped_.pageTexts.last().startsWith(expected), qPrintable(shipped_.pageTexts.last()));
}

// A teacher's own data file: its texts, titles and names are what the sheet and key show; a
// second edit gives a second sheet.
void TestHandouts::editedDataFileGivesANewWorksheet()
{
    StudyDataFile data;
    for (const QString& tag : {u"改1"_qs, u"改2"_qs}) {
        data.write(tag, 3, u"安山岩（教師版）"_qs);
        const QString pdfPath = dir_.filePath(tag + u".pdf"_qs);
        QCOMPARE(handouts::writeHandoutsFile(pdfPath, data.path()).kind, handouts::Outcome::Written);
        const ReadPdf pdf = ReadPdf::of(pdfPath);
        const QString sheet = pdf.worksheetText();
        QStringList parts;
        QString key;
        for (int q = 1; q <= handouts::kQuestionCount; ++q) {
            const int rock = handouts::rockOfQuestion(q);
            parts << u"問%1"_qs.arg(q);
            for (int k = 1; k <= handouts::kHintCount; ++k) {
                const int field = mondai2hints::fieldOf(handouts::panelOfHint(q, k));
                parts << headerField(field) << rockField(tag, rock, field);
            }
            key += u"問%1"_qs.arg(q) + (rock == 3 ? u"安山岩（教師版）"_qs : data::rockName(rock));
        }
        QString missing;
        QVERIFY2(findInOrder(sheet, parts, &missing) >= 0, qPrintable(missing + u"\n"_qs + sheet));
        QVERIFY(!sheet.contains(tag == u"改1"_qs ? u"改2"_qs : u"改1"_qs));
        QVERIFY2(pdf.pageTexts.last().startsWith(squeezed(kKeyTitle) + key), qPrintable(pdf.pageTexts.last()));
    }
}

// Every font the PDF uses travels inside it, so it prints the same on a machine without IPA.
void TestHandouts::fontsAreEmbedded()
{
    const QStringList lines = poppler(u"pdffonts"_qs, {shippedPdf_}).split(u'\n', Qt::SkipEmptyParts);
    QVERIFY(lines.size() > 2);  // the header, its rule, then a font a line
    const qsizetype embColumn = lines[0].indexOf(u"emb"_qs);
    QVERIFY(embColumn > 0);
    for (const QString& line : lines.mid(2))
        QVERIFY2(line.mid(embColumn, 3) == u"yes"_qs, qPrintable(line));
    QVERIFY2(lines.mid(2).join(u'\n').contains(u"IPAPGothic"_qs) || lines.mid(2).join(u'\n').contains(u"Noto"_qs),
             qPrintable(lines.join(u'\n')));
}

// Three pupils' records in a folder: the teacher opens it in the class view and presses
// 「プリントをPDFに書き出す…」. The handouts come with the class's pages last: the ranking and the
// grid, then a row per pupil, each as the class view gives it.
void TestHandouts::classPagesFromTheClassWindow()
{
    const QString folder = dir_.filePath(u"class"_qs);
    QVERIFY(QDir().mkpath(folder));
    const QStringList wrongs{u"玄武岩"_qs, u"玄武岩"_qs, u"流紋岩"_qs};
    for (int pupil = 0; pupil < 3; ++pupil) {
        QFile file(folder + u"/%1番.csv"_qs.arg(pupil + 1));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write((u"tessimora-record,1\n"
                    "2026-12-14T15:04:05+09:00,hint,安山岩,right,2,%1\n"
                    "2026-12-14T15:05:10+09:00,image,砂岩,right,,泥岩\n"
                    "2026-12-14T15:06:10+09:00,hint,チャート,right,1,\n"_qs)
                       .arg(wrongs[pupil])
                       .toUtf8());
    }
    // The window reads the data file beside the program, as the quizzes do.
    data::setDataFilePathForTesting(kShippedData);
    const auto restore = qScopeGuard([] { data::setDataFilePathForTesting({}); });
    classview::ClassWindow window;
    const QString pdfPath = dir_.filePath(u"class.pdf"_qs);
    window.setDialogs(
        {[folder](QWidget*) { return folder; },
         {},
         [pdfPath](QWidget*, const QString& name) { return name.endsWith(u".pdf"_qs) ? pdfPath : QString(); }});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy ended(&window, &classview::ClassWindow::readingEnded);
    window.openFolder(folder);
    QVERIFY(ended.count() == 1 || ended.wait(30'000));
    QCOMPARE(window.summary().pupils.size(), 3);
    click(window.handoutsButton());
    QVERIFY(QFile::exists(pdfPath));

    const ReadPdf pdf = ReadPdf::of(pdfPath);
    QCOMPARE(pdf.pages(), shipped_.pages() + 2);
    QCOMPARE(pdf.pageTexts.mid(0, shipped_.pages() - 1), shipped_.pageTexts.mid(0, shipped_.pages() - 1));
    for (int page = shipped_.pages(); page < pdf.pages(); ++page)
        QVERIFY(isA4(pdf.pageSizes[page], false));
    const classview::ClassSummary& summary = window.summary();
    QStringList ranking;
    for (const classview::ToTeach& item : summary.toTeach)
        ranking << item.text();
    QVERIFY(ranking.contains(u"安山岩を玄武岩とまちがえた：3人中2人"_qs));
    QString missing;
    QVERIFY2(findInOrder(pdf.rawTexts[pdf.pages() - 2], ranking, &missing) >= 0, qPrintable(missing));
    for (int rock = 1; rock <= data::kRockCount; ++rock)
        QVERIFY(pdf.shows(pdf.pages() - 2, data::rockName(rock)));
    QStringList rows;
    for (const classview::Pupil& pupil : summary.pupils)
        rows << pupil.label << QString::number(pupil.summary.questions) << classview::confusedText(pupil);
    QVERIFY2(findInOrder(pdf.pageTexts.last(), rows, &missing) >= 0, qPrintable(missing + pdf.pageTexts.last()));
}

void TestHandouts::failures_data()
{
    QTest::addColumn<QString>("dataFile");
    QTest::addColumn<QString>("pdfName");
    QTest::addColumn<int>("outcome");
    const QString shortFile = dir_.filePath(u"short.csv"_qs);
    QFile file(shortFile);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write a fixture");
    file.write(data::encodeCp932(
        u"岩石の名前,英名,種類,色,できた場所,でき方,成分,粒の形や大きさ,化石の有無,名前の由来,その他\r\n"_qs));
    file.close();
    QTest::newRow("no data file") << dir_.filePath(u"none.csv"_qs) << u"a.pdf"_qs
                                  << int(handouts::Outcome::DataFileUnreadable);
    QTest::newRow("a folder for a data file")
        << dir_.path() << u"b.pdf"_qs << int(handouts::Outcome::DataFileUnreadable);
    QTest::newRow("header only") << shortFile << u"c.pdf"_qs << int(handouts::Outcome::DataFileIncomplete);
    QTest::newRow("no such folder for the PDF")
        << kShippedData << u"none/d.pdf"_qs << int(handouts::Outcome::NotWritten);
}

// A handout that cannot be made says why, and leaves a PDF already there as it was.
void TestHandouts::failures()
{
    QFETCH(QString, dataFile);
    QFETCH(QString, pdfName);
    QFETCH(int, outcome);
    const QString pdfPath = dir_.filePath(pdfName);
    QFile before(pdfPath);
    const bool folderExists = QFileInfo(pdfPath).dir().exists();
    if (folderExists) {
        QVERIFY(before.open(QIODevice::WriteOnly));
        before.write("an earlier handout");
        before.close();
    }
    QCOMPARE(int(handouts::writeHandoutsFile(pdfPath, dataFile).kind), outcome);
    if (folderExists) {
        QVERIFY(before.open(QIODevice::ReadOnly));
        QCOMPARE(before.readAll(), QByteArray("an earlier handout"));
    } else {
        QVERIFY(!QFile::exists(pdfPath));
    }
}

void TestHandouts::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("prints");
    QTest::addColumn<bool>("writes");
    const QString pdf = dir_.filePath(u"cli.pdf"_qs);
    QTest::newRow("written") << QStringList{u"--handouts"_qs, pdf} << 0 << u"に書き出しました。"_qs << true;
    QTest::newRow("written, name=value") << QStringList{u"--handouts="_qs + pdf} << 0 << u"に書き出しました。"_qs
                                         << true;
    QTest::newRow("no file named") << QStringList{u"--handouts"_qs} << 2 << u"--handouts"_qs << false;
    QTest::newRow("with another option") << QStringList{u"--handouts"_qs, pdf, u"--check-data"_qs} << 2
                                         << u"--handouts <FILE.pdf>"_qs << false;
    QTest::newRow("a folder that is not there")
        << QStringList{u"--handouts"_qs, dir_.filePath(u"none/cli.pdf"_qs)} << 2 << u"に書き出せません"_qs << false;
}

// The program itself, as a teacher runs it in a terminal: no display needed.
void TestHandouts::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, prints);
    QFETCH(bool, writes);
    const QString pdf = dir_.filePath(u"cli.pdf"_qs);
    QFile::remove(pdf);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TESSIMORA_APP_DIR "/tessimora"), arguments);
    QVERIFY(program.waitForFinished(120000));
    const QString output = QString::fromUtf8(program.readAllStandardOutput() + program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY2(output.contains(prints), qPrintable(output));
    QCOMPARE(program.exitCode(), status);
    QCOMPARE(QFile::exists(pdf), writes);
    if (writes)
        QCOMPARE(ReadPdf::of(pdf).pageTexts, shipped_.pageTexts);
}

QTEST_MAIN(TestHandouts)
#include "tst_handouts.moc"
