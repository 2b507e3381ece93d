#pragma once
// A window's control table checked row by row against a list the test types itself, topmost
// first, from the layout rather than from the source: the oracle that catches a mistyped row.
//
//   void controlTable_data() { addControlRows({{"cover", {2160, 360, 9375, 7095}}, ...}); }
//   void controlTable() { mondai1 window; verifyControlRow(window); }

#include "forms/formbuilder.h"
#include "forms/formdialog.h"
#include "forms/units.h"

#include <QAbstractButton>
#include <QTest>

#include <optional>

struct ControlRow {
    const char* name;
    QRect twips;
    std::optional<QString> text = {};  // the caption or box text at opening; absent: not checked
    std::optional<bool> shown = {};    // shown at opening; absent: not checked
};

// One data row per control, tagged with its name, each knowing the row above it.
inline void addControlRows(const QList<ControlRow>& rows)
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<std::optional<QString>>("text");
    QTest::addColumn<std::optional<bool>>("shown");
    QTest::addColumn<QString>("above");
    QString above;
    for (const ControlRow& r : rows) {
        const QString name = QString::fromLatin1(r.name);
        QTest::newRow(r.name) << name << r.twips << r.text << r.shown << above;
        above = name;
    }
}

// The current data row's control in `window`: its place, text and visibility, and that it lies
// beneath the row above it. Child widgets run bottom to top among the surface's children;
// graphic items run topmost first among its items, and every item lies beneath every widget.
inline void verifyControlRow(const forms::FormDialog& window)
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    QFETCH(std::optional<QString>, text);
    QFETCH(std::optional<bool>, shown);
    QFETCH(QString, above);
    const QRect pixels = forms::pxRect(twips.x(), twips.y(), twips.width(), twips.height());
    const forms::Surface* surface = window.surface();
    const std::string key = name.toStdString();
    const std::string aboveKey = above.toStdString();

    if (const forms::GraphicItem* item = surface->findItem(key)) {
        QCOMPARE(item->rect(), pixels);
        if (shown)
            QCOMPARE(item->visible, *shown);
        if (text)
            QCOMPARE(item->text, *text);
        if (const forms::GraphicItem* itemAbove = surface->findItem(aboveKey))
            QVERIFY2(item > itemAbove, qPrintable(name + u" lies under "_qs + above));
        return;
    }
    const QList<QWidget*> found = surface->findChildren<QWidget*>(name);
    QCOMPARE(found.size(), 1);
    QWidget* widget = found[0];
    QCOMPARE(widget->geometry(), pixels);
    if (shown)
        QCOMPARE(!widget->isHidden(), *shown);
    if (text) {
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            QCOMPARE(button->text(), *text);
        else
            QCOMPARE(forms::boxText(widget), *text);
    }
    if (!above.isEmpty()) {
        QVERIFY2(!surface->findItem(aboveKey), qPrintable(name + u", a widget, lies under the item "_qs + above));
        const QObjectList order = surface->children();
        QVERIFY2(order.indexOf(widget) < order.indexOf(window.control(aboveKey)),
                 qPrintable(name + u" lies under "_qs + above));
    }
}
