#pragma once
// A window's (or a tab page's) drawing surface: it paints the graphic items of its control
// table beneath all of its child widgets.

#include "forms/control.h"

#include <QImage>
#include <QString>
#include <QWidget>
#include <vector>

namespace forms {

struct GraphicItem {
    const Control* control;
    QString text;
    QImage picture;  // for Kind::Picture; null: an empty box
    bool visible = true;
    // A FitsText label's box, measured when its text was last seen, so that painting does
    // not measure again.
    mutable QString fittedText;
    mutable QSize fitted;

    QString name() const;
    QRect rect() const;  // in pixels on the surface; a line's bounding box
};

class Surface : public QWidget
{
    Q_OBJECT
public:
    explicit Surface(quint32 background, QWidget* parent = nullptr);

    // Items in table order, topmost first.
    void addItem(const Control& control);
    GraphicItem* item(std::string_view name);
    const std::vector<GraphicItem>& items() const { return items_; }
    // The topmost visible graphic item under `point`, or nullptr.
    const GraphicItem* itemAt(QPoint point) const;

    void setPicture(std::string_view name, const QImage& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<GraphicItem> items_;
};

}  // namespace forms
