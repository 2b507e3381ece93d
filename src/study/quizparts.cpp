#include "study/quizparts.h"

#include <QPushButton>

namespace study {

QuizDialog::QuizDialog(const forms::FormLayout& form, std::string_view backName, feedback::Popup correct,
                       feedback::Popup wrong, QWidget* owner)
    : FormDialog(form, owner), correct_(correct), wrong_(wrong)
{
    connect(control<QPushButton>(backName), &QPushButton::clicked, this, &QuizDialog::back);
}

void QuizDialog::back()
{
    feedback::closeFeedbackSound(correct_);
    feedback::closeFeedbackSound(wrong_);
    reject();
}

}  // namespace study
