/*
 * Gives assistive technology its view of the form kit: covered controls, fixed texts, read-only
 * boxes, tab strips and surfaces with painted labels and pictures. formKitFactory() picks an
 * interface class for each widget from its properties and type, and leaves the rest to Qt. Parts
 * without a widget of their own, tabs and painted items, are made on demand by their parent
 * interface, registered with QAccessible and deleted with that parent. Two widget properties carry
 * the state: one chooses static text, the other records that an interface was made, so that
 * exposeAsStaticText() knows when to discard it. readingOrder() decides which parts of a surface
 * are children and in what order.
 */
#include "forms/accessibility.h"

#include "forms/formbuilder.h"
#include "forms/readonlytextbox.h"
#include "forms/surface.h"
#include "forms/tabcontrol.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusFrame>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QWindow>

#include <algorithm>
#include <map>

namespace forms {

namespace {

// What assistive technology is given for a covered control: an invisible, unnamed control with
// no text and no parts, in place of Qt's own interface that would read out its text.
class CoveredControl : public QAccessibleWidget
{
public:
    explicit CoveredControl(QWidget* w) : QAccessibleWidget(w, QAccessible::Client) {}

    QAccessible::State state() const override
    {
        // Starts from an empty state and not from the base class's, which would report the widget
        // as focusable or visible.
        QAccessible::State s;
        s.invisible = true;
        s.offscreen = true;
        return s;
    }
    // Empty for every kind of text, so that neither name, value nor description gives the content
    // away.
    QString text(QAccessible::Text) const override { return {}; }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

// A read-only box of fixed text, however many lines: one static text.
class StaticTextBox : public QAccessibleWidget
{
public:
    // The static text role goes with the empty child list below: the inner widgets of a text edit,
    // such as its viewport and scroll bars, are not offered as parts.
    explicit StaticTextBox(QWidget* w) : QAccessibleWidget(w, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        // A name set on the widget by hand takes precedence over the text shown.
        if (!widget()->accessibleName().isEmpty())
            return widget()->accessibleName();
        QString shown = boxText(widget());
        // Drops only the line breaks at the end: "a", break, "b", break, break becomes "a", break,
        // "b".
        while (shown.endsWith(u'\n'))
            shown.chop(1);
        return shown;
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

// A read-only text box as assistive technology knows an editor set read-only.
class AccessibleTextBox : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit AccessibleTextBox(ReadOnlyTextBox* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    // The cast holds because the constructor accepts nothing but a ReadOnlyTextBox.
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
        // The content is given as the value, so that the name stays free for what Qt derives as
        // the box's label.
        if (t == QAccessible::Value)
            return box()->text();
        return QAccessibleWidget::text(t);
    }

    // QAccessibleTextInterface
    void selection(int index, int* start, int* end) const override
    {
        *start = *end = 0;
        // There is at most one selection, with index 0. Any other index, or an empty selection,
        // leaves both ends at 0.
        if (index == 0 && box()->selectionStart() < box()->selectionEnd()) {
            *start = box()->selectionStart();
            *end = box()->selectionEnd();
        }
    }
    int selectionCount() const override { return box()->selectionStart() < box()->selectionEnd() ? 1 : 0; }
    // With a single selection to offer, adding one means setting it.
    void addSelection(int start, int end) override { box()->setSelection(start, end); }
    void removeSelection(int index) override
    {
        // Collapses the selection to its end, which is also where cursorPosition() reports the
        // cursor, so the cursor does not move.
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
    // The end is exclusive: 2 to 5 gives the three characters at 2, 3 and 4.
    QString text(int start, int end) const override { return box()->text().mid(start, end - start); }
    int characterCount() const override { return int(box()->text().size()); }
    QRect characterRect(int offset) const override
    {
        const QRect r = box()->characterRect(offset);
        // A null rectangle is passed on as empty; mapping it would give it a real place on the
        // screen.
        return r.isNull() ? QRect() : QRect(box()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint local = box()->mapFromGlobal(point);
        // A point outside the box gives -1, and not the nearest character.
        return box()->rect().contains(local) ? box()->positionAt(local) : -1;
    }
    void scrollToSubstring(int start, int) override
    {
        QScrollBar* bar = box()->verticalScrollBar();
        if (!bar)
            return;
        // Taken once, to skip both loops when the offset has no rectangle.
        const QRect at = box()->characterRect(start);
        // Scrolls back a step at a time until the character's top is in the box, then forward
        // until its bottom is. The rectangle is asked for anew each time because it moves with the
        // scrolling, and the bar's limits end the loops. Only the start of the substring counts.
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

// A part of an interface that has no object of its own (a page tab, a painted text): its
// window, place in the tree and the parts it lacks.
class VirtualPart : public QAccessibleInterface
{
public:
    explicit VirtualPart(QWidget* owner) : owner_(owner) {}

    // Turns false when the owner is destroyed, since QPointer then clears itself. A client may
    // still hold the part at that moment.
    bool isValid() const override { return owner_; }
    // Without an object Qt cannot find the part through a widget, so the parent interface
    // registers it and keeps its id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return owner_ ? owner_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(owner_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    // Takes a rectangle in the owner's coordinates and uses the owner unchecked, so callers test
    // isValid() first.
    QRect onScreen(const QRect& r) const { return {owner_->mapToGlobal(r.topLeft()), r.size()}; }

    QPointer<QWidget> owner_;
};

// ---- the tab strip ----

TabControl* tabsOf(const QWidget* strip) { return static_cast<TabControl*>(strip->parentWidget()); }

// One tab of a strip, known only by its index. It asks the TabControl for title, place and state
// at each call, so it holds nothing that could go stale. tabsOf() relies on the strip's parent
// being a TabControl, which formKitFactory() has checked.
class PageTab : public VirtualPart, public QAccessibleActionInterface
{
public:
    PageTab(QWidget* strip, int index) : VirtualPart(strip), index_(index) {}

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QString text(QAccessible::Text t) const override
    {
        return isValid() && t == QAccessible::Name ? tabsOf(owner_)->tabText(index_) : QString();
    }
    QRect rect() const override { return isValid() ? onScreen(tabsOf(owner_)->tabRect(index_)) : QRect(); }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        // Tabs are not widgets, so the front tab stands in for the strip's keyboard focus: it is
        // reported as focused while the strip has it.
        const bool front = tabsOf(owner_)->currentIndex() == index_;
        s.invisible = !owner_->isVisible();
        s.selectable = true;
        s.selected = front;
        s.focusable = true;
        s.focused = front && owner_->hasFocus();
        return s;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    void doAction(const QString& name) override
    {
        // Other action names, and calls after the strip is gone, are ignored.
        if (isValid() && name == pressAction())
            tabsOf(owner_)->pressTab(index_);
    }

private:
    int index_;
};

// The strip as a list of tabs. child() makes a PageTab the first time an index is asked for and
// hands out the same one afterwards.
class TabList : public QAccessibleWidget
{
public:
    explicit TabList(QWidget* strip) : QAccessibleWidget(strip, QAccessible::PageTabList) {}
    ~TabList() override
    {
        // The tabs are registered by hand and belong to no widget, so nothing else would remove
        // them along with the strip.
        for (const auto& [index, id] : tabs_)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return tabsOf(widget())->count(); }
    QAccessibleInterface* child(int index) const override
    {
        // Also covers a current index of -1, which focusChild() passes on unchecked.
        if (index < 0 || index >= childCount())
            return nullptr;
        // The same object must come back each time, because indexOfChild() compares pointers.
        if (const auto found = tabs_.find(index); found != tabs_.end())
            return QAccessible::accessibleInterface(found->second);
        auto* tab = new PageTab(widget(), index);
        tabs_[index] = QAccessible::registerAccessibleInterface(tab);
        return tab;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Looks only among tabs already handed out; no other tab could have reached the caller
        // through child().
        for (const auto& [index, id] : tabs_)
            if (QAccessible::accessibleInterface(id) == child)
                return index;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // Clients ask in screen coordinates, while the tab rectangles are relative to the strip.
        const QPoint at = widget()->mapFromGlobal(QPoint(x, y));
        for (int i = 0; i < childCount(); ++i)
            if (tabsOf(widget())->tabRect(i).contains(at))
                return child(i);
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        return widget()->hasFocus() ? child(tabsOf(widget())->currentIndex()) : nullptr;
    }

private:
    // Ids by tab index; mutable because child() is const but fills it on demand.
    mutable std::map<int, QAccessible::Id> tabs_;
};

// ---- a surface ----

bool isReadAloud(const GraphicItem& item)
{
    // Only items with words to read count: a label with text, a picture with a description. Lines
    // and undescribed pictures never become children.
    return (item.control.kind == Kind::Label && !item.text.isEmpty()) ||
        (item.control.kind == Kind::Picture && !item.description.isEmpty());
}

// A label or picture that the surface paints itself. It keeps the item's index and looks the item
// up at each call, so a changed text, picture or visibility shows at once.
class PaintedPart : public VirtualPart
{
public:
    PaintedPart(Surface* surface, int item) : VirtualPart(surface), item_(item) {}

    QAccessible::Role role() const override
    {
        return isValid() && item().control.kind == Kind::Picture ? QAccessible::Graphic : QAccessible::StaticText;
    }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid() || t != QAccessible::Name)
            return {};
        return item().control.kind == Kind::Picture ? item().description : item().text;
    }
    QRect rect() const override { return isValid() ? onScreen(item().rect()) : QRect(); }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        // Hidden, on a surface out of sight, under a control, or a picture box left empty.
        const GraphicItem& it = item();
        // childAt() passes over hidden widgets, so only a control on view covers the item. Just
        // the middle is tested: with a control over the left 40 of its 100 pixels, an item still
        // counts as visible.
        s.invisible = !it.visible || !owner_->isVisible() || owner_->childAt(it.rect().center()) ||
            (it.control.kind == Kind::Picture && it.picture.isNull());
        s.offscreen = s.invisible;
        s.readOnly = true;
        return s;
    }

private:
    // Unchecked: the owner must be alive, so callers test isValid() first, and the index must lie
    // within the surface's items.
    const GraphicItem& item() const { return static_cast<Surface*>(owner_.data())->items()[std::size_t(item_)]; }

    int item_;
};

// A surface as a group whose children are its controls and painted items together. The list is
// worked out anew at each call, so a child's index can change when a label gains or loses its
// text.
class SurfaceGroup : public QAccessibleWidget
{
public:
    explicit SurfaceGroup(Surface* surface) : QAccessibleWidget(surface, QAccessible::Grouping) {}
    ~SurfaceGroup() override
    {
        for (const auto& [item, id] : painted_)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return int(readingOrder(surface()).size()); }
    QAccessibleInterface* child(int index) const override
    {
        const std::vector<ReadingPart> parts = readingOrder(surface());
        if (index < 0 || index >= int(parts.size()))
            return nullptr;
        const ReadingPart& part = parts[std::size_t(index)];
        // A real control has an interface of its own, made through the factory, so a covered one
        // comes back as a CoveredControl.
        if (part.control)
            return QAccessible::queryAccessibleInterface(part.control);
        // Looked up by item and not by child index, so a painted part keeps its interface when the
        // order around it changes.
        if (const auto found = painted_.find(part.item); found != painted_.end())
            return QAccessible::accessibleInterface(found->second);
        auto* painted = new PaintedPart(surface(), part.item);
        painted_[part.item] = QAccessible::registerAccessibleInterface(painted);
        return painted;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        const std::vector<ReadingPart> parts = readingOrder(surface());
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const ReadingPart& part = parts[i];
            // Controls are matched by widget, painted parts by their registered interface. The
            // count() test comes first because at() throws for a part that was never handed out.
            if (part.control
                    ? child->object() == part.control
                    : painted_.count(part.item) && QAccessible::accessibleInterface(painted_.at(part.item)) == child)
                return int(i);
        }
        return -1;
    }

private:
    Surface* surface() const { return static_cast<Surface*>(widget()); }

    mutable std::map<int, QAccessible::Id> painted_;  // by item index
};

// Asked first whenever an interface for any object is made; notes that one now exists.
QAccessibleInterface* formKitFactory(const QString&, QObject* object)
{
    // A null result passes the object on to Qt, which then makes its usual interface.
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* w = static_cast<QWidget*>(object);
    // Set even when null is returned below, since Qt then makes its own interface, and
    // exposeAsStaticText() has to discard that one too.
    w->setProperty(kInterfaceMadeProperty, true);
    // The order of the tests matters: covered comes first, so that a covered text stays silent,
    // and static text comes before ReadOnlyTextBox, so that a box with the mark is not offered as
    // an editor.
    if (w->property(kCoveredProperty).toBool())
        return new CoveredControl(w);
    if (w->property(kStaticTextProperty).toBool())
        return new StaticTextBox(w);
    if (auto* box = qobject_cast<ReadOnlyTextBox*>(w))
        return new AccessibleTextBox(box);
    if (auto* surface = qobject_cast<Surface*>(w))
        return new SurfaceGroup(surface);
    // A strip is recognised through its parent, as its own type does not tell; a widget without a
    // parent simply fails the cast.
    if (auto* tabs = qobject_cast<TabControl*>(w->parentWidget()); tabs && tabs->strip() == w)
        return new TabList(w);
    return nullptr;  // Qt's own interface
}

}  // namespace

void installAccessibility()
{
    // The static runs the installation once, however often the function is called. Call it early:
    // Qt keeps an interface already made for a widget.
    static const bool installed = [] {
        QAccessible::installFactory(formKitFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void exposeAsStaticText(QWidget* box)
{
    // Set first, so that the next request to the factory gives a StaticTextBox.
    box->setProperty(kStaticTextProperty, true);
    // With no interface made there is nothing to discard, and asking for one below would create it
    // needlessly.
    if (!box->property(kInterfaceMadeProperty).toBool())
        return;
    // Qt keeps one interface for each object, so the old one must be deleted before the new mark
    // can take effect.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(box))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    // None exists now; the factory sets the mark again when it makes the next.
    box->setProperty(kInterfaceMadeProperty, false);
}

std::vector<ReadingPart> readingOrder(const Surface* surface)
{
    struct Placed {
        ReadingPart part;
        QRect at;
    };
    std::vector<Placed> placed;
    // Painted parts stand where the design puts them: a text's box as the design measured it,
    // not as the installed face fits it, so that the order holds whatever the fonts.
    const std::vector<GraphicItem>& items = surface->items();
    // Each part names either an item index or a widget: painted parts carry a null control,
    // controls the index -1.
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Control& c = items[i].control;
        if (isReadAloud(items[i]))
            placed.push_back({{int(i), nullptr}, pxRect(c.at.left, c.at.top, c.at.width, c.at.height)});
    }
    for (QObject* child : surface->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // Hidden controls stay in the order, while windows, menus and focus frames are children of
        // the surface without being part of its content.
        if (w && !w->isWindow() && !qobject_cast<QMenu*>(w) && !qobject_cast<QFocusFrame*>(w))
            placed.push_back({{-1, w}, w->geometry()});
    }

    // Top to bottom, a line at a time: a part whose middle lies within the height of the line's
    // first (topmost) part stands on that line. Each line reads left to right.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.at.top() != b.at.top() ? a.at.top() < b.at.top() : a.at.left() < b.at.left();
    });
    std::vector<ReadingPart> order;
    // With a first part at top 10 and height 20, the line reaches down to 29. A part at top 15 and
    // height 20 has its middle at 24 and joins; one at top 22 has it at 31 and waits for the next
    // line.
    for (auto line = placed.begin(); line != placed.end();) {
        const QRect first = line->at;
        // The partition is stable, so the parts left over stay sorted by top and the next line
        // again begins with its topmost part.
        const auto end = std::stable_partition(std::next(line), placed.end(),
                                               [&](const Placed& p) { return p.at.center().y() <= first.bottom(); });
        std::stable_sort(line, end, [](const Placed& a, const Placed& b) {
            return a.at.left() != b.at.left() ? a.at.left() < b.at.left() : a.at.top() < b.at.top();
        });
        for (auto p = line; p != end; ++p)
            order.push_back(p->part);
        // The line holds at least its first part, so each round moves on and the loop ends.
        line = end;
    }
    return order;
}

}  // namespace forms
