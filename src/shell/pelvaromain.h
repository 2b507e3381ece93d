#pragma once
// The main window: five tabs of charts with the rock buttons and thumbnails, the study
// launchers, the File and Help menus and the date and time in the status bar.
//
//   rock button ──> loadRecordTable(plain) ──> currentRow ──> getdata() ──> setsumei (modal)
//                                                       picture of the rock ──┘

#include "data/recordtable.h"

#include <QMainWindow>
#include <memory>

class setsumei;
namespace forms { class Surface; class TabControl; }
namespace platform { class ClockPanels; class SingleInstance; }

class pelvaromain : public QMainWindow
{
    Q_OBJECT
public:
    explicit pelvaromain(QWidget* parent = nullptr);
    ~pelvaromain() override;

    // The load step, then the window shown centred on the screen. The load step closes the
    // splash, refuses a second copy, loads the thumbnails and records the help file's name.
    void showAfterLoad(QWidget* splash);
    bool load(QWidget* splash);  // false when the program was ended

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
    bool loadThumbnails();
    void openCard(int rockNumber);
    void getdata();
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
    setsumei* card_ = nullptr;  // the card being opened, for getdata
};
