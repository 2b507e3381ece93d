/*
 * Draws the class summary into a PDF document: one page with the ranking and the grid of mixed-up
 * pairs, then a table with a row per pupil on as many pages as it needs. Drawing runs downwards
 * along one y position, to which the heights given back by the text helpers are added. The
 * painter, the area and y belong to the current page and are set anew after each beginPage. A
 * page's footer is drawn last, before the next page begins.
 */
#include "classview/classpages.h"

#include "classview/classsummary.h"
#include "handouts/pagetext.h"
#include "handouts/pdfdocument.h"
#include "record/confusiongrid.h"

#include <QStringList>

namespace classview {

namespace {

using handouts::drawFooter;
using handouts::drawText;
using handouts::kFooterHeight;
using handouts::pageFont;
using handouts::textHeight;

constexpr double kTitlePoints = 16;
constexpr double kHeadingPoints = 12;
constexpr double kTextPoints = 10.5;
constexpr double kTablePoints = 9.75;
constexpr qreal kGap = 12;

using record::Activity;

// The pupils' table as the class window shows it: what each column shows of a pupil.
struct Column {
    const char16_t* title;
    // The shares add up to 1 (0.24 + 0.12 + 0.14 + 0.14 + 0.36), so a row ends at the right
    // margin; a new column has to take its share from the others.
    qreal share;  // of the page's width
    QString (*text)(const Pupil&);
};
const Column kColumns[] = {
    {u"ラベル", 0.24, [](const Pupil& p) { return p.label; }},
    {u"クイズの問題数", 0.12, [](const Pupil& p) { return QString::number(p.summary.questions); }},
    {u"４ヒント１回目で正解", 0.14, [](const Pupil& p) { return rightFirstText(p.summary, Activity::HintQuiz); }},
    {u"画像１回目で正解", 0.14, [](const Pupil& p) { return rightFirstText(p.summary, Activity::ImageQuiz); }},
    {u"まちがえやすい岩石（→まちがえた名前）", 0.36, [](const Pupil& p) { return confusedText(p); }},
};

// Gives the y below the heading, while drawRow gives a height: assign this result to y, but add
// that one.
qreal drawHeading(QPainter& painter, const QRectF& area, qreal y, const QString& text, double points)
{
    return y + drawText(painter, pageFont(points, true), {area.left(), y}, area.width(), text) + 4;
}

// One row of the pupils' table; gives its height.
qreal drawRow(QPainter& painter, const QRectF& area, qreal y, const QStringList& cells, bool bold, bool draw)
{
    const QFont font = pageFont(kTablePoints, bold);
    qreal height = 0;
    qreal x = area.left();
    // Cells are matched to kColumns by position, so there may be no more cells than columns.
    for (int c = 0; c < cells.size(); ++c) {
        const qreal width = area.width() * kColumns[c].share;
        // Measuring uses the same font and width as drawing; otherwise the page-break test in
        // drawClassPages would work with another height than the row then takes. The tallest cell
        // sets the height.
        height = std::max(height,
                          draw ? drawText(painter, font, {x + 3, y + 2}, width - 6, cells[c])
                               : textHeight(painter, font, width - 6, cells[c]));
        x += width;
    }
    height += 4;
    if (draw) {
        painter.setPen(QPen(Qt::gray, 0.5));
        painter.drawLine(QPointF(area.left(), y + height), QPointF(area.right(), y + height));
    }
    return height;
}

QStringList titles()
{
    QStringList cells;
    for (const Column& column : kColumns)
        cells << QString::fromUtf16(column.title);
    return cells;
}

QStringList cellsOf(const Pupil& pupil)
{
    QStringList cells;
    for (const Column& column : kColumns)
        cells << column.text(pupil);
    return cells;
}

}  // namespace

void drawClassPages(handouts::PdfDocument& document, const ClassSummary& summary)
{
    document.beginPage(QPageLayout::Portrait);
    QPainter* painter = &document.painter();
    QRectF area = document.area();
    qreal y = drawHeading(*painter, area, area.top(), u"クラスの記録"_qs, kTitlePoints);
    y += drawText(*painter, pageFont(kTextPoints), {area.left(), y}, area.width(),
                  u"%1人の記録（読んだファイル %2）"_qs.arg(summary.pupils.size()).arg(summary.filesRead)) +
        kGap;

    y = drawHeading(*painter, area, y, u"クラスで復習したい岩石"_qs, kHeadingPoints);
    QStringList ranking;
    for (qsizetype i = 0; i < summary.toTeach.size(); ++i)
        ranking << u"%1．%2"_qs.arg(i + 1).arg(summary.toTeach[i].text());
    if (ranking.isEmpty())
        ranking << u"１回目でまちがえた答えはありません。"_qs;
    y +=
        drawText(*painter, pageFont(kTextPoints), {area.left() + 12, y}, area.width() - 12, ranking.join(u'\n')) + kGap;

    // The grid as the class window draws it, as large as the rest of the page takes it.
    y = drawHeading(*painter, area, y, u"クラスのまちがえやすい組み合わせ"_qs, kHeadingPoints);
    y += drawText(*painter, pageFont(kTextPoints), {area.left(), y}, area.width(),
                  u"たて：出された岩石　よこ：答えた名前（数は答えの回数）"_qs) +
        6;
    record::ConfusionGrid grid;
    record::ConfusionGrid::Counts pupils{};
    for (std::size_t a = 0; a < pupils.size(); ++a)
        for (std::size_t b = 0; b < pupils.size(); ++b)
            pupils[a][b] = summary.grid[a][b].pupils;
    grid.setPupilCounts(pupils);
    grid.setCounts(summary.answers());
    // The widget is never shown, so no layout gives it a size.
    grid.resize(grid.sizeHint());
    const qreal room = area.bottom() - kFooterHeight - y;
    // The tightest limit wins: a grid 400 by 400 with 500 by 300 of room gives min(1.25, 0.75,
    // 1.5) = 0.75.
    const qreal scale = std::min({area.width() / grid.width(), room / grid.height(), 1.5});
    painter->save();
    painter->translate(area.left(), y);
    painter->scale(scale, scale);
    // DrawChildren alone leaves out the widget's window background.
    grid.render(painter, QPoint(), QRegion(), QWidget::DrawChildren);
    painter->restore();
    drawFooter(*painter, area, document.pageNumber());

    // The pupils' rows, on as many pages as they take.
    const auto beginTablePage = [&] {
        document.beginPage(QPageLayout::Portrait);
        painter = &document.painter();
        area = document.area();
        y = drawHeading(*painter, area, area.top(), u"クラスの記録：生徒ごと"_qs, kTitlePoints);
        y += drawRow(*painter, area, y, titles(), true, true);
    };
    beginTablePage();
    for (const Pupil& pupil : summary.pupils) {
        const QStringList cells = cellsOf(pupil);
        // The first pass measures without drawing. A row that would reach into the footer's strip
        // closes this page and goes on the next, below a repeated title row. The test is made once
        // per row, so one taller than a page is still drawn and the loop moves on.
        if (y + drawRow(*painter, area, y, cells, false, false) > area.bottom() - kFooterHeight) {
            drawFooter(*painter, area, document.pageNumber());
            beginTablePage();
        }
        y += drawRow(*painter, area, y, cells, false, true);
    }
    drawFooter(*painter, area, document.pageNumber());
}

}  // namespace classview
