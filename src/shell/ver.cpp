/*
 * Shows a fixed dialog whose table holds its texts and shapes; the constructor adds the two icons
 * and connects the one button.
 */
#include "shell/ver.h"

#include "shell/appicon.h"
#include "version/version.h"

#include <QPushButton>

namespace {

using namespace forms;

// Blue is the high byte: FF, 80, 80 is red 128, green 128, blue 255.
constexpr quint32 kSeparatorBlue = 0x00FF8080;

// The splash's emblem, navy frame, title and version, in a wider frame.
constexpr Control kControls[] = {
    button("Command1", "OK", {1680, 2040, 975, 375}),
    picture("Image1", {240, 480, 480, 480}),
    roundRect("Shape2", {960, 240, 3135, 975}, kNavy, 2),
    line("Line4", 120, 1800, 4200, 1800, kWhite, 1),
    line("Line3", 4200, 1800, 120, 1800, kSeparatorBlue, 2),
    label("Label3", version::kCaption, {1080, 840, 2880, 300}, kNavy, kNoColour, 11.25, Centred),
    label("Label2", "Tessimora 開発チーム", {120, 1440, 4125, 300}, kNavy, kNoColour, 11.25, Centred),
    label("Label1", "Tessimora", {1080, 480, 2895, 300}, kNavy, kNoColour, 12, Centred),
};
static_assert(namesAreUnique(kControls));

constexpr std::string_view kOk = "Command1";
constexpr std::string_view kIcon = "Image1";

}  // namespace

ver::ver(QWidget* parent) : FormDialog({"ver", "バージョン情報", 4365, 2565, kLightBlue, kControls}, parent)
{
    setWindowIcon(versionIcon());
    // 480 twips is the side of the Image1 frame in the table, so the icon is rendered at the size
    // it is shown; change the two together.
    surface()->setPicture(kIcon, appIcon().pixmap(px(480), px(480)).toImage());
    connect(control<QPushButton>(kOk), &QPushButton::clicked, this, &QDialog::accept);
}
