#pragma once
// The main window: five tabs of charts with the rock buttons and thumbnails, the study
// launchers, the File and Help menus and the date and time in the status bar.
//
//   rock button ──> loadRecordTable(plain) ──> currentRow ──> getdata() ──> setsumei (modal)
//                                                       picture of the rock ──┘

#include "data/recordtable.h"
#include "platform/pictures.h"

#include <QMainWindow>

#include <memory>

class setsumei;
namespace forms {
class Surface;
class TabControl;
}  // namespace forms
namespace platform {
class ClockPanels;
class SingleInstance;
}  // namespace platform

// The part of the main window's load step that needs no window: the single-instance check
// and, once it passes, the twelve thumbnails decoding on every core. The splash begins it
// as it shows, so that the decoding runs during its half second; the load step judges the
// pictures in their order and shows what the pupil sees exactly as if it had decoded them
// one by one.
class LoadStart
{
public:
    explicit LoadStart(qreal devicePixelRatio);
    ~LoadStart();

    bool othersRunning() const { return othersRunning_; }

private:
    friend class pelvaromain;
    std::unique_ptr<platform::SingleInstance> instance_;
    bool othersRunning_ = false;
    platform::PictureBatch thumbnails_;  // in rock order; empty when another copy runs
};

class pelvaromain : public QMainWindow
{
    Q_OBJECT
public:
    explicit pelvaromain(QWidget* parent = nullptr);
    ~pelvaromain() override;

    // The load step, then the window shown centred on the screen. The load step closes the
    // splash, refuses a second copy, loads the thumbnails and records the help file's name.
    // `start`: begun by the splash; without it the load step begins it itself.
    void showAfterLoad(QWidget* splash, std::unique_ptr<LoadStart> start = {});
    bool load(QWidget* splash, std::unique_ptr<LoadStart> start = {});  // false when the program was ended

    forms::TabControl* tabs() const { return SSTab1; }
    forms::Surface* surface() const { return surface_; }
    const QString& helpFile() const { return helpFile_; }
    qint16 currentRow() const { return currentRow_; }
    const data::RecordTable& table() const { return table_; }

    // Where the single-instance lock lives; tests point it at a folder of their own.
    static void setLockPathForTesting(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    bool loadThumbnails(platform::PictureBatch& thumbnails);
    void openCard(int rockNumber);
    void getdata(setsumei& card);
    void exitWithConfirmation();
    void showHelp();
    void showVersion();

    forms::Surface* surface_;
    forms::TabControl* SSTab1;
    platform::ClockPanels* clock_;
    std::unique_ptr<platform::SingleInstance> instance_;

    data::RecordTable table_;
    qint16 recordCount_ = 0;
    qint16 currentRow_ = 0;
    QString helpFile_;
};
