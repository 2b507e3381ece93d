#pragma once
// One answer popup: borderless, centred over its quiz, with the verdict's mark and word
// on its colour and a raised edge. It takes no input; only its own timer closes it.
#include "feedback/feedback.h"
#include "forms/formdialog.h"

#include <QTimer>

namespace feedback {

class FeedbackPopup : public forms::FormDialog
{
    Q_OBJECT
public:
    // Loads the popup: starts its timer and, with the switch checked, plays its sound.
    FeedbackPopup(Popup which, QWidget* quiz, const QCheckBox* soundSwitch);

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override {}  // Esc does not close it

private:
    void closeByTimer();

    QTimer timer_;
    bool timedOut_ = false;
};

}  // namespace feedback
