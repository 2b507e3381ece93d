#pragma once
// What assistive technology can reach in a window, for tests that check that nothing covered
// (a value under its grey box, an answer key under its cover) can be read out.
#include <QAccessible>
#include <QList>
#include <QWidget>

// What a screen reader can reach: every interface under the window that is not invisible, with
// its object and every text it gives (name, value, description, and a text box's contents).
struct Exposed {
    QObject* object;
    QString texts;
};

inline void walk(QAccessibleInterface* iface, QList<Exposed>& out, int depth = 0)
{
    if (!iface || !iface->isValid() || iface->state().invisible || depth > 30)
        return;
    QString texts = iface->text(QAccessible::Name) + u'\n' + iface->text(QAccessible::Value) + u'\n' +
        iface->text(QAccessible::Description);
    if (QAccessibleTextInterface* text = iface->textInterface())
        texts += u'\n' + text->text(0, text->characterCount());
    out.append({iface->object(), texts});
    for (int i = 0; i < iface->childCount(); ++i)
        walk(iface->child(i), out, depth + 1);
}

// What a screen reader reads under `window`, as things stand: a test that times the screen
// reader's start itself announces it with QAccessible::setActive(true).
inline QList<Exposed> readableUnder(QWidget* window)
{
    QList<Exposed> out;
    walk(QAccessible::queryAccessibleInterface(window), out);
    return out;
}

// The same, with a screen reader announced as running first.
inline QList<Exposed> exposedUnder(QWidget* window)
{
    QAccessible::setActive(true);  // as when a screen reader runs
    return readableUnder(window);
}
