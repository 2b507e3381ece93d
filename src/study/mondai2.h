#pragma once
// Four-hint quiz: a random rock's eight properties lie in eight covered panels; each hint
// uncovers one panel, and the pupil names the rock with one of twelve answer buttons.
//
//   open ──> headerTable (guarded read) ──> getdata2: the panel titles
//   Start ──> covers back, all twelve buttons back ──> rockTable (plain read) ──> rock drawn
//       ──> getdata1: answer key (never shown) and panel values, all covered ──> hint 1 button
//   hint k ──> seedFromClock, drawUntilAllowed(10, set of k) ──> that panel's cover hidden,
//       banner k, the next hint button
//   answer ──> wrong: hazure, then the prompt (before hint 4) and the button gone
//          └─> right: atari, then the covers and Start back
//
// The question's progress is the round (study/round.h); `render()` shows the covers, banners,
// hint buttons, answer buttons and prompt from it. In review mode the rock of each Start comes
// from the review picker, and a rock named right after a wrong name is set beside that name.

#include "data/recordtable.h"
#include "study/quizparts.h"

#include <array>

// The window's controls by what they are for (each keeps its given name as its object name).
namespace mondai2roles {
using study::kAnswerButtons;  // in catalogue order
using study::kAnswerFor;      // rock n's answer button
inline constexpr std::string_view kStart = "Command10";
inline constexpr study::Numbered<4> kHint{"Command11", "Command12", "Command13", "Command14"};
inline constexpr study::Numbered<4> kHintBanner{"Text24", "Text23", "Text22", "Text21"};  // shown with hint k
inline constexpr std::string_view kNextHintPrompt = "Text20";  // over the answer buttons after a wrong answer
using study::kQuestionCover;                                   // over the question until Start
inline constexpr std::string_view kAnswerCover = "Text10";     // over the answer area, until hint 1
inline constexpr std::string_view kNameRowCover = "Text19";    // over the name row for good
inline constexpr std::string_view kRockName = "Text1";         // the answer key, never seen
inline constexpr std::string_view kNameTitle = "Textd1";
inline constexpr std::string_view kTitleBanner = "Text25";
inline constexpr std::string_view kSoundSwitch = "Check1";
inline constexpr std::string_view kBack = "Command19";
// Panel n (1..8, left to right, top row first): its cover, its card, and the title and value
// boxes on the card.
inline constexpr study::Numbered<8> kPanelCover{"Text11", "Text12", "Text13", "Text14",
                                                "Text15", "Text16", "Text17", "Text18"};
inline constexpr study::Numbered<8> kPanelCard{"Shape2", "Shape5", "Shape6", "Shape1",
                                               "Shape7", "Shape8", "Shape9", "Shape10"};
inline constexpr study::Numbered<8> kPanelTitle{"Textd2", "Textd3", "Textd4", "Textd5",
                                                "Textd6", "Textd7", "Textd8", "Textd9"};
inline constexpr study::Numbered<8> kPanelValue{"Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8", "Text9"};
}  // namespace mondai2roles

// Which data field each hint may show. The texts of the data file are held to it: no hint field
// may give the answer away, and any one panel per hint names one rock.
namespace mondai2hints {
// Panel n (1..8) shows field n + 2.
constexpr int fieldOf(int panel) { return panel + 2; }
// The panels hint k may draw from: the first, or else the second (0: the first only).
struct PanelSet {
    int panel, otherPanel;
};
inline constexpr std::array<PanelSet, 4> kHintPanels{{{4, 7}, {3, 8}, {2, 5}, {6, 0}}};
constexpr const PanelSet& panelsOf(int hint) { return kHintPanels[std::size_t(hint - 1)]; }
}  // namespace mondai2hints

class mondai2 : public study::QuizDialog
{
    Q_OBJECT
public:
    explicit mondai2(QWidget* owner = nullptr, std::optional<record::ReviewHistory> review = {});

    // The window's load step: reads the panel titles. False when the data file is missing;
    // the program is then ending and the window must not be shown.
    bool load();

    // The screen as the pupil sees it.
    using Stage = study::Stage;
    struct Progress {
        Stage stage;
        int hint;  // the last hint given (1..4); 0 before hint 1
        bool operator==(const Progress&) const = default;
    };
    Progress progress() const;

    qint16 shownRow() const { return currentRow; }

private:
    void getdata1();
    void getdata2();
    void start();
    void hint(int k);
    void answer(int answered);
    void render() override;

    data::RecordTable headerTable;
    data::RecordTable rockTable;
    qint16 recordCount = 0;
    qint16 currentRow = 0;
};
