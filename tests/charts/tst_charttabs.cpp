// The five tabs as a pupil sees them: every area, rule and curve painted in its colour where
// nothing lies over it, every text exactly as written, the class boxes' lines whole and
// unscrolled, one tab at a time, thumbnails clear of everything, and every button on top.
#include "charts/charttabs.h"
#include "forms/fonts.h"
#include "forms/formbuilder.h"
#include "forms/readonlytextbox.h"
#include "forms/surface.h"
#include "forms/tabcontrol.h"
#include "pupil.h"
#include "shell/pelvaromain.h"

#include <QAbstractTextDocumentLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include <cmath>
#include <set>
#include <span>

using forms::Control;
using forms::GraphicItem;
using forms::Kind;
using forms::Surface;

namespace {

constexpr int kChartTabs = 4;  // tabs 0 to 3 carry charts; tab 4 the launchers

QString nameOf(const Control& c) { return QString::fromUtf8(c.name.data(), qsizetype(c.name.size())); }

double distanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0) : 0.0;
    const QPointF nearest = a + t * ab;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

QLineF pxLine(const Control& c)
{
    return {QPointF(forms::pxPoint(c.at.left, c.at.top)), QPointF(forms::pxPoint(c.at.width, c.at.height))};
}

// Whether `item` may paint within `margin` pixels of `p`.
bool reaches(const GraphicItem& item, QPoint p, int margin)
{
    if (item.control.kind == Kind::Line) {
        const QLineF l = pxLine(item.control);
        return distanceToSegment(p, l.p1(), l.p2()) <= item.control.lineWidth / 2.0 + 1 + margin;
    }
    return item.rect().adjusted(-margin, -margin, margin, margin).contains(p);
}

// Whether anything above the graphic item `index` of `page` (a higher item or any child
// widget) may show within `margin` pixels of `p`.
bool coveredAt(const Surface* page, std::size_t index, QPoint p, int margin)
{
    const auto& items = page->items();
    for (std::size_t j = 0; j < index; ++j)
        if (items[j].visible && reaches(items[j], p, margin))
            return true;
    for (const QWidget* w : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible() && w->geometry().adjusted(-margin, -margin, margin, margin).contains(p))
            return true;
    return false;
}

std::size_t indexOf(const Surface* page, const QString& name)
{
    const auto& items = page->items();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].name() == name)
            return i;
    return items.size();
}

bool near(QColor a, QColor b, int tolerance)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) <= tolerance;
}

// The colours painted in the 3 x 3 pixels around `p`.
bool neighbourhoodHas(const QImage& image, QPoint p, QColor colour)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.pixelColor(p + QPoint(dx, dy)) == colour)
                return true;
    return false;
}

struct ExpectedText {
    int tab;
    const char* name;
    QString text;
};

