#pragma once
// What a pupil does and sees: clicks at a point of a window and asks what is on top there.
// Modal windows that a click opens are answered with ModalWatch (modal.h).

#include "modal.h"

#include <QApplication>
#include <QTest>

#include <initializer_list>
#include <string_view>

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

// A control's name as its objectName holds it.
inline QString nameOf(std::string_view name) { return QString::fromUtf8(name); }
inline QStringList namesOf(std::initializer_list<std::string_view> names)
{
    QStringList list;
    for (std::string_view name : names)
        list << nameOf(name);
    return list;
}

// True when the pupil sees `target` at its centre: nothing covers it there.
inline bool isSeen(QWidget* target)
{
    if (!target->isVisible())
        return false;
    QWidget* seen = seenAt(target->window(), target);
    return seen == target || target->isAncestorOf(seen);
}
