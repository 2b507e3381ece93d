#include "forms/formdialog.h"

#include "forms/fonts.h"

#include <QEvent>

namespace forms {

namespace {

Qt::WindowFlags flagsFor(Border border)
{
    switch (border) {
    case Border::None:
        return Qt::Dialog | Qt::FramelessWindowHint;
    case Border::FixedDialog:
        break;
    }
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint;
}

}  // namespace

FormDialog::FormDialog(const FormSpec& spec, QWidget* owner)
    : QDialog(owner, flagsFor(spec.border)), surface_(new Surface(spec.background, this))
{
    setObjectName(QString::fromUtf8(spec.name));
    setWindowTitle(QString::fromUtf8(spec.caption));
    setFont(pGothic());
    setFixedSize(px(spec.width), px(spec.height));
    surface_->setObjectName(objectName() + u"_surface"_qs);
    surface_->setGeometry(rect());
    buildForm(surface_, spec.controls);

    for (QWidget* w : surface_->findChildren<QWidget*>()) {
        if (w->objectName().isEmpty())
            continue;  // a control's own inner parts
        if (w->focusPolicy() != Qt::NoFocus)
            focusable_.emplace_back(w, w->focusPolicy());
        w->installEventFilter(this);
    }
    updateKeyboardReach();
}

bool FormDialog::isUncovered(const QWidget* w) const
{
    if (w->isHidden())
        return false;
    const QWidget* seen = surface_->childAt(w->mapTo(surface_, w->rect().center()));
    return seen && (seen == w || w->isAncestorOf(seen));
}

bool FormDialog::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::Move:
    case QEvent::ZOrderChange:
        // While the window opens its controls show one by one; showEvent settles them once.
        if (shown_)
            updateKeyboardReach();
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void FormDialog::showEvent(QShowEvent* event)
{
    shown_ = true;
    updateKeyboardReach();
    QDialog::showEvent(event);
}

void FormDialog::hideEvent(QHideEvent* event)
{
    shown_ = false;
    QDialog::hideEvent(event);
}

void FormDialog::updateKeyboardReach()
{
    if (updating_)
        return;
    updating_ = true;
    for (const auto& [w, built] : focusable_) {
        const bool reachable = isUncovered(w);
        w->setFocusPolicy(reachable ? built : Qt::NoFocus);
        if (!reachable && w->hasFocus()) {
            w->clearFocus();
            focusNextChild();
        }
    }
    updating_ = false;
}

}  // namespace forms
