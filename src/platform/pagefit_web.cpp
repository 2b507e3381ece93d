// The scale is Qt's own per-screen factor (what QT_SCREEN_SCALE_FACTORS sets on a desktop): the
// program's coordinates stay the design's, while the page's canvas is drawn at the factor times
// the browser's device pixel ratio.

#include "platform/pagefit.h"

#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <qpa/qplatformscreen.h>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

class PageFit : public QObject
{
public:
    explicit PageFit(QApplication& app) : QObject(&app)
    {
        app.installEventFilter(this);
        if (QScreen* screen = QGuiApplication::primaryScreen())
            connect(screen, &QScreen::geometryChanged, this, &PageFit::refit);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->isWindow() && !widget->parentWidget()) {
                const QSize frame = widget->frameGeometry().size();
                if (frame.width() * frame.height() >= designFrame_.width() * designFrame_.height()) {
                    design_ = widget->size();
                    designFrame_ = frame;
                    refit();
                }
                centre(widget);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The page's size in CSS pixels: the screen's own geometry before Qt's scaling.
    static QSizeF page(QScreen* screen) { return QSizeF(screen->handle()->geometry().size()); }

    void refit()
    {
        QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen || design_.isEmpty() || refitting_)
            return;
        refitting_ = true;
        // The frame (a title bar, where the page draws one) keeps its size in CSS pixels.
        const qreal current = QHighDpiScaling::factor(screen);
        const QSizeF margins = QSizeF(designFrame_ - design_) * current;
        const QSizeF room = page(screen) - margins;
        const qreal fit =
            std::max(qreal(0.5), std::min(room.width() / design_.width(), room.height() / design_.height()));
        // Whole hundredths: a factor that wanders in the last digits would redraw for nothing.
        const qreal factor = std::floor(fit * 100) / 100;
        if (std::abs(factor - current) >= 0.005) {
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
                if (o.window)
                    o.window->move(o.window->parentWidget()->window()->pos() + o.offset);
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
        const QRect screen = window->screen() ? window->screen()->geometry() : QRect();
        const QSize frame = window->frameGeometry().size();
        const QPoint corner =
            screen.topLeft() + QPoint((screen.width() - frame.width()) / 2, (screen.height() - frame.height()) / 2);
        // A window's position is its frame's corner.
        window->move(std::max(corner.x(), screen.left()), std::max(corner.y(), screen.top()));
    }

    QSize design_;
    QSize designFrame_;
    bool refitting_ = false;
};

}  // namespace

void fitWindowsToPage(QApplication& app) { new PageFit(app); }

}  // namespace platform
