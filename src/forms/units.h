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

constexpr QRect pxRect(int left, int top, int width, int height) { return {px(left), px(top), px(width), px(height)}; }
constexpr QPoint pxPoint(int x, int y) { return {px(x), px(y)}; }

// The system colours the layouts name, as 0x800000nn: the platform's palette supplies them.
inline constexpr quint32 kWindowBackground = 0x80000005;  // a text box's ground
inline constexpr quint32 kWindowText = 0x80000008;        // a text box's text
inline constexpr quint32 kButtonFace = 0x8000000F;
inline constexpr quint32 kButtonText = 0x80000012;
inline constexpr quint32 kNoColour = 0xFFFFFFFF;  // not drawn: transparent, no fill

namespace detail {
// Not constexpr on purpose: reached while building a table, it stops the build.
void unknownSystemColour(quint32 value);
}  // namespace detail

// A colour as the layouts write it: 0x00BBGGRR (the low byte is red), one of the named system
// colours, or kNoColour. Any other 0x8000nnnn value is a build error in a constant table.
class Colour
{
public:
    constexpr Colour(quint32 value) : value_(value)  // NOLINT: tables write plain numbers
    {
        if ((value & 0x80000000u) && value != kNoColour && value != kWindowBackground && value != kWindowText &&
            value != kButtonFace && value != kButtonText)
            detail::unknownSystemColour(value);
        if (!(value & 0x80000000u) && (value >> 24) != 0)
            detail::unknownSystemColour(value);
    }
    constexpr quint32 value() const { return value_; }
    constexpr bool isNone() const { return value_ == kNoColour; }
    constexpr bool operator==(const Colour&) const = default;

private:
    quint32 value_;
};

QColor colour(Colour c);

// Colours the windows share.
inline constexpr quint32 kBlack = 0x00000000;
inline constexpr quint32 kWhite = 0x00FFFFFF;
inline constexpr quint32 kRed = 0x000000FF;
inline constexpr quint32 kLightBlue = 0x00FFC0C0;
inline constexpr quint32 kLightGrey = 0x00E0E0E0;
inline constexpr quint32 kDarkGrey = 0x00808080;
inline constexpr quint32 kLightYellow = 0x00C0FFFF;
inline constexpr quint32 kNavy = 0x00800000;

}  // namespace forms
