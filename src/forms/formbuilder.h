#pragma once
#include "forms/control.h"
#include "forms/readonlytextbox.h"
#include "forms/surface.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <QWidget>

#include <initializer_list>
#include <type_traits>

namespace forms {

// Makes the controls of `table` on `surface`: graphic items for it to paint, child widgets
// stacked so that the table's first row lies on top. Every control is named by objectName.
// Nothing refers back into `table` afterwards.
void buildForm(Surface* surface, ControlTable table);

[[noreturn]] void missingControl(const QWidget* root, std::string_view name);

// The widget named `name` on or below `root`. A name that is not there is a programming
// error, in every build: the program stops with the name rather than run on with a null.
template <typename W = QWidget> W* control(const QWidget* root, std::string_view name)
{
    W* w = root->findChild<W*>(QString::fromUtf8(name));
    if (!w)
        missingControl(root, name);
    return w;
}

// Tab moves through the named controls in this order; the first takes the focus at opening.
void setFocusOrder(const QWidget* root, std::initializer_list<std::string_view> names);

// Buttons that run one handler: one group holding, for each id from `first` to `last`, the
// button named `nameOf(id)`; connect to idClicked.
template <typename NameOf> QButtonGroup* buttonGroup(QWidget* root, int first, int last, NameOf nameOf)
{
    auto* group = new QButtonGroup(root);
    group->setExclusive(false);
    for (int id = first; id <= last; ++id)
        group->addButton(control<QAbstractButton>(root, nameOf(id)), id);
    return group;
}

// A text box is one of three widgets: a read-only box (ReadOnlyTextBox), or, where the pupil may
// type, a QLineEdit or (multi-line) a QPlainTextEdit. Calls `use` with `box` cast to the one it
// is (const where `box` is); false, calling nothing, for any other widget.
template <typename Widget, typename Use> bool withTextBox(Widget* box, Use&& use)
{
    static_assert(std::is_base_of_v<QWidget, std::remove_const_t<Widget>>);
    constexpr bool isConst = std::is_const_v<Widget>;
    if (auto* b = qobject_cast<std::conditional_t<isConst, const ReadOnlyTextBox, ReadOnlyTextBox>*>(box))
        use(b);
    else if (auto* line = qobject_cast<std::conditional_t<isConst, const QLineEdit, QLineEdit>*>(box))
        use(line);
    else if (auto* plain = qobject_cast<std::conditional_t<isConst, const QPlainTextEdit, QPlainTextEdit>*>(box))
        use(plain);
    else
        return false;
    return true;
}

// Sets a text box's text; CR LF line ends (as the data file and the tables write them) show
// as line breaks in a multi-line box.
void setBoxText(QWidget* box, const QString& text);
// The text a box shows; the CR LF line ends of `setBoxText` come back as LF.
QString boxText(const QWidget* box);

}  // namespace forms
