#pragma once
// The version dialog: emblem, title, version and the maker's line.
#include <QDialog>

namespace forms { class Surface; }

class ver : public QDialog
{
    Q_OBJECT
public:
    explicit ver(QWidget* parent = nullptr);
    forms::Surface* surface() const { return surface_; }

private:
    forms::Surface* surface_;
};
