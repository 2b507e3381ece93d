#pragma once
// The image quiz: name the rock in a photograph drawn at random.
//
//   Start ──> twelve answer buttons shown (still under Text10) ──> table (plain read)
//       ──> rock n drawn ──> Text1 = its name (under Text19 for good) ──> picture of n
//       ──┬─ loads: Start, Text10 and cover hidden: the question runs
//         └─ fails: message; the window stays waiting, Start ready for another try
//   answer B ──┬─ caption ≠ Text1: hazure2, then B hidden
//              └─ caption = Text1: atari2, then Text10, cover and Start back
//   Back / Esc ──> both popups' sound closed, window closed

#include "data/recordtable.h"
#include "forms/formdialog.h"
#include "record/recorder.h"

class QCheckBox;

class mondai3 : public forms::FormDialog
{
    Q_OBJECT
public:
    explicit mondai3(QWidget* owner = nullptr);

    // The window's load step. The image quiz reads nothing when it opens, so it always succeeds;
    // a missing data file first shows at Start.
    bool load() { return true; }

    qint16 questionRow() const { return currentRow; }

private:
    void start();
    void answer(int rockNumber);
    void back();
    void recordLeaving();

    QCheckBox* soundSwitch() const;

    data::RecordTable table;
    qint16 recordCount = 0;
    qint16 currentRow = 0;
    record::QuestionLog questionLog{record::Activity::ImageQuiz};
};