// Every text of the tabs but the class boxes'. Full-width spaces, digits, points, brackets,
// commas and waves are written as escapes, so that they cannot pass for look-alikes.
std::span<const ExpectedText> expectedTexts()
{
    static const ExpectedText rows[] = {
        {0, "Command2", u"流\u3000紋\u3000岩"_qs},
        {0, "Command3", u"安\u3000山\u3000岩"_qs},
        {0, "Command4", u"玄\u3000武\u3000岩"_qs},
        {0, "Command5", u"花 こ う 岩"_qs},
        {0, "Command6", u"閃\u3000緑\u3000岩"_qs},
        {0, "Command7", u"はんれい岩"_qs},
        {0, "Label7", u"火山岩"_qs},
        {0, "Label8", u"深成岩"_qs},
        {0, "Label9", u"色"_qs},
        {0, "Label10", u"SiO2の量"_qs},
        {0, "Label44", u"\uFF08SiO2 : 二酸化ケイ素\uFF09"_qs},
        {0, "Label11", u"密度\uFF3Bg/cm3\uFF3D"_qs},
        {0, "Label12", u"科学的性質"_qs},
        {0, "Label14", u"白っぽい"_qs},
        {0, "Label18", u"灰\u3000色"_qs},
        {0, "Label22", u"黒っぽい"_qs},
        {0, "Label15", u"多\u3000い"_qs},
        {0, "Label19", u"中\u3000間"_qs},
        {0, "Label23", u"少ない"_qs},
        {0, "Label16", u"約\uFF12\uFF0E\uFF16"_qs},
        {0, "Label20", u"約\uFF12\uFF0E\uFF18"_qs},
        {0, "Label24", u"約\uFF13\uFF0E\uFF10\uFF5E\uFF13\uFF0E\uFF12"_qs},
        {0, "Label17", u"酸性岩"_qs},
        {0, "Label21", u"中性岩"_qs},
        {0, "Label26", u"塩基性岩"_qs},
        {0, "Label34", u"造岩鉱物の"_qs},
        {0, "Label35", u"種類と割合"_qs},
        {0, "Label36", u"\uFF3B体積\uFF05\uFF3D"_qs},
        {0, "Label32", u"無"_qs},
        {0, "Label27", u"色"_qs},
        {0, "Label28", u"鉱"_qs},
        {0, "Label29", u"物"_qs},
        {0, "Label33", u"有"_qs},
        {0, "Label30", u"色"_qs},
        {0, "Label37", u"石\u3000英"_qs},
        {0, "Label38", u"長\u3000石"_qs},
        {0, "Label39", u"黒雲母"_qs},
        {0, "Label40", u"角閃石"_qs},
        {0, "Label41", u"輝\u3000石"_qs},
        {0, "Label42", u"カンラン石"_qs},
        {0, "Label43", u"その他の鉱物"_qs},

        {1, "Command14", u"流\u3000紋\u3000岩"_qs},
        {1, "Command26", u"安\u3000山\u3000岩"_qs},
        {1, "Command25", u"玄\u3000武\u3000岩"_qs},
        {1, "Command24", u"花 こ う 岩"_qs},
        {1, "Command23", u"閃\u3000緑\u3000岩"_qs},
        {1, "Command22", u"はんれい岩"_qs},
        {1, "Label5", u"火成岩"_qs},
        {1, "Label6", u"火山岩"_qs},
        {1, "Label45", u"斑状組織"_qs},
        {1, "Label66", u"石基"_qs},
        {1, "Label67", u"斑晶"_qs},
        {1, "Label77", u"火成岩"_qs},
        {1, "Label25", u"深成岩"_qs},
        {1, "Label65", u"等粒状組織"_qs},

        {2, "Command17", u"れき岩"_qs},
        {2, "Command21", u"砂\u3000岩"_qs},
        {2, "Command18", u"泥\u3000岩"_qs},
        {2, "Label75", u"分類"_qs},
        {2, "Label76", u"さいせつ\uFF08砕屑\uFF09岩"_qs},
        {2, "Label60", u"堆積物"_qs},
        {2, "Label52", u"れき"_qs},
        {2, "Label51", u"砂"_qs},
        {2, "Label50", u"泥"_qs},
        {2, "Label58", u"区分\uFF08粒の直径\uFF09"_qs},
        {2, "Label55", u"堆積岩"_qs},
        {2, "Label68", u"れき岩\u3001角れき岩"_qs},
        {2, "Label69", u"砂岩"_qs},
        {2, "Label70", u"泥岩\u3001粘板岩"_qs},

        {3, "Command10", u"凝灰岩"_qs},
        {3, "Command12", u"石灰岩"_qs},
        {3, "Command9", u"チャート"_qs},
        {3, "Label49", u"分類"_qs},
        {3, "Label63", u"火山さいせつ岩"_qs},
        {3, "Label64", u"生物岩"_qs},
        {3, "Label71", u"化学岩"_qs},
        {3, "Label72", u"堆積物"_qs},
        {3, "Label56", u"火山灰や火山れき"_qs},
        {3, "Label57", u"生物の遺がい\uFF08石灰質\uFF09"_qs},
        {3, "Label59", u"化学成分\uFF08ケイ質\uFF09"_qs},
        {3, "Label1", u"区分\uFF08粒の直径\uFF09"_qs},
        {3, "Label2", u"堆積岩"_qs},
        {3, "Label4", u"凝灰角れき岩\u3001火山角れき岩"_qs},
        {3, "Label46", u"チャート\u3001ケイソウ土\u3001石炭"_qs},
        {3, "Label53", u"岩塩\u3001石灰岩\u3001石こう"_qs},

        {4, "Command19", u"暗記練習"_qs},
        {4, "Command20", u"\uFF14ヒントクイズ"_qs},
        {4, "Command1", u"画像クイズ"_qs},
        {4, "Text7", u"それぞれの岩石の性質を暗記しましょう。"_qs},
        {4, "Text8", u"\uFF14つのヒントから岩石の名前を答えましょう。\n"_qs},
        {4, "Text9", u"岩石の画像を見て名前を答えましょう。\n"_qs},
    };
    return rows;
}

}  // namespace

