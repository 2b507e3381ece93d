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
// A question's progress is held nowhere but in which controls are shown: the covers, the
// banners, the hint buttons, the answer buttons and the prompt. `progress()` reads it back.

#include "data/recordtable.h"
#include "forms/formdialog.h"
#include "record/recorder.h"

class QAbstractButton;

class mondai2 : public forms::FormDialog
{
    Q_OBJECT
public:
    explicit mondai2(QWidget* owner = nullptr);

    // The window's load step: reads the panel titles. False when the data file is missing;
    // the program is then ending and the window must not be shown.
    bool load();

    // The screen as the pupil sees it, read from the controls' visibility.
    enum class Stage { Waiting, Dealt, Answering, Blocked };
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
    void answer(QAbstractButton* pressed);
    void back();
    void recordLeaving();

    data::RecordTable headerTable;
    data::RecordTable rockTable;
    qint16 recordCount = 0;
    qint16 currentRow = 0;
    record::QuestionLog questionLog{record::Activity::HintQuiz};
};
