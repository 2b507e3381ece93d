// The shipped texts as a pupil meets them. Every field of the data file shows whole in every
// box that shows it, measured as the teacher's check measures (datacheck/textboxes.h), and the
// boxes listed there are those the windows really draw. And no field the four-hint quiz shows
// as a hint gives the answer away: the pupil needs to know the rock, not to match characters.
#include "data/catalogue.h"
#include "data/recordtable.h"
#include "datacheck/textboxes.h"
#include "forms/fonts.h"
#include "forms/readonlytextbox.h"
#include "shell/setsumei.h"
#include "study/mondai1.h"
#include "study/mondai2.h"

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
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
    return {listed.name, listed.field,           listed.header,    w->width(),
            w->height(), w->font().pointSizeF(), w->font().bold(), shows};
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
    void hintGivesNothingAway_data();
    void hintGivesNothingAway();
    void everyHintSetNamesOneRock();
    void teacherPageStatesTheHintRule();
    void nameOriginsAreTheirOwn();
    void giveawayRule_data();
    void giveawayRule();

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
    const LoadResult result =
        loadRecordTable(table_, count, OpenMode::Plain, QStringLiteral(TESSIMORA_SOURCE_DIR "/assets/pelvarodata.csv"));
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
            : windowName == u"mondai1"_qs                    ? static_cast<QWidget*>(&memorization)
                                                             : nullptr;
        if (!window)
            continue;
        const TextBox real = boxOf(*window, windowName, name, listed);
        QVERIFY2(real.widthPx == listed.widthPx && real.heightPx == listed.heightPx,
                 qPrintable(u"%1: %2 × %3 px, listed %4 × %5"_qs.arg(listed.name)
                                .arg(real.widthPx)
                                .arg(real.heightPx)
                                .arg(listed.widthPx)
                                .arg(listed.heightPx)));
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
    QVERIFY2(fit.whole(),
             qPrintable(u"「%1」 in %2 (%3 px, %4 pt%5): needs %6 %8, room for %7"_qs.arg(text, box.name)
                            .arg(box.widthPx)
                            .arg(box.points)
                            .arg(box.bold ? u" bold"_qs : QString())
                            .arg(fit.needs)
                            .arg(fit.holds)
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
        QVERIFY2(stated == expected,
                 qPrintable(u"field %1: the page says 「%2」, the boxes 「%3」"_qs.arg(field).arg(stated, expected)));
    }
    int titles = 0;
    for (int field = 1; field <= RecordTable::kFieldsPerRecord; ++field) {
        const int limit = datacheck::fullWidthLimit(field, true);
        titles = titles == 0 ? limit : std::min(titles, limit);
    }
    QVERIFY2(page.contains(u"見出し（1行目）は、全角%1字まで"_qs.arg(titles)), qPrintable(QString::number(titles)));
}

