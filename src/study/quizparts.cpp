/*
 * Turns each step of a quiz into record entries and a redrawn window. A handler passes the next
 * round to follow(), which logs how it differs from the current one, stores it and calls render().
 * The review history, where there is one, also chooses the rocks.
 */
#include "study/quizparts.h"

#include "data/catalogue.h"
#include "data/randomdraw.h"
#include "study/kurabete.h"

#include <QPushButton>

namespace study {

int rockNamed(const QString& name)
{
    for (int n = 1; n <= data::kRockCount; ++n)
        if (data::rockName(n) == name)
            return n;
    return 0;
}

QuizDialog::QuizDialog(const forms::FormLayout& form, std::string_view backName, feedback::Popup correct,
                       feedback::Popup wrong, record::Activity quiz, Round first,
                       std::optional<record::ReviewHistory> review, QWidget* owner)
    : FormDialog(form, owner), correct_(correct), wrong_(wrong), review_(std::move(review)),
      questionLog_(quiz, review_ ? &*review_ : nullptr), round_(first)
{
    // Tests the member: the parameter was moved from and would still report a value.
    if (review_) {
        setWindowTitle(windowTitle() + QString::fromUtf16(kReviewCaption));
        forms::setBoxText(control(kQuestionCover), QString::fromUtf16(kReviewWaiting));
    }
    connect(control<QPushButton>(backName), &QPushButton::clicked, this, &QuizDialog::back);
    // reject() emits finished too, so Back also ends in leave().
    connect(this, &QDialog::finished, this, &QuizDialog::leave);
}

void QuizDialog::follow(const Round& next)
{
    for (const RoundEvent& e : eventsBetween(round_, next)) {
        switch (e.kind) {
        case RoundEvent::Asked: questionLog_.dealt(e.value, next.specimen); break;
        case RoundEvent::Hint: questionLog_.hintTaken(e.value); break;
        case RoundEvent::Wrong: questionLog_.answered(e.value, false); break;
        case RoundEvent::Right: questionLog_.answered(e.value, true); break;
        }
    }
    // Replaced after the comparison, which needs the old round, and before render(), which reads
    // the new one.
    round_ = next;
    render();
}

int QuizDialog::drawRock()
{
    if (!review_)
        return data::pickRandomRock();
    data::seedFromClock();
    return record::pickForReview(*review_, data::nextValue());
}

// Call it once follow() has taken the right answer: the Waiting round keeps its wrong names until
// the next deal. After wrong names 5 and 9, only 5 is compared.
void QuizDialog::compareIfConfused(const data::RecordTable& table)
{
    if (review_ && round_.stage == Stage::Waiting && !round_.wrong.isEmpty())
        showComparison(this, table, round_.rock, round_.wrong.first());
}

void QuizDialog::back()
{
    feedback::closeFeedbackSound(correct_);
    feedback::closeFeedbackSound(wrong_);
    reject();
}

// Back or the close box in the middle of a question: it is kept as abandoned.
void QuizDialog::leave() { questionLog_.abandon(); }

}  // namespace study
