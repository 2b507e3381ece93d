#pragma once
// A window's (or a tab page's) drawing surface: it paints the graphic items of its control
// table beneath all of its child widgets.

#include "forms/control.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QWidget>

#include <vector>

namespace forms {

// A painted item owns a copy of its row, with the row's strings taken into its own QStrings,
// so nothing refers back into the table it was built from.
struct GraphicItem {
    explicit GraphicItem(const Control& row);

    Control control;  // its strings are empty here: see `name()` and `text`
    QString itemName;
    QString text;
    QImage picture;  // for Kind::Picture; null: an empty box
    // What assistive technology calls a picture; a picture without one (an emblem) is silent.
    QString description;
    bool visible = true;
    // A FitsText label's box, measured when its text was last seen, so that painting does
    // not measure again.
    mutable QString fittedText;
    mutable QSize fitted;

    QString name() const { return itemName; }
    QRect rect() const;  // in pixels on the surface; a line's bounding box
};

class Surface : public QWidget
{
    Q_OBJECT
public:
    explicit Surface(Colour background, QWidget* parent = nullptr);

    // Items in table order, topmost first.
    void addItem(const Control& control);
    // The item named `name`; fails loudly when there is none.
    GraphicItem* item(std::string_view name);
    const GraphicItem* item(std::string_view name) const;
    const GraphicItem* findItem(std::string_view name) const;  // nullptr when there is none
    const std::vector<GraphicItem>& items() const { return items_; }
    // The topmost visible graphic item under `point`, or nullptr.
    const GraphicItem* itemAt(QPoint point) const;

    void setPicture(std::string_view name, const QImage& picture);
    void setPictureDescription(std::string_view name, const QString& description);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<GraphicItem> items_;
};

}  // namespace forms
