#pragma once
// The window "学習の記録": the pupil's record summed up for this week or for all of it.
//
//   open, 「記録を消す」 ──> the file read ──> contents
//   period choice ──────────────────────> summarise(contents, since) ──> table, grid, review list
//   「苦手な岩石で…」 ──> reviewHistory(contents, quiz) ──> the opener shows that quiz in review
//                      mode over this window ──> the file read again
//   「記録をファイルに保存」 ──> the label asked (the last one offered) ──> a save dialog ──>
//                      the file to hand in (handin.h); the record itself is only read
//   「クラスの記録を見る」 ──> the opener shows the teacher's class view over this window
//
// Built with ordinary layouts (it is not one of the fixed-layout windows), in their colours
// and font.

#include "record/recordfile.h"
#include "record/review.h"
#include "record/summary.h"

#include <QDialog>

#include <functional>
#include <optional>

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

    // Opens `quiz` in review mode over `over` and returns once it has closed. The window shows
    // its two review buttons only once it has one (the quizzes live above this module).
    using ReviewOpener = std::function<void(Activity quiz, const ReviewHistory& history, QWidget* over)>;
    void setReviewOpener(ReviewOpener opener);
    // Shows the class view over `over`; the window shows its button only once it has one.
    using ClassViewOpener = std::function<void(QWidget* over)>;
    void setClassViewOpener(ClassViewOpener opener);

    // What 「記録をファイルに保存」 asks: the system's dialogs unless a test gives its own.
    struct SaveDialogs {
        // The label, offered as `remembered`; nullopt: cancelled.
        std::function<std::optional<QString>(QWidget* parent, const QString& remembered)> askLabel;
        // Where to save; empty: cancelled.
        std::function<QString(QWidget* parent, const QString& suggestedName)> pickSavePath;
    };
    void setSaveDialogs(SaveDialogs dialogs);
    // Asks for the label and the place, and saves the file to hand in.
    void saveToFile();

    Period period() const;
    void setPeriod(Period period);
    const Summary& summary() const { return summary_; }

    QTableWidget* table() const { return table_; }
    ConfusionGrid* grid() const { return grid_; }
    QListWidget* reviewList() const { return review_; }
    QLabel* statusLine() const { return status_; }
    QPushButton* clearButton() const { return clear_; }
    QPushButton* reviewButton(Activity quiz) const { return quiz == Activity::HintQuiz ? reviewHint_ : reviewImage_; }
    QLabel* reviewLine() const { return reviewLine_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* classViewButton() const { return classView_; }

private:
    void reload();
    void showSummary();
    void clearRecord();
    void review(Activity quiz);
    void showReviewLine();

    RecordFile file_;
    RecordContents contents_;
    Summary summary_;
    QButtonGroup* period_;
    QTableWidget* table_;
    ConfusionGrid* grid_;
    QListWidget* review_;
    QLabel* status_;
    QPushButton* clear_;
    QPushButton* reviewHint_;
    QPushButton* reviewImage_;
    QLabel* reviewLine_;
    QPushButton* save_;
    QPushButton* classView_;
    ReviewOpener opener_;
    ClassViewOpener classViewOpener_;
    SaveDialogs saveDialogs_;
};

}  // namespace record
