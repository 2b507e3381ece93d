#pragma once
// What a pupil does and sees: clicks at a point of a window, and answers modal windows
// that a click opens while that click waits for them to close.

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

// Runs `act` on the next modal window once it shows. The click that opened it returns only
// after `act` has closed it.
inline void whenModalShows(std::function<void(QWidget*)> act, QWidget* notThis = nullptr)
{
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, act, notThis] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == notThis || !modal->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        act(modal);
    });
    poll->start();
}

// The widget a pupil sees at the centre of `target`, looked up from its window.
inline QWidget* seenAt(QWidget* window, QWidget* target)
{
    return window->childAt(target->mapTo(window, target->rect().center()));
}

// A click at `point` of `window` goes to whatever lies on top there, as a pupil's does.
inline void clickAt(QWidget* window, QPoint point)
{
    QWidget* seen = window->childAt(point);
    if (!seen)
        seen = window;
    QTest::mouseClick(seen, Qt::LeftButton, {}, seen->mapFrom(window, point));
}

// A click aimed at the centre of `target`; it reaches `target` only if nothing covers it.
inline void click(QWidget* target)
{
    QWidget* window = target->window();
    clickAt(window, target->mapTo(window, target->rect().center()));
}
