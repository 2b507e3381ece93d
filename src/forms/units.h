#pragma once
// Window layouts are given in twips (1/1440 inch) and colours as 0x00BBGGRR.
// At 96 dpi 15 twips make one device-independent pixel; Qt's high-DPI scaling does the rest.

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QtGlobal>

namespace forms {

inline constexpr int kTwipsPerPixel = 15;

constexpr int px(int twips)
{
    return (twips >= 0 ? twips + kTwipsPerPixel / 2 : twips - kTwipsPerPixel / 2) / kTwipsPerPixel;
}
static_assert(px(1440) == 96, "one inch is 96 pixels");
static_assert(px(15) == 1 && px(7) == 0 && px(8) == 1);

constexpr QRect pxRect(int left, int top, int width, int height)
{
    return {px(left), px(top), px(width), px(height)};
}
constexpr QPoint pxPoint(int x, int y) { return {px(x), px(y)}; }

// 0x00BBGGRR: the low byte is red. 0x8000000F is the system's button-face colour.
inline constexpr quint32 kButtonFace = 0x8000000F;
inline constexpr quint32 kNoColour = 0xFFFFFFFF;  // not drawn: transparent, no fill

QColor colour(quint32 bgr);

// Colours the windows share.
inline constexpr quint32 kBlack = 0x00000000;
inline constexpr quint32 kWhite = 0x00FFFFFF;
inline constexpr quint32 kLightBlue = 0x00FFC0C0;
inline constexpr quint32 kLightGrey = 0x00E0E0E0;
inline constexpr quint32 kDarkGrey = 0x00808080;
inline constexpr quint32 kLightYellow = 0x00C0FFFF;
inline constexpr quint32 kNavy = 0x00800000;

}  // namespace forms
