/*
 * Turns a layout's colour into a QColor, asking the application's palette at each call for the
 * named system colours.
 */
#include "forms/units.h"

#include <QGuiApplication>
#include <QPalette>

namespace forms {

void detail::unknownSystemColour(quint32 value) { qFatal("forms: unknown system colour 0x%08X", value); }

QColor colour(Colour c)
{
    const QPalette palette = QGuiApplication::palette();
    switch (c.value()) {
    case kWindowBackground: return palette.color(QPalette::Base);
    case kWindowText: return palette.color(QPalette::Text);
    case kButtonFace: return palette.color(QPalette::Button);
    case kButtonText: return palette.color(QPalette::ButtonText);
    case kNoColour: return Qt::transparent;
    }
    // Red is the low byte: 0x00FFC0C0 gives red 192, green 192 and blue 255.
    const quint32 bgr = c.value();
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

}  // namespace forms
