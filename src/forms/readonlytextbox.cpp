/*
 * Lays text out into line layouts held in `paragraphs_`, then paints them and maps points to
 * character positions and back from the same layouts. A new text, font, style or wrapping width
 * goes through `invalidate`, which drops the layouts; `ensureLaidOut` rebuilds them on demand and
 * then sets the scroll bar's range. Painting and hit testing share `wrappedOrigin` and
 * `oneLineOrigin`, so a click lands on the character drawn there. The scroll bar's value, a line
 * number, is the only scroll state. The selection is a pair of positions in `text_`, and mouse,
 * keyboard and menu all change it through `setSelection`.
 */
#include "forms/readonlytextbox.h"

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBoundaryFinder>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace forms {

namespace {

// The margins the editors keep: a line edit's text stands 2 px in from its sides and 1 px below
// its top; a text edit's document keeps 1 px on every side (the form kit's setting).
constexpr int kLineEditHorizontalMargin = 2;
constexpr int kLineEditVerticalMargin = 1;
constexpr int kDocumentMargin = 1;

// A menu shows what follows a tab in its shortcut column. This registers no shortcut: the keys
// themselves are handled in `keyPressEvent`.
QString shortcutText(QKeySequence::StandardKey key)
{
    return u'\t' + QKeySequence(key).toString(QKeySequence::NativeText);
}

}  // namespace

// A scroll bar is made only for a box that also wraps, so the rest of the code takes a non-null
// `scrollBar_` to mean a wrapping box.
ReadOnlyTextBox::ReadOnlyTextBox(const Look& look, QWidget* parent) : QWidget(parent), look_(look)
{
    setFocusPolicy(Qt::StrongFocus);
    // The ground of a wrapping box comes from this automatic fill, since `paintEvent` draws only a
    // frame for it.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setCursor(Qt::IBeamCursor);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    if (look_.wraps && look_.scrolls) {
        scrollBar_ = new QScrollBar(Qt::Vertical, this);
        // The bar never takes the focus, so a click on it leaves the scrolling keys with the box.
        scrollBar_->setFocusPolicy(Qt::NoFocus);
        scrollBar_->setCursor(Qt::ArrowCursor);
        // Painting reads the top line from the bar, so each change of its value must repaint the
        // box.
        connect(scrollBar_, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    }
}

ReadOnlyTextBox::~ReadOnlyTextBox() = default;

// As the editors do, setting a text (even the same one) drops the selection and scrolls to the top.
void ReadOnlyTextBox::setText(const QString& text)
{
    // The selection and the scroll position are reset before the text changes, so no old position
    // can point past the end of a shorter text.
    setSelection(0, 0);
    if (scrollBar_)
        scrollBar_->setValue(0);
    if (text == text_)
        return;
    const QString old = text_;
    text_ = text;
    invalidate();
    // The whole text is reported as replaced from position 0. The event needs the old text too,
    // which is why it was kept above.
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent changed(this, 0, old, text_);
        QAccessible::updateAccessibility(&changed);
    }
    Q_EMIT textChanged();
}

int ReadOnlyTextBox::frameWidth() const
{
    if (!look_.framed)
        return 0;
    QStyleOptionFrame option;
    option.initFrom(this);
    return style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
}

// The bar's size hint is used rather than its actual width, so the area is right even before
// `resizeEvent` has placed the bar. With a box 200 px wide, a 2 px frame and a 17 px bar, 179 px
// are left for text.
QRect ReadOnlyTextBox::textArea() const
{
    const int frame = frameWidth();
    QRect area = rect().adjusted(frame, frame, -frame, -frame);
    if (scrollBar_)
        area.setRight(area.right() - scrollBar_->sizeHint().width());
    return area;
}

// Added to `widestLine` this gives the width a text needs. With a 2 px frame, a one-line box takes
// 4 + 4 = 8 px, and a wrapping box with a 17 px bar takes 4 + 2 + 17 = 23 px.
int ReadOnlyTextBox::horizontalChrome() const
{
    return 2 * frameWidth() + (look_.wraps ? 2 * kDocumentMargin : 2 * kLineEditHorizontalMargin) +
        (scrollBar_ ? scrollBar_->sizeHint().width() : 0);
}

