// The shipped texts as a pupil meets them. Every field of the data file shows whole in every
// box that shows it: a single-line box by its width, a wrapping box without a scroll bar by
// its visible lines; boxes with a scroll bar may scroll. Each text is measured with the box's
// own font (the Gothic face through the program's font substitution) at the box's size.
// And the name origin, a hint of the four-hint quiz, never names a rock.
#include "data/catalogue.h"
#include "data/recordtable.h"
#include "forms/fonts.h"
#include "forms/units.h"
#include "shell/setsumei.h"

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTextLayout>
#include <cmath>

using namespace data;

namespace {

enum class Shows { OneLine, Wraps, Scrolls };

// One box that shows a field: of the header row (a column title) or of every rock row.
struct Box {
    QString name;  // window.box
    int field;
    bool header;
    int widthPx;
    int heightPx;
    double points;
    bool bold;
    Shows shows;
};

// The memorization rows and the four-hint panels, in twips as their windows are laid out.
// These windows are not on this branch yet: once they are, read these rows from the windows
// themselves, as the card's rows are read below.
struct StudyBox {
    const char* name;
    int field;
    bool header;
    int widthTwips;
    int heightTwips;
    double points;
    bool bold;
    Shows shows;
};
constexpr int kOneLine = 255;
constexpr StudyBox kStudyBoxes[] = {
    // mondai1: eleven title boxes, the name in red bold, ten value boxes.
    {"mondai1.Textd1", 1, true, 2295, kOneLine, 12, false, Shows::OneLine},
    {"mondai1.Textd2", 2, true, 2295, kOneLine, 12, false, Shows::OneLine},
    {"mondai1.Textd3", 3, true, 2295, kOneLine, 12, false, Shows::OneLine},
    {"mondai1.Textd4", 4, true, 2295, kOneLine, 12, false, Shows::OneLine},
    {"mondai1.Textd5", 5, true, 2295, kOneLine, 12, false, Shows::OneLine},
    {"mondai1.Textd6", 6, true, 2295, kOneLine, 12, false, Shows::OneLine},
    {"mondai1.Textd7", 7, true, 2295, kOneLine, 12, false, Shows::OneLine},
    {"mondai1.Textd8", 8, true, 2295, kOneLine, 12, false, Shows::OneLine},
    {"mondai1.Textd9", 9, true, 2295, kOneLine, 12, false, Shows::OneLine},
    {"mondai1.Textd10", 10, true, 2295, kOneLine, 12, false, Shows::OneLine},
    {"mondai1.Textd11", 11, true, 2295, kOneLine, 12, false, Shows::OneLine},
    {"mondai1.Text1", 1, false, 5895, kOneLine, 12, true, Shows::OneLine},
    {"mondai1.Text2", 2, false, 5895, kOneLine, 12, false, Shows::OneLine},
    {"mondai1.Text3", 3, false, 5895, kOneLine, 12, false, Shows::OneLine},
    {"mondai1.Text4", 4, false, 5895, kOneLine, 12, false, Shows::OneLine},
    {"mondai1.Text5", 5, false, 5895, kOneLine, 12, false, Shows::OneLine},
    {"mondai1.Text6", 6, false, 5895, kOneLine, 12, false, Shows::Wraps},
    {"mondai1.Text7", 7, false, 5895, kOneLine, 12, false, Shows::OneLine},
    {"mondai1.Text8", 8, false, 5895, kOneLine, 12, false, Shows::Wraps},
    {"mondai1.Text9", 9, false, 5895, kOneLine, 12, false, Shows::Wraps},
    {"mondai1.Text10", 10, false, 5895, 735, 12, false, Shows::Scrolls},
    {"mondai1.Text11", 11, false, 5895, 735, 12, false, Shows::Scrolls},
    // mondai2: panels 1 to 8 show fields 3 to 10 (the name row lies under a cover for good).
    {"mondai2.Textd2", 3, true, 2295, kOneLine, 12, false, Shows::OneLine},
    {"mondai2.Textd3", 4, true, 2295, kOneLine, 12, false, Shows::OneLine},
    {"mondai2.Textd4", 5, true, 2295, kOneLine, 12, false, Shows::OneLine},
    {"mondai2.Textd5", 6, true, 2295, kOneLine, 12, false, Shows::OneLine},
    {"mondai2.Textd6", 7, true, 2295, kOneLine, 12, false, Shows::OneLine},
    {"mondai2.Textd7", 8, true, 2295, kOneLine, 12, false, Shows::OneLine},
    {"mondai2.Textd8", 9, true, 2295, kOneLine, 12, false, Shows::OneLine},
    {"mondai2.Textd9", 10, true, 2295, kOneLine, 12, false, Shows::OneLine},
    {"mondai2.Text2", 3, false, 2295, 1215, 9.75, false, Shows::Wraps},
    {"mondai2.Text3", 4, false, 2295, 1215, 9.75, false, Shows::Wraps},
    {"mondai2.Text4", 5, false, 2295, 1215, 9.75, false, Shows::Wraps},
    {"mondai2.Text5", 6, false, 2295, 1215, 9.75, false, Shows::Wraps},
    {"mondai2.Text6", 7, false, 2295, 1215, 9.75, false, Shows::Wraps},
    {"mondai2.Text7", 8, false, 2295, 1215, 9.75, false, Shows::Wraps},
    {"mondai2.Text8", 9, false, 2295, 1215, 9.75, false, Shows::Wraps},
    {"mondai2.Text9", 10, false, 2295, 1215, 9.75, false, Shows::Wraps},
};

// A line edit keeps 2 px of its width clear on each side; a plain text edit lays its text out
// inside a document margin of 1 px (the form kit's setting).
constexpr int kLineEditMargin = 2;
constexpr int kDocumentMargin = 1;

QFont boxFont(const Box& box)
{
    QFont font = forms::pGothic(box.points);
    font.setBold(box.bold);
    return font;
}

// Whole lines a wrapping box shows; a box lower than one line still shows its first line.
int visibleLines(const Box& box)
{
    const qreal lineHeight = QFontMetricsF(boxFont(box)).height();
    return std::max(1, int(std::floor((box.heightPx - 2 * kDocumentMargin) / lineHeight)));
}

int wrapWidth(const Box& box) { return box.widthPx - 2 * kDocumentMargin; }
int singleLineWidth(const Box& box) { return box.widthPx - 2 * kLineEditMargin; }

// Lines the text takes when wrapped as a plain text edit wraps it (Japanese breaks between
// most characters).
int wrappedLines(const QString& text, const Box& box)
{
    QTextLayout layout(text, boxFont(box));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(wrapWidth(box));
        ++lines;
    }
    layout.endLayout();
    return lines;
}

