#include "forms/tabcontrol.h"

#include "forms/accessibility.h"
#include "forms/fonts.h"
#include "forms/surface.h"
#include "forms/units.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <cstdlib>

namespace forms {

class TabControl::Strip : public QWidget
{
public:
    explicit Strip(TabControl* owner) : QWidget(owner), owner_(owner)
    {
        // As a tab bar: Tab reaches it, a click on a tab leaves the focus where it was.
        setFocusPolicy(Qt::TabFocus);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        for (int i = 0; i < owner_->count(); ++i)
            if (owner_->tabRect(i).contains(event->position().toPoint()))
                owner_->pressTab(i);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        // A pupil on the keyboard sees where the focus is, as after Tab (the style draws focus
        // frames only once the keyboard has been used in the window).
        if (!window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
            window()->setAttribute(Qt::WA_KeyboardFocusChange);
            update();
        }
        const int current = owner_->currentIndex();
        int chosen = -1;
        switch (event->key()) {
        case Qt::Key_Left: chosen = current - 1; break;
        case Qt::Key_Right: chosen = current + 1; break;
        case Qt::Key_Home: chosen = 0; break;
        case Qt::Key_End: chosen = owner_->count() - 1; break;
        default: QWidget::keyPressEvent(event); return;
        }
        if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
            QWidget::keyPressEvent(event);
            return;
        }
        if (chosen >= 0 && chosen < owner_->count())
            owner_->pressTab(chosen);
    }

    void focusInEvent(QFocusEvent* event) override
    {
        QWidget::focusInEvent(event);
        update();
        // The bridge reads the focused page tab, not the list.
        if (QAccessible::isActive() && owner_->currentIndex() >= 0) {
            QAccessibleEvent focus(this, QAccessible::Focus);
            focus.setChild(owner_->currentIndex());
            QAccessible::updateAccessibility(&focus);
        }
    }

    void resizeEvent(QResizeEvent*) override { fitted_.clear(); }

    void focusOutEvent(QFocusEvent* event) override
    {
        QWidget::focusOutEvent(event);
        update();
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QColor face = colour(owner_->background_);
        for (int i = 0; i < owner_->count(); ++i) {
            const bool front = i == owner_->currentIndex();
            QRect r = owner_->tabRect(i).adjusted(0, front ? 0 : 2, -1, front ? 1 : 0);
            p.fillRect(r, front ? face : face.darker(108));
            p.setPen(QColor(255, 255, 255));
            p.drawLine(r.topLeft(), r.bottomLeft());
            p.drawLine(r.topLeft(), r.topRight());
            p.setPen(QColor(128, 128, 128));
            p.drawLine(r.topRight(), r.bottomRight());
            p.setPen(Qt::black);
            caption(i, r.adjusted(3, 0, -3, 0)).draw(p, r.adjusted(3, 0, -3, 0));
            if (front && hasFocus()) {
                QStyleOptionFocusRect focus;
                focus.initFrom(this);
                focus.rect = r.adjusted(3, 3, -3, -2);
                focus.backgroundColor = face;
                style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
            }
        }
        p.setPen(QColor(255, 255, 255));
        const int y = height() - 1;
        const QRect front = owner_->tabRect(owner_->currentIndex());
        p.drawLine(0, y, front.left(), y);
        p.drawLine(front.right(), y, width(), y);
    }

private:
    // A caption set to fit its tab: its font and its one or two lines, fitted once for the
    // tab's size (a front tab stands two pixels taller than the others, so both are kept).
    struct FittedCaption {
        QSize box;
        QFont font;
        QStringList lines;    // one, or two tight lines
        int lineHeight = 0;   // of two lines: the font's, from a line's top to the next
        int lineTop[2] = {};  // of two lines: where each line's box begins below the tab's top

        void draw(QPainter& p, const QRect& at) const
        {
            p.setFont(font);
            if (lines.size() == 1) {
                p.drawText(at, Qt::AlignCenter, lines[0]);
                return;
            }
            for (int n = 0; n < 2; ++n)
                p.drawText(QRect(at.left(), at.top() + lineTop[n], at.width(), lineHeight),
                           Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, lines[n]);
        }
    };

    const FittedCaption& caption(int index, const QRect& box)
    {
        fitted_.resize(std::size_t(owner_->count()));
        auto& sizes = fitted_[std::size_t(index)];
        for (const FittedCaption& f : sizes)
            if (f.box == box.size())
                return f;
        sizes.push_back(fit(owner_->captions_[index], box.size()));
        return sizes.back();
    }

