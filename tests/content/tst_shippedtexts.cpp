// The shipped texts as a pupil meets them. Every field of the data file shows whole in every
// box that shows it, measured as the teacher's check measures (datacheck/textboxes.h), and the
// boxes listed there are those the windows really draw. And the name origin, a hint of the
// four-hint quiz, never names a rock.
#include "data/catalogue.h"
#include "data/recordtable.h"
#include "datacheck/textboxes.h"
#include "forms/fonts.h"
#include "forms/readonlytextbox.h"
#include "shell/setsumei.h"
#include "study/mondai1.h"

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTest>
#include <QTextLayout>
#include <cmath>

using namespace data;

namespace {

using datacheck::Shows;
using datacheck::TextBox;

// A window's box as the pupil gets it: geometry, font and whether it wraps or scrolls.
TextBox boxOf(const QWidget& window, const QString& windowName, const QString& name, const TextBox& listed)
{
    const auto* w = window.findChild<QWidget*>(name);
    if (!w)
        qFatal("%s has no %s", qPrintable(windowName), qPrintable(name));
    Shows shows = Shows::OneLine;
    const auto* box = qobject_cast<const forms::ReadOnlyTextBox*>(w);
    if (!box)
        qFatal("%s is not a read-only text box", qPrintable(name));
    if (box->wraps())
        shows = box->verticalScrollBar() ? Shows::Scrolls : Shows::Wraps;
    return {listed.name, listed.field, listed.header, w->width(), w->height(), w->font().pointSizeF(),
            w->font().bold(), shows};
}

QString readHelpPage(const QString& name)
{
    QFile file(QStringLiteral(TESSIMORA_SOURCE_DIR "/help/") + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

Q_DECLARE_METATYPE(TextBox)

class TestShippedTexts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void listedBoxesAreTheWindows();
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

// The card's and the memorization window's boxes are built by the windows; the four-hint
// window is checked by its own tests.
void TestShippedTexts::listedBoxesAreTheWindows()
{
    setsumei card;
    mondai1 memorization(nullptr);
    for (const TextBox& listed : datacheck::textBoxes()) {
        const QString windowName = listed.name.section(u'.', 0, 0);
        const QString name = listed.name.section(u'.', 1);
        const QWidget* window = windowName == u"setsumei"_qs ? static_cast<QWidget*>(&card)
                              : windowName == u"mondai1"_qs  ? static_cast<QWidget*>(&memorization)
                                                             : nullptr;
        if (!window)
            continue;
        const TextBox real = boxOf(*window, windowName, name, listed);
        QVERIFY2(real.widthPx == listed.widthPx && real.heightPx == listed.heightPx,
                 qPrintable(u"%1: %2 × %3 px, listed %4 × %5"_qs.arg(listed.name).arg(real.widthPx).arg(real.heightPx)
                                .arg(listed.widthPx).arg(listed.heightPx)));
        QVERIFY2(qFuzzyCompare(real.points, listed.points) && real.bold == listed.bold,
                 qPrintable(listed.name + u": font"_qs));
        QVERIFY2(real.shows == listed.shows, qPrintable(listed.name + u": wraps or scrolls otherwise"_qs));
    }
}

void TestShippedTexts::everyFieldShowsWhole_data()
{
    QTest::addColumn<TextBox>("box");
    QTest::addColumn<int>("row");
    for (const TextBox& box : datacheck::textBoxes()) {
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
    QFETCH(TextBox, box);
    QFETCH(int, row);
    const QString text = table_.field(row, box.field);
    const datacheck::Fit fit = datacheck::measure(text, box);
    QVERIFY2(fit.whole(), qPrintable(u"「%1」 in %2 (%3 px, %4 pt%5): needs %6 %8, room for %7"_qs.arg(text, box.name)
                                         .arg(box.widthPx).arg(box.points).arg(box.bold ? u" bold"_qs : QString())
                                         .arg(fit.needs).arg(fit.holds)
                                         .arg(box.shows == Shows::OneLine ? u"px"_qs : u"lines"_qs)));
}

// The teacher's page tells how many full-width characters each field may hold: the figures
// are those of the boxes.
void TestShippedTexts::teacherPageGivesMeasuredLimits()
{
    const QString page = readHelpPage(u"teacher.html"_qs);
    QVERIFY(!page.isEmpty());
    for (int field = 2; field <= RecordTable::kFieldsPerRecord; ++field) {
        const QRegularExpression row(u"<tr><td>%1</td><td>[^<]*</td><td>[^<]*</td><td>([^<]*)</td></tr>"_qs.arg(field));
        const QString stated = row.match(page).captured(1);
        const int limit = datacheck::fullWidthLimit(field, false);
        const QString expected = limit ? u"%1字まで"_qs.arg(limit) : u"制限なし（スクロールできます）"_qs;
        QVERIFY2(stated == expected, qPrintable(u"field %1: the page says 「%2」, the boxes 「%3」"_qs.arg(field).arg(stated, expected)));
    }
    int titles = 0;
    for (int field = 1; field <= RecordTable::kFieldsPerRecord; ++field) {
        const int limit = datacheck::fullWidthLimit(field, true);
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
