#pragma once
// How the form kit's controls meet assistive technology. One factory, installed before the first
// control is made, gives:
//   - a covered control: an invisible, unnamed control, so that a covered value cannot be read;
//   - a read-only box of fixed text (the StaticText flag): one static text holding all its lines;
//   - any other read-only text box: read-only editable text, its whole text and selection
//     readable as a line edit's or a text edit's are;
//   - a surface: a grouping whose children are its painted texts and named pictures, as static
//     texts and graphics with their rectangles, and its child controls, all in reading order
//     (top to bottom, then left to right); lines and areas stay silent;
//   - a tab control's strip: a page tab list whose page tabs are named by their captions.
// Every other object gets Qt's own interface.

#include <vector>

class QWidget;

namespace forms {

class Surface;

// Set on a control while something lies over it (see FormDialog).
inline constexpr char kCoveredProperty[] = "forms_covered";
// Set on a control once assistive technology has asked for its interface.
inline constexpr char kInterfaceMadeProperty[] = "forms_interfaceMade";
// Set on a read-only box of fixed text.
inline constexpr char kStaticTextProperty[] = "forms_staticText";

void installAccessibility();

// Marks `box`, a read-only box of fixed text, to be read as one static text; an interface Qt
// made for it already (it makes one as a box takes its text) is dropped for a new one.
void exposeAsStaticText(QWidget* box);

// What a screen reader reads on a surface, in its reading order: a painted text or named
// picture (its index in `Surface::items()`), or a child control.
struct ReadingPart {
    int item = -1;
    QWidget* control = nullptr;
};
std::vector<ReadingPart> readingOrder(const Surface* surface);

}  // namespace forms
