#pragma once
// One answer popup: borderless, centred over its quiz, with the verdict's mark and word
// on its colour and a raised edge. It takes no input; only its own timer closes it.
#include "feedback/feedback.h"

#include <QDialog>
#include <QTimer>

namespace forms { class Surface; }

namespace feedback {

class FeedbackPopup : public QDialog
{
    Q_OBJECT
public:
    // Loads the popup: starts its timer and, with the switch checked, plays its sound.
    FeedbackPopup(Popup which, QWidget* quiz, const QCheckBox* soundSwitch);
    forms::Surface* surface() const { return surface_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override {}  // Esc does not close it

private:
    void closeByTimer();

    forms::Surface* surface_;
    QTimer timer_;
    bool timedOut_ = false;
};

}  // namespace feedback