// Text is laid out when first painted or measured; a box that scrolls lays it out at once, so
// that its scroll bar always spans the text it holds.
void ReadOnlyTextBox::invalidate()
{
    // Must be cleared first, or `ensureLaidOut` returns at once and the old layouts stay.
    laidOut_ = false;
    if (scrollBar_)
        ensureLaidOut();
    update();
}

// Const, so that measuring and hit testing can call it; the layouts and the line count are mutable
// for this. Whatever reads `paragraphs_` or `lines_` needs this call first.
void ReadOnlyTextBox::ensureLaidOut() const
{
    if (laidOut_)
        return;
    paragraphs_.clear();
    if (look_.wraps)
        layOutWrapped();
    else
        layOutOneLine();
    laidOut_ = true;
    // Last, because the range is worked out from the new layouts and line count.
    updateScrollBar();
}

// As a line edit: the whole text on one line, trailing spaces counted.
void ReadOnlyTextBox::layOutOneLine() const
{
    QString shown = text_;
    // One character replaces one, so a position in the layout is still the same position in
    // `text_`.
    shown.replace(u'\n', u' ');
    auto layout = std::make_unique<QTextLayout>(shown, font());
    QTextOption option = layout->textOption();
    option.setTextDirection(Qt::LeftToRight);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout->setTextOption(option);
    layout->beginLayout();
    layout->createLine();
    layout->endLayout();
    // Even an empty text gives one paragraph with one line, which `oneLineOrigin` and `positionAt`
    // rely on when they take the front one.
    paragraphs_.push_back({0, std::move(layout)});
    lines_ = 1;
}

// As the editors lay out a document: one block per paragraph, lines wrapped at the width inside
// the document margin. A box with a line step sets each line's baseline four fifths down its step,
// as a fixed line height does.
void ReadOnlyTextBox::layOutWrapped() const
{
    // At least 1, so a box narrower than its frame, bar and margins still has a positive line
    // width.
    const qreal width = std::max(1, textArea().width() - 2 * kDocumentMargin);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Must agree with `wrappedOrigin`, which adds the margin only when there is no line step.
    // Adding it in both places, or in neither, would move the text by a pixel.
    qreal y = look_.lineStep > 0 ? kDocumentMargin : 0;
    int start = 0;
    lines_ = 0;
    // Runs once more than there are line ends, so an empty text or a final LF still gives an empty
    // paragraph with its own line. "a\n\nb" gives paragraphs starting at 0, 2 and 3. `y` runs on
    // from one paragraph to the next, so all layouts share one coordinate system.
    for (;;) {
        const int end = text_.indexOf(u'\n', start);
        const QString paragraph = text_.mid(start, end < 0 ? -1 : end - start);
        auto layout = std::make_unique<QTextLayout>(paragraph, font());
        layout->setTextOption(option);
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(width);
            if (look_.lineStep > 0) {
                // Works in 64ths of a pixel, cutting the four fifths to a whole 64th. For a step
                // of 20 and an ascent of 12 without leading, 1280 * 4 / 5 = 1024, or 16 px; the
                // adjustment is 12 - 16 = -4, so the line's top is at `y` + 4 and its baseline at
                // `y` + 16.
                const int step64 = look_.lineStep * 64;
                const qreal adjustment =
                    std::round((line.ascent() + std::max(line.leading(), 0.0)) * 64) / 64 - (step64 * 4 / 5) / 64.0;
                line.setPosition({kDocumentMargin, y - adjustment});
                y += look_.lineStep;
            } else {
                line.setLeadingIncluded(true);
                line.setPosition({kDocumentMargin, y});
                y += line.height();
                // A negative leading draws the next line up, rounded toward zero: -1.5 takes off 1
                // px, not 2.
                if (line.leading() < 0)
                    y += std::ceil(line.leading());
            }
            ++lines_;
        }
        layout->endLayout();
        paragraphs_.push_back({start, std::move(layout)});
        if (end < 0)
            break;
        start = end + 1;
    }
}