namespace {

// Every way a rock's name is written or read: the catalogue's spelling, the spelling in kanji
// alone, the stem without 岩 and its reading in kana. A hint that holds any of them says the answer.
struct NameSpellings {
    QStringList words;
    // Characters of the name a hint may use: 岩 and 石 are in half the names and tell nothing.
    QString freeCharacters;
};

NameSpellings spellingsOf(int rock)
{
    static const char* const kKanji[] = {"流紋岩", "花崗岩", "安山岩", "閃緑岩", "玄武岩", "斑糲岩",
                                         "礫岩",   "砂岩",   "泥岩",   "凝灰岩", "石灰岩", "チャート"};
    static const char* const kReadings[] = {"りゅうもん", "かこう", "あんざん", "せんりょく", "げんぶ",   "はんれい",
                                            "れき",       "すな",   "どろ",     "ぎょうかい", "せっかい", "ちゃーと"};
    NameSpellings spellings;
    const QString name = rockName(rock);
    const QString kanji = QString::fromUtf8(kKanji[rock - 1]);
    spellings.words = {name, kanji, QString::fromUtf8(kReadings[rock - 1])};
    for (const QString& spelling : {name, kanji})
        if (spelling.endsWith(u'岩') && spelling.size() > 1)
            spellings.words << spelling.chopped(1);
    spellings.words.removeDuplicates();
    // 安山岩's 山 is the Andes range the name comes from, which its hint may well name.
    spellings.freeCharacters = rock == 3 ? u"岩石山"_qs : u"岩石"_qs;
    return spellings;
}

// The characters that spell a name and would point at it on their own: its kanji in either
// spelling, but for the free ones (so any hint may speak of a volcano, 火山). Kana that a name
// shares with ordinary words (こう, い, and チャート's チ and ト in チョウ石 or シルト) are left
// to the whole-word check.
QString telltaleCharacters(int rock)
{
    const NameSpellings spellings = spellingsOf(rock);
    QString characters;
    for (const QString& word : spellings.words)
        for (QChar c : word) {
            const bool kanji = c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF;
            if (kanji && !spellings.freeCharacters.contains(c) && !characters.contains(c))
                characters += c;
        }
    return characters;
}

// Words the unit teaches for their own meaning, whose kanji happen to be in a name: 灰色, the
// middle colour of tab 0 and of seven rocks, points at none of them; 斑状 and 斑晶 name the
// volcanic rocks' texture, while はんれい岩 is written in kana and its texture is 等粒状組織.
// The minerals are written in katakana, as textbooks write them, so 角閃石's 閃 needs no place here.
const QStringList& teachingWords()
{
    static const QStringList words = {u"灰色"_qs, u"斑状"_qs, u"斑晶"_qs};
    return words;
}

// Words that tell how a name is written: the answers are in kanji, in kanji and kana, or in
// katakana, so "the kanji for …", "written in katakana" or "the English word" narrows the
// twelve buttons without a thought about the rock.
const QStringList& scriptWords()
{
    static const QStringList words = {u"字"_qs,       u"書"_qs,       u"読み"_qs,           u"仮名"_qs,
                                      u"カタカナ"_qs, u"かたかな"_qs, u"ひらがな"_qs,       u"英語"_qs,
                                      u"外国語"_qs,   u"ローマ字"_qs, u"アルファベット"_qs, u"つづり"_qs};
    return words;
}

// What gives the answer away in a hint of the given rock, or an empty string when nothing does.
QString giveaway(QString hint, int rock, const QString& englishName)
{
    for (const QString& word : teachingWords())
        hint.replace(word, u"＿"_qs);
    const NameSpellings own = spellingsOf(rock);
    for (QChar c : telltaleCharacters(rock))
        if (hint.contains(c))
            return u"shares 「%1」 with its own name"_qs.arg(c);
    for (const QString& word : own.words)
        if (hint.contains(word))
            return u"holds 「%1」"_qs.arg(word);
    if (!englishName.isEmpty() && hint.contains(englishName, Qt::CaseInsensitive))
        return u"holds the English name "_qs + englishName;
    for (int other = 1; other <= kRockCount; ++other) {
        if (other == rock)
            continue;
        for (const QString& word : spellingsOf(other).words)
            if (hint.contains(word))
                return u"names "_qs + rockName(other) + u" (「"_qs + word + u"」)"_qs;
        for (QChar c : telltaleCharacters(other))
            if (hint.contains(c))
                return u"points at "_qs + rockName(other) + u" with 「"_qs + c + u"」"_qs;
    }
    for (const QString& word : scriptWords())
        if (hint.contains(word))
            return u"points at how the name is written (「"_qs + word + u"」)"_qs;
    return {};
}

// The grain-size names of れき岩, 砂岩 and 泥岩 are one idea: their origins share one text on
// purpose, so that the hint is the idea and not the size class that hint 4 already gives.
constexpr int kSharedOrigin[] = {7, 8, 9};

// The fields the four-hint quiz shows as hints, as its panel table gives them.
QList<int> hintFields()
{
    QList<int> fields;
    for (const mondai2hints::PanelSet& panels : mondai2hints::kHintPanels)
        for (int panel : {panels.panel, panels.otherPanel})
            if (panel)
                fields << mondai2hints::fieldOf(panel);
    return fields;
}

}  // namespace

void TestShippedTexts::hintGivesNothingAway_data()
{
    QTest::addColumn<int>("rock");
    QTest::addColumn<int>("field");
    for (int k = 1; k <= kRockCount; ++k)
        for (int field : hintFields())
            QTest::addRow("%s %s", rock(k).name.data(), qPrintable(table_.field(kHeaderRow, field))) << k << field;
}

// A hint may point the way, but it must not say the answer in any spelling, point at another
// rock, or tell how the name is written.
void TestShippedTexts::hintGivesNothingAway()
{
    QFETCH(int, rock);
    QFETCH(int, field);
    const QString hint = table_.field(dataRowOf(rock), field);
    QVERIFY(!hint.isEmpty());
    const QString found = giveaway(hint, rock, table_.field(dataRowOf(rock), 2));
    QVERIFY2(found.isEmpty(), qPrintable(u"「"_qs + hint + u"」 "_qs + found));
}

// Whichever panel each hint draws, the four texts belong to one rock alone.
void TestShippedTexts::everyHintSetNamesOneRock()
{
    using mondai2hints::kHintPanels;
    QList<QList<int>> sets{{}};
    for (const mondai2hints::PanelSet& panels : kHintPanels) {
        QList<QList<int>> longer;
        for (const QList<int>& set : sets)
            for (int panel : {panels.panel, panels.otherPanel})
                if (panel)
                    longer.append(set + QList<int>{mondai2hints::fieldOf(panel)});
        sets = longer;
    }
    QCOMPARE(sets.size(), 8);
    for (const QList<int>& fields : sets) {
        QHash<QStringList, QStringList> rocksByHints;
        for (int k = 1; k <= kRockCount; ++k) {
            QStringList hints;
            for (int field : fields)
                hints << table_.field(dataRowOf(k), field);
            rocksByHints[hints] << rockName(k);
        }
        for (auto it = rocksByHints.cbegin(); it != rocksByHints.cend(); ++it)
            QVERIFY2(it.value().size() == 1,
                     qPrintable(u"fields %1 give 「%2」 for %3"_qs.arg(
                         [&] {
                             QStringList numbers;
                             for (int field : fields)
                                 numbers << QString::number(field);
                             return numbers.join(u", "_qs);
                         }(),
                         it.key().join(u" / "_qs), it.value().join(u", "_qs))));
    }
}

