#pragma once
// Acting on modal windows from inside their modal loop, as Qt's own message-box tests do: a
// click that opens a modal window returns only once that window has closed, so what the pupil
// does in it is armed before the click and runs when the window shows.
//
//   ModalWatch modals;                       // owned by the test fixture
//   modals.onNextModal([](QWidget* w) { ... close or answer w ... });
//   click(launcher);                         // returns when the window has closed
//   QVERIFY(modals.allAppearedAndClosed());
//
// An arming outlives the test function that made it unless something ends it: the fixture's
// cleanup() ends them all with `finish()` before it checks anything, so that a test that failed
// before its window appeared leaves no watch polling into the next test. An action that captures
// a local of a helper is armed with `onNextModalInScope`, whose guard disarms it when the helper
// returns, as Qt's own tests keep their close helpers on the stack.

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class ModalWatch
{
    struct Watch;

public:
    ModalWatch() = default;
    ModalWatch(const ModalWatch&) = delete;
    ModalWatch& operator=(const ModalWatch&) = delete;

    // Runs `act` on the next modal window to show above the one on top now. Each arming has a
    // timer of its own, so an action may itself open and answer further modal windows.
    void onNextModal(std::function<void(QWidget*)> act) { arm(std::move(act)); }

    // The same arming, ended when the returned guard goes out of scope: the action no longer
    // runs, though whether its window appeared still counts in the verdict.
    class Scoped
    {
    public:
        explicit Scoped(std::weak_ptr<Watch> watch) : watch_(std::move(watch)) {}
        Scoped(const Scoped&) = delete;
        Scoped& operator=(const Scoped&) = delete;
        ~Scoped();

    private:
        std::weak_ptr<Watch> watch_;
    };
    [[nodiscard]] Scoped onNextModalInScope(std::function<void(QWidget*)> act) { return Scoped(arm(std::move(act))); }

    // Every armed window appeared, and each has closed again (or is gone).
    bool allAppearedAndClosed() const
    {
        for (const auto& w : watches_)
            if (!w->appeared || (w->seen && w->seen->isVisible()))
                return false;
        return true;
    }

    int appearedCount() const
    {
        int n = 0;
        for (const auto& w : watches_)
            n += w->appeared;
        return n;
    }

    // The fixture's last word on its armings: ends every one (no action runs after this) and
    // says whether every armed window appeared and closed.
    [[nodiscard]] bool finish()
    {
        const bool verdict = allAppearedAndClosed();
        watches_.clear();
        return verdict;
    }

    // Forgets every arming within a test; a window not yet seen is no longer waited for.
    void reset() { watches_.clear(); }

private:
    struct Watch {
        QTimer poll;
        std::function<void(QWidget*)> act;
        QPointer<QWidget> below;
        QPointer<QWidget> seen;
        bool appeared = false;
        void disarm()
        {
            poll.stop();
            act = nullptr;
        }
    };

    std::shared_ptr<Watch> arm(std::function<void(QWidget*)> act)
    {
        auto watch = std::make_shared<Watch>();
        Watch* w = watch.get();
        w->act = std::move(act);
        w->below = QApplication::activeModalWidget();
        QObject::connect(&w->poll, &QTimer::timeout, [w] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == w->below || !modal->isVisible())
                return;
            w->poll.stop();
            w->seen = modal;
            w->appeared = true;
            if (w->act)
                w->act(modal);
        });
        w->poll.start(5);
        watches_.push_back(watch);
        return watch;
    }

    std::vector<std::shared_ptr<Watch>> watches_;
};

inline ModalWatch::Scoped::~Scoped()
{
    if (const auto w = watch_.lock())
        w->disarm();
}

// How long an answer popup stays up in a test that does not look at its time: well past a
// watch's 5 ms poll, which falls due first and so sees the popup before it closes, and well short
// of the designed 700 and 1200 ms that one test per popup keeps.
inline constexpr std::chrono::milliseconds kShortPopupInterval{50};

// For cleanup(): true when the test left no window behind. A window owned by another goes with
// its owner, so only those without one count. Whatever is left is named in the log and then
// deleted, so that the next test starts clean.
inline bool noWindowLeft()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // already on their way out
    QList<QPointer<QWidget>> left;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->parentWidget())
            left << w;
    }
    for (const QPointer<QWidget>& w : left) {
        qWarning("left behind: %s \"%s\"%s", w->metaObject()->className(), qPrintable(w->objectName()),
                 w->isVisible() ? " (shown)" : "");
        delete w.data();
    }
    QApplication::processEvents();
    return left.isEmpty();
}

// The top-level windows a test made itself, which end with it: the fixture's cleanup() deletes
// them, then checks that nothing else was left behind.
class MadeWindows
{
public:
    template <typename Window> Window* keep(Window* window)
    {
        made_ << window;
        return window;
    }
    bool endAndCheckNoneLeft()
    {
        for (const QPointer<QWidget>& w : std::exchange(made_, {}))
            delete w.data();
        return noWindowLeft();
    }

private:
    QList<QPointer<QWidget>> made_;
};
