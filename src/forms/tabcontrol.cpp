#include "forms/tabcontrol.h"

#include "forms/fonts.h"
#include "forms/surface.h"
#include "forms/units.h"

#include <QMouseEvent>
#include <QPainter>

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
            // A caption wider than its tab is set smaller rather than cut off.
            QFont font = pGothic(owner_->captionPoints_);
            const QString& caption = owner_->captions_[i];
            while (font.pointSizeF() > 6 && QFontMetrics(font).horizontalAdvance(caption) > r.width() - 6)
                font.setPointSizeF(font.pointSizeF() - 0.5);
            p.setFont(font);
            p.setPen(Qt::black);
            p.drawText(r, Qt::AlignCenter, caption);
        }
        p.setPen(QColor(255, 255, 255));
        const int y = height() - 1;
        const QRect front = owner_->tabRect(owner_->currentIndex());
        p.drawLine(0, y, front.left(), y);
        p.drawLine(front.right(), y, width(), y);
    }

private:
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
