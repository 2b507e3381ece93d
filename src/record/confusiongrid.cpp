/*
 * Draws a square table of how often an asked rock (its row) was given a certain answer (its
 * column), and lets mouse, keyboard and screen reader move through its cells. Cells are numbered
 * from 1 while the count arrays start at 0, so lookups subtract one. setCounts and setPupilCounts
 * store the numbers and rewrite the spoken summary; colours and cell texts are worked out from
 * them on demand. Keys, clicks, focus ring and accessible interfaces share one current cell, and
 * the first grid constructed installs the factory that makes those interfaces.
 */
#include "record/confusiongrid.h"

#include "data/catalogue.h"
#include "forms/fonts.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace record {
namespace {

constexpr int kCell = 28;
constexpr int kRowTitles = 84;     // rock names left of the rows
constexpr int kColumnTitles = 80;  // rock names above the columns, written top to bottom
constexpr int kRocks = data::kRockCount;

const QColor kRightColour(0, 150, 70);
const QColor kWrongColour(215, 30, 30);

// The grid to assistive technology: a table whose cells are read with their counts. A cell may be
// asked after its grid has gone (a screen reader holds interfaces of its own): it then answers
// nothing.
class CellInterface : public QAccessibleInterface
{
public:
    CellInterface(ConfusionGrid* grid, ConfusionGrid::Cell cell) : grid_(grid), cell_(cell) {}
    bool isValid() const override { return grid_; }
    // A cell is only a painted area with no QObject of its own, so Qt knows it by the id that
    // GridInterface::child registers.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return grid_ ? grid_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return grid_ ? QAccessible::queryAccessibleInterface(grid_) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        return grid_ && t == QAccessible::Name ? grid_->cellText(cell_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!grid_)
            return {};
        const QRect r = grid_->cellRect(cell_);
        return QRect(grid_->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.focusable = true;
        s.readOnly = true;
        s.invalid = !grid_;
        s.focused = grid_ && grid_->hasFocus() && grid_->currentCell() == cell_;
        return s;
    }

private:
    // Turns null when the grid is destroyed, which is what isValid and the guards in the other
    // methods test.
    QPointer<ConfusionGrid> grid_;
    ConfusionGrid::Cell cell_;
};

// The table as a flat list of kRocks * kRocks children, row by row. Cell interfaces are made when
// first asked for and then kept, so a client asking again for the same index gets the same object.
class GridInterface : public QAccessibleWidget
{
public:
    explicit GridInterface(ConfusionGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}
    ~GridInterface() override
    {
        // The cells belong to no QObject, so destroying the widget would not remove them from Qt's
        // registry; the table deletes the ones it registered. A zero id is a cell nobody asked
        // for.
        for (QAccessible::Id id : ids_)
            if (id)
                QAccessible::deleteAccessibleInterface(id);
    }
    int childCount() const override { return kRocks * kRocks; }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        QAccessible::Id& id = ids_[std::size_t(index)];
        if (!id) {
            // Row and column come from the flat index: kRocks + 2 gives row 2, column 3. childAt,
            // focusChild and setCurrentCell use the inverse, (2 - 1) * kRocks + 3 - 1, so all of
            // these must change together.
            auto* cell = new CellInterface(grid(), {index / kRocks + 1, index % kRocks + 1});
            id = QAccessible::registerAccessibleInterface(cell);
        }
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Looks only at cells already registered: an interface this table never handed out cannot
        // be its child, and the search creates none.
        for (int i = 0; i < childCount(); ++i)
            if (ids_[std::size_t(i)] && QAccessible::accessibleInterface(ids_[std::size_t(i)]) == child)
                return i;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const ConfusionGrid::Cell c = grid()->cellAt(grid()->mapFromGlobal(QPoint(x, y)));
        // An asked of 0 is cellAt's answer for a point outside the cells, such as one over the
        // rock names.
        return c.asked ? child((c.asked - 1) * kRocks + c.answered - 1) : nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        const ConfusionGrid::Cell c = grid()->currentCell();
        return grid()->hasFocus() ? child((c.asked - 1) * kRocks + c.answered - 1) : nullptr;
    }

private:
    ConfusionGrid* grid() const { return static_cast<ConfusionGrid*>(widget()); }
    mutable std::array<QAccessible::Id, kRocks * kRocks> ids_{};
};

// Qt offers the factory class names and objects of all kinds; null leaves the others to Qt's own
// interfaces. The name must match the class with its namespace, or the grid loses its table of
// cells.
QAccessibleInterface* gridFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("record::ConfusionGrid") && object && object->isWidgetType())
        return new GridInterface(static_cast<ConfusionGrid*>(object));
    return nullptr;
}

}  // namespace

