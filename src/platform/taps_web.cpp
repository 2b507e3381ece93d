#include "platform/taps.h"

#include <QPointer>
#include <QTimer>
#include <QTouchEvent>
#include <QWindow>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <qpa/qwindowsysteminterface.h>

#include <cmath>

namespace platform {
namespace {

class TouchTidier : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<QWindow*>(watched);
        if (!window)
            return false;
        // The page draws a window's title bar and answers only the mouse there: a tap on the close
        // box closes the window as a click does.
        if (event->type() == QEvent::TouchBegin)
            closing_ = onCloseBox(window, static_cast<QTouchEvent*>(event)) ? window : nullptr;
        if (event->type() == QEvent::TouchEnd && closing_ == window &&
            onCloseBox(window, static_cast<QTouchEvent*>(event))) {
            closing_ = nullptr;
            QTimer::singleShot(0, window, [w = QPointer<QWindow>(window)] {
                if (w)
                    w->close();
            });
        }
        if (event->type() == QEvent::TouchCancel) {
            // Qt answers a cancel with a release of no button, which a pressed button ignores: it
            // stays down and keeps the mouse. A release of the left button far outside every
            // control lets it go without a click.
            const QPointF away(-100000, -100000);
            QWindowSystemInterface::handleMouseEvent(window, away, window->mapToGlobal(away), Qt::NoButton,
                                                     Qt::LeftButton, QEvent::MouseButtonRelease);
        }
        if (event->type() == QEvent::TouchEnd || event->type() == QEvent::TouchCancel) {
            // After the clicks Qt makes of the touch: the finger has left, so has the pointer.
            QTimer::singleShot(0, window, [w = QPointer<QWindow>(window)] {
                if (w)
                    QWindowSystemInterface::handleLeaveEvent(w);
            });
        }
        return false;
    }

private:
    // The close box as the page draws it, in CSS pixels from the frame's top right corner: 14 in and
    // 13 down, about 18 across; the frame is 4 wide and the client area starts 26 down.
    static bool onCloseBox(QWindow* window, const QTouchEvent* touch)
    {
        if (touch->points().isEmpty() || window->flags().testFlag(Qt::FramelessWindowHint) ||
            window->visibility() == QWindow::FullScreen || !window->screen())
            return false;
        const qreal factor = QHighDpiScaling::factor(window->screen());
        const QPointF at = touch->points().first().position() * factor;  // CSS pixels from the client area
        const QPointF centre(window->width() * factor + 4 - 14, 13 - 26);
        return std::abs(at.x() - centre.x()) <= 9 && std::abs(at.y() - centre.y()) <= 9;
    }

    QPointer<QWindow> closing_;
};

}  // namespace

void tidyAfterTouches(QApplication& app) { app.installEventFilter(new TouchTidier(&app)); }

}  // namespace platform
