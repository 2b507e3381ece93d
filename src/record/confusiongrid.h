#pragma once
// The answers given for each rock, drawn as a grid of coloured cells: a row per rock asked, a
// column per name answered, both in catalogue order. Right answers (the diagonal) are green,
// wrong ones red, deeper the more often they were given, so the pairs a pupil mixes up stand
// out at a glance.
//
// The arrow keys move a current cell; a screen reader reads the grid as a table of cells
// ("安山岩を玄武岩と答えた：3回") and its description names the pairs mixed up most. A cell's
// tooltip is its text. The class's grid sums many pupils: given how many pupils gave each answer,
// every cell also says that ("安山岩を玄武岩と答えた：9人、23回").

#include <QStringList>
#include <QWidget>

#include <array>
#include <optional>

namespace record {

// A heading set one character a line, as vertical writing sets it: the long-vowel mark ー of
// チャート stands upright (︱) instead of lying across the column.
QStringList verticalLines(const QString& heading);

class ConfusionGrid : public QWidget
{
    Q_OBJECT
public:
    using Counts = std::array<std::array<int, 12>, 12>;  // [asked − 1][answered − 1]
    // Rock numbers 1..12; 0: no cell.
    struct Cell {
        int asked = 0, answered = 0;
        bool operator==(const Cell&) const = default;
    };

    explicit ConfusionGrid(QWidget* parent = nullptr);

    void setCounts(const Counts& counts);
    const Counts& counts() const { return counts_; }
    // The class's grid: how many pupils gave each answer (the counts are then all their answers).
    void setPupilCounts(const Counts& pupils);

    Cell cellAt(QPoint position) const;
    QRect cellRect(Cell cell) const;
    // Where line `line` (0-based) of the column title of rock `answered` is drawn.
    QRect columnTitleLineRect(int answered, int line) const;
    // What a screen reader says of the cell: "安山岩を玄武岩と答えた：3回".
    QString cellText(Cell cell) const;
    QColor cellColour(Cell cell) const;
    Cell currentCell() const { return current_; }
    void setCurrentCell(Cell cell);
    // The pairs mixed up most, in words.
    QString summaryText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void describe();

    Counts counts_{};
    std::optional<Counts> pupils_;
    Cell current_{1, 1};
};

}  // namespace record
