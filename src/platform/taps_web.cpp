#include "platform/taps.h"

#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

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
};

}  // namespace

void tidyAfterTouches(QApplication& app) { app.installEventFilter(new TouchTidier(&app)); }

}  // namespace platform
