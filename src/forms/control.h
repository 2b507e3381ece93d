#pragma once
// One row of a window's control table. A window's source lists its controls as such rows,
// topmost first, exactly as its layout is designed; `buildForm` makes them.
//
// `buildForm` copies what it needs from a row (texts, names, figures), so a table may be made
// at run time and dropped once the form is built.
//
// Buttons, text boxes, check boxes and frames become child widgets, stacked in table order.
// Labels, lines, shapes and pictures are graphic items painted by the window's surface beneath
// every child widget, in the reverse of table order (the last row is painted first).

#include "forms/units.h"

#include <QFlags>
#include <QtGlobal>

#include <span>
#include <string_view>

namespace forms {

enum class Kind : quint8 {
    // graphic items
    Label,
    Line,       // from (left, top) to (width, height) read as (x2, y2)
    Rect,       // a shape: fill `back` (kNoColour: none), outline `fore`
    RoundRect,  // fill `back` (kNoColour: none), outline `fore`
    Picture,    // stretched to its box
    // child widgets
    Button,
    TextBox,
    CheckBox,
    Frame,
};

enum Flag : quint16 {
    NoFlags = 0,
    Centred = 1 << 0,
    RightAligned = 1 << 1,
    MultiLine = 1 << 2,  // text box: wraps
    VScroll = 1 << 3,    // text box: vertical scroll bar
    NoBorder = 1 << 4,
    ReadOnly = 1 << 5,
    CancelButton = 1 << 6,  // Esc presses it
    Dotted = 1 << 7,        // line
    Hidden = 1 << 8,        // not shown at first
    Checked = 1 << 9,       // check box
    Bold = 1 << 10,
    NoTabStop = 1 << 11,   // takes the focus by a click only, never by Tab
    FitsText = 1 << 12,    // label: its box is its text's size in its font, from (left, top)
    EmLines = 1 << 13,     // multi-line text box: lines step at the font's size (180 twips at 9 pt)
    StaticText = 1 << 14,  // read-only box of fixed text: one static text to assistive technology
};
Q_DECLARE_FLAGS(Flags, Flag)

struct Twips {
    int left = 0, top = 0, width = 0, height = 0;
};

struct Control {
    std::string_view name;  // the objectName, e.g. "Command1"
    Kind kind;
    std::string_view text;  // UTF-8
    Twips at;
    Colour fore = kBlack;
    Colour back = kNoColour;  // labels: kNoColour is transparent
    double points = 0;        // font size; 0: the window's default
    int lineWidth = 1;        // pixels, for lines and outlines
    Flags flags = NoFlags;
    std::string_view in = {};  // the frame that contains it, if any

    // The same control, placed inside a frame (its position then relative to the frame).
    constexpr Control inside(std::string_view frame) const
    {
        Control c = *this;
        c.in = frame;
        return c;
    }
};

// Row makers, so that a table reads like the layout it gives.
constexpr Control button(std::string_view name, std::string_view text, Twips at, double points = 0,
                         Flags flags = NoFlags)
{
    return {name, Kind::Button, text, at, kButtonText, kNoColour, points, 1, flags};
}
// A text box; `back` kNoColour keeps the platform's ground.
constexpr Control textBox(std::string_view name, std::string_view text, Twips at, Colour back, double points,
                          Flags flags, Colour fore = kWindowText)
{
    return {name, Kind::TextBox, text, at, fore, back, points, 1, flags};
}
constexpr Control checkBox(std::string_view name, std::string_view text, Twips at, Colour back, double points = 0,
                           Flags flags = NoFlags, Colour fore = kButtonText)
{
    return {name, Kind::CheckBox, text, at, fore, back, points, 1, flags};
}
constexpr Control frame(std::string_view name, Twips at, Colour back)
{
    return {name, Kind::Frame, {}, at, kBlack, back, 0, 1, NoFlags};
}
// A label; `back` kNoColour leaves it transparent.
constexpr Control label(std::string_view name, std::string_view text, Twips at, Colour fore, Colour back,
                        double points = 0, Flags flags = NoFlags)
{
    return {name, Kind::Label, text, at, fore, back, points, 1, flags};
}
constexpr Control line(std::string_view name, int x1, int y1, int x2, int y2, Colour colour, int width = 1,
                       Flags flags = NoFlags)
{
    return {name, Kind::Line, {}, {x1, y1, x2, y2}, colour, kNoColour, 0, width, flags};
}
constexpr Control rect(std::string_view name, Twips at, Colour fill, int width = 1, Colour outline = kBlack)
{
    return {name, Kind::Rect, {}, at, outline, fill, 0, width, NoFlags};
}
constexpr Control roundRect(std::string_view name, Twips at, Colour outline, int width, Colour fill = kNoColour)
{
    return {name, Kind::RoundRect, {}, at, outline, fill, 0, width, NoFlags};
}
constexpr Control picture(std::string_view name, Twips at)
{
    return {name, Kind::Picture, {}, at, kBlack, kNoColour, 0, 1, NoFlags};
}

using ControlTable = std::span<const Control>;

// True when no two rows share a name: for static_assert on a window's table.
template <std::size_t N> constexpr bool namesAreUnique(const Control (&table)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        for (std::size_t j = i + 1; j < N; ++j)
            if (table[i].name == table[j].name)
                return false;
    return true;
}

}  // namespace forms

Q_DECLARE_OPERATORS_FOR_FLAGS(forms::Flags)
