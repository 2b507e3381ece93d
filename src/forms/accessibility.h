#pragma once
// What assistive technology is given for the form kit's controls, through one interface
// factory: a control that lies under a cover is an invisible control with no name and no text
// (the form dialog marks it), and a read-only text box is read-only editable text, its whole
// text and selection readable as a line edit's or a text edit's are.

namespace forms {

// Set by the form dialog on a control while something lies over it.
inline constexpr char kCoveredProperty[] = "forms_covered";
// Set on a control once assistive technology has asked for its interface.
inline constexpr char kInterfaceMadeProperty[] = "forms_interfaceMade";

// Installs the factory, once; before any control is made, so that it sees every interface.
void installAccessibleInterfaces();

}  // namespace forms
