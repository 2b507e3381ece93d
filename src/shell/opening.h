#pragma once
// The start-up splash: title and version for half a second, then the main window.
#include "forms/surface.h"

#include <memory>

class LoadStart;
class QTimer;
class pelvaromain;

class opening : public forms::Surface
{
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 500;

    explicit opening(QWidget* parent = nullptr);
    ~opening() override;
    QTimer* timer() const { return Timer1; }
    // What the timer's tick does: the main window, loaded and shown.
    void showMainWindow();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer* Timer1;
    std::unique_ptr<LoadStart> start_;  // the main window's load step, begun while this shows
    pelvaromain* main_ = nullptr;       // built while this shows, until the tick shows it
    bool loadBegun_ = false;
};
