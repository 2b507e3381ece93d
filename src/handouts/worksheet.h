#pragma once
// The four-hint quiz on paper: twelve questions drawn from the data file in use, each with four
// hints as the quiz shows them (the panel's title from the header row, its text from the rock's
// row), and the answers for the key. No widgets here.
//
//   data file --loadRecordTable--> RecordTable --worksheetFrom--> Worksheet --> the pages
//
// Every rock is asked once, in a fixed order that mixes igneous and sedimentary rocks. Each hint
// shows one of the panels that the quiz's hint may uncover; over the sheet every choice the quiz
// can make for hints 1 to 3 comes up, so each hint text of the file is practised on some sheet
// row. Nothing is drawn at random: the same file gives the same sheet and the same key.

#include "data/recordtable.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace handouts {

inline constexpr int kQuestionCount = 12;
inline constexpr int kHintCount = 4;

struct Hint {
    QString label;  // the quiz's hint button: "第１ヒント" …
    int field;      // the data file's field it shows
    QString title;  // the panel's title: that field of the header row
    QString text;   // that field of the rock's row
};

struct Question {
    int rock;        // rock number
    QString answer;  // field 1 of the rock's row: the quiz's answer key
    std::array<Hint, kHintCount> hints;
};

struct Worksheet {
    QList<Question> questions;
};

// The rock of question q (1..12).
int rockOfQuestion(int question);
// The panel that hint k (1..4) of question q shows: one of the hint's allowed panels.
int panelOfHint(int question, int hint);

// The worksheet from a table read by loadRecordTable; `completeRecords` is how many records the
// read stored whole. Empty when the header row and the twelve rocks' rows were not all read.
std::optional<Worksheet> worksheetFrom(const data::RecordTable& table, int completeRecords);

// How many records a read stored whole, from what loadRecordTable reported.
int completeRecords(data::LoadResult result, qint16 recordCount);

}  // namespace handouts