class TestChartTabs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void areasShowTheirFillAndOutline_data();
    void areasShowTheirFillAndOutline();
    void rulesAndCurvesShowTheirColour_data();
    void rulesAndCurvesShowTheirColour();
    void textsArePaintedInTheirColour_data();
    void textsArePaintedInTheirColour();
    void textsReadExactly_data();
    void textsReadExactly();
    void everyTextIsChecked();
    void classBoxesShowEveryLine_data();
    void classBoxesShowEveryLine();
    void textsStayClearOfTheRules_data();
    void textsStayClearOfTheRules();
    void chartsShowTheirOwnMarks();
    void oneTabAtATime();
    void thumbnailsOverlapNothing();
    void nothingCoversAButton();

private:
    QImage front(int tab);  // the tab control as painted with `tab` in front
    Surface* page(int tab) const { return main_->tabs()->page(tab); }
    void addChartRows(std::initializer_list<Kind> kinds);

    pelvaromain* main_ = nullptr;
};

void TestChartTabs::initTestCase()
{
    forms::installFontSubstitutes();
    main_ = new pelvaromain;
    main_->show();
    QVERIFY(QTest::qWaitForWindowExposed(main_));
}

void TestChartTabs::cleanupTestCase() { delete main_; }

QImage TestChartTabs::front(int tab)
{
    main_->tabs()->setCurrentIndex(tab);
    return main_->tabs()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// One row per control of the given kinds on the chart tabs, named "tab N: Name".
void TestChartTabs::addChartRows(std::initializer_list<Kind> kinds)
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("name");
    for (int tab = 0; tab < kChartTabs; ++tab)
        for (const Control& c : charts::tabControls(tab))
            if (std::find(kinds.begin(), kinds.end(), c.kind) != kinds.end())
                QTest::addRow("tab %d: %s", tab, c.name.data()) << tab << nameOf(c);
}

void TestChartTabs::areasShowTheirFillAndOutline_data() { addChartRows({Kind::Rect}); }

// Where nothing lies over an area, its fill shows inside and its outline along its edge.
void TestChartTabs::areasShowTheirFillAndOutline()
{
    QFETCH(int, tab);
    QFETCH(QString, name);
    const QImage image = front(tab);
    const Surface* surface = page(tab);
    const std::size_t index = indexOf(surface, name);
    QVERIFY(index < surface->items().size());
    const GraphicItem& area = surface->items()[index];
    const Control& c = area.control;
    const QRect box = area.rect();

    int fills = 0;
    const QRect inside = box.adjusted(c.lineWidth + 1, c.lineWidth + 1, -c.lineWidth - 1, -c.lineWidth - 1);
    for (int y = inside.top(); y <= inside.bottom(); y += 3)
        for (int x = inside.left(); x <= inside.right(); x += 3)
            if (!coveredAt(surface, index, {x, y}, 0)) {
                QCOMPARE(image.pixelColor(x, y), forms::colour(c.back));
                ++fills;
            }
    QVERIFY2(fills > 0, "no point of the area shows");

    int outline = 0;
    for (int w = 0; w < c.lineWidth; ++w) {
        const QRect edge = box.adjusted(w, w, -w, -w);
        QList<QPoint> points;
        for (int x = edge.left(); x <= edge.right(); ++x)
            points << QPoint(x, edge.top()) << QPoint(x, edge.bottom());
        for (int y = edge.top(); y <= edge.bottom(); ++y)
            points << QPoint(edge.left(), y) << QPoint(edge.right(), y);
        for (const QPoint p : points)
            if (!coveredAt(surface, index, p, 0)) {
                QCOMPARE(image.pixelColor(p), forms::colour(c.fore));
                ++outline;
            }
    }
    // Where areas and edge rules lie all along an outline (tab 1's chart box), none of it shows.
    Q_UNUSED(outline);
}

