#pragma once
// The twelve rocks, always in this order: six igneous, then six sedimentary.
// A rock's place here is its rock number (1..12); its texts live in data row number + 1
// of the data file, and its picture in the gazou folder beside the current directory.

#include <QString>

#include <array>
#include <string_view>

namespace data {

inline constexpr int kRockCount = 12;
inline constexpr int kHeaderRow = 1;

// A main-window button that opens a rock's detail card.
struct RockButton {
    int tab;                   // index of the main window's tab that holds the button
    std::string_view name;     // objectName, e.g. "Command2"
    std::string_view caption;  // UTF-8; spaced as the button shows it
};

struct Rock {
    int number;                    // 1..12
    std::string_view name;         // UTF-8; field 1 of the rock's row, the quiz answer
    std::string_view pictureFile;  // file name inside gazou/
    std::array<RockButton, 2> buttons;
    int buttonCount;   // igneous rocks have a button on tab 0 and on tab 1
    int thumbnailTab;  // tab of the thumbnail Image<number>
};

// Spaces in the spaced captions are U+3000, but for the ASCII ones of "花 こ う 岩".
inline constexpr std::array<Rock, kRockCount> kCatalogue{{
    {1, "流紋岩", "ryuumon.jpg", {{{0, "Command2", "流　紋　岩"}, {1, "Command14", "流　紋　岩"}}}, 2, 1},
    {2, "花こう岩", "kakou.jpg", {{{0, "Command5", "花 こ う 岩"}, {1, "Command24", "花 こ う 岩"}}}, 2, 1},
    {3, "安山岩", "anzan.jpg", {{{0, "Command3", "安　山　岩"}, {1, "Command26", "安　山　岩"}}}, 2, 1},
    {4, "閃緑岩", "senryoku.jpg", {{{0, "Command6", "閃　緑　岩"}, {1, "Command23", "閃　緑　岩"}}}, 2, 1},
    {5, "玄武岩", "genbu.jpg", {{{0, "Command4", "玄　武　岩"}, {1, "Command25", "玄　武　岩"}}}, 2, 1},
    {6, "はんれい岩", "hanrei.jpg", {{{0, "Command7", "はんれい岩"}, {1, "Command22", "はんれい岩"}}}, 2, 1},
    {7, "れき岩", "reki.jpg", {{{2, "Command17", "れき岩"}}}, 1, 2},
    {8, "砂岩", "sa.jpg", {{{2, "Command21", "砂　岩"}}}, 1, 2},
    {9, "泥岩", "dei.jpg", {{{2, "Command18", "泥　岩"}}}, 1, 2},
    {10, "凝灰岩", "gyoukai.jpg", {{{3, "Command10", "凝灰岩"}}}, 1, 3},
    {11, "石灰岩", "sekkai.jpg", {{{3, "Command12", "石灰岩"}}}, 1, 3},
    {12, "チャート", "chert.jpg", {{{3, "Command9", "チャート"}}}, 1, 3},
}};

constexpr int dataRowOf(int rockNumber) { return rockNumber + 1; }
constexpr const Rock& rock(int rockNumber) { return kCatalogue[rockNumber - 1]; }

QString rockName(int rockNumber);
// "gazou/<file>", relative to the current working directory.
QString picturePath(int rockNumber);
// The data file beside the executable: <application folder>/pelvarodata.csv.
QString dataFilePath();
// Tests read a data file of their own; an empty path restores the one beside the executable.
void setDataFilePathForTesting(const QString& path);

}  // namespace data
