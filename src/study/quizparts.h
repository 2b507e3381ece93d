#pragma once
// What the study windows share on screen: the look of their blue banners and, for the two
// quizzes, the grid of twelve answer buttons, the sound switch and a Back that silences both
// answer popups before it closes the quiz.
//
//   answer grid (rows 5880 and 6360 twips, six columns):  rock 1 … rock 6
//                                                          rock 7 … rock 12
//   Back / Esc ──> the correct and the wrong popup's sound closed ──> quiz closed
//
// A quiz keeps its question as a Round (round.h) and shows every control from it; the study
// record, and in review mode the review picker, follow the round as it moves on.
//
//   handler ──> next round ──follow──> events ──> record::QuestionLog, record::ReviewHistory
//                                  └─> render(): each control shown or hidden from the round

#include "data/catalogue.h"
#include "feedback/feedback.h"
#include "forms/formdialog.h"
#include "record/recorder.h"
#include "record/review.h"
#include "study/rolenames.h"
#include "study/round.h"

#include <array>
#include <optional>
#include <stdexcept>

namespace data {
class RecordTable;
}

namespace study {

// A banner: white text on blue across a study window.
inline constexpr forms::Colour kBannerBlue = 0x00FF8080;
inline constexpr double kBannerPt = 11.25;

// The answer buttons in catalogue order: rock n's button is `kAnswerFor(n)`.
inline constexpr Numbered<data::kRockCount> kAnswerButtons{
    "Command1", "Command2", "Command3", "Command4",  "Command5",  "Command6",
    "Command7", "Command8", "Command9", "Command15", "Command16", "Command17",
};
constexpr std::string_view kAnswerFor(int rockNumber) { return kAnswerButtons[rockNumber]; }

// The answer button `name`: rock n's name on it, in row (n − 1) / 6 and column (n − 1) % 6 of
// the grid. A name that is not an answer button fails to compile in a table.
constexpr forms::Control answerButton(std::string_view name, forms::Flags flags = forms::NoFlags)
{
    for (std::size_t i = 0; i < kAnswerButtons.names.size(); ++i)
        if (kAnswerButtons.names[i] == name)
            return forms::button(name, data::kCatalogue[i].name,
                                 {std::array{600, 2400, 4200, 6000, 7800, 9600}[i % 6], i < 6 ? 5880 : 6360, 1455, 375},
                                 0, flags);
    throw std::logic_error("not an answer button");
}

// The quizzes' Back button and sound switch, side by side under the answer grid.
constexpr forms::Control backButton(std::string_view name)
{
    return forms::button(name, "戻る", {600, 7080, 1455, 375}, 0, forms::CancelButton);
}
constexpr forms::Control soundSwitch(std::string_view name)
{
    return forms::checkBox(name, "サウンドあり", {2400, 7080, 1575, 375}, forms::kLightBlue, 0, forms::Checked);
}

// The rock whose button carries `name`, character for character (no case, width or space
// folding); 0 when no button does.
int rockNamed(const QString& name);

// What a quiz's caption adds in review mode.
inline constexpr char16_t kReviewCaption[] = u"（苦手な岩石）";
// The cover over the question until Start, with its words to the waiting pupil: in review mode
// they say so too, since some platforms hide the caption.
inline constexpr std::string_view kQuestionCover = "cover";
inline constexpr char16_t kReviewWaiting[] = u"苦手な岩石の練習です。下のボタンを押して始めましょう。";

// A quiz window, with its pair of answer popups. Its Back button (Esc presses it) closes the
// sound device of both, stopping a sound still playing, and then the window. Given a review
// history it opens in review mode: its caption and its waiting cover say so, and each Start's
// rock comes from the review picker instead of the clock-seeded draw.
class QuizDialog : public forms::FormDialog
{
    Q_OBJECT
public:
    bool inReview() const { return review_.has_value(); }
    const Round& round() const { return round_; }

protected:
    QuizDialog(const forms::FormLayout& form, std::string_view backName, feedback::Popup correct, feedback::Popup wrong,
               record::Activity quiz, Round first, std::optional<record::ReviewHistory> review, QWidget* owner);

    // The round moves on: the record and the review picker hear what happened, and every
    // control is shown from the new round.
    void follow(const Round& next);
    // The rock of a new question.
    int drawRock();
    // In review mode, after a question named right after a wrong name: the rock asked and the
    // first wrong name side by side, from `table` (the data file as read at Start).
    void compareIfConfused(const data::RecordTable& table);
    virtual void render() = 0;

private:
    void back();
    void leave();

    feedback::Popup correct_;
    feedback::Popup wrong_;
    std::optional<record::ReviewHistory> review_;
    record::QuestionLog questionLog_;  // keeps review_ up to date: made after it, gone before it
    Round round_;
};

}  // namespace study
