#include "forms/tabcontrol.h"

#include "forms/fonts.h"
#include "forms/surface.h"
#include "forms/units.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace forms {

class TabControl::Strip : public QWidget
{
public:
    explicit Strip(TabControl* owner) : QWidget(owner), owner_(owner) {}

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        for (int i = 0; i < owner_->count(); ++i)
            if (owner_->tabRect(i).contains(event->position().toPoint()))
                owner_->setCurrentIndex(i);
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
            drawCaption(p, owner_->captions_[i], r.adjusted(3, 0, -3, 0));
        }
        p.setPen(QColor(255, 255, 255));
        const int y = height() - 1;
        const QRect front = owner_->tabRect(owner_->currentIndex());
        p.drawLine(0, y, front.left(), y);
        p.drawLine(front.right(), y, width(), y);
    }

private:
    // A caption wider than its tab is set smaller, and on two tight lines if need be, rather
    // than cut off. The break goes after the ideographic comma nearest the middle.
    void drawCaption(QPainter& p, const QString& caption, const QRect& box) const
    {
        p.setPen(Qt::black);
        QFont font = pGothic(owner_->captionPoints_);
        for (; font.pointSizeF() >= 8; font.setPointSizeF(font.pointSizeF() - 0.25))
            if (QFontMetrics(font).horizontalAdvance(caption) <= box.width()) {
                p.setFont(font);
                p.drawText(box, Qt::AlignCenter, caption);
                return;
            }

        qsizetype split = caption.size() / 2;
        for (qsizetype i = 0, best = caption.size(); i < caption.size(); ++i)
            if (caption[i] == u'、' && std::abs(i + 1 - caption.size() / 2) < best) {
                best = std::abs(i + 1 - caption.size() / 2);
                split = i + 1;
            }
        const QString lines[] = {caption.left(split), caption.mid(split)};
        font.setPointSizeF(owner_->captionPoints_);
        for (; font.pointSizeF() > 5; font.setPointSizeF(font.pointSizeF() - 0.25)) {
            const QFontMetrics metrics(font);
            if (std::max(metrics.horizontalAdvance(lines[0]), metrics.horizontalAdvance(lines[1])) <= box.width()
                && 2 * metrics.ascent() <= box.height())
                break;
        }
        p.setFont(font);
        const int lineHeight = QFontMetrics(font).ascent();
        const int top = box.top() + (box.height() - 2 * lineHeight) / 2;
        for (int line = 0; line < 2; ++line)
            p.drawText(QRect(box.left(), top + line * lineHeight, box.width(), lineHeight),
                       Qt::AlignHCenter | Qt::AlignBottom | Qt::TextDontClip, lines[line]);
    }

    TabControl* owner_;
};

TabControl::TabControl(quint32 background, int slotsPerRow, int stripHeight, double captionPoints,
                       QWidget* parent)
    : QWidget(parent), background_(background), slotsPerRow_(slotsPerRow), stripHeight_(stripHeight),
      captionPoints_(captionPoints), strip_(new Strip(this))
{
}

Surface* TabControl::addTab(const QString& caption)
{
    auto* page = new Surface(background_, this);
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
    Q_EMIT currentChanged(index);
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
