/*
 * Holds the table of boxes in three windows that show a field of the data file, and works out how
 * much text each can show whole. textBoxes() turns the twip table into pixel boxes once; measure()
 * sets one text against one box, and fullWidthLimit() looks for the tightest box that shows a
 * field. Both take the font from boxFont() and the usable space from the same margin helpers, so a
 * limit and a measurement rest on the same widths. The metrics come from the installed fonts, so a
 * QGuiApplication must exist first.
 */
#include "datacheck/textboxes.h"

#include "forms/fonts.h"
#include "forms/units.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <cmath>

namespace datacheck {

namespace {

// A box as its window's table gives it, in twips.
struct Row {
    // The part before the dot selects the window in windowTitleOf(), so a new row must keep the
    // window.box form. Plain Latin-1, as textBoxes() converts it that way.
    const char* name;
    int field;
    // Keeps column titles and rock values apart in fullWidthLimit(), since one field number can
    // have rows of both sorts.
    bool header;
    int widthTwips;
    int heightTwips;
    double points;
    bool bold;
    Shows shows;
};

// Height in twips of a box for a single row of text. A Wraps box of this height, such as
// mondai1.Text6, is still judged by its lines and not by its width.
constexpr int kOneLine = 255;
constexpr double kCardPt = 11.25;
constexpr Row kRows[] = {
    // setsumei, the rock's card: the name across the top, ten values beneath.
    {"setsumei.Text1", 1, false, 9375, kOneLine, kCardPt, false, Shows::OneLine},
    {"setsumei.Text2", 2, false, 3855, kOneLine, kCardPt, false, Shows::OneLine},
    {"setsumei.Text3", 3, false, 3855, kOneLine, kCardPt, false, Shows::OneLine},
    {"setsumei.Text4", 4, false, 3855, kOneLine, kCardPt, false, Shows::OneLine},
    {"setsumei.Text5", 5, false, 3855, kOneLine, kCardPt, false, Shows::OneLine},
    {"setsumei.Text6", 6, false, 3855, 735, kCardPt, false, Shows::Scrolls},
    {"setsumei.Text7", 7, false, 3855, kOneLine, kCardPt, false, Shows::OneLine},
    {"setsumei.Text8", 8, false, 3855, kOneLine, kCardPt, false, Shows::OneLine},
    {"setsumei.Text9", 9, false, 3855, kOneLine, kCardPt, false, Shows::Wraps},
    {"setsumei.Text10", 10, false, 3855, 1455, kCardPt, false, Shows::Scrolls},
    {"setsumei.Text11", 11, false, 3855, 1695, kCardPt, false, Shows::Scrolls},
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

// The margin comes off both sides: a box 153 px wide leaves 151 px for text.
int wrapWidth(const TextBox& box) { return box.widthPx - 2 * kDocumentMargin; }
int singleLineWidth(const TextBox& box) { return box.widthPx - 2 * kLineEditMargin; }

// Whole lines a wrapping box shows; a box lower than one line still shows its first line.
int visibleLines(const TextBox& box)
{
    const qreal lineHeight = QFontMetricsF(boxFont(box)).height();
    // Rounds down, because a line cut off at the bottom cannot be read: 81 px less the margins is
    // 79 px, which at 13 px a line gives 6 lines. The lower bound of 1 keeps a low box from
    // holding nothing.
    return std::max(1, int(std::floor((box.heightPx - 2 * kDocumentMargin) / lineHeight)));
}

// Lines the text takes when wrapped as a plain text edit wraps it (Japanese breaks between
// most characters).
int wrappedLines(const QString& text, const TextBox& box)
{
    QTextLayout layout(text, boxFont(box));
    QTextOption option;
    // A run without a word boundary is split where the line is full, so it adds lines instead of
    // running past the edge.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width must be set before the next createLine(): it decides how much text this line
        // takes, and the next line starts where this one ends.
        line.setLineWidth(wrapWidth(box));
        ++lines;
    }
    layout.endLayout();
    return lines;
}

}  // namespace

const QList<TextBox>& textBoxes()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // Only sizes are stored; fonts are made afresh by boxFont().
    static const QList<TextBox> boxes = [] {
        QList<TextBox> list;
        for (const Row& r : kRows)
            list.append({QString::fromLatin1(r.name), r.field, r.header, forms::px(r.widthTwips),
                         forms::px(r.heightTwips), r.points, r.bold, r.shows});
        return list;
    }();
    return boxes;
}

QString windowTitleOf(const TextBox& box)
{
    if (box.name.startsWith(u"setsumei."))
        return u"「岩石について」"_qs;
    if (box.name.startsWith(u"mondai1."))
        return u"暗記練習"_qs;
    // Any name without one of the two prefixes above ends here, so a box of a further window needs
    // its own test first.
    return u"４ヒントクイズ"_qs;
}

QFont boxFont(const TextBox& box)
{
    QFont font = forms::pGothic(box.points);
    font.setBold(box.bold);
    return font;
}

Fit measure(const QString& text, const TextBox& box)
{
    switch (box.shows) {
    // Width in pixels against the width between the margins. The bold flag counts here, since
    // boxFont() sets it and bold glyphs may be wider.
    case Shows::OneLine: return {QFontMetricsF(boxFont(box)).horizontalAdvance(text), qreal(singleLineWidth(box))};
    case Shows::Wraps: return {qreal(wrappedLines(text, box)), qreal(visibleLines(box))};
    // Falls through to an empty Fit, 0 needed and 0 held, which whole() accepts for any text.
    case Shows::Scrolls: break;
    }
    return {};
}

int fullWidthLimit(int field, bool header)
{
    int limit = 0;
    for (const TextBox& box : textBoxes()) {
        // Scrolling boxes set no limit. For the values of field 10 that leaves only mondai2.Text9;
        // for field 11 it leaves none, and the result is 0.
        if (box.field != field || box.header != header || box.shows == Shows::Scrolls)
            continue;
        // A kanji is one em wide; kana are narrower in a proportional face.
        const qreal em = QFontMetricsF(boxFont(box)).horizontalAdvance(QChar(u'岩'));
        // Whole characters are counted line by line, because the rest of a line cannot hold part
        // of one: 151 px at 13 px an em gives 11 a line, and 6 lines give 66.
        const int holds =
            box.shows == Shows::OneLine ? int(singleLineWidth(box) / em) : visibleLines(box) * int(wrapWidth(box) / em);
        // Here 0 means that no box has been counted yet, so the first one sets the limit and later
        // ones can only lower it.
        limit = limit == 0 ? holds : std::min(limit, holds);
    }
    return limit;
}

}  // namespace datacheck
