#pragma once
// The window "学習の記録": the pupil's record summed up for this week or for all of it.
//
//   open, 「記録を消す」 ──> the file read ──> contents
//   period choice ──────────────────────> summarise(contents, since) ──> table, grid, review list
//
// Built with ordinary layouts (it is not one of the fixed-layout windows), in their colours
// and font.

#include "record/recordfile.h"
#include "record/summary.h"

#include <QDialog>

class QButtonGroup;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace record {

class ConfusionGrid;

class RecordWindow : public QDialog
{
    Q_OBJECT
public:
    enum Period { ThisWeek, All };

    explicit RecordWindow(const QString& folder, QWidget* owner = nullptr);

    Period period() const;
    void setPeriod(Period period);
    const Summary& summary() const { return summary_; }

    QTableWidget* table() const { return table_; }
    ConfusionGrid* grid() const { return grid_; }
    QListWidget* reviewList() const { return review_; }
    QLabel* statusLine() const { return status_; }
    QPushButton* clearButton() const { return clear_; }

private:
    void reload();
    void showSummary();
    void clearRecord();

    RecordFile file_;
    RecordContents contents_;
    Summary summary_;
    QButtonGroup* period_;
    QTableWidget* table_;
    ConfusionGrid* grid_;
    QListWidget* review_;
    QLabel* status_;
    QPushButton* clear_;
};

}  // namespace record
