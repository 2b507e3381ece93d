#pragma once
// The card "くらべてみよう": the rock asked and the name the pupil gave first, side by side,
// after a review question named right only after a wrong name.
//
//   two pictures ──> a table: the field titles from the header row, the two rocks' texts in
//                    two columns; the fields that describe a rock (種類 to 化石の有無) first,
//                    those whose texts differ marked ● and tinted; then 英名, 名前の由来 and
//                    その他, never marked (they differ for every pair, so a mark says nothing)
//   とじる / Esc ──> closed
//
// Built with ordinary layouts (it is not one of the fixed-layout windows), in their colours and
// font; the table is read by arrow keys and read out cell by cell.

#include <QDialog>
#include <QList>

class QLabel;
class QTableWidget;

namespace data {
class RecordTable;
}

namespace study {

// A row of the card: a field of the data file and whether it is marked ●.
struct ComparedField {
    int field;
    bool marked;
    bool operator==(const ComparedField&) const = default;
};

// The card's rows for rock `asked` against rock `answered`, top to bottom: fields 3 to 9, each
// marked when the two texts differ, then fields 2, 10 and 11 unmarked.
QList<ComparedField> compareFields(const data::RecordTable& table, int asked, int answered);

class kurabete : public QDialog
{
    Q_OBJECT
public:
    // Rock `asked` against rock `answered`, their texts and the titles from `table` (the data
    // file as the quiz read it at Start).
    kurabete(const data::RecordTable& table, int asked, int answered, QWidget* owner = nullptr);

    QTableWidget* table() const { return table_; }
    QLabel* picture(int column) const { return pictures_[column]; }
    // The fields marked ●: those of 3..9 whose texts differ.
    const QList<int>& differing() const { return differing_; }
    QLabel* heading() const { return heading_; }

private:
    QLabel* heading_;
    QTableWidget* table_;
    QLabel* pictures_[2];
    QList<int> differing_;
};

// Shows the card modally over `over`, returning when it has closed.
void showComparison(QWidget* over, const data::RecordTable& table, int asked, int answered);

}  // namespace study
