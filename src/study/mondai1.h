#pragma once
// Memorization practice: choose a rock (or let one be drawn), see its name at once, and
// uncover its ten other properties one row at a time.
//
//   open ──> headerTable (guarded read) ──> getdata2: the column titles, under `cover`
//   rock button / "ランダム暗記" ──> cover hidden, grey boxes shown ──> rockTable (plain read)
//       ──> currentRow (the button's row, or drawn) ──> getdata: the values, under grey boxes
//   "→" of row k ──> its grey box hidden

#include "data/recordtable.h"
#include "forms/formdialog.h"
#include "record/recorder.h"

class mondai1 : public forms::FormDialog
{
    Q_OBJECT
public:
    explicit mondai1(QWidget* owner = nullptr);

    // The window's load step: reads the column titles. False when the data file is missing;
    // the program is then ending and the window must not be shown.
    bool load();

    qint16 shownRow() const { return currentRow; }

private:
    void getdata();
    void getdata2();
    void chooseRock(int rockNumber);
    void chooseRandomRock();
    bool coverAndRead();
    void reveal(int row);
    void recordLeaving();

    data::RecordTable headerTable;
    data::RecordTable rockTable;
    qint16 recordCount = 0;
    qint16 currentRow = 0;
    record::MemorizationLog studyLog;
};
