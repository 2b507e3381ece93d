#pragma once
#include <QDateTime>
#include <QObject>

#include <functional>

class QLabel;
class QStatusBar;
class QTimer;

namespace platform {

// The status bar's date and time panels (system short date, hours:minutes). They update
// themselves at each minute boundary by a single-shot timer, never by polling.
class ClockPanels : public QObject
{
    Q_OBJECT
public:
    using Now = std::function<QDateTime()>;

    // Adds three panels to `bar`: an empty text panel, the date, the time, with the given
    // widths in pixels.
    ClockPanels(QStatusBar* bar, int textWidth, int dateWidth, int timeWidth, Now now = {});

    QLabel* datePanel() const { return date_; }
    QLabel* timePanel() const { return time_; }
    // Milliseconds to the next minute boundary from `now` (for tests).
    static int msecsToNextMinute(const QDateTime& now);
    void refresh();  // shows the current date and time and re-arms the timer

private:
    Now now_;
    QLabel* text_;
    QLabel* date_;
    QLabel* time_;
    QTimer* timer_;
};

}  // namespace platform
