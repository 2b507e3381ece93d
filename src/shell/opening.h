#pragma once
// The start-up splash: title and version for half a second, then the main window.
#include "forms/surface.h"

class QTimer;

class opening : public forms::Surface
{
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 500;

    explicit opening(QWidget* parent = nullptr);
    QTimer* timer() const { return Timer1; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showMainWindow();

    QTimer* Timer1;
};