    // A caption wider than its tab is set smaller, and on two tight lines if need be, rather
    // than cut off. The break goes after the ideographic comma nearest the middle. Two lines
    // are stacked by their ink, not by the font's line height (in some Gothic faces half as
    // much again as the characters), so that they stand as large as the tab allows and wholly
    // inside it.
    FittedCaption fit(const QString& caption, QSize box) const
    {
        QFont font = pGothic(owner_->captionPoints_);
        for (; font.pointSizeF() >= 8; font.setPointSizeF(font.pointSizeF() - 0.25))
            if (QFontMetrics(font).horizontalAdvance(caption) <= box.width())
                return {box, font, {caption}, 0, {}};

        qsizetype split = caption.size() / 2;
        for (qsizetype i = 0, best = caption.size(); i < caption.size(); ++i)
            if (caption[i] == u'、' && std::abs(i + 1 - caption.size() / 2) < best) {
                best = std::abs(i + 1 - caption.size() / 2);
                split = i + 1;
            }
        const QString lines[] = {caption.left(split), caption.mid(split)};
        constexpr qreal kGap = 1;     // between the lines' ink
        constexpr qreal kMargin = 1;  // above and below the ink, clear of the tab's edges
        QRectF ink[2];                // each line's ink about its baseline
        for (font.setPointSizeF(owner_->captionPoints_);; font.setPointSizeF(font.pointSizeF() - 0.25)) {
            const QFontMetricsF metrics(font);
            for (int n = 0; n < 2; ++n)
                ink[n] = metrics.tightBoundingRect(lines[n]);
            const bool fits =
                std::max(metrics.horizontalAdvance(lines[0]), metrics.horizontalAdvance(lines[1])) <= box.width() &&
                ink[0].height() + kGap + ink[1].height() <= box.height() - 2 * kMargin;
            if (fits || font.pointSizeF() <= 5)
                break;
        }
        // A line drawn from the top of its box has its baseline one ascent below that top.
        const QFontMetrics metrics(font);
        const qreal inkTop = (box.height() - (ink[0].height() + kGap + ink[1].height())) / 2;
        const qreal baselines[2] = {inkTop - ink[0].top(), inkTop + ink[0].height() + kGap - ink[1].top()};
        return {box,
                font,
                {lines[0], lines[1]},
                metrics.height(),
                {qRound(baselines[0]) - metrics.ascent(), qRound(baselines[1]) - metrics.ascent()}};
    }

    std::vector<std::vector<FittedCaption>> fitted_;  // per tab, per tab size seen
    TabControl* owner_;
};

TabControl::TabControl(quint32 background, int slotsPerRow, int stripHeight, double captionPoints, QWidget* parent)
    : QWidget(parent), background_(background), slotsPerRow_(slotsPerRow), stripHeight_(stripHeight),
      captionPoints_(captionPoints), strip_(new Strip(this))
{
    installAccessibility();
    // QTabWidget's keys, from anywhere in the window.
    const auto onKeys = [this](QKeySequence keys, void (TabControl::*press)()) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, press);
    };
    onKeys(QKeySequence(Qt::CTRL | Qt::Key_Tab), &TabControl::pressNextTab);
    onKeys(QKeySequence(Qt::CTRL | Qt::Key_PageDown), &TabControl::pressNextTab);
    onKeys(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), &TabControl::pressPreviousTab);
    onKeys(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), &TabControl::pressPreviousTab);
    onKeys(QKeySequence(Qt::CTRL | Qt::Key_PageUp), &TabControl::pressPreviousTab);
}

QWidget* TabControl::strip() const { return strip_; }

Surface* TabControl::addTab(const QString& caption)
{
    auto* page = new Surface(background_, this);
    page->setAccessibleName(caption);
    page->setGeometry(rect());
    page->setVisible(pages_.empty());
    captions_ << caption;
    pages_.push_back(page);
    if (current_ < 0)
        current_ = 0;
    strip_->raise();
    strip_->update();
    return page;
}

void TabControl::setCurrentIndex(int index)
{
    if (index == current_ || index < 0 || index >= count())
        return;
    pages_[std::size_t(index)]->show();
    pages_[std::size_t(current_)]->hide();
    current_ = index;
    strip_->update();
    if (QAccessible::isActive()) {
        if (strip_->hasFocus()) {
            QAccessibleEvent focus(strip_, QAccessible::Focus);
            focus.setChild(index);
            QAccessible::updateAccessibility(&focus);
        }
        QAccessibleEvent selection(strip_, QAccessible::Selection);
        selection.setChild(index);
        QAccessible::updateAccessibility(&selection);
    }
    Q_EMIT currentChanged(index);
}

void TabControl::pressTab(int index) { setCurrentIndex(index); }

// Round the strip, as QTabWidget's Ctrl+Tab goes.
void TabControl::pressNextTab()
{
    if (count() > 0)
        pressTab((current_ + 1) % count());
}

void TabControl::pressPreviousTab()
{
    if (count() > 0)
        pressTab((current_ + count() - 1) % count());
}

QRect TabControl::tabRect(int index) const
{
    const int slot = width() / slotsPerRow_;
    return {index * slot, 0, slot, stripHeight_};
}

void TabControl::resizeEvent(QResizeEvent*)
{
    strip_->setGeometry(0, 0, width(), stripHeight_ + 1);
    for (Surface* page : pages_)
        page->setGeometry(rect());
}

}  // namespace forms
