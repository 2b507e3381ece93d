/*
 * Turns the rows of a control table into child widgets and painted items on a surface, then lets
 * callers set the focus order and read or write the text boxes. buildForm walks the table once: a
 * graphic row goes to the surface, any other through makeWidget, which makes the widget for its
 * kind and then applies the name, place, font and flags common to them. setFocusOrder finds
 * controls by the names given there, so it can only run on a form already built.
 */
#include "forms/formbuilder.h"

#include "forms/accessibility.h"
#include "forms/fonts.h"
#include "forms/readonlytextbox.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>

#include <cmath>
#include <map>
#include <vector>

namespace forms {

namespace {

// A kind missing from this list goes on to makeWidget, whose switch takes any kind it does not
// handle as unreachable.
bool isGraphic(Kind kind)
{
    return kind == Kind::Label || kind == Kind::Line || kind == Kind::Rect || kind == Kind::RoundRect ||
        kind == Kind::Picture;
}

void setBackground(QWidget* w, QPalette::ColorRole role, Colour back)
{
    if (back.isNone())
        return;
    QPalette palette = w->palette();
    palette.setColor(role, colour(back));
    w->setPalette(palette);
    // Qt fills a plain child widget's ground from its palette only with this on; a check box's
    // colour would otherwise not show.
    w->setAutoFillBackground(true);
}

void setForeground(QWidget* w, QPalette::ColorRole role, Colour fore)
{
    QPalette palette = w->palette();
    palette.setColor(role, colour(fore));
    w->setPalette(palette);
}

// A read-only box is light: its text laid out and painted, no editor behind it.
ReadOnlyTextBox* makeReadOnlyBox(const Control& c, QWidget* parent)
{
    ReadOnlyTextBox::Look look;
    look.wraps = c.flags & MultiLine;
    look.scrolls = look.wraps && (c.flags & VScroll);
    look.framed = !(c.flags & NoBorder);
    // A single-line box shows its text on its top line, however tall the box.
    look.alignment = (c.flags & Centred) ? Qt::AlignHCenter : (c.flags & RightAligned) ? Qt::AlignRight : Qt::AlignLeft;
    // The box does not exist yet, so its font is worked out from the row by the rule makeWidget
    // applies later: its own points, or the parent's font where they are 0. A 9 point font at 96
    // dpi gives a step of 12 pixels.
    if (look.wraps && (c.flags & EmLines)) {
        // Lines one em apart, as the layouts size their boxes: the installed faces ask for a pixel more.
        look.lineStep = QFontInfo(c.points > 0 ? pGothic(c.points) : parent->font()).pixelSize();
    }
    return new ReadOnlyTextBox(look, parent);
}

// An em-lined box keeps every line on one row: where the installed face sets a line wider than
// the design's box, the box widens to the right to hold it.
void widenToLongestLine(ReadOnlyTextBox* box)
{
    // Rounded up, with a pixel to spare: a widest line of 100.2 and a chrome of 6 need 101 + 1 + 6
    // = 108 pixels. A box of 100 grows to that; one of 120 keeps its width.
    const int needed = int(std::ceil(box->widestLine())) + 1 + box->horizontalChrome();
    if (needed > box->width())
        box->resize(needed, box->height());
}

QWidget* makeTextBox(const Control& c, QWidget* parent)
{
    const QString text = QString::fromUtf8(c.text);
    QWidget* box;
    // ReadOnly is tested first, so a read-only multi-line row gets the light box and not an
    // editor.
    if (c.flags & ReadOnly) {
        box = makeReadOnlyBox(c, parent);
    } else if (c.flags & MultiLine) {
        auto* edit = new QPlainTextEdit(parent);
        edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        edit->setVerticalScrollBarPolicy((c.flags & VScroll) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->document()->setDocumentMargin(1);
        if (c.flags & NoBorder)
            edit->setFrameShape(QFrame::NoFrame);
        box = edit;
    } else {
        auto* edit = new QLineEdit(parent);
        edit->setFrame(!(c.flags & NoBorder));
        edit->setTextMargins(0, 0, 0, 0);
        edit->setAlignment(Qt::AlignTop |
                           ((c.flags & Centred)            ? Qt::AlignHCenter
                                : (c.flags & RightAligned) ? Qt::AlignRight
                                                           : Qt::AlignLeft));
        box = edit;
    }
    setBackground(box, QPalette::Base, c.back);
    setForeground(box, QPalette::Text, c.fore);
    setBoxText(box, text);
    return box;
}

QWidget* makeWidget(const Control& c, QWidget* parent, Surface* surface)
{
    QWidget* w = nullptr;
    switch (c.kind) {
    case Kind::Button: {
        auto* button = new QPushButton(QString::fromUtf8(c.text), parent);
        // In a dialog, Qt makes push buttons auto-default, and Enter in a text box would then
        // press one.
        button->setAutoDefault(false);
        setForeground(button, QPalette::ButtonText, c.fore);
        if (c.flags & CancelButton) {
            // The shortcut takes Esc before the dialog's own key handling, which would reject the
            // dialog. Give one button per form this flag: two shortcuts on one key are ambiguous
            // to Qt, and neither emits activated.
            auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), surface);
            QObject::connect(esc, &QShortcut::activated, button, &QPushButton::click);
        }
        w = button;
        break;
    }
    case Kind::TextBox: w = makeTextBox(c, parent); break;
    case Kind::CheckBox: {
        auto* box = new QCheckBox(QString::fromUtf8(c.text), parent);
        box->setChecked(c.flags & Checked);
        // A button's ground and text are its Button and ButtonText roles, not Window's.
        setBackground(box, box->backgroundRole(), c.back);
        setForeground(box, box->foregroundRole(), c.fore);
        w = box;
        break;
    }
    case Kind::Frame: {
        auto* frame = new QFrame(parent);
        frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
        setBackground(frame, QPalette::Window, c.back);
        w = frame;
        break;
    }
    default: Q_UNREACHABLE();
    }
    w->setObjectName(QString::fromUtf8(c.name));
    w->setGeometry(pxRect(c.at.left, c.at.top, c.at.width, c.at.height));
    if (c.points > 0 || (c.flags & Bold)) {
        QFont font = c.points > 0 ? pGothic(c.points) : parent->font();
        font.setBold(c.flags & Bold);
        w->setFont(font);
    }
    if (c.flags & NoTabStop)
        w->setFocusPolicy(Qt::ClickFocus);
    if (c.flags & StaticText)
        exposeAsStaticText(w);
    // Comes after the text, font and geometry are set: the line is measured in the final font, and
    // a later setGeometry would undo the widening.
    if (auto* box = qobject_cast<ReadOnlyTextBox*>(w); box && (c.flags & EmLines))
        widenToLongestLine(box);
    // An explicit hide keeps the control hidden when the surface is shown.
    if (c.flags & Hidden)
        w->hide();
    return w;
}

}  // namespace