int ReadOnlyTextBox::lineCount() const
{
    ensureLaidOut();
    return lines_;
}

// Measured from the font alone, so it needs no layout and does not depend on the box's present
// width. An empty text gives 0.
qreal ReadOnlyTextBox::widestLine() const
{
    const QFontMetricsF metrics(font());
    qreal widest = 0;
    for (const QString& line : text_.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

ReadOnlyTextBox::LineAt ReadOnlyTextBox::lineAt(int visualLine) const
{
    for (const Paragraph& p : paragraphs_) {
        if (visualLine < p.layout->lineCount())
            return {&p, visualLine};
        visualLine -= p.layout->lineCount();
    }
    return {};
}

int ReadOnlyTextBox::topLine() const { return scrollBar_ ? scrollBar_->value() : 0; }

qreal ReadOnlyTextBox::lineTop(int visualLine) const
{
    const LineAt at = lineAt(visualLine);
    return at.paragraph ? at.paragraph->layout->lineAt(at.line).y() : 0;
}

// Where a wrapping box's layouts are drawn: scrolled, its top line stands at the top of the text
// area; unscrolled, the first line stands below the document margin (lines stepped at a fixed
// height carry that margin in their positions).
QPointF ReadOnlyTextBox::wrappedOrigin() const
{
    const int top = topLine();
    const qreal shift = top > 0 ? -lineTop(top) : look_.lineStep == 0 ? kDocumentMargin : 0;
    return QPointF(textArea().topLeft()) + QPointF(0, shift);
}

// The scroll bar counts lines: its page is the lines that fit from the bottom up, as an editor's.
void ReadOnlyTextBox::updateScrollBar() const
{
    if (!scrollBar_)
        return;
    const qreal visible = textArea().height() - kDocumentMargin - 1;
    qreal y = 0;
    int fromBottom = 0;
    for (auto p = paragraphs_.rbegin(); p != paragraphs_.rend(); ++p) {
        const QTextLayout& layout = *p->layout;
        const int count = layout.lineCount();
        const qreal blockTop = count ? layout.lineAt(0).y() : 0;
        const qreal blockHeight =
            count ? layout.lineAt(count - 1).y() + layout.lineAt(count - 1).height() - blockTop : 0;
        y += blockHeight;
        if (y > visible) {
            int line = 0;
            while (line < count && y - (layout.lineAt(line).naturalTextRect().top() - blockTop) > visible)
                ++line;
            fromBottom += count - line;
            break;
        }
        fromBottom += count;
    }
    // The top line number is kept through a new layout and clamped to the new range: 12 becomes 6
    // if the maximum is now 6. After wrapping at another width, the same number may stand for
    // other text.
    const int value = scrollBar_->value();
    scrollBar_->setRange(0, std::max(0, lines_ - fromBottom));
    scrollBar_->setPageStep(fromBottom);
    scrollBar_->setValue(value);
}

// Needs the layout to exist, as it reads the first line's width and ascent.
QPointF ReadOnlyTextBox::oneLineOrigin() const
{
    QStyleOptionFrame option;
    option.initFrom(this);
    option.lineWidth = frameWidth();
    const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const QFontMetrics metrics = fontMetrics();
    const QRect lineRect(r.x() + kLineEditHorizontalMargin, r.y() + kLineEditVerticalMargin,
                         r.width() - 2 * kLineEditHorizontalMargin, metrics.height());
    const QTextLine line = paragraphs_.front().layout->lineAt(0);
    const int used = qRound(line.naturalTextWidth()) + 1;
    int scroll = 0;  // a text longer than the box shows its start
    // A negative scroll moves the text to the right. With 41 px used of 100, right alignment gives
    // -58 and centring gives -29, the half pixel being dropped.
    if (used <= lineRect.width()) {
        if (look_.alignment & Qt::AlignRight)
            scroll = used - lineRect.width() + 1;
        else if (look_.alignment & Qt::AlignHCenter)
            scroll = (used - lineRect.width()) / 2;
    }
    // Sets the baseline by the box's own font. If a substituted font makes the line's ascent 15
    // where the font's is 12, the line is drawn 3 px higher, so its baseline stays where it would
    // be in other boxes.
    return QPointF(lineRect.left() - scroll, lineRect.top() - (qRound(line.ascent()) - metrics.ascent()));
}

void ReadOnlyTextBox::paintEvent(QPaintEvent* event)
{
    ensureLaidOut();
    QPainter painter(this);
    // The highlight's colours depend on the focus, so both focus events call `update` even when
    // the selection stays the same.
    const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
    QVector<QTextLayout::FormatRange> selections;
    QTextLayout::FormatRange selection;
    selection.format.setBackground(palette().brush(group, QPalette::Highlight));
    selection.format.setForeground(palette().brush(group, QPalette::HighlightedText));

    QStyleOptionFrame option;
    option.initFrom(this);
    option.lineWidth = frameWidth();
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken | QStyle::State_ReadOnly;
    if (look_.wraps)
        option.frameShape = QFrame::StyledPanel;
    if (look_.wraps) {
        if (option.lineWidth > 0)
            style()->drawControl(QStyle::CE_ShapedFrame, &option, &painter, this);
    } else {
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);  // its frame, or a frameless ground
    }
    const QPointF origin = look_.wraps ? wrappedOrigin() : oneLineOrigin();
    const QRect clip = look_.wraps ? textArea() : style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    // Set only after the frame is drawn, as the frame lies outside this area.
    painter.setClipRect(clip & event->rect());
    painter.setPen(palette().text().color());
    for (const Paragraph& p : paragraphs_) {
        selections.clear();
        const int length = int(p.layout->text().size());
        // Cuts the selection down to this paragraph's own positions. For a paragraph starting at 5
        // with 4 characters, a selection from 3 to 7 becomes 0 to 2; where nothing overlaps,
        // `from` is not below `to` and no range is added.
        const int from = std::max(selectionStart() - p.start, 0);
        const int to = std::min(selectionEnd() - p.start, length);
        if (from < to) {
            selection.start = from;
            selection.length = to - from;
            selections.append(selection);
        }
        p.layout->draw(&painter, origin, selections, clip);
    }
}

void ReadOnlyTextBox::resizeEvent(QResizeEvent* event)
{
    if (scrollBar_) {
        const int frame = frameWidth();
        const int extent = scrollBar_->sizeHint().width();
        scrollBar_->setGeometry(width() - frame - extent, frame, extent, height() - 2 * frame);
    }
    // A one-line layout does not depend on the width, so only a wrapping box has to be laid out
    // again.
    if (look_.wraps)
        invalidate();
    QWidget::resizeEvent(event);
}

void ReadOnlyTextBox::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        invalidate();
    QWidget::changeEvent(event);
}

