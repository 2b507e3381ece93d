#pragma once
// A text box the pupil reads and never types into. An editor widget carries a document, a
// cursor and an undo stack for every such box, and building, filling and painting those is
// most of what a window of Japanese texts costs; this box lays its text out once per change
// with QTextLayout and paints it as the editor would: the same margins, frame, colours, line
// steps and scroll bar, pixel for pixel.
//
// What a read-only box does for the pupil stays: it takes the focus (by a click only, where its
// row says so), the mouse selects text (a double click a word), Ctrl+C and the context menu copy
// it, Ctrl+A selects all; a wrapping box wraps at its width, and one with a scroll bar scrolls by
// lines (wheel, arrows, Page Up/Down, Space, Home/End). Assistive technology reads it as
// read-only editable text with its selection (forms/accessibility.h).

#include <QTextLayout>
#include <QWidget>

#include <memory>
#include <vector>

class QScrollBar;

namespace forms {

class ReadOnlyTextBox : public QWidget
{
    Q_OBJECT
public:
    struct Look {
        bool wraps = false;                       // else one line, as a line edit shows it
        bool scrolls = false;                     // a wrapping box's vertical scroll bar, always shown
        bool framed = false;                      // the platform's sunken frame
        Qt::Alignment alignment = Qt::AlignLeft;  // a one-line box's
        int lineStep = 0;                         // pixels from line to line; 0: the font's own line height
    };
    explicit ReadOnlyTextBox(const Look& look, QWidget* parent = nullptr);
    ~ReadOnlyTextBox() override;

    // LF ends a line; a one-line box shows a line end as a space.
    void setText(const QString& text);
    QString text() const { return text_; }

    bool wraps() const { return look_.wraps; }
    Qt::Alignment alignment() const { return look_.alignment; }
    QScrollBar* verticalScrollBar() const { return scrollBar_; }  // nullptr: the box does not scroll
    // Lines the text takes at the box's width (one per line end where it does not wrap).
    int lineCount() const;
    // The widest line's natural width in pixels, unwrapped, margins not counted.
    qreal widestLine() const;
    // The box's width beyond its text: the frame and the margins on both sides.
    int horizontalChrome() const;

    // The selection, as character positions in `text()`; start == end: none.
    int selectionStart() const { return std::min(anchor_, cursor_); }
    int selectionEnd() const { return std::max(anchor_, cursor_); }
    QString selectedText() const;
    void setSelection(int start, int end);
    void selectAll();
    void copy() const;

    // The character position under `point` (in the box's coordinates), and a character's box.
    int positionAt(QPoint point) const;
    QRect characterRect(int position) const;

Q_SIGNALS:
    void textChanged();
    void selectionChanged();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // One paragraph of the text (between line ends), laid out at the box's width.
    struct Paragraph {
        int start;  // its first character's position in `text_`
        std::unique_ptr<QTextLayout> layout;
    };
    struct LineAt {
        const Paragraph* paragraph = nullptr;
        int line = 0;
    };

    int frameWidth() const;
    QRect textArea() const;  // the text's clip, inside the frame and left of the scroll bar
    void invalidate();
    void ensureLaidOut() const;
    void layOutOneLine() const;
    void layOutWrapped() const;
    QPointF oneLineOrigin() const;        // where a one-line box's layout is drawn
    qreal lineTop(int visualLine) const;  // a wrapped line's top in its layout
    QPointF wrappedOrigin() const;
    LineAt lineAt(int visualLine) const;
    void updateScrollBar() const;
    int topLine() const;
    void selectTo(int position);

    Look look_;
    QString text_;
    QScrollBar* scrollBar_ = nullptr;
    mutable std::vector<Paragraph> paragraphs_;
    mutable bool laidOut_ = false;
    mutable int lines_ = 0;
    int anchor_ = 0, cursor_ = 0;
    bool selecting_ = false;
};

}  // namespace forms
