#pragma once
// Memorization practice: choose a rock (or let one be drawn), see its name at once, and
// uncover its ten other properties one row at a time.
//
//   open ──> headerTable (guarded read) ──> getdata2: the column titles, under `cover`
//   rock button / "ランダム暗記" ──> cover hidden, grey boxes shown ──> rockTable (plain read)
//       ──> currentRow (the button's row, or drawn) ──> getdata: the values, under grey boxes
//   "→" of row k ──> its grey box hidden

#include "data/catalogue.h"
#include "data/recordtable.h"
#include "forms/formdialog.h"
#include "record/recorder.h"
#include "study/rolenames.h"

// The window's controls by what they are for (each keeps its given name as its object name).
namespace mondai1roles {
// The rock buttons in catalogue order: rock n's button is `kRockButtonFor(n)`.
inline constexpr study::Numbered<data::kRockCount> kRockButtons{
    "Command12", "Command13", "Command14", "Command15", "Command16", "Command17",
    "Command1",  "Command9",  "Command10", "Command18", "Command20", "Command21",
};
constexpr std::string_view kRockButtonFor(int rockNumber) { return kRockButtons[rockNumber]; }
inline constexpr std::string_view kRandomChoice = "Command11";  // "ランダム暗記"
inline constexpr std::string_view kBack = "Command19";
inline constexpr std::string_view kStudyCover = "cover";  // over the rows until the first choice
inline constexpr std::string_view kBanner = "Text25";
// Row k (1..11) shows field k: its title box and value box, and for rows 2 to 11 a grey box
// over the value and the "→" that uncovers it (row 1, the name, has neither).
inline constexpr study::Numbered<11> kTitle{"Textd1", "Textd2", "Textd3", "Textd4",  "Textd5", "Textd6",
                                            "Textd7", "Textd8", "Textd9", "Textd10", "Textd11"};
inline constexpr study::Numbered<11> kValue{"Text1", "Text2", "Text3", "Text4",  "Text5", "Text6",
                                            "Text7", "Text8", "Text9", "Text10", "Text11"};
inline constexpr study::Numbered<11> kGrey{"",       "Text12", "Text13", "Text14", "Text15", "Text16",
                                           "Text17", "Text18", "Text19", "Text20", "Text21"};
inline constexpr study::Numbered<11> kArrow{"",         "Command2", "Command3",  "Command4",  "Command5", "Command6",
                                            "Command7", "Command8", "Command22", "Command23", "Command24"};
}  // namespace mondai1roles

class mondai1 : public forms::FormDialog
{
    Q_OBJECT
public:
    explicit mondai1(QWidget* owner = nullptr);

    // The window's load step: reads the column titles. False when the data file is missing;
    // the program is then ending and the window must not be shown.
    bool load();

    qint16 shownRow() const { return currentRow; }

private:
    void getdata();
    void getdata2();
    void chooseRock(int rockNumber);
    void chooseRandomRock();
    bool coverAndRead();
    void reveal(int row);
    void recordLeaving();

    data::RecordTable headerTable;
    data::RecordTable rockTable;
    qint16 recordCount = 0;
    qint16 currentRow = 0;
    record::MemorizationLog studyLog;
};