namespace {

// The vertical long vowel mark is drawn as the horizontal ー turned a quarter turn, which is
// what the vertical form looks like, so that it looks the same whatever Japanese fonts the
// system has (IPA Gothic has no vertical forms; Noto CJK, Ubuntu's default, has them).
void drawUpright(QPainter& p, const QRect& r, const QString& line)
{
    if (line != QString(u'\uFE31')) {
        p.drawText(r, Qt::AlignCenter, line);
        return;
    }
    p.save();
    p.translate(QRectF(r).center());
    p.rotate(90);
    p.drawText(QRectF(-r.height() / 2.0, -r.width() / 2.0, r.height(), r.width()), Qt::AlignCenter, u"ー"_qs);
    p.restore();
}

}  // namespace

// Splits a heading into one string a character and swaps the long vowel mark for its vertical
// form, the one character drawUpright looks for. An empty heading gives no lines.
QStringList verticalLines(const QString& heading)
{
    QStringList lines;
    for (QChar c : heading)
        lines << (c == u'\u30FC' ? QString(u'\uFE31') : QString(c));
    return lines;
}

ConfusionGrid::ConfusionGrid(QWidget* parent) : QWidget(parent)
{
    // A static's initialiser runs once, so the factory is installed a single time however many
    // grids are made.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(gridFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setFocusPolicy(Qt::StrongFocus);
    setFont(forms::pGothic(9));
    setAccessibleName(u"まちがえやすい組み合わせ"_qs);
    describe();
}

void ConfusionGrid::setCounts(const Counts& counts)
{
    counts_ = counts;
    describe();
    update();
}

// The two extra pixels leave room for the outline of the last row and column, which drawRect puts
// one pixel beyond the cell.
QSize ConfusionGrid::sizeHint() const { return {kRowTitles + kRocks * kCell + 2, kColumnTitles + kRocks * kCell + 2}; }

QRect ConfusionGrid::cellRect(Cell c) const
{
    return {kRowTitles + (c.answered - 1) * kCell, kColumnTitles + (c.asked - 1) * kCell, kCell, kCell};
}

QRect ConfusionGrid::columnTitleLineRect(int answered, int line) const
{
    // Column titles top to bottom, one character a line, ending just above the grid.
    const int lineHeight = QFontMetrics(font()).height() - 2;
    const int lines = int(verticalLines(data::rockName(answered)).size());
    return {cellRect({1, answered}).left(), kColumnTitles - 4 - (lines - line) * lineHeight, kCell, lineHeight};
}

ConfusionGrid::Cell ConfusionGrid::cellAt(QPoint p) const
{
    const int column = p.x() - kRowTitles, row = p.y() - kColumnTitles;
    // Negative offsets must go before the division, which rounds towards zero: x = 80 gives -4,
    // and -4 / 28 + 1 would pass for column 1. x = 112 gives 28, so column 2.
    if (column < 0 || row < 0 || column >= kRocks * kCell || row >= kRocks * kCell)
        return {};
    return {row / kCell + 1, column / kCell + 1};
}

void ConfusionGrid::setPupilCounts(const Counts& pupils)
{
    // No repaint is needed: the painted numbers and colours come from counts_ alone. The pupils'
    // counts change only the cell texts and the ranking in the summary.
    pupils_ = pupils;
    describe();
    setToolTip(cellText(current_));
}

QString ConfusionGrid::cellText(Cell c) const
{
    // Both numbers must be 1 or more: a 0 would wrap round to a huge index.
    const std::size_t a = std::size_t(c.asked - 1), b = std::size_t(c.answered - 1);
    const QString how =
        pupils_ ? u"%1人、%2回"_qs.arg((*pupils_)[a][b]).arg(counts_[a][b]) : u"%1回"_qs.arg(counts_[a][b]);
    if (c.asked == c.answered)
        return u"%1を正しく答えた：%2"_qs.arg(data::rockName(c.asked), how);
    return u"%1を%2と答えた：%3"_qs.arg(data::rockName(c.asked), data::rockName(c.answered), how);
}

QColor ConfusionGrid::cellColour(Cell c) const
{
    const int n = counts_[std::size_t(c.asked - 1)][std::size_t(c.answered - 1)];
    if (n == 0)
        return Qt::white;
    // Deeper with the share of that rock's answers: a pair mixed up in half the answers is
    // strong whether the rock was asked four times or forty.
    int answers = 0;
    for (int x : counts_[std::size_t(c.asked - 1)])
        answers += x;
    // The divisor cannot be 0, since n is part of the sum and a cell without answers has returned
    // above.
    const double share = double(n) / answers;
    const QColor full = c.asked == c.answered ? kRightColour : kWrongColour;
    // Starts at a quarter so that even a rare answer stands out from the white of none. A right
    // answer with a share of 0.5 has depth 0.625, which mixes (0, 150, 70) with white into (95,
    // 189, 139).
    const double depth = 0.25 + 0.75 * share;
    const auto mix = [depth](int to) { return int(255 + (to - 255) * depth); };
    return QColor(mix(full.red()), mix(full.green()), mix(full.blue()));
}