// A point outside the text still gives a position, which dragging relies on: above the area it
// falls in the top visible line, below the last line in that last line. A gap between two lines
// counts as the lower one.
int ReadOnlyTextBox::positionAt(QPoint point) const
{
    ensureLaidOut();
    if (!look_.wraps) {
        const QTextLine line = paragraphs_.front().layout->lineAt(0);
        return line.xToCursor(point.x() - oneLineOrigin().x());
    }
    const int top = topLine();
    const QPointF origin = wrappedOrigin();
    const qreal y = point.y() - origin.y();
    LineAt hit = lineAt(top);
    for (int i = top; i < lines_; ++i) {
        const LineAt at = lineAt(i);
        hit = at;
        const QTextLine line = at.paragraph->layout->lineAt(at.line);
        if (y < line.y() + line.height())
            break;
    }
    if (!hit.paragraph)
        return 0;
    const QTextLine line = hit.paragraph->layout->lineAt(hit.line);
    return hit.paragraph->start + line.xToCursor(point.x() - origin.x());
}

QRect ReadOnlyTextBox::characterRect(int position) const
{
    ensureLaidOut();
    for (const Paragraph& p : paragraphs_) {
        const int length = int(p.layout->text().size());
        // The end position is included, so a line end belongs to the paragraph it closes. In
        // "ab\ncd", position 2 is in the first paragraph and gets a box 1 px wide, and position 3
        // begins the second. Positions outside the text give an empty rectangle.
        if (position < p.start || position > p.start + length)
            continue;
        const int at = position - p.start;
        const QTextLine line = p.layout->lineForTextPosition(at);
        if (!line.isValid())
            return {};
        const qreal x = line.cursorToX(at), next = line.cursorToX(std::min(at + 1, length));
        const QPointF origin = look_.wraps ? wrappedOrigin() : oneLineOrigin();
        return QRectF(origin.x() + x, origin.y() + line.y(), std::max(next - x, 1.0), line.height()).toAlignedRect();
    }
    return {};
}

