/*
 * Opens the record window and hands it callbacks for the quizzes and the class view, which its own
 * buttons then run.
 */
#include "shell/studyrecord.h"

#include "classview/classwindow.h"
#include "platform/statedirectory.h"
#include "record/recorder.h"
#include "record/recordwindow.h"
#include "study/mondai2.h"
#include "study/mondai3.h"
#include "study/studywindow.h"

namespace shell {

QString recordFolder()
{
    if (const record::RecordFile* active = record::activeRecord())
        return active->folder();
    return platform::stateDirectory();
}

void offerOpeners(record::RecordWindow& window)
{
    window.setReviewOpener([](record::Activity quiz, const record::ReviewHistory& history, QWidget* over) {
        // An activity other than HintQuiz opens mondai3.
        if (quiz == record::Activity::HintQuiz)
            study::openStudyWindow<mondai2>(over, history);
        else
            study::openStudyWindow<mondai3>(over, history);
    });
    window.setClassViewOpener(classview::openClassWindow);
}

void openRecordWindow(QWidget* owner)
{
    // The window lives on the stack; the openers must be in place before exec, which blocks until
    // it closes.
    record::RecordWindow window(recordFolder(), owner);
    offerOpeners(window);
    window.exec();
}

}  // namespace shell
