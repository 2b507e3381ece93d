/*
 * Lays out the quiz sheet and its key from top to bottom, with a running y that moves down past
 * each piece drawn. On the sheet, a question is measured before it is drawn, so that one which no
 * longer fits starts a new page instead of being split. Both entry points begin their own page
 * before asking for its area, and draw a page's footer last, while that page is still current.
 */
#include "handouts/worksheetpages.h"

#include "data/catalogue.h"
#include "handouts/pagetext.h"
#include "handouts/pdfdocument.h"
#include "handouts/worksheet.h"

#include <QStringList>

namespace handouts {

namespace {

const QString kTitle = u"４ヒントクイズ　ワークシート"_qs;
const QString kKeyTitle = u"４ヒントクイズ　ワークシートの答え"_qs;
// The quiz's own title line.
const QString kTask = u"４つのヒントから、岩石の名前を当てよう。"_qs;

// Fonts are sized in points, widths and gaps in page units of 1/96 inch: 12 points are 12 × 96 /
// 72 = 16 units.
constexpr double kTitlePoints = 16;
constexpr double kTextPoints = 10.5;
constexpr double kQuestionPoints = 12;
// Columns of a hint row: the hint's name, the panel's title, then its text.
constexpr qreal kLabelWidth = 78;
constexpr qreal kTitleWidth = 118;
constexpr qreal kRowGap = 5;
constexpr qreal kBlockGap = 14;
constexpr qreal kAnswerWidth = 220;

// The names on the quiz's twelve answer buttons, in their order.
QString choices()
{
    QStringList names;
    for (const data::Rock& rock : data::kCatalogue)
        names << data::rockName(rock.number);
    return names.join(u"　"_qs);
}

// Any of the three cells may wrap, so the tallest one sets the row's height.
qreal hintRowHeight(QPainter& painter, const Hint& hint, qreal textWidth)
{
    const QFont font = pageFont(kTextPoints);
    return std::max({textHeight(painter, font, kLabelWidth, hint.label),
                     textHeight(painter, font, kTitleWidth, hint.title),
                     textHeight(painter, font, textWidth, hint.text)});
}

// Adds up the steps drawQuestion takes: the heading, a gap, then each hint row and its gap. A
// change to the spacing there must be made here too, because page breaks and the next question's
// place both rest on this sum.
qreal questionHeight(QPainter& painter, const Question& question, qreal width)
{
    qreal height = textHeight(painter, pageFont(kQuestionPoints, true), width, u"問"_qs) + kRowGap;
    for (const Hint& hint : question.hints)
        height += hintRowHeight(painter, hint, width - kLabelWidth - kTitleWidth) + kRowGap;
    return height;
}

void drawQuestion(QPainter& painter, const Question& question, int number, QPointF at, qreal width)
{
    const QFont heading = pageFont(kQuestionPoints, true);
    const QFont text = pageFont(kTextPoints);
    qreal y = at.y();
    const qreal headingHeight = drawText(painter, heading, {at.x(), y}, width, u"問%1"_qs.arg(number));
    // Where the pupil writes the name.
    const QRectF answer(at.x() + width - kAnswerWidth, y - 2, kAnswerWidth, headingHeight + 4);
    painter.setPen(QPen(Qt::black, 0.8));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(answer);
    drawText(painter, text, {answer.left() + 6, y + 1}, kAnswerWidth, u"答え"_qs);
    // The box ends 2 units below the heading, so 3 of the gap's 5 units stay free above the first
    // hint.
    y += headingHeight + kRowGap;

    // On A4 portrait inside 12 mm margins the width is about 703 units, which leaves 703 − 78 −
    // 118 = 507 for the text.
    const qreal textWidth = width - kLabelWidth - kTitleWidth;
    for (const Hint& hint : question.hints) {
        const qreal rowHeight = hintRowHeight(painter, hint, textWidth);
        drawText(painter, text, {at.x() + 12, y}, kLabelWidth - 12, hint.label);
        drawText(painter, text, {at.x() + kLabelWidth, y}, kTitleWidth - 8, hint.title);
        drawText(painter, text, {at.x() + kLabelWidth + kTitleWidth, y}, textWidth, hint.text);
        y += rowHeight + kRowGap;
    }
}

// The heading every page of the sheet begins with; gives where the page's content begins.
qreal drawHeading(QPainter& painter, const QRectF& area, const QString& title, bool withName)
{
    qreal y = area.top();
    const qreal titleHeight = drawText(painter, pageFont(kTitlePoints, true), {area.left(), y}, area.width(), title);
    // Starts 16 units above the title's bottom, so the pupil's line sits beside the title and adds
    // no height.
    if (withName)
        drawText(painter, pageFont(kTextPoints), {area.left(), y + titleHeight - 16}, area.width(),
                 u"　　年　　組　　番　名前　　　　　　　　　　　　"_qs, Qt::AlignRight);
    y += titleHeight + 4;
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    return y + 10;
}

}  // namespace

void drawWorksheet(PdfDocument& document, const Worksheet& sheet)
{
    // The painter becomes active with the document's first page, so measuring and drawing must
    // wait for this call.
    document.beginPage(QPageLayout::Portrait);
    QPainter* painter = &document.painter();
    QRectF area = document.area();
    qreal y = drawHeading(*painter, area, kTitle, true);
    const QFont text = pageFont(kTextPoints);
    y += drawText(*painter, text, {area.left(), y}, area.width(), kTask) + kRowGap;
    y += drawText(*painter, text, {area.left(), y}, area.width(), u"答えは、次の１２の岩石から選びましょう。"_qs);
    y += drawText(*painter, pageFont(kTextPoints, true), {area.left() + 12, y}, area.width() - 12, choices()) +
        kBlockGap;

    for (int q = 0; q < sheet.questions.size(); ++q) {
        const Question& question = sheet.questions[q];
        const qreal bottom = area.bottom() - kFooterHeight;
        if (y + questionHeight(*painter, question, area.width()) > bottom) {
            // The footer has to come before beginPage, which raises the page number and leaves the
            // old page behind for good.
            drawFooter(*painter, area, document.pageNumber());
            document.beginPage(QPageLayout::Portrait);
            painter = &document.painter();
            area = document.area();
            y = drawHeading(*painter, area, kTitle, false);
        }
        painter->setPen(QPen(Qt::gray, 0.5));
        painter->drawLine(QPointF(area.left(), y - kBlockGap / 2), QPointF(area.right(), y - kBlockGap / 2));
        drawQuestion(*painter, question, q + 1, {area.left(), y}, area.width());
        y += questionHeight(*painter, question, area.width()) + kBlockGap;
    }
    // The loop puts a footer only on pages it breaks off, so the last page gets its own here.
    drawFooter(*painter, area, document.pageNumber());
}

// Nothing here starts a second page: the layout counts on twelve short answers fitting on one.
void drawAnswerKey(PdfDocument& document, const Worksheet& sheet)
{
    document.beginPage(QPageLayout::Portrait);
    QPainter& painter = document.painter();
    const QRectF area = document.area();
    qreal y = drawHeading(painter, area, kKeyTitle, false);
    const QFont text = pageFont(kQuestionPoints);
    for (int q = 0; q < sheet.questions.size(); ++q) {
        const qreal height = drawText(painter, text, {area.left() + 12, y}, 60, u"問%1"_qs.arg(q + 1));
        drawText(painter, text, {area.left() + 72, y}, area.width() - 72, sheet.questions[q].answer);
        y += height + 8;
    }
    drawFooter(painter, area, document.pageNumber());
}

}  // namespace handouts