void buildForm(Surface* surface, ControlTable table)
{
    installAccessibility();
    std::map<std::string_view, QWidget*> frames;
    std::vector<QWidget*> widgets;
    for (const Control& c : table) {
        if (isGraphic(c.kind)) {
            surface->addItem(c);
            continue;
        }
        // A frame's row must stand above the rows inside it; for a name not yet in the map, at()
        // throws.
        QWidget* parent = c.in.empty() ? static_cast<QWidget*>(surface) : frames.at(c.in);
        QWidget* w = makeWidget(c, parent, surface);
        if (c.kind == Kind::Frame)
            frames[c.name] = w;
        // Kept in table order for the raising below, which acts among siblings: controls in a
        // frame are ordered within that frame.
        widgets.push_back(w);
    }
    // Raising from the bottom row up leaves the first row on top.
    for (auto it = widgets.rbegin(); it != widgets.rend(); ++it)
        (*it)->raise();
}

void missingControl(const QWidget* root, std::string_view name)
{
    // A string_view need not end in a zero, so the name is copied into a QByteArray for %s.
    qFatal("forms: no control named %s in %s", QByteArray(name.data(), qsizetype(name.size())).constData(),
           qPrintable(root->objectName()));
}

void setFocusOrder(const QWidget* root, std::initializer_list<std::string_view> names)
{
    // Qt leaves a control that takes no focus just now (one under a cover) out of the order;
    // it must keep its place for when it is uncovered.
    std::vector<std::pair<QWidget*, Qt::FocusPolicy>> policies;
    QWidget* previous = nullptr;
    for (std::string_view name : names) {
        QWidget* next = control(root, name);
        // List each name once: a second entry for a control without focus would record the
        // TabFocus lent below as its own policy, and leave it so.
        policies.emplace_back(next, next->focusPolicy());
        if (next->focusPolicy() == Qt::NoFocus)
            next->setFocusPolicy(Qt::TabFocus);
        if (previous)
            QWidget::setTabOrder(previous, next);
        previous = next;
    }
    for (const auto& [w, policy] : policies)
        w->setFocusPolicy(policy);
    if (names.size() > 0)
        control(root, *names.begin())->setFocus();
}

void setBoxText(QWidget* box, const QString& text)
{
    withTextBox(box, [&text](auto* b) {
        using Box = std::remove_pointer_t<decltype(b)>;
        if constexpr (std::is_same_v<Box, QLineEdit>) {
            b->setText(text);
            // setText leaves the cursor at the end, which would scroll a long text to its tail.
            b->setCursorPosition(0);
        } else {
            QString shown = text;
            // "a\r\nb" becomes "a\nb"; a CR standing alone is kept.
            shown.replace(u"\r\n"_qs, u"\n"_qs);
            if constexpr (std::is_same_v<Box, QPlainTextEdit>)
                b->setPlainText(shown);
            else
                b->setText(shown);
        }
    });
}

QString boxText(const QWidget* box)
{
    QString text;
    withTextBox(box, [&text](auto* b) {
        // The box is const here, so the type compared with must be const too. A widget that is no
        // text box leaves the result empty.
        if constexpr (std::is_same_v<std::remove_pointer_t<decltype(b)>, const QPlainTextEdit>)
            text = b->toPlainText();
        else
            text = b->text();
    });
    return text;
}

}  // namespace forms
