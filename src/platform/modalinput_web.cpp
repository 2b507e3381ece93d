// The browser: a modal window's exec() suspends the program (asyncify) until its answer, and the
// page can hold one suspension only. Input comes synchronously from the page's event handlers, so a
// click that opens a second modal window (a popup over a quiz) would try to suspend again and spin.
// While suspended, the press, release or key is copied onto the event queue and handled after the
// program resumes, in the waiting window's own loop, where the next modal window can suspend it.
// The copies are not spontaneous, so a click there does not move the keyboard focus by itself.

#include "platform/modalinput.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include <emscripten.h>

// JavaScript: kept as written.
// clang-format off
EM_JS(bool, programSuspended, (), { return typeof Asyncify !== "undefined" && Asyncify.currData !== null; });
// clang-format on

namespace platform {
namespace {

class InputToLoop : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease: break;
        default: return false;
        }
        if (!event->spontaneous() || !receiver->isWidgetType() || !programSuspended())
            return false;
        QCoreApplication::postEvent(receiver, event->clone());
        return true;
    }
};

}  // namespace

void letModalWindowsNest(QApplication& app) { app.installEventFilter(new InputToLoop(&app)); }

}  // namespace platform
