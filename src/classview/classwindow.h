#pragma once
// The window "クラスの記録": the records a class handed in, summed up for the teacher.
//
//   「フォルダーを選ぶ…」 ──pickFolder──> listFolder ──> readClass off the interface thread,
//                                       a progress bar and 「中止」 meanwhile
//   the summary ──> pupils' rows, the class's grid (pupils and answers per cell), the rocks and
//                   pairs to teach again, the files not used and why
//   「CSVに書き出す…」 ──pickExportPath──> the tables as CSV, UTF-8 with a byte order mark
//
// Built with ordinary layouts, as the record window is. The dialogs are the system's unless a
// test gives its own.

#include "classview/classsummary.h"
#include "handouts/handouts.h"

#include <QDialog>

#include <atomic>
#include <functional>
#include <memory>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace record {
class ConfusionGrid;
}

namespace classview {

class ClassWindow : public QDialog
{
    Q_OBJECT
public:
    struct Dialogs {
        std::function<QString(QWidget* parent)> pickFolder;  // empty: cancelled
        std::function<QString(QWidget* parent, const QString& suggestedName)> pickExportPath;
        std::function<QString(QWidget* parent, const QString& suggestedName)> pickHandoutsPath;
    };

    explicit ClassWindow(QWidget* owner = nullptr);
    ~ClassWindow() override;

    void setDialogs(Dialogs dialogs);
    // Asks for a folder and reads it.
    void pickFolder();
    // Reads the files of `folder`, off the interface thread; the window shows them once read.
    void openFolder(const QString& folder);
    bool reading() const;
    void cancelReading();
    // Writes the tables shown to `path`; false when it could not be written.
    bool exportCsv(const QString& path) const;
    // Writes the handouts with the class's pages last to `path` (a PDF).
    handouts::Outcome writeHandouts(const QString& path) const;

    const ClassSummary& summary() const { return summary_; }
    QTableWidget* pupilTable() const { return pupils_; }
    record::ConfusionGrid* grid() const { return grid_; }
    QListWidget* toTeachList() const { return toTeach_; }
    QListWidget* noteList() const { return notes_; }
    QLabel* statusLine() const { return status_; }
    QProgressBar* progressBar() const { return progress_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* exportButton() const { return export_; }
    QPushButton* handoutsButton() const { return handouts_; }

Q_SIGNALS:
    // The reading of a folder ended: read, cancelled or failed.
    void readingEnded();

private:
    struct Reading;
    void showProgress(int done);
    void finishReading(std::optional<ClassSummary> summary);
    void showSummary();
    void exportWithDialog();
    void writeHandoutsWithDialog();

    Dialogs dialogs_;
    ClassSummary summary_;
    QString folder_;
    std::unique_ptr<Reading> reading_;  // made once, kept for the window's life
    bool busy_ = false;
    QLabel* folderLine_;
    QTableWidget* pupils_;
    record::ConfusionGrid* grid_;
    QListWidget* toTeach_;
    QListWidget* notes_;
    QLabel* status_;
    QProgressBar* progress_;
    QPushButton* cancel_;
    QPushButton* export_;
    QPushButton* handouts_;
};

// The class window, modal over `owner`, asking for a folder first; returns once it has closed.
void openClassWindow(QWidget* owner);

}  // namespace classview
