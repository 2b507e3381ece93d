#pragma once
// The fixture every study window's test shares: the window under test, the data file it reads,
// the modal windows the test answers, and the program ends and messages it saw. A test's init()
// calls startTest() and its cleanup() calls endTest(), which ends every modal arming before it
// checks anything, so that a failed test leaves nothing running into the next one.
#include "feedback/feedback.h"
#include "forms/formbuilder.h"
#include "modal.h"
#include "platform/programend.h"
#include "platform/waveplayer.h"
#include "studydata.h"

#include <QObject>
#include <QStringList>

#include <chrono>
#include <memory>
#include <string_view>

template <typename Window> class StudyWindowTest : public QObject
{
protected:
    // A fresh data file, the real generator and clock, quiet players and short answer popups.
    void startTest()
    {
        platform::setProgramEndObserverForTesting([this] { ++endings_; });
        file_.write();
        endings_ = 0;
        messages_.clear();
        data::setRandomSourceForTesting(nullptr);
        data::setClockForTesting({});
        for (auto p :
             {feedback::Popup::atari, feedback::Popup::hazure, feedback::Popup::atari2, feedback::Popup::hazure2})
            feedback::soundPlayer(p).clearReceivedCommands();
        feedback::setPopupIntervalForTesting(kShortPopupInterval);
    }

    // Ends the armings and the window, puts back what startTest() changed, then checks that
    // every armed modal window appeared and closed and that no window was left behind.
    void endTest()
    {
        const bool modalsClosed = modals_.finish();
        feedback::setPopupIntervalForTesting(std::chrono::milliseconds(0));
        window_.reset();
        const bool noneLeft = noWindowLeft();
        data::setRandomSourceForTesting(nullptr);
        data::setClockForTesting({});
        platform::setProgramEndObserverForTesting(nullptr);
        QVERIFY2(modalsClosed, "every modal window the test expected showed and closed");
        QVERIFY(noneLeft);
    }

    Window* openWindow() { return openShown(window_); }
    QWidget* w(std::string_view name) { return window_->control(name); }
    QString shown(std::string_view name) { return forms::boxText(w(name)); }

    StudyDataFile file_;
    ModalWatch modals_;
    std::unique_ptr<Window> window_;
    int endings_ = 0;
    QStringList messages_;
};