// The card's boxes, read from the card itself: geometry, font and kind of each Text<k>.
QList<Box> cardBoxes()
{
    setsumei card;
    QList<Box> boxes;
    for (int field = 1; field <= RecordTable::kFieldsPerRecord; ++field) {
        const std::string name = "Text" + std::to_string(field);
        const auto* w = card.findChild<QWidget*>(QString::fromStdString(name));
        if (!w)
            qFatal("the card has no %s", name.c_str());
        Shows shows = Shows::OneLine;
        if (auto* edit = qobject_cast<const QPlainTextEdit*>(w)) {
            shows = edit->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff ? Shows::Wraps : Shows::Scrolls;
            if (edit->wordWrapMode() != QTextOption::WrapAtWordBoundaryOrAnywhere)
                qFatal("%s wraps otherwise than this test measures", name.c_str());
        } else if (!qobject_cast<const QLineEdit*>(w)) {
            qFatal("%s is neither a line edit nor a plain text edit", name.c_str());
        }
        boxes.append({u"setsumei."_qs + QString::fromStdString(name), field, false, w->width(), w->height(),
                      w->font().pointSizeF(), w->font().bold(), shows});
    }
    return boxes;
}

QList<Box> studyBoxes()
{
    QList<Box> boxes;
    for (const StudyBox& s : kStudyBoxes)
        boxes.append({QString::fromLatin1(s.name), s.field, s.header, forms::px(s.widthTwips),
                      forms::px(s.heightTwips), s.points, s.bold, s.shows});
    return boxes;
}

// Full-width characters that the tightest box showing the field holds without scrolling;
// 0 when every box that shows it scrolls.
int fullWidthLimit(const QList<Box>& boxes, int field, bool header)
{
    int limit = 0;
    for (const Box& box : boxes) {
        if (box.field != field || box.header != header || box.shows == Shows::Scrolls)
            continue;
        // A kanji is one em wide; kana are narrower in a proportional face.
        const qreal em = QFontMetricsF(boxFont(box)).horizontalAdvance(QChar(u'岩'));
        const int holds = box.shows == Shows::OneLine ? int(singleLineWidth(box) / em)
                                                      : visibleLines(box) * int(wrapWidth(box) / em);
        limit = limit == 0 ? holds : std::min(limit, holds);
    }
    return limit;
}