QString ReadOnlyTextBox::selectedText() const { return text_.mid(selectionStart(), selectionEnd() - selectionStart()); }

// `start` becomes the fixed end and `end` the moving one, and `end` may come first. On a text of 5
// characters, (8, 2) is stored as anchor 5 and cursor 2, and `selectionStart` and `selectionEnd`
// put them in order.
void ReadOnlyTextBox::setSelection(int start, int end)
{
    const int length = int(text_.size());
    start = std::clamp(start, 0, length);
    end = std::clamp(end, 0, length);
    // Compared after clamping, so a call that changes nothing neither repaints nor signals.
    if (start == anchor_ && end == cursor_)
        return;
    anchor_ = start;
    cursor_ = end;
    update();
    if (QAccessible::isActive()) {
        QAccessibleTextSelectionEvent changed(this, selectionStart(), selectionEnd());
        changed.setCursorPosition(cursor_);
        QAccessible::updateAccessibility(&changed);
    }
    Q_EMIT selectionChanged();
}

void ReadOnlyTextBox::selectAll() { setSelection(0, int(text_.size())); }

void ReadOnlyTextBox::selectTo(int position) { setSelection(anchor_, position); }

void ReadOnlyTextBox::copy() const
{
    // With nothing selected the clipboard keeps what it holds.
    if (selectionStart() < selectionEnd())
        QGuiApplication::clipboard()->setText(selectedText());
}

bool ReadOnlyTextBox::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Accepting here makes the keys arrive in `keyPressEvent` instead of setting off a
        // shortcut of the window with the same keys.
        if (key == QKeySequence::Copy || key == QKeySequence::SelectAll)
            event->accept();
        break;
    }
    case QEvent::FocusIn: {
        // As a line edit: reached by the keyboard, a one-line box selects its whole text.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (!look_.wraps && selectionStart() == selectionEnd() &&
            (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason))
            selectAll();
        update();
        break;
    }
    case QEvent::FocusOut: {
        // And leaving it, the selection goes, unless a menu or another window took the focus.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Keeping the selection while a popup has the focus lets the context menu's Copy still
        // find it. A wrapping box keeps its selection in any case.
        if (!look_.wraps && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            setSelection(cursor_, cursor_);
        update();
        break;
    }
    default: break;
    }
    return QWidget::event(event);
}

void ReadOnlyTextBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const int at = positionAt(event->position().toPoint());
    if (event->modifiers() & Qt::ShiftModifier) {
        selectTo(at);
    } else {
        setSelection(at, at);
    }
    selecting_ = true;
}

void ReadOnlyTextBox::mouseMoveEvent(QMouseEvent* event)
{
    if (!selecting_ || !(event->buttons() & Qt::LeftButton))
        return;
    if (scrollBar_) {  // dragging past an edge scrolls
        // One line for each mouse move beyond the edge. The scroll comes before the hit test
        // below, so the selection reaches into the line just brought into view.
        if (event->position().y() < textArea().top())
            scrollBar_->triggerAction(QAbstractSlider::SliderSingleStepSub);
        else if (event->position().y() > textArea().bottom())
            scrollBar_->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    }
    selectTo(positionAt(event->position().toPoint()));
}

void ReadOnlyTextBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    selecting_ = false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Only some platforms have this second clipboard, which holds the latest mouse selection for
    // pasting with the middle button.
    if (clipboard->supportsSelection() && selectionStart() < selectionEnd())
        clipboard->setText(selectedText(), QClipboard::Selection);
}

void ReadOnlyTextBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || text_.isEmpty())
        return;
    const int at = positionAt(event->position().toPoint());
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, text_);
    words.setPosition(std::min(at, int(text_.size())));
    // A click on a boundary takes the piece after it; anywhere else, and at the end of the text,
    // the search goes back. In "ab cd", position 4 gives 3 to 5, "cd", and so does position 5.
    int start = words.isAtBoundary() && at < int(text_.size()) ? at : int(words.toPreviousBoundary());
    words.setPosition(std::max(start, 0));
    int end = int(words.toNextBoundary());
    if (start < 0 || end < 0) {
        start = 0;
        end = int(text_.size());
    }
    setSelection(start, end);
    // The button is still down after a double click, so without this the next mouse move would
    // change the selected word.
    selecting_ = false;
}

void ReadOnlyTextBox::keyPressEvent(QKeyEvent* event)
{
    if (event == QKeySequence::Copy) {
        copy();
        return;
    }
    if (event == QKeySequence::SelectAll) {
        selectAll();
        return;
    }
    // Without a scroll bar these keys go on to the base class, which leaves them to the parent.
    // With one they are used up here, even when the text is already at its end.
    if (scrollBar_) {
        const bool shift = event->modifiers() & Qt::ShiftModifier;
        QAbstractSlider::SliderAction action = QAbstractSlider::SliderNoAction;
        if (event == QKeySequence::MoveToPreviousPage)
            action = QAbstractSlider::SliderPageStepSub;
        else if (event == QKeySequence::MoveToNextPage)
            action = QAbstractSlider::SliderPageStepAdd;
        else if (event->key() == Qt::Key_Space)
            action = shift ? QAbstractSlider::SliderPageStepSub : QAbstractSlider::SliderPageStepAdd;
        else if (event->key() == Qt::Key_Up && event->modifiers() == Qt::NoModifier)
            action = QAbstractSlider::SliderSingleStepSub;
        else if (event->key() == Qt::Key_Down && event->modifiers() == Qt::NoModifier)
            action = QAbstractSlider::SliderSingleStepAdd;
        else if (event->key() == Qt::Key_Home && event->modifiers() == Qt::NoModifier)
            action = QAbstractSlider::SliderToMinimum;
        else if (event->key() == Qt::Key_End && event->modifiers() == Qt::NoModifier)
            action = QAbstractSlider::SliderToMaximum;
        if (action != QAbstractSlider::SliderNoAction) {
            scrollBar_->triggerAction(action);
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void ReadOnlyTextBox::wheelEvent(QWheelEvent* event)
{
    if (!scrollBar_) {
        QWidget::wheelEvent(event);
        return;
    }
    // The bar turns the wheel's movement into lines itself, and its change of value repaints the
    // box.
    QCoreApplication::sendEvent(scrollBar_, event);
}

void ReadOnlyTextBox::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    // The labels use the line edit's translation context, so they follow the translations Qt
    // supplies for its own menus.
    QAction* copyAction =
        menu.addAction(QCoreApplication::translate("QLineEdit", "&Copy") + shortcutText(QKeySequence::Copy));
    copyAction->setEnabled(selectionStart() < selectionEnd());
    connect(copyAction, &QAction::triggered, this, &ReadOnlyTextBox::copy);
    menu.addSeparator();
    QAction* all =
        menu.addAction(QCoreApplication::translate("QLineEdit", "Select All") + shortcutText(QKeySequence::SelectAll));
    all->setEnabled(!text_.isEmpty());
    connect(all, &QAction::triggered, this, &ReadOnlyTextBox::selectAll);
    // Returns only once the menu has closed, so the menu can live on the stack while its actions
    // run.
    menu.exec(event->globalPos());
}

}  // namespace forms
