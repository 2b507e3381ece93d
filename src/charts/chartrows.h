#pragma once
// Row makers shared by the chart tables, so that each tab's table reads like its chart: areas
// with a black 1-pixel outline, black 1-pixel rules, black texts on a transparent ground.

#include "data/catalogue.h"
#include "forms/control.h"

#include <stdexcept>

namespace charts {

inline constexpr quint32 kLightGreen = 0x00C0FFC0;
inline constexpr quint32 kLightPink = 0x00C0C0FF;

inline constexpr double kHeadingPt = 11.25;
inline constexpr double kSmallPt = 8.25;
inline constexpr double kRockNamesPt = 9.75;
inline constexpr double kIgneousButtonPt = 11.25;
inline constexpr double kSedimentButtonPt = 9.75;

constexpr forms::Control area(std::string_view name, forms::Twips at, quint32 fill)
{
    return forms::rect(name, at, fill);
}
constexpr forms::Control rule(std::string_view name, int x1, int y1, int x2, int y2)
{
    return forms::line(name, x1, y1, x2, y2, forms::kBlack);
}
constexpr forms::Control dottedRule(std::string_view name, int x1, int y1, int x2, int y2)
{
    return forms::line(name, x1, y1, x2, y2, forms::kBlack, 1, forms::Dotted);
}
// One straight segment of a coloured curve.
constexpr forms::Control curve(std::string_view name, int x1, int y1, int x2, int y2, quint32 colour, int width = 1)
{
    return forms::line(name, x1, y1, x2, y2, colour, width);
}
// A text centred in its box.
constexpr forms::Control centred(std::string_view name, std::string_view text, forms::Twips box,
                                 double points = kHeadingPt)
{
    return forms::label(name, text, box, forms::kBlack, forms::kNoColour, points, forms::Centred);
}
// A left-aligned text whose box fits it; the size is the one the design's face gave.
constexpr forms::Control text(std::string_view name, std::string_view text, forms::Twips box, double points,
                              quint32 colour = forms::kBlack, quint32 back = forms::kNoColour)
{
    return forms::label(name, text, box, colour, back, points, forms::FitsText);
}
// A borderless class box in the system's window colours; each line ends with CR LF. It is read,
// never typed into: Tab passes it by, and a screen reader reads it as one text.
constexpr forms::Control classBox(std::string_view name, forms::Twips box, double points, std::string_view lines)
{
    using namespace forms;
    return textBox(name, lines, box, kNoColour, points,
                   MultiLine | NoBorder | ReadOnly | EmLines | NoTabStop | StaticText);
}

// The button of rock `rockName` on tab `tab`; its object name and spaced caption are the
// catalogue's, which the main window also reads to open the rock's card.
constexpr forms::Control rockButton(int tab, std::string_view rockName, forms::Twips at, double points)
{
    for (const data::Rock& rock : data::kCatalogue)
        for (int i = 0; rock.name == rockName && i < rock.buttonCount; ++i)
            if (const data::RockButton& b = rock.buttons[std::size_t(i)]; b.tab == tab)
                return forms::button(b.name, b.caption, at, points);
    throw std::logic_error("the catalogue has no such button");  // in a table: a compile error
}

// The white chart box every chart tab shares, with its 2-pixel outline, and the two 2-pixel
// rules along its right and bottom edges.
constexpr forms::Control chartBox(std::string_view name)
{
    return forms::rect(name, {360, 600, 10095, 5655}, forms::kWhite, 2);
}
constexpr forms::Control chartRightEdge(std::string_view name)
{
    return forms::line(name, 10440, 600, 10440, 6240, forms::kBlack, 2);
}
constexpr forms::Control chartBottomEdge(std::string_view name)
{
    return forms::line(name, 360, 6240, 10440, 6240, forms::kBlack, 2);
}

forms::ControlTable igneousByMineralsTab();
forms::ControlTable igneousByTextureTab();
forms::ControlTable clasticTab();
forms::ControlTable pyroclasticBiogenicChemicalTab();
forms::ControlTable launcherTab();

}  // namespace charts
