#include "forms/formdialog.h"

#include "forms/accessibility.h"
#include "forms/fonts.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QMoveEvent>

#include <algorithm>
#include <limits>
#include <optional>

namespace forms {

namespace {

Qt::WindowFlags flagsFor(Border border)
{
    switch (border) {
    case Border::None: return Qt::Dialog | Qt::FramelessWindowHint;
    case Border::FixedDialog: break;
    }
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
        Qt::WindowCloseButtonHint;
}

// Whether assistive technology is active, kept by one observer that lives as long as the
// process, from the application's start: a screen reader may start or stop while no form
// dialog is open to hear of it.
class AssistiveTechnology final : private QAccessible::ActivationObserver
{
public:
    static bool isActive() { return watch().heard_ ? *watch().heard_ : QAccessible::isActive(); }
    static AssistiveTechnology& watch()
    {
        static auto* const watch = new AssistiveTechnology;  // never removed: Qt calls it until exit
        return *watch;
    }

private:
    AssistiveTechnology() { QAccessible::installActivationObserver(this); }
    void accessibilityActiveChanged(bool active) override { heard_ = active; }

    std::optional<bool> heard_;  // what the last change said, once there was one
};

void watchAssistiveTechnology() { AssistiveTechnology::watch(); }
Q_COREAPP_STARTUP_FUNCTION(watchAssistiveTechnology)

// Qt keeps one interface per object; dropping it makes the next query ask the factories again.
// Qt makes an interface at every text change even with no assistive technology running, and
// each one made and dropped leaves a connection behind in its cache; so interfaces are only
// dropped while assistive technology is active (and once as it becomes active).
void exposeAnew(QWidget* w, bool covered)
{
    if (w->property(kInterfaceMadeProperty).toBool()) {
        if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
        w->setProperty(kInterfaceMadeProperty, false);
    }
    QAccessibleEvent event(w, covered ? QAccessible::ObjectHide : QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
}

bool isTextBox(const QWidget* w)
{
    return withTextBox(w, [](auto*) {});
}

// Calls `then` whenever the text of `box` changes, for as long as `context` lives.
template <typename F> void whenTextChanges(QWidget* box, QObject* context, F then)
{
    withTextBox(box, [context, &then](auto* b) {
        QObject::connect(b, &std::remove_pointer_t<decltype(b)>::textChanged, context, then);
    });
}

// Whether `title` stands on the row of `box`, to its left: it spans the middle of the box's
// first line (a tall box's title stands beside its top) and its own middle lies left of the box.
bool isLeftOnRow(const QRect& title, const QRect& box)
{
    const int firstLine = box.top() + std::min(box.height(), px(255)) / 2;
    return title.top() <= firstLine && firstLine <= title.bottom() && title.center().x() < box.left();
}

}  // namespace

FormDialog::FormDialog(const FormLayout& form, QWidget* owner)
    : QDialog(owner, flagsFor(form.border)), surface_(new Surface(form.background, this))
{
    setObjectName(QString::fromUtf8(form.name));
    setWindowTitle(QString::fromUtf8(form.caption));
    setFont(pGothic());
    setFixedSize(px(form.width), px(form.height));
    surface_->setObjectName(objectName() + u"_surface"_qs);
    surface_->setGeometry(rect());
    buildForm(surface_, form.controls);
    nameTextBoxes();

    // Depth first in stacking order: each control above its parent and the siblings before it.
    for (QWidget* w : surface_->findChildren<QWidget*>()) {
        if (w->objectName().isEmpty())
            continue;  // a control's own inner parts
        indexOf_[w] = controls_.size();
        byName_.emplace(w->objectName().toStdString(), w);
        all_.push_back(controls_.size());
        controls_.push_back({w, w->focusPolicy()});
        w->installEventFilter(this);
    }
    findCovers();
    AssistiveTechnology::watch();  // its observer first, so that it knows before this one
    updateKeyboardReach();
    QAccessible::installActivationObserver(this);
}

FormDialog::~FormDialog() { QAccessible::removeActivationObserver(this); }

void FormDialog::accessibilityActiveChanged(bool active)
{
    if (!active)
        return;
    for (const Reach& r : controls_)
        if (r.covered)
            exposeAnew(r.control, true);
}

void FormDialog::nameTextBoxes()
{
    const QList<QWidget*> controls = surface_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* box : controls) {
        if (!isTextBox(box) || box->objectName().isEmpty() || !box->accessibleName().isEmpty())
            continue;
        const QRect at = box->geometry();
        // The nearest title on the left: a label painted on the surface, or another text box.
        const GraphicItem* label = nullptr;
        QWidget* titleBox = nullptr;
        int nearest = std::numeric_limits<int>::min();
        for (const GraphicItem& item : surface_->items()) {
            if (item.control.kind == Kind::Label && !item.text.isEmpty() && isLeftOnRow(item.rect(), at) &&
                item.rect().right() > nearest) {
                nearest = item.rect().right();
                label = &item;
            }
        }
        for (QWidget* other : controls) {
            if (other != box && isTextBox(other) && isLeftOnRow(other->geometry(), at) &&
                other->geometry().right() > nearest) {
                nearest = other->geometry().right();
                titleBox = other;
                label = nullptr;
            }
        }
        if (label) {
            box->setAccessibleName(label->text);
            continue;
        }
        QWidget* source = titleBox ? titleBox : box;
        box->setAccessibleName(boxText(source));
        whenTextChanges(source, box, [box, source] { box->setAccessibleName(boxText(source)); });
    }
}

void FormDialog::findCovers()
{
    // Where each control shows: its box, cut to its frames' and the surface's.
    std::vector<QRect> shows(controls_.size());
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        QRect r = controls_[i].control->rect();
        for (const QWidget* w = controls_[i].control; w != surface_; w = w->parentWidget())
            r = r.translated(w->pos()) & w->parentWidget()->rect();  // into its parent, cut to it
        shows[i] = r;
    }
    for (Reach& r : controls_) {
        r.covers.clear();
        r.affects.clear();
    }
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        Reach& r = controls_[i];
        const QPoint centre = r.control->mapTo(surface_, r.control->rect().center());
        r.outside = !shows[i].contains(centre);
        for (std::size_t j = i + 1; j < controls_.size(); ++j)
            if (!r.control->isAncestorOf(controls_[j].control) && shows[j].contains(centre))
                r.covers.push_back(j);
    }
    // A show or hide changes the control itself, what lies inside it, and what either covers.
    for (std::size_t x = 0; x < controls_.size(); ++x) {
        std::vector<std::size_t>& affects = controls_[x].affects;
        for (std::size_t i = 0; i < controls_.size(); ++i) {
            const QWidget* w = controls_[i].control;
            bool changes = w == controls_[x].control || controls_[x].control->isAncestorOf(w);
            for (std::size_t j : controls_[i].covers)
                changes = changes || controls_[j].control == controls_[x].control ||
                    controls_[x].control->isAncestorOf(controls_[j].control);
            if (changes)
                affects.push_back(i);
        }
    }
}

