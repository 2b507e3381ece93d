#pragma once
#include "forms/control.h"
#include "forms/surface.h"

#include <QString>
#include <QWidget>

namespace forms {

// Makes the controls of `table` on `surface`: graphic items for it to paint, child widgets
// stacked so that the table's first row lies on top. Every control is named by objectName.
void buildForm(Surface* surface, ControlTable table);

// The widget named `name` on or below `root`; fails loudly in debug builds when it is missing.
template <typename W = QWidget>
W* control(const QWidget* root, std::string_view name)
{
    W* w = root->findChild<W*>(QString::fromUtf8(name));
    Q_ASSERT_X(w, "forms::control", name.data());
    return w;
}

// Sets a text box's text; CR LF line ends (as the data file and the tables write them) show
// as line breaks in a multi-line box.
void setBoxText(QWidget* box, const QString& text);
// The text a box shows, with LF line ends.
QString boxText(const QWidget* box);

}  // namespace forms