// The teacher who rewrites the texts is told the rule for every hint field, with its example
// and each word it lets pass.
void TestShippedTexts::teacherPageStatesTheHintRule()
{
    const QString page = readHelpPage(u"teacher.html"_qs);
    QVERIFY(page.contains(u"砂岩の「でき方」に「砂」と書く"_qs));
    for (int field : hintFields())
        QVERIFY2(page.contains(table_.field(kHeaderRow, field)), qPrintable(table_.field(kHeaderRow, field)));
    for (const QString& word : teachingWords())
        QVERIFY2(page.contains(u"「"_qs + word), qPrintable(word));
}

void TestShippedTexts::nameOriginsAreTheirOwn()
{
    QHash<QString, QList<int>> rocksByOrigin;
    for (int k = 1; k <= kRockCount; ++k)
        rocksByOrigin[table_.field(dataRowOf(k), 10)].append(k);
    const QList<int> shared(std::begin(kSharedOrigin), std::end(kSharedOrigin));
    for (auto it = rocksByOrigin.cbegin(); it != rocksByOrigin.cend(); ++it)
        QVERIFY2(it.value().size() == 1 || it.value() == shared,
                 qPrintable(u"「"_qs + it.key() + u"」 is the origin of "_qs + QString::number(it.value().size()) +
                            u" rocks"_qs));
    QVERIFY2(rocksByOrigin.value(table_.field(dataRowOf(shared.first()), 10)) == shared,
             "れき岩, 砂岩 and 泥岩 share one name origin");
}

// The rule catches each way a hint has given the answer away, and lets a fair hint pass.
void TestShippedTexts::giveawayRule_data()
{
    QTest::addColumn<int>("rock");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("givesAway");
    QTest::newRow("katakana name said to be katakana")
        << 12 << u"とてもかたい岩の英語のよび名を、カタカナで書いた名前。"_qs << true;
    QTest::newRow("half of the name") << 4 << u"多くふくまれる有色鉱物の名前の一字と、うすく緑がかって見える色。"_qs
                                      << true;
    QTest::newRow("another rock's kanji") << 6 << u"黒と白のまだらを玄米にたとえた。"_qs << true;
    QTest::newRow("the kanji spelling of a kana name") << 2 << u"花崗という中国のよび名から。"_qs << true;
    QTest::newRow("the kanji of a kana name") << 7 << u"直径2mm以上の小石を表す礫に、岩をつけた。"_qs << true;
    QTest::newRow("the reading of a kanji name") << 5 << u"げんぶどうという洞窟の名前から。"_qs << true;
    QTest::newRow("another rock's name") << 1 << u"安山岩より白っぽい。"_qs << true;
    QTest::newRow("the English name") << 12 << u"chertという石から。"_qs << true;
    QTest::newRow("the script") << 10 << u"二つの漢字を合わせた名前。"_qs << true;
    QTest::newRow("a character count") << 7 << u"小石を表す一字の名前。"_qs << true;
    QTest::newRow("the Andes range for 安山岩") << 3 << u"南アメリカのアンデス山脈にちなむ。"_qs << false;
    QTest::newRow("a volcano for 凝灰岩") << 10 << u"火山から降り積もった細かい粒がこり固まった岩。"_qs << false;
    QTest::newRow("岩 and 石 tell nothing") << 12 << u"角のようなつやの岩石。"_qs << false;
    QTest::newRow("the grains' name") << 8 << u"砂（おもに石英や長石の粒）"_qs << true;
    QTest::newRow("another rock's grains") << 10 << u"火山灰・軽石・火山れき"_qs << true;
    QTest::newRow("flowing water points at 流紋岩") << 7 << u"流水で運ばれた大小の粒"_qs << true;
    QTest::newRow("a mineral's kanji") << 3 << u"長石・角閃石・輝石"_qs << true;
    QTest::newRow("the mineral in katakana") << 4 << u"チョウ石・カクセン石・キ石"_qs << false;
    QTest::newRow("katakana that is no チャート") << 9 << u"粘土やシルト"_qs << false;
    QTest::newRow("grey is a colour") << 11 << u"白や灰色"_qs << false;
    QTest::newRow("ash is not grey") << 11 << u"火山灰のように白い"_qs << true;
    QTest::newRow("the volcanic texture") << 1 << u"斑状組織（石基の中に斑晶が散らばる）"_qs << false;
    QTest::newRow("斑 on its own") << 1 << u"白と黒の斑がある"_qs << true;
}

void TestShippedTexts::giveawayRule()
{
    QFETCH(int, rock);
    QFETCH(QString, hint);
    QFETCH(bool, givesAway);
    const QString found = giveaway(hint, rock, rock == 12 ? u"Chert"_qs : QString());
    QVERIFY2(found.isEmpty() != givesAway, qPrintable(hint + u": "_qs + (found.isEmpty() ? u"passes"_qs : found)));
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TestShippedTexts test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shippedtexts.moc"
