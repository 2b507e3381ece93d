/*
 * Runs a practice window whose boxes are filled first and uncovered afterwards. load() must come
 * before the window is shown: it reads the header row into the titles. Each choice then goes
 * through coverAndRead, sets currentRow, calls getdata to fill the value boxes and tells the log;
 * an arrow hides one grey box through reveal. currentRow is shared by getdata and getdata2 and
 * must point at the right row before either is called. The log is ended at the next choice or when
 * the dialog finishes.
 */
#include "study/mondai1.h"

#include "data/catalogue.h"
#include "data/randomdraw.h"
#include "study/quizparts.h"
#include "study/studywindow.h"

#include <QButtonGroup>
#include <QPushButton>

#include <array>

namespace {

using namespace forms;
using namespace mondai1roles;
using study::kBannerBlue;
using study::kBannerPt;

constexpr double kRowPt = 12;

// Title and value boxes are read, never typed into; Tab passes them by.
constexpr Flags kTitleFlags = NoBorder | RightAligned | ReadOnly | NoTabStop;
constexpr Flags kValueFlags = NoBorder | ReadOnly | NoTabStop;
constexpr Flags kWrapping = kValueFlags | MultiLine;
constexpr Flags kScrolling = kValueFlags | MultiLine | VScroll;
// Grey boxes: the pupil may type a guess into them; the program never reads it.
constexpr Flags kGreyFlags = NoBorder;

// The three columns of a row do not overlap: title 2280 to 4575, arrow 4680 to 5415, value 5520 to
// 11415.
constexpr Control title(std::string_view name, int top, Colour back = kWhite)
{
    return textBox(name, {}, {2280, top, 2295, 255}, back, kRowPt, kTitleFlags);
}
constexpr Control value(std::string_view name, int top, Flags flags, int height = 255)
{
    return textBox(name, {}, {5520, top, 5895, height}, kWhite, kRowPt, flags);
}
// Has the same left edge and width as value(), and must be given the same top and height, or part
// of the answer shows: rows 10 and 11 pass 735 to both.
constexpr Control grey(std::string_view name, int top, int height = 255)
{
    return textBox(name, {}, {5520, top, 5895, height}, kLightGrey, 0, kGreyFlags);
}
// Takes its own top, not the row's. In rows 2 to 7 it lies 60 twips higher, (375 - 255) / 2, which
// centres it on the line: row 2 is at 1680 and its arrow at 1620. Rows 8 to 11 align the tops.
constexpr Control arrow(std::string_view name, int top) { return button(name, "→", {4680, top, 735, 375}); }
// The twelve calls use tops from 1080 to 6360 in steps of 480, down the panel in catalogue order,
// though the table lists them otherwise.
constexpr Control rockButton(std::string_view name, std::string_view caption, int top)
{
    return button(name, caption, {360, top, 1335, 375});
}

// Topmost first. `cover` lies over the whole study area; each grey box over its value box.
constexpr Control kControls[] = {
    textBox("cover", "左のボタンを押して始めましょう。", {2160, 360, 9375, 7095}, kLightBlue, 0,
            NoBorder | Centred | ReadOnly | NoTabStop, kDarkGrey),
    arrow("Command24", 6480),
    arrow("Command23", 5520),
    arrow("Command22", 5040),
    grey("Text21", 6480, 735),
    grey("Text20", 5520, 735),
    grey("Text19", 5040),
    grey("Text18", 4560),
    value("Text11", 6480, kScrolling, 735),
    value("Text10", 5520, kScrolling, 735),
    value("Text9", 5040, kWrapping),
    title("Textd11", 6480),
    title("Textd10", 5520),
    title("Textd9", 5040),
    rockButton("Command21", "チャート", 6360),
    rockButton("Command20", "石灰岩", 5880),
    rockButton("Command18", "凝灰岩", 5400),
    rockButton("Command10", "泥岩", 4920),
    rockButton("Command9", "砂岩", 4440),
    rockButton("Command1", "れき岩", 3960),
    grey("Text17", 4080),
    grey("Text16", 3600),
    grey("Text15", 3120),
    grey("Text14", 2640),
    grey("Text13", 2160),
    grey("Text12", 1680),
    button("Command19", "戻る", {360, 6960, 1335, 375}, 0, CancelButton),
    rockButton("Command17", "はんれい岩", 3480),
    rockButton("Command16", "玄武岩", 3000),
    rockButton("Command15", "閃緑岩", 2520),
    rockButton("Command14", "安山岩", 2040),
    rockButton("Command13", "花こう岩", 1560),
    rockButton("Command12", "流紋岩", 1080),
    button("Command11", "ランダム暗記", {360, 480, 1335, 375}),
    title("Textd8", 4560),
    title("Textd7", 4080),
    title("Textd6", 3600),
    title("Textd5", 3120),
    title("Textd4", 2640),
    title("Textd3", 2160),
    title("Textd2", 1680),
    title("Textd1", 960, kLightBlue),
    arrow("Command2", 1620),
    arrow("Command3", 2100),
    arrow("Command4", 2580),
    arrow("Command5", 3060),
    arrow("Command6", 3540),
    arrow("Command7", 4020),
    arrow("Command8", 4560),
    value("Text2", 1680, kValueFlags),
    value("Text3", 2160, kValueFlags),
    value("Text4", 2640, kValueFlags),
    value("Text5", 3120, kValueFlags),
    value("Text8", 4560, kWrapping),
    value("Text7", 4080, kValueFlags),
    value("Text6", 3600, kWrapping),
    textBox("Text1", {}, {5520, 960, 5895, 255}, kLightBlue, kRowPt, kValueFlags | Bold, kRed),
    textBox("Text25", "岩石の性質を答え、「→」ボタンを押して確かめよう。", {2280, 480, 9135, 330}, kBannerBlue,
            kBannerPt, Centred | NoTabStop, kWhite),

    // Two sunken panels: grey top and left edges drawn over white outlines.
    line("Line5", 120, 240, 1920, 240, kDarkGrey),
    line("Line6", 120, 240, 120, 7440, kDarkGrey),
    line("Line1", 360, 960, 1680, 960, kDarkGrey),
    line("Line2", 360, 6840, 1680, 6840, kDarkGrey),
    rect("Shape1", {120, 240, 1815, 7215}, kNoColour, 1, kWhite),
    line("Line4", 2160, 1440, 11520, 1440, kDarkGrey),
    line("Line3", 2160, 1440, 2160, 7440, kDarkGrey),
    rect("Shape3", {2160, 1440, 9375, 6015}, kNoColour, 1, kWhite),
};
static_assert(namesAreUnique(kControls));

}  // namespace

