#pragma once
// The card "くらべてみよう": the rock asked and the name the pupil gave first, side by side,
// after a review question named right only after a wrong name.
//
//   two pictures ──> a table: the field titles from the header row, the two rocks' texts in
//                    two columns, the fields whose texts differ marked ● and tinted
//   とじる / Esc ──> closed
//
// Built with ordinary layouts (it is not one of the fixed-layout windows), in their colours and
// font; the table is read by arrow keys and read out cell by cell.

#include <QDialog>

class QLabel;
class QTableWidget;

namespace data {
class RecordTable;
}

namespace study {

class kurabete : public QDialog
{
    Q_OBJECT
public:
    // Rock `asked` against rock `answered`, their texts and the titles from `table` (the data
    // file as the quiz read it at Start).
    kurabete(const data::RecordTable& table, int asked, int answered, QWidget* owner = nullptr);

    QTableWidget* table() const { return table_; }
    QLabel* picture(int column) const { return pictures_[column]; }
    // The fields (2..11) whose texts differ.
    const QList<int>& differing() const { return differing_; }

private:
    QTableWidget* table_;
    QLabel* pictures_[2];
    QList<int> differing_;
};

// Shows the card modally over `over`, returning when it has closed.
void showComparison(QWidget* over, const data::RecordTable& table, int asked, int answered);

}  // namespace study