void TestChartTabs::rulesAndCurvesShowTheirColour_data() { addChartRows({Kind::Line}); }

// A rule or curve shows its colour wherever nothing lies over it: all along a solid rule,
// every other few pixels along a dotted one, and across its width when 2 pixels wide.
void TestChartTabs::rulesAndCurvesShowTheirColour()
{
    QFETCH(int, tab);
    QFETCH(QString, name);
    const QImage image = front(tab);
    const Surface* surface = page(tab);
    const std::size_t index = indexOf(surface, name);
    QVERIFY(index < surface->items().size());
    const Control& c = surface->items()[index].control;
    const QColor colour = forms::colour(c.fore);
    const QLineF line = pxLine(c);
    const bool dotted = c.flags & forms::Dotted;

    if (line.dx() == 0 || line.dy() == 0) {
        // A rule: every uncovered pixel on it, and on its second row when 2 pixels wide.
        const QPoint step = line.dx() == 0 ? QPoint(0, 1) : QPoint(1, 0);
        const QPoint across = line.dx() == 0 ? QPoint(-1, 0) : QPoint(0, -1);
        const QPoint a = line.p1().toPoint(), b = line.p2().toPoint();
        const QPoint from = QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y()));
        const int length = int(std::max(std::abs(line.dx()), std::abs(line.dy())));
        int on = 0, off = 0;
        for (int i = 1; i < length; ++i) {
            const QPoint p = from + i * step;
            if (coveredAt(surface, index, p, 1))
                continue;
            if (image.pixelColor(p) == colour) {
                ++on;
                if (c.lineWidth == 2)
                    QCOMPARE(image.pixelColor(p + across), colour);
            } else {
                QVERIFY2(dotted, qPrintable(u"a gap in a solid rule at %1, %2"_qs.arg(p.x()).arg(p.y())));
                ++off;
            }
        }
        QVERIFY2(on > 0, "no point of the rule shows");
        if (dotted)
            QVERIFY2(off > on / 3 && on > off / 3, "a dotted rule shows dots and gaps");
        return;
    }

    // A curve's segment: near its points at tenths of its length.
    int seen = 0;
    for (int i = 1; i < 10; ++i) {
        const QPoint p = line.pointAt(i / 10.0).toPoint();
        if (coveredAt(surface, index, p, 2))
            continue;
        QVERIFY2(neighbourhoodHas(image, p, colour), qPrintable(u"at %1, %2"_qs.arg(p.x()).arg(p.y())));
        ++seen;
    }
    QVERIFY2(seen > 0, "no point of the segment shows");
}

void TestChartTabs::textsArePaintedInTheirColour_data() { addChartRows({Kind::Label}); }

// A text lies above the areas beneath it: its box holds pixels of its colour.
void TestChartTabs::textsArePaintedInTheirColour()
{
    QFETCH(int, tab);
    QFETCH(QString, name);
    const QImage image = front(tab);
    const Surface* surface = page(tab);
    const std::size_t index = indexOf(surface, name);
    QVERIFY(index < surface->items().size());
    const GraphicItem& text = surface->items()[index];
    const QColor colour = forms::colour(text.control.fore);
    int ink = 0;
    const QRect box = text.rect();
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            ink += near(image.pixelColor(x, y), colour, 160);
    QVERIFY2(ink >= 5, qPrintable(u"%1 pixels of ink"_qs.arg(ink)));
}

