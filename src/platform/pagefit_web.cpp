// The scale is Qt's own per-screen factor (what QT_SCREEN_SCALE_FACTORS sets on a desktop): the
// program's coordinates stay the design's, while the page's canvas is drawn at the factor times
// the browser's device pixel ratio. One factor for the whole session, from the page's size alone:
// a window opening never rescales the others.

#include "platform/pagefit.h"

#include <QMainWindow>
#include <QMetaObject>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <qpa/qplatformscreen.h>

#include <algorithm>
#include <cmath>
#include <emscripten.h>

namespace platform {
namespace {

// The page's timeline gets a mark two animation frames after the main window is first shown (the
// compositor draws it in the first of them): a visit's time until the pupil can begin, as the walks
// measure it.
// clang-format off
EM_JS(void, markMainWindowDrawn, (), {
    if (performance.getEntriesByName("tessimora-main-window").length === 0)
        requestAnimationFrame(() => requestAnimationFrame(() => performance.mark("tessimora-main-window")));
});
// clang-format on

// The frame the browser's Qt draws around a window with a title bar, in CSS pixels: a 4-pixel
// border and an 18-pixel title bar (qwasmwindow.cpp).
constexpr QSize kFrame(8, 30);
// A window's size as designed, kept from its first showing (a full-screen window is resized
// after it).
constexpr char kDesignProperty[] = "tessimoraDesignSize";

class PageFit : public QObject
{
public:
    PageFit(QApplication& app, QSize largest) : QObject(&app), largest_(largest)
    {
        app.installEventFilter(this);
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            connect(screen, &QScreen::geometryChanged, this, &PageFit::refit);
            refit();
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !widget->isWindow())
            return QObject::eventFilter(watched, event);
        if (event->type() == QEvent::Show) {
            if (!widget->property(kDesignProperty).isValid())
                widget->setProperty(kDesignProperty, widget->size());
            if (!widget->parentWidget())
                centre(widget);
            else
                centreOverOwner(widget, false);
            centreContents(widget);
            if (qobject_cast<QMainWindow*>(widget))
                markMainWindowDrawn();
            // A window larger than the rest (the record, the class view) is scaled to fit while it
            // shows: every part of it stays within reach.
            if (!fits(widget) && !oversized_.contains(widget)) {
                oversized_.append(widget);
                refit();
                centreOverOwner(widget, true);
            }
        } else if (event->type() == QEvent::Hide) {
            if (oversized_.removeAll(widget) > 0)
                QMetaObject::invokeMethod(this, &PageFit::refit, Qt::QueuedConnection);
        } else if (event->type() == QEvent::Resize || event->type() == QEvent::WindowStateChange) {
            centreContents(widget);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The page's size in CSS pixels: the screen's own geometry before Qt's scaling.
    static QSizeF page(QScreen* screen) { return QSizeF(screen->handle()->geometry().size()); }

    // The factor at which a window of `design` (client area) and the page's frame fill the page.
    static qreal fitFor(QScreen* screen, QSize design)
    {
        const QSizeF room = page(screen) - QSizeF(kFrame);
        return std::max(qreal(0.5), std::min(room.width() / design.width(), room.height() / design.height()));
    }

    bool fits(QWidget* window) const
    {
        QScreen* screen = QGuiApplication::primaryScreen();
        const QSize design = window->property(kDesignProperty).toSize();
        return !screen || design.isEmpty() || window->isFullScreen() ||
            fitFor(screen, design) + 0.005 >= QHighDpiScaling::factor(screen);
    }

    void refit()
    {
        QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen || largest_.isEmpty() || refitting_)
            return;
        refitting_ = true;
        qreal fit = fitFor(screen, largest_);
        for (const QPointer<QWidget>& window : std::as_const(oversized_)) {
            if (window && window->isVisible())
                fit = std::min(fit, fitFor(screen, window->property(kDesignProperty).toSize()));
        }
        // Whole hundredths: a factor that wanders in the last digits would redraw for nothing.
        const qreal factor = std::floor(fit * 100) / 100;
        if (std::abs(factor - QHighDpiScaling::factor(screen)) >= 0.005) {
            // Windows with an owner keep their place relative to it.
            struct Owned {
                QPointer<QWidget> window;
                QPoint offset;
            };
            QList<Owned> owned;
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->isVisible() && window->parentWidget())
                    owned.append({window, window->pos() - window->parentWidget()->window()->pos()});
            }
            QHighDpiScaling::setScreenFactor(screen, factor);
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->isVisible() && !window->parentWidget())
                    centre(window);
            }
            for (const Owned& o : owned) {
                if (o.window) {
                    o.window->move(o.window->parentWidget()->window()->pos() + o.offset);
                    keepInPage(o.window);
                }
            }
            // Every window drawn again at the new scale: a backing store is made anew on a resize.
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (!window->isVisible())
                    continue;
                const QSize size = window->size();
                window->resize(size + QSize(1, 0));
                window->resize(size);
                window->update();
            }
        }
        refitting_ = false;
    }

    static void centre(QWidget* window)
    {
        if (window->isFullScreen())
            return;
        const QRect screen = window->screen() ? window->screen()->geometry() : QRect();
        const QSize frame = window->frameGeometry().size();
        const QPoint corner =
            screen.topLeft() + QPoint((screen.width() - frame.width()) / 2, (screen.height() - frame.height()) / 2);
        // A window's position is its frame's corner.
        window->move(std::max(corner.x(), screen.left()), std::max(corner.y(), screen.top()));
    }

    // A window with an owner and no place of its own (a dialog, which the desktop centres over its
    // owner) is centred over its owner, within the page; `always`: placed or not.
    static void centreOverOwner(QWidget* window, bool always)
    {
        if (always || !window->testAttribute(Qt::WA_Moved)) {
            const QRect owner = window->parentWidget()->window()->frameGeometry();
            const QSize frame = window->frameGeometry().size();
            window->move(owner.center() - QPoint(frame.width() / 2, frame.height() / 2));
        }
        keepInPage(window);
    }

    // A window larger than the page shrinks to it where its layout lets it, and is moved into it.
    static void keepInPage(QWidget* window)
    {
        if (window->isFullScreen() || !window->screen())
            return;
        const QRect screen = window->screen()->geometry();
        const QSize frame = window->frameGeometry().size() - window->size();
        const QSize room = screen.size() - frame;
        if (window->minimumSize() != window->maximumSize() &&
            (window->width() > room.width() || window->height() > room.height()))
            window->resize(window->size().boundedTo(room).expandedTo(window->minimumSize()));
        const QRect outer = window->frameGeometry();
        const int x = std::clamp(outer.x(), screen.left(), std::max(screen.left(), screen.right() + 1 - outer.width()));
        const int y = std::clamp(outer.y(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - outer.height()));
        if (QPoint(x, y) != outer.topLeft())
            window->move(x, y);
    }

    // The browser shows the main window over the whole page: its contents keep their design's size
    // in the middle, the rest of the page its own colour.
    static void centreContents(QWidget* window)
    {
        auto* main = qobject_cast<QMainWindow*>(window);
        const QSize design = window->property(kDesignProperty).toSize();
        if (!main || design.isEmpty())
            return;
        const QSize spare = main->isFullScreen() ? (main->size() - design).expandedTo(QSize(0, 0)) : QSize(0, 0);
        const QMargins margins(spare.width() / 2, spare.height() / 2, spare.width() - spare.width() / 2,
                               spare.height() - spare.height() / 2);
        if (main->contentsMargins() != margins)
            main->setContentsMargins(margins);
    }

    QSize largest_;
    QList<QPointer<QWidget>> oversized_;  // shown, and larger than the rest
    bool refitting_ = false;
};

}  // namespace

void fitWindowsToPage(QApplication& app, QSize largest) { new PageFit(app, largest); }

}  // namespace platform