QString readHelpPage(const QString& name)
{
    QFile file(QStringLiteral(TESSIMORA_SOURCE_DIR "/help/") + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

Q_DECLARE_METATYPE(Box)

class TestShippedTexts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void everyFieldShowsWhole_data();
    void everyFieldShowsWhole();
    void teacherPageGivesMeasuredLimits();
    void nameOriginNamesNoRock_data();
    void nameOriginNamesNoRock();

private:
    RecordTable table_;
};

void TestShippedTexts::initTestCase()
{
    forms::installFontSubstitutes();
    const QString family = QFontInfo(forms::pGothic()).family();
    QVERIFY2(family.contains(u"IPA"_qs) || family.contains(u"Noto Sans CJK"_qs) || family.contains(u"MS"_qs),
             qPrintable(u"the Gothic face resolves to "_qs + family));
    qint16 count = 0;
    const LoadResult result = loadRecordTable(table_, count, OpenMode::Plain,
                                              QStringLiteral(TESSIMORA_SOURCE_DIR "/assets/pelvarodata.csv"));
    QCOMPARE(result.end, ReadEnd::Complete);
    QCOMPARE(count, qint16(13));
}

void TestShippedTexts::everyFieldShowsWhole_data()
{
    QTest::addColumn<Box>("box");
    QTest::addColumn<int>("row");
    for (const Box& box : cardBoxes() + studyBoxes()) {
        if (box.shows == Shows::Scrolls)
            continue;
        const int first = box.header ? kHeaderRow : dataRowOf(1);
        const int last = box.header ? kHeaderRow : dataRowOf(kRockCount);
        for (int row = first; row <= last; ++row)
            QTest::addRow("%s row %d", qPrintable(box.name), row) << box << row;
    }
}

void TestShippedTexts::everyFieldShowsWhole()
{
    QFETCH(Box, box);
    QFETCH(int, row);
    const QString text = table_.field(row, box.field);
    const QString what = u"「%1」 in %2 (%3 px, %4 pt%5)"_qs.arg(text, box.name).arg(box.widthPx).arg(box.points)
                             .arg(box.bold ? u" bold"_qs : QString());
    if (box.shows == Shows::OneLine) {
        const qreal width = QFontMetricsF(boxFont(box)).horizontalAdvance(text);
        QVERIFY2(width <= singleLineWidth(box),
                 qPrintable(what + u": %1 px wide, room for %2"_qs.arg(width).arg(singleLineWidth(box))));
    } else {
        const int lines = wrappedLines(text, box);
        QVERIFY2(lines <= visibleLines(box),
                 qPrintable(what + u": %1 lines, room for %2"_qs.arg(lines).arg(visibleLines(box))));
    }
}

// The teacher's page tells how many full-width characters each field may hold: the figures
// are those of the boxes.
void TestShippedTexts::teacherPageGivesMeasuredLimits()
{
    const QString page = readHelpPage(u"teacher.html"_qs);
    QVERIFY(!page.isEmpty());
    const QList<Box> boxes = cardBoxes() + studyBoxes();
    for (int field = 2; field <= RecordTable::kFieldsPerRecord; ++field) {
        const QRegularExpression row(u"<tr><td>%1</td><td>[^<]*</td><td>[^<]*</td><td>([^<]*)</td></tr>"_qs.arg(field));
        const QString stated = row.match(page).captured(1);
        const int limit = fullWidthLimit(boxes, field, false);
        const QString expected = limit ? u"%1字まで"_qs.arg(limit) : u"制限なし（スクロールできます）"_qs;
        QVERIFY2(stated == expected, qPrintable(u"field %1: the page says 「%2」, the boxes 「%3」"_qs.arg(field).arg(stated, expected)));
    }
    int titles = 0;
    for (int field = 1; field <= RecordTable::kFieldsPerRecord; ++field) {
        const int limit = fullWidthLimit(boxes, field, true);
        titles = titles == 0 ? limit : std::min(titles, limit);
    }
    QVERIFY2(page.contains(u"見出し（1行目）は、全角%1字まで"_qs.arg(titles)), qPrintable(QString::number(titles)));
}

void TestShippedTexts::nameOriginNamesNoRock_data()
{
    QTest::addColumn<int>("rock");
    for (int k = 1; k <= kRockCount; ++k)
        QTest::addRow("%s", rock(k).name.data()) << k;
}

// The name origin is the second hint of the four-hint quiz: it may point the way, but it must
// not say the answer, in the catalogue's spelling or without the final 岩.
void TestShippedTexts::nameOriginNamesNoRock()
{
    QFETCH(int, rock);
    const QString origin = table_.field(dataRowOf(rock), 10);
    QVERIFY(!origin.isEmpty());
    for (int k = 1; k <= kRockCount; ++k) {
        const QString name = rockName(k);
        QVERIFY2(!origin.contains(name), qPrintable(origin + u" names "_qs + name));
    }
    // The name without its final 岩, and the kanji that a kana name stands for.
    static const QStringList kKanji = {{}, u"花崗"_qs, {}, {}, {}, u"斑糲"_qs, u"礫"_qs, {}, {}, {}, {}, {}};
    QString stem = rockName(rock);
    if (stem.endsWith(u'岩'))
        stem.chop(1);
    for (const QString& word : {stem, kKanji[rock - 1]})
        QVERIFY2(word.isEmpty() || !origin.contains(word), qPrintable(origin + u" holds "_qs + word));
    const QString englishName = table_.field(dataRowOf(rock), 2);
    QVERIFY2(!origin.contains(englishName, Qt::CaseInsensitive), qPrintable(origin + u" holds "_qs + englishName));
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TestShippedTexts test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shippedtexts.moc"