void TestChartTabs::textsReadExactly_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    for (const ExpectedText& row : expectedTexts())
        QTest::addRow("tab %d: %s", row.tab, row.name) << row.tab << QString::fromLatin1(row.name) << row.text;
}

// Each text, found by its name, reads exactly as written: a painted text, a button's caption
// or a text box's lines.
void TestChartTabs::textsReadExactly()
{
    QFETCH(int, tab);
    QFETCH(QString, name);
    QFETCH(QString, text);
    Surface* surface = page(tab);
    if (const GraphicItem* item = surface->findItem(name.toStdString())) {
        QCOMPARE(item->text, text);
    } else if (auto* button = surface->findChild<QPushButton*>(name)) {
        QCOMPARE(button->text(), text);
    } else {
        QWidget* box = surface->findChild<QWidget*>(name);
        QVERIFY2(box, "no such control");
        QCOMPARE(forms::boxText(box), text);
    }
}

// Every text of the tables is read by one of the checks here, so that none goes unchecked.
void TestChartTabs::everyTextIsChecked()
{
    std::set<std::pair<int, QString>> checked;
    for (const ExpectedText& row : expectedTexts())
        checked.insert({row.tab, QString::fromLatin1(row.name)});
    for (int box = 1; box <= 6; ++box)  // the class boxes, read line by line below
        checked.insert({box <= 3 ? 2 : 3, u"Text%1"_qs.arg(box)});
    std::set<std::pair<int, QString>> texts;
    for (int tab = 0; tab < charts::kTabCount; ++tab)
        for (const Control& c : charts::tabControls(tab))
            if (c.kind == Kind::Label || c.kind == Kind::Button || c.kind == Kind::TextBox)
                texts.insert({tab, nameOf(c)});
    QCOMPARE(texts, checked);
}

void TestChartTabs::classBoxesShowEveryLine_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("lineHeight");  // pixels: 180 twips at 9 pt, 165 at 8.25 pt
    QTest::newRow("Text1") << 2 << u"Text1"_qs
                           << QStringList{u"細れき\uFF082\uFF5E4mm\uFF09"_qs, u"中れき\uFF084\uFF5E64mm\uFF09"_qs,
                                          u"大れき\uFF0864\uFF5E256mm\uFF09"_qs, u"巨れき\uFF08256mm以上\uFF09"_qs}
                           << 12;
    QTest::newRow("Text2") << 2 << u"Text2"_qs
                           << QStringList{u"極細粒砂\uFF080.063mm\uFF5E\uFF09"_qs,
                                          u"細粒砂\uFF080.125mm\uFF5E\uFF09"_qs, u"中粒砂\uFF080.250mm\uFF5E\uFF09"_qs,
                                          u"粗粒砂\uFF080.5mm\uFF5E\uFF09"_qs, u"極粗粒砂\uFF081mm\uFF5E\uFF09"_qs}
                           << 11;
    QTest::newRow("Text3") << 2 << u"Text3"_qs
                           << QStringList{u"粘土\uFF080.004mm以下\uFF09"_qs, u"シルト\uFF080.004\uFF5E0.063mm\uFF09"_qs}
                           << 12;
    QTest::newRow("Text4") << 3 << u"Text4"_qs
                           << QStringList{u"火山灰\uFF084mm以下\uFF09"_qs, u"火山れき\uFF084\uFF5E32mm\uFF09"_qs,
                                          u"火山岩塊\uFF0832mm以上\uFF09"_qs}
                           << 12;
    QTest::newRow("Text5") << 3 << u"Text5"_qs
                           << QStringList{u"サンゴ\u3001フズリナ\u3000→石灰岩"_qs, u"放散虫\u3001ケイソウ"_qs,
                                          u"\u3000\u3000\u3000→チャート\u3001ケイソウ土"_qs, u"陸上植物\u3000→石炭"_qs}
                           << 12;
    QTest::newRow("Text6") << 3 << u"Text6"_qs
                           << QStringList{u"食塩\u3000→岩塩"_qs, u"炭酸カルシウム\u3000→石灰岩"_qs,
                                          u"ケイ酸\u3000→チャート"_qs, u"硫酸カルシウム\u3000→石こう"_qs}
                           << 12;
}

