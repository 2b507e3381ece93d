#include "forms/accessibility.h"

#include "forms/readonlytextbox.h"

#include <QAccessibleWidget>
#include <QScrollBar>

namespace forms {

namespace {

// What assistive technology is given for a covered control: an invisible, unnamed control with
// no text and no parts, in place of the interface that would read out its text.
class CoveredControl : public QAccessibleWidget
{
public:
    explicit CoveredControl(QWidget* w) : QAccessibleWidget(w, QAccessible::Client) {}

    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = true;
        s.offscreen = true;
        return s;
    }
    QString text(QAccessible::Text) const override { return {}; }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

// A read-only text box as assistive technology knows an editor set read-only.
class AccessibleTextBox : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit AccessibleTextBox(ReadOnlyTextBox* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    ReadOnlyTextBox* box() const { return static_cast<ReadOnlyTextBox*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.editable = false;
        s.selectableText = true;
        s.multiLine = box()->wraps();
        return s;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return box()->text();
        return QAccessibleWidget::text(t);
    }

    // QAccessibleTextInterface
    void selection(int index, int* start, int* end) const override
    {
        *start = *end = 0;
        if (index == 0 && box()->selectionStart() < box()->selectionEnd()) {
            *start = box()->selectionStart();
            *end = box()->selectionEnd();
        }
    }
    int selectionCount() const override { return box()->selectionStart() < box()->selectionEnd() ? 1 : 0; }
    void addSelection(int start, int end) override { box()->setSelection(start, end); }
    void removeSelection(int index) override
    {
        if (index == 0)
            box()->setSelection(box()->selectionEnd(), box()->selectionEnd());
    }
    void setSelection(int index, int start, int end) override
    {
        if (index == 0)
            box()->setSelection(start, end);
    }
    int cursorPosition() const override { return box()->selectionEnd(); }
    void setCursorPosition(int position) override { box()->setSelection(position, position); }
    QString text(int start, int end) const override { return box()->text().mid(start, end - start); }
    int characterCount() const override { return int(box()->text().size()); }
    QRect characterRect(int offset) const override
    {
        const QRect r = box()->characterRect(offset);
        return r.isNull() ? QRect() : QRect(box()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint local = box()->mapFromGlobal(point);
        return box()->rect().contains(local) ? box()->positionAt(local) : -1;
    }
    void scrollToSubstring(int start, int) override
    {
        QScrollBar* bar = box()->verticalScrollBar();
        if (!bar)
            return;
        const QRect at = box()->characterRect(start);
        while (at.isValid() && bar->value() > bar->minimum() && box()->characterRect(start).top() < 0)
            bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        while (at.isValid() && bar->value() < bar->maximum() && box()->characterRect(start).bottom() > box()->height())
            bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    }
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }
};

// Asked first whenever an interface for any object is made; notes that one now exists.
QAccessibleInterface* interfaceFor(const QString&, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    object->setProperty(kInterfaceMadeProperty, true);
    if (object->property(kCoveredProperty).toBool())
        return new CoveredControl(static_cast<QWidget*>(object));
    if (auto* box = qobject_cast<ReadOnlyTextBox*>(object))
        return new AccessibleTextBox(box);
    return nullptr;  // Qt's own interface
}

}  // namespace

void installAccessibleInterfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(interfaceFor);
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace forms
