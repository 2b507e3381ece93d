#pragma once
// Row makers shared by the chart tables, so that each tab's table reads like its chart: areas
// with a black 1-pixel outline, black 1-pixel rules, black texts on a transparent ground.

#include "forms/control.h"

namespace charts {

using namespace forms;

inline constexpr quint32 kLightGreen = 0x00C0FFC0;
inline constexpr quint32 kLightPink = 0x00C0C0FF;

inline constexpr double kHeadingPt = 11.25;
inline constexpr double kSmallPt = 8.25;
inline constexpr double kRockNamesPt = 9.75;
inline constexpr double kIgneousButtonPt = 11.25;
inline constexpr double kSedimentButtonPt = 9.75;

constexpr Control area(std::string_view name, Twips at, quint32 fill)
{
    return rect(name, at, fill);
}
constexpr Control rule(std::string_view name, int x1, int y1, int x2, int y2)
{
    return line(name, x1, y1, x2, y2, kBlack);
}
constexpr Control dottedRule(std::string_view name, int x1, int y1, int x2, int y2)
{
    return line(name, x1, y1, x2, y2, kBlack, 1, Dotted);
}
// One straight segment of a coloured curve.
constexpr Control curve(std::string_view name, int x1, int y1, int x2, int y2, quint32 colour, int width = 1)
{
    return line(name, x1, y1, x2, y2, colour, width);
}
// A text centred in its box.
constexpr Control centred(std::string_view name, std::string_view text, Twips box, double points = kHeadingPt)
{
    return label(name, text, box, kBlack, kNoColour, points, Centred);
}
// A left-aligned text whose box fits it; the size is the one the design's face gave.
constexpr Control text(std::string_view name, std::string_view text, Twips box, double points,
                       quint32 colour = kBlack, quint32 back = kNoColour)
{
    return label(name, text, box, colour, back, points, FitsText);
}
// A borderless class box in the system's window colours; each line ends with CR LF. It is read,
// never typed into: Tab passes it by, and a screen reader reads it as one text.
constexpr Control classBox(std::string_view name, Twips box, double points, std::string_view lines)
{
    return textBox(name, lines, box, kNoColour, points,
                   MultiLine | NoBorder | ReadOnly | EmLines | NoTabStop | StaticText);
}

// The white chart box every chart tab shares, with its 2-pixel outline, and the two 2-pixel
// rules along its right and bottom edges.
constexpr Control chartBox(std::string_view name)
{
    return rect(name, {360, 600, 10095, 5655}, kWhite, 2);
}
constexpr Control chartRightEdge(std::string_view name)
{
    return line(name, 10440, 600, 10440, 6240, kBlack, 2);
}
constexpr Control chartBottomEdge(std::string_view name)
{
    return line(name, 360, 6240, 10440, 6240, kBlack, 2);
}

ControlTable igneousByMineralsTab();
ControlTable igneousByTextureTab();
ControlTable clasticTab();
ControlTable pyroclasticBiogenicChemicalTab();
ControlTable launcherTab();

}  // namespace charts