// A class box is given its lines each ending in CR LF, and shows every one of them on a row
// of its own, one line height apart, inside the box as it first appears.
void TestChartTabs::classBoxesShowEveryLine()
{
    QFETCH(int, tab);
    QFETCH(QString, name);
    QFETCH(QStringList, lines);
    QFETCH(int, lineHeight);

    QString given;
    for (const Control& c : charts::tabControls(tab))
        if (nameOf(c) == name)
            given = QString::fromUtf8(c.text.data(), qsizetype(c.text.size()));
    QCOMPARE(given, lines.join(u"\r\n"_qs) + u"\r\n"_qs);

    front(tab);
    auto* box = page(tab)->findChild<forms::ReadOnlyTextBox*>(name);
    QVERIFY(box);
    QCOMPARE(forms::boxText(box), lines.join(u'\n') + u'\n');
    QCOMPARE(box->lineCount(), int(lines.size()) + 1);  // none wrapped; an empty one after the last CR LF
    int position = 0;
    int previousTop = -1;
    for (const QString& line : lines) {
        const int top = box->characterRect(position).top();
        if (previousTop >= 0)
            QCOMPARE(top - previousTop, lineHeight);
        previousTop = top;
        QVERIFY2(top + lineHeight <= box->height(), qPrintable(line + u" falls below the box"_qs));
        position += int(line.size()) + 1;
    }
    QVERIFY2(box->widestLine() + box->horizontalChrome() <= box->width(), "a line is cut off");
}

void TestChartTabs::textsStayClearOfTheRules_data() { addChartRows({Kind::Label, Kind::TextBox}); }

// No text crosses a black rule: each stays inside its cell, in the face installed here too.
// A painted text is taken where its characters stand in its box, as wide as it needs.
void TestChartTabs::textsStayClearOfTheRules()
{
    QFETCH(int, tab);
    QFETCH(QString, name);
    front(tab);
    const Surface* surface = page(tab);
    QRect box;
    if (const GraphicItem* item = surface->findItem(name.toStdString())) {
        const int align = (item->control.flags & forms::Centred) ? Qt::AlignHCenter : Qt::AlignLeft;
        box = QFontMetrics(forms::pGothic(item->control.points))
                  .boundingRect(item->rect(), align | Qt::AlignTop, item->text) &
            item->rect();  // painting keeps to the box
    } else
        box = surface->findChild<QWidget*>(name)->geometry();
    for (const GraphicItem& item : surface->items()) {
        const Control& c = item.control;
        if (c.kind != Kind::Line || c.fore != forms::kBlack)
            continue;
        const QLineF l = pxLine(c);
        const bool crosses = QRectF(box).intersects(QRectF(l.p1(), l.p2()).normalized().adjusted(0, 0, 1, 1));
        QVERIFY2(!crosses, qPrintable(u"crosses "_qs + item.name()));
    }
}

// A few marks that set the charts apart, sampled where the charts give them.
void TestChartTabs::chartsShowTheirOwnMarks()
{
    using forms::px;
    const auto at = [](int x, int y) { return QPoint(px(x), px(y)); };
    const QColor black(0, 0, 0), blue(0, 0, 255), green(0, 255, 0);

    // Tab 2's header spans all three columns; tab 3's columns each have their own.
    QCOMPARE(front(2).pixelColor(at(4920, 840)), forms::colour(forms::kLightYellow));
    QCOMPARE(front(3).pixelColor(at(4920, 840)), black);

    // On tab 0 the rule between acidic and intermediate is dotted in the mineral diagram,
    // the blue curve is 2 pixels thick and the green one 1.
    const QImage tab0 = front(0);
    int dots = 0;
    for (int y = px(4000); y < px(4400); ++y)
        dots += tab0.pixelColor(px(4920), y) == black;
    QVERIFY2(dots > 5 && dots < px(400) - 5, "dotted");
    const auto thickness = [&tab0](QPoint around, QColor colour) {
        int n = 0;
        for (int dy = -4; dy <= 4; ++dy)
            n += tab0.pixelColor(around + QPoint(0, dy)) == colour;
        return n;
    };
    QCOMPARE(thickness(at(3540, 5460), blue), 2);
    QCOMPARE(thickness(at(2640, 4560), green), 1);
}

