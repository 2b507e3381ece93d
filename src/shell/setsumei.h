#pragma once
// The rock detail card: the eleven fields of one rock's row beside their labels, and its picture.
#include <QDialog>

namespace forms { class Surface; }

class setsumei : public QDialog
{
    Q_OBJECT
public:
    explicit setsumei(QWidget* parent = nullptr);

    // Field k of a rock's row goes to the box Text<k>.
    void setField(int field, const QString& text);
    QString field(int field) const;
    QSize pictureSize() const;
    void setPicture(const QImage& picture);
    forms::Surface* surface() const { return surface_; }

private:
    forms::Surface* surface_;
};
