#pragma once
// The rock detail card: the eleven fields of one rock's row beside their labels, and its picture.
#include "forms/formdialog.h"

class setsumei : public forms::FormDialog
{
    Q_OBJECT
public:
    explicit setsumei(QWidget* parent = nullptr);

    // Field k of a rock's row goes to the box Text<k>.
    void setField(int field, const QString& text);
    QString field(int field) const;
    QSize pictureSize() const;
    // The picture of the rock named `rock`, described to assistive technology as its photograph.
    void setPicture(const QImage& picture, const QString& rock);
};