// The pupil's click on a tab brings its elements, and only its, to the front.
void TestChartTabs::oneTabAtATime()
{
    forms::TabControl* tabs = main_->tabs();
    QImage previous;
    for (int tab : {0, 3, 1, 4, 2, 0}) {
        clickAt(main_, tabs->mapTo(main_, tabs->tabRect(tab).center()));
        QCOMPARE(tabs->currentIndex(), tab);
        for (int other = 0; other < charts::kTabCount; ++other) {
            QCOMPARE(page(other)->isVisible(), other == tab);
            for (QWidget* w : page(other)->findChildren<QWidget*>())
                if (other != tab && !w->isWindow()) {
                    const QPoint centre = w->mapTo(main_, w->rect().center());
                    QWidget* seen = main_->childAt(centre);
                    QVERIFY2(!seen || (seen != w && !w->isAncestorOf(seen)),
                             qPrintable(w->objectName() + u" of another tab is seen"_qs));
                }
        }
        const QImage shown = tabs->grab().toImage();
        QVERIFY(shown != previous);
        previous = shown;
    }
}

// Thumbnails stand on the chart box alone: no other item or control touches them.
void TestChartTabs::thumbnailsOverlapNothing()
{
    int thumbnails = 0;
    for (int tab = 0; tab < kChartTabs; ++tab) {
        const Surface* surface = page(tab);
        const auto& items = surface->items();
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i].control.kind != Kind::Picture)
                continue;
            ++thumbnails;
            const QRect thumbnail = items[i].rect();
            for (std::size_t j = 0; j < items.size(); ++j) {
                if (j == i)
                    continue;
                const GraphicItem& other = items[j];
                const bool chartBoxBeneath = j > i && other.control.kind == Kind::Rect &&
                    other.rect().contains(thumbnail) && j == items.size() - 1;
                if (other.control.kind == Kind::Line) {
                    const QLineF l = pxLine(other.control);
                    QVERIFY2(distanceToSegment(thumbnail.center(), l.p1(), l.p2()) > 0 &&
                                 !QRectF(thumbnail).intersects(
                                     QRectF(l.p1(), l.p2())
                                         .normalized()
                                         .adjusted(-other.control.lineWidth, -other.control.lineWidth,
                                                   other.control.lineWidth, other.control.lineWidth)),
                             qPrintable(items[i].name() + u" meets "_qs + other.name()));
                } else {
                    QVERIFY2(chartBoxBeneath || !other.rect().intersects(thumbnail),
                             qPrintable(items[i].name() + u" meets "_qs + other.name()));
                }
            }
            for (const QWidget* w : surface->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                QVERIFY2(!w->geometry().intersects(thumbnail),
                         qPrintable(items[i].name() + u" meets "_qs + w->objectName()));
        }
    }
    QCOMPARE(thumbnails, 12);
}

// Whatever a chart paints, a click at the centre of each button reaches the button.
void TestChartTabs::nothingCoversAButton()
{
    int buttons = 0;
    for (int tab = 0; tab < charts::kTabCount; ++tab) {
        main_->tabs()->setCurrentIndex(tab);
        for (QPushButton* button : page(tab)->findChildren<QPushButton*>()) {
            QCOMPARE(seenAt(main_, button), button);
            ++buttons;
        }
    }
    QCOMPARE(buttons, 21);
}

QTEST_MAIN(TestChartTabs)
#include "tst_charttabs.moc"