QString ConfusionGrid::summaryText() const
{
    struct Pair {
        int asked, answered, count;
    };
    std::vector<Pair> pairs;
    // The class's grid ranks its pairs by the pupils who mixed them up, a pupil's by the answers.
    const Counts& ranked = pupils_ ? *pupils_ : counts_;
    for (int a = 1; a <= kRocks; ++a)
        for (int b = 1; b <= kRocks; ++b)
            if (a != b && ranked[std::size_t(a - 1)][std::size_t(b - 1)] > 0)
                pairs.push_back({a, b, ranked[std::size_t(a - 1)][std::size_t(b - 1)]});
    if (pairs.empty())
        return u"まちがえた答えはありません。"_qs;
    // Pairs with equal counts keep the order of the grid, by row and then by column, so the same
    // counts give the same sentence.
    std::stable_sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) { return x.count > y.count; });
    QStringList said;
    for (std::size_t i = 0; i < std::min<std::size_t>(pairs.size(), 3); ++i)
        said << u"%1を%2と%3%4"_qs.arg(data::rockName(pairs[i].asked), data::rockName(pairs[i].answered))
                    .arg(pairs[i].count)
                    .arg(pupils_ ? u"人"_qs : u"回"_qs);
    return u"多いまちがい：%1。"_qs.arg(said.join(u'、'));
}

void ConfusionGrid::describe() { setAccessibleDescription(summaryText()); }

void ConfusionGrid::setCurrentCell(Cell c)
{
    // The key handler relies on this clamping: a step past an edge lands on the same cell and ends
    // at the comparison below, with no repaint or event.
    c.asked = std::clamp(c.asked, 1, kRocks);
    c.answered = std::clamp(c.answered, 1, kRocks);
    if (c == current_)
        return;
    // The old cell is marked for repainting before current_ moves on, or its focus ring would stay
    // on the screen.
    update(cellRect(current_));
    current_ = c;
    update(cellRect(current_));
    setToolTip(cellText(current_));
    if (hasFocus() && QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        // The index must be the one GridInterface::child takes, so that the screen reader is sent
        // to the new cell.
        event.setChild((c.asked - 1) * kRocks + c.answered - 1);
        QAccessible::updateAccessibility(&event);
    }
}

// The tooltip of the cell under the pointer; the current cell's when the keyboard asks.
bool ConfusionGrid::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (const Cell c = cellAt(help->pos()); c.asked) {
            QToolTip::showText(help->globalPos(), cellText(c), this, cellRect(c));
            return true;
        }
        // Between cells the event is finished here as well; QWidget's own handling would show the
        // stored tooltip, which speaks of the current cell.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}

void ConfusionGrid::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    for (int n = 1; n <= kRocks; ++n) {
        const QString name = data::rockName(n);
        const QRect row = cellRect({n, 1});
        p.setPen(palette().windowText().color());
        p.drawText(QRect(0, row.top(), kRowTitles - 6, kCell), Qt::AlignRight | Qt::AlignVCenter, name);
        const QStringList lines = verticalLines(name);
        for (int i = 0; i < lines.size(); ++i)
            drawUpright(p, columnTitleLineRect(n, i), lines[i]);
    }
    for (int a = 1; a <= kRocks; ++a) {
        for (int b = 1; b <= kRocks; ++b) {
            const QRect r = cellRect({a, b});
            p.fillRect(r, cellColour({a, b}));
            p.setPen(QColor(170, 170, 170));
            p.drawRect(r);
            const int n = counts_[std::size_t(a - 1)][std::size_t(b - 1)];
            if (n > 0) {
                // Digits turn white on dark cells. An all-right row has lightness (150 + 0) / 2 =
                // 75 and gets white; at half the answers it is (189 + 95) / 2 = 142, so black.
                p.setPen(cellColour({a, b}).lightness() < 140 ? Qt::white : Qt::black);
                p.drawText(r, Qt::AlignCenter, QString::number(n));
            }
        }
    }
    // Drawn after the cells, since their fills would cover parts of the ring.
    if (hasFocus()) {
        p.setPen(QPen(palette().highlight().color(), 3));
        p.setBrush(Qt::NoBrush);
        p.drawRect(cellRect(current_).adjusted(1, 1, -1, -1));
    }
}

void ConfusionGrid::keyPressEvent(QKeyEvent* event)
{
    Cell c = current_;
    switch (event->key()) {
    case Qt::Key_Left: --c.answered; break;
    case Qt::Key_Right: ++c.answered; break;
    case Qt::Key_Up: --c.asked; break;
    case Qt::Key_Down: ++c.asked; break;
    case Qt::Key_Home: c.answered = 1; break;
    case Qt::Key_End: c.answered = kRocks; break;
    // Other keys go to the base class and leave the current cell alone.
    default: QWidget::keyPressEvent(event); return;
    }
    setCurrentCell(c);
}

void ConfusionGrid::mousePressEvent(QMouseEvent* event)
{
    const Cell c = cellAt(event->position().toPoint());
    // A click on the rock names changes nothing.
    if (c.asked)
        setCurrentCell(c);
    QWidget::mousePressEvent(event);
}

void ConfusionGrid::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    setToolTip(cellText(current_));
    update();
}

void ConfusionGrid::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // Repaints without the ring, which paintEvent draws only while the grid has the focus.
    update();
}

}  // namespace record