bool FormDialog::coveredNow(std::size_t i) const
{
    const Reach& r = controls_[i];
    if (r.outside || !r.control->isVisibleTo(surface_))
        return true;
    return std::any_of(r.covers.begin(), r.covers.end(),
                       [this](std::size_t j) { return controls_[j].control->isVisibleTo(surface_); });
}

bool FormDialog::isUncovered(const QWidget* w) const
{
    if (const auto found = indexOf_.find(w); found != indexOf_.end())
        return !coveredNow(found->second);
    if (w->isHidden())
        return false;
    const QWidget* seen = surface_->childAt(w->mapTo(surface_, w->rect().center()));
    return seen && (seen == w || w->isAncestorOf(seen));
}

bool FormDialog::eventFilter(QObject* watched, QEvent* event)
{
    // While the window opens its controls show one by one; showEvent settles them once.
    switch (event->type()) {
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        if (shown_)
            if (const auto found = indexOf_.find(watched); found != indexOf_.end())
                updateKeyboardReach(controls_[found->second].affects);
        break;
    case QEvent::Move:
        // A control's first show sends it the place it was given at build: no move.
        if (const auto* move = static_cast<QMoveEvent*>(event); move->pos() == move->oldPos())
            break;
        [[fallthrough]];
    case QEvent::ZOrderChange:
        // A control placed anew: what lies over what is found again.
        if (shown_) {
            findCovers();
            updateKeyboardReach();
        }
        break;
    default: break;
    }
    return QDialog::eventFilter(watched, event);
}

void FormDialog::showEvent(QShowEvent* event)
{
    shown_ = true;
    findCovers();
    updateKeyboardReach();
    QDialog::showEvent(event);
}

void FormDialog::hideEvent(QHideEvent* event)
{
    shown_ = false;
    QDialog::hideEvent(event);
}

void FormDialog::updateKeyboardReach() { updateKeyboardReach(all_); }

void FormDialog::updateKeyboardReach(const std::vector<std::size_t>& which)
{
    if (updating_)
        return;
    updating_ = true;
    for (std::size_t i : which) {
        Reach& r = controls_[i];
        QWidget* w = r.control;
        const bool covered = coveredNow(i);
        if (r.covered != covered) {
            r.covered = covered;
            w->setProperty(kCoveredProperty, covered);
            if (AssistiveTechnology::isActive())
                exposeAnew(w, covered);
        }
        if (r.built != Qt::NoFocus)
            w->setFocusPolicy(covered ? Qt::NoFocus : r.built);
    }
    // The focus moves on once every control it might move to knows its reach.
    for (std::size_t i : which) {
        QWidget* w = controls_[i].control;
        if (controls_[i].covered && w->hasFocus()) {
            w->clearFocus();
            focusNextChild();
        }
    }
    updating_ = false;
}

}  // namespace forms
