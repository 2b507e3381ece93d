#include "forms/units.h"

#include <QGuiApplication>
#include <QPalette>

namespace forms {

QColor colour(quint32 bgr)
{
    if (bgr == kButtonFace)
        return QGuiApplication::palette().color(QPalette::Button);
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

}  // namespace forms
