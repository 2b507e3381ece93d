#pragma once
// The text work no window can avoid: every text a window shows, laid out with QTextLayout at
// its box's width and painted with QPainter into an image. The study windows' figures are set
// beside this floor (plus the file read, the picture decode or the bare show/hides they need).
#include "forms/formbuilder.h"
#include "forms/readonlytextbox.h"
#include "forms/surface.h"

#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextLayout>

#include <memory>
#include <vector>

struct ShownText {
    QString text;
    QRect box;  // in the window's coordinates
    QFont font;
    QColor colour;
    Qt::Alignment alignment;
    bool wraps;
};

namespace textfloor {

inline bool seenAt(QWidget* window, const QWidget* w)
{
    if (!w->isVisibleTo(window))
        return false;
    const QWidget* seen = window->childAt(w->mapTo(window, w->rect().center()));
    return seen && (seen == w || w->isAncestorOf(seen));
}

}  // namespace textfloor

// The texts a pupil sees in `window` now: its uncovered text boxes and the labels of its
// surface that no control covers.
inline std::vector<ShownText> shownTexts(QWidget* window, forms::Surface* surface)
{
    std::vector<ShownText> shown;
    for (QWidget* w : surface->findChildren<QWidget*>()) {
        if (w->objectName().isEmpty() || !textfloor::seenAt(window, w))
            continue;
        const QString text = forms::boxText(w);
        if (text.isEmpty())
            continue;
        Qt::Alignment alignment = Qt::AlignLeft;
        bool wraps = true;
        if (auto* box = qobject_cast<const forms::ReadOnlyTextBox*>(w)) {
            wraps = box->wraps();
            if (!wraps)
                alignment = box->alignment();
        } else if (auto* line = qobject_cast<const QLineEdit*>(w)) {
            alignment = line->alignment() & Qt::AlignHorizontal_Mask;
            wraps = false;
        } else if (!qobject_cast<const QPlainTextEdit*>(w)) {
            continue;  // not a text box
        }
        shown.push_back({text, QRect(w->mapTo(window, QPoint(0, 0)), w->size()), w->font(),
                         w->palette().color(QPalette::Text), alignment, wraps});
    }
    for (const forms::GraphicItem& item : surface->items()) {
        if (item.control.kind != forms::Kind::Label || !item.visible || item.text.isEmpty())
            continue;
        const QRect at = item.rect();
        if (surface->childAt(at.center()))
            continue;
        const auto& c = item.control;
        QFont font = window->font();
        if (c.points > 0)
            font.setPointSizeF(c.points);
        const Qt::Alignment alignment = (c.flags & forms::Centred) ? Qt::AlignHCenter
            : (c.flags & forms::RightAligned)                      ? Qt::AlignRight
                                                                   : Qt::AlignLeft;
        shown.push_back({item.text, QRect(surface->mapTo(window, at.topLeft()), at.size()), font, forms::colour(c.fore),
                         alignment, false});
    }
    return shown;
}

// The shown texts' layouts, made afresh by `layOut` and painted by `paint`.
class TextFloor
{
public:
    explicit TextFloor(std::vector<ShownText> texts) : texts_(std::move(texts)) {}

    void layOut()
    {
        layouts_.clear();
        for (const ShownText& t : texts_) {
            QString text = t.text;
            text.replace(u'\n', QChar::LineSeparator);
            auto layout = std::make_unique<QTextLayout>(text, t.font);
            QTextOption option(t.alignment);
            option.setWrapMode(t.wraps ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
            layout->setTextOption(option);
            layout->beginLayout();
            qreal y = 0;
            for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
                line.setLineWidth(t.box.width());
                line.setPosition({0, y});
                y += line.height();
            }
            layout->endLayout();
            layouts_.push_back(std::move(layout));
        }
    }

    void paint(QImage& image) const
    {
        QPainter p(&image);
        for (std::size_t i = 0; i < texts_.size(); ++i) {
            p.setPen(texts_[i].colour);
            layouts_[i]->draw(&p, texts_[i].box.topLeft());
        }
    }

    std::size_t count() const { return texts_.size(); }

private:
    std::vector<ShownText> texts_;
    std::vector<std::unique_ptr<QTextLayout>> layouts_;
};

// An image to paint a window's texts into, at the window's size and pixel ratio.
inline QImage imageFor(const QWidget* window)
{
    QImage image(window->size() * window->devicePixelRatio(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(window->devicePixelRatio());
    image.fill(Qt::white);
    return image;
}