mondai1::mondai1(QWidget* owner)
    : FormDialog({"mondai1", "暗記練習", study::kWindowWidthTwips, study::kWindowHeightTwips, kLightBlue, kControls},
                 owner)
{
    // The table is sorted by stacking, so the Tab order is spelled out here: choices, back,
    // arrows, then the grey boxes.
    setFocusOrder(surface(), {kRandomChoice,      kRockButtonFor(1),
                              kRockButtonFor(2),  kRockButtonFor(3),
                              kRockButtonFor(4),  kRockButtonFor(5),
                              kRockButtonFor(6),  kRockButtonFor(7),
                              kRockButtonFor(8),  kRockButtonFor(9),
                              kRockButtonFor(10), kRockButtonFor(11),
                              kRockButtonFor(12), kBack,
                              kArrow[2],          kArrow[3],
                              kArrow[4],          kArrow[5],
                              kArrow[6],          kArrow[7],
                              kArrow[8],          kArrow[9],
                              kArrow[10],         kArrow[11],
                              kGrey[2],           kGrey[3],
                              kGrey[4],           kGrey[5],
                              kGrey[6],           kGrey[7],
                              kGrey[8],           kGrey[9],
                              kGrey[10],          kGrey[11]});

    auto* rocks = buttonGroup(surface(), 1, data::kRockCount, kRockButtonFor);
    connect(rocks, &QButtonGroup::idClicked, this, &mondai1::chooseRock);
    // The ids start at 2 because row 1 has neither arrow nor grey box; an id is the field number
    // that reveal() receives.
    auto* arrows = buttonGroup(surface(), 2, data::RecordTable::kFieldsPerRecord, [](int k) { return kArrow[k]; });
    connect(arrows, &QButtonGroup::idClicked, this, &mondai1::reveal);

    connect(control<QPushButton>(kRandomChoice), &QPushButton::clicked, this, &mondai1::chooseRandomRock);
    connect(control<QPushButton>(kBack), &QPushButton::clicked, this, &QDialog::reject);
    // QDialog emits finished for the back button, Esc and the window's close button alike, so the
    // last rock's log is ended whichever way the pupil leaves.
    connect(this, &QDialog::finished, this, &mondai1::recordLeaving);
}

bool mondai1::load()
{
    if (!study::readDataFile(headerTable, recordCount, data::OpenMode::Guarded, this))
        return false;
    // Must precede getdata2, which reads the row currentRow names.
    currentRow = data::kHeaderRow;
    getdata2();
    return true;
}

void mondai1::getdata()
{
    // Row 1 is filled too, and as the name has no grey box it is visible at once, while the other
    // values lie hidden.
    for (int k = 1; k <= data::RecordTable::kFieldsPerRecord; ++k)
        setBoxText(control(kValue[k]), rockTable.field(currentRow, k));
}

// Valid only while currentRow is the header row, as load() sets it; after a choice it names a
// rock's row.
void mondai1::getdata2()
{
    for (int k = 1; k <= data::RecordTable::kFieldsPerRecord; ++k)
        setBoxText(control(kTitle[k]), headerTable.field(currentRow, k));
}

// The first steps of every choice: the study area comes out from under its cover, every value
// goes back under its grey box before any value changes, and the file is read afresh.
bool mondai1::coverAndRead()
{
    // Ends the previous rock's log before the read, so it is ended even when the read then fails.
    studyLog.finish();
    control(kStudyCover)->hide();
    for (int k = 2; k <= data::RecordTable::kFieldsPerRecord; ++k)
        control(kGrey[k])->show();
    return study::readDataFile(rockTable, recordCount, data::OpenMode::Plain, this);
}

void mondai1::chooseRock(int rockNumber)
{
    // After a failed read currentRow and the value boxes keep the previous rock, with its values
    // covered again.
    if (!coverAndRead())
        return;
    currentRow = qint16(data::dataRowOf(rockNumber));
    getdata();
    studyLog.chosen(rockNumber);
}

void mondai1::chooseRandomRock()
{
    if (!coverAndRead())
        return;
    // The draw waits until the read has succeeded.
    const int rock = data::pickRandomRock();
    currentRow = qint16(data::dataRowOf(rock));
    getdata();
    studyLog.chosen(rock);
}

// The arrow stays in place, so a second press leaves the box hidden but calls the log again.
void mondai1::reveal(int k)
{
    control(kGrey[k])->hide();
    studyLog.uncovered(k);
}

void mondai1::recordLeaving() { studyLog.finish(); }
