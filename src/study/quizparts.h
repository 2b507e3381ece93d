#pragma once
// What the study windows share on screen: the look of their blue banners and, for the two
// quizzes, the grid of twelve answer buttons, the sound switch and a Back that silences both
// answer popups before it closes the quiz.
//
//   answer grid (rows 5880 and 6360 twips, six columns):  rock 1 … rock 6
//                                                          rock 7 … rock 12
//   Back / Esc ──> the correct and the wrong popup's sound closed ──> quiz closed

#include "data/catalogue.h"
#include "feedback/feedback.h"
#include "forms/formdialog.h"
#include "study/rolenames.h"

#include <array>
#include <stdexcept>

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

// A quiz window, with its pair of answer popups. Its Back button (Esc presses it) closes the
// sound device of both, stopping a sound still playing, and then the window.
class QuizDialog : public forms::FormDialog
{
    Q_OBJECT
protected:
    QuizDialog(const forms::FormLayout& form, std::string_view backName, feedback::Popup correct, feedback::Popup wrong,
               QWidget* owner);

private:
    void back();

    feedback::Popup correct_;
    feedback::Popup wrong_;
};

}  // namespace study
