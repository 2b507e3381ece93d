#pragma once
// A window made from its layout: name, caption, client size in twips, colour and control
// table. Its controls stand on one Surface that fills the client area; the dialog opens
// centred on its owner.
//
// Controls that a pupil cannot see cannot be reached from the keyboard either: a control
// that lies under a cover (whatever is on top at its centre is not the control itself) leaves
// the Tab order and gives up the focus until the cover goes. Nor can assistive technology reach
// it: while covered it is shown to screen readers as an invisible control with no name and no
// text, so that a covered value or answer cannot be read out.
//
// What may lie over what is fixed by the table: the rows' places and their order (the first row
// on top). So each control's covers (the controls above it that hold its centre) are found once
// from the built controls, and a control is covered while it is hidden or one of its covers
// shows; a show or hide then updates only the controls it may cover.
//
// Every text box has an accessible name: the title of its row (the label or title box nearest
// on its left, as the pupil reads the row), or else its own text; both follow later changes.

#include "forms/formbuilder.h"
#include "forms/surface.h"

#include <QAccessible>
#include <QDialog>

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace forms {

enum class Border : quint8 {
    FixedDialog,  // caption and close box, no minimize or maximize box, not resizable
    None,         // borderless, no caption
};

struct FormLayout {
    std::string_view name;  // the window's objectName, e.g. "mondai1"
    std::string_view caption;
    int width = 0, height = 0;  // client area, twips
    Colour background = kButtonFace;
    ControlTable controls;
    Border border = Border::FixedDialog;
};

class FormDialog : public QDialog, private QAccessible::ActivationObserver
{
    Q_OBJECT
public:
    FormDialog(const FormLayout& form, QWidget* owner);
    ~FormDialog() override;

    Surface* surface() const { return surface_; }
    // Named controls are looked up in the window's own index (a handler names a dozen at each
    // click); anything else is searched for as forms::control does.
    template <typename W = QWidget> W* control(std::string_view name) const
    {
        if (const auto found = byName_.find(name); found != byName_.end())
            if (W* w = qobject_cast<W*>(found->second))
                return w;
        return forms::control<W>(surface_, name);
    }
    GraphicItem* item(std::string_view name) { return surface_->item(name); }

    // True when the pupil sees `w` at its centre, i.e. nothing lies over it there.
    bool isUncovered(const QWidget* w) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void accessibilityActiveChanged(bool active) override;
    void findCovers();
    bool coveredNow(std::size_t i) const;
    // Brings the reach of the controls `which` (indices into controls_) up to date.
    void updateKeyboardReach(const std::vector<std::size_t>& which);
    void updateKeyboardReach();  // every control's
    void nameTextBoxes();

    Surface* surface_;
    // Each control, bottom to top as they are painted, with the focus policy it was built with
    // and whether it is covered now.
    struct Reach {
        QWidget* control;
        Qt::FocusPolicy built;
        bool covered = false;
        bool outside = false;             // its centre lies outside what its frames show
        std::vector<std::size_t> covers;  // the controls above it that hold its centre
        // Itself and the controls whose reach its showing or hiding may change.
        std::vector<std::size_t> affects;
    };
    std::vector<Reach> controls_;
    std::unordered_map<const QObject*, std::size_t> indexOf_;
    struct NameHash : std::hash<std::string_view> {
        using is_transparent = void;
    };
    std::unordered_map<std::string, QWidget*, NameHash, std::equal_to<>> byName_;
    std::vector<std::size_t> all_;
    bool updating_ = false;
    bool shown_ = false;  // the window is on screen and its controls have settled
};

}  // namespace forms
