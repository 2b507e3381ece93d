#pragma once
// The image quiz: name the rock in a photograph drawn at random.
//
//   Start ──> twelve answer buttons shown (still under Text10) ──> table (plain read)
//       ──> rock n drawn ──> Text1 = its name (under Text19 for good) ──> one of n's pictures
//       ──┬─ loads: Start, Text10 and cover hidden: the question runs
//         └─ fails: message; the window stays waiting, Start ready for another try
//   answer B ──┬─ caption ≠ Text1: hazure2, then B hidden
//              └─ caption = Text1: atari2, then Text10, cover and Start back
//   Back / Esc ──> both popups' sound closed, window closed
//
// Rock n's pictures are its catalogue picture and any gazou/<name>-N.jpg beside it
// (data/specimens.h), looked for at each Start. With two or more, an even draw takes one, never
// the one this window showed last for n; a further picture that will not load is passed over,
// while the catalogue's picture failing has the message. With the catalogue's picture alone,
// Start draws nothing more than the rock.
//
// The question is a round (study/round.h), dealt at Start and open once its picture shows;
// `render()` shows the covers, Start and the answer buttons from it. In review mode the rock
// of each Start comes from the review picker, and a rock named right after a wrong name is
// set beside that name.

#include "data/catalogue.h"
#include "data/recordtable.h"
#include "study/quizparts.h"

#include <array>

class QCheckBox;

// The window's controls by what they are for (each keeps its given name as its object name).
namespace mondai3roles {
using study::kAnswerButtons;  // in catalogue order
using study::kAnswerFor;      // rock n's answer button
inline constexpr std::string_view kStart = "Command10";
using study::kQuestionCover;                                 // over the question until Start
inline constexpr std::string_view kAnswerCover = "Text10";   // over the answer area, until Start
inline constexpr std::string_view kNameRowCover = "Text19";  // over the name row for good
inline constexpr std::string_view kRockName = "Text1";       // the answer key, never seen
inline constexpr std::string_view kNameTitle = "Textd1";
inline constexpr std::string_view kTitleBanner = "Text25";
inline constexpr std::string_view kAnswerBanner = "Text24";  // "下から選んで下さい。"
inline constexpr std::string_view kPicture = "Image1";
inline constexpr std::string_view kSoundSwitch = "Check1";
inline constexpr std::string_view kBack = "Command19";
}  // namespace mondai3roles

class mondai3 : public study::QuizDialog
{
    Q_OBJECT
public:
    explicit mondai3(QWidget* owner = nullptr, std::optional<record::ReviewHistory> review = {});

    // The window's load step. The image quiz reads nothing when it opens, so it always succeeds;
    // a missing data file first shows at Start.
    bool load() { return true; }

    qint16 questionRow() const { return currentRow; }

private:
    void start();
    void answer(int rockNumber);
    void render() override;

    QCheckBox* soundSwitch() const;

    data::RecordTable table;
    qint16 recordCount = 0;
    qint16 currentRow = 0;
    // The picture this window showed last of each rock (by rock number; 0 none yet).
    std::array<int, data::kRockCount + 1> lastSpecimen{};
};
