#pragma once
// Every box that shows a field of the data file, and whether a text shows whole in it.
// The content tests and the teacher's check both measure with these, so they always agree;
// the tests also hold each row against the window that draws the box.
//
// A text is measured in the box's own font (the Gothic face through the program's font
// substitution) at the box's size: a single-line box by its width, a wrapping box without a
// scroll bar by its visible lines. A box with a scroll bar shows any text.

#include <QFont>
#include <QList>
#include <QString>

namespace datacheck {

enum class Shows { OneLine, Wraps, Scrolls };

struct TextBox {
    QString name;  // window.box, e.g. "setsumei.Text5"
    int field;     // 1..11
    bool header;   // shows the header row's field (a column title), else every rock row's
    int widthPx;
    int heightPx;
    double points;
    bool bold;
    Shows shows;
};

// The card's, the memorization rows' and the four-hint panels' boxes.
const QList<TextBox>& textBoxes();
// How a pupil calls the window that holds a box: 「岩石について」, 暗記練習, ４ヒントクイズ.
QString windowTitleOf(const TextBox& box);

QFont boxFont(const TextBox& box);

// What a text takes in a box against what the box holds: pixels for a single-line box, lines
// for a wrapping one. A box that scrolls holds anything.
struct Fit {
    qreal needs = 0;
    qreal holds = 0;
    bool whole() const { return needs <= holds; }
};
Fit measure(const QString& text, const TextBox& box);

// Full-width characters that the tightest box showing the field holds without scrolling; 0 when
// every box that shows it scrolls. The help's teacher page states these figures.
int fullWidthLimit(int field, bool header);

}  // namespace datacheck
