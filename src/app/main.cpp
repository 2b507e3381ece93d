// Tessimora: the splash first; half a second later it opens the main window.
// Given one of its options (--check-data, --record --csv, --handouts, --help, --version), it answers
// on the terminal instead; given --record alone, it opens the study record's window only, and given
// --class [FOLDER], the teacher's class view only.
#include "classview/classwindow.h"
#include "commandline.h"
#include "forms/fonts.h"
#include "forms/units.h"
#include "platform/console.h"
#include "platform/modalinput.h"
#include "platform/pagefit.h"
#include "platform/statedirectory.h"
#include "platform/taps.h"
#include "record/recorder.h"
#include "record/recordwindow.h"
#include "shell/appicon.h"
#include "shell/opening.h"
#include "shell/studyrecord.h"
#include "study/studywindow.h"

#include <QApplication>
#include <QTimer>

// The largest window the program shows, in the design's pixels: the browser scales every window
// by the factor that fits it in the page.
static QSize largestWindow() { return {forms::px(study::kWindowWidthTwips), forms::px(study::kWindowHeightTwips)}; }

int main(int argc, char* argv[])
{
    if (wantsRecordWindow(argc, argv)) {
        // No single-instance lock: the record window leaves a running copy undisturbed.
        QApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("Tessimora"));
        platform::letModalWindowsNest(app);
        platform::fitWindowsToPage(app, largestWindow());
        platform::tidyAfterTouches(app);
        forms::installFontSubstitutes();
        // Review questions asked from here are recorded like any others.
        record::startRecording(platform::stateDirectory());
        record::RecordWindow window(platform::stateDirectory());
        shell::offerOpeners(window);
        window.setWindowIcon(appIcon());
        window.show();
        return app.exec();
    }
    if (const std::optional<QString> folder = wantsClassWindow(argc, argv)) {
        // Only reads files: no single-instance lock, no recording.
        QApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("Tessimora"));
        platform::letModalWindowsNest(app);
        forms::installFontSubstitutes();
        classview::ClassWindow window;
        window.setWindowIcon(appIcon());
        window.show();
        if (folder->isEmpty())
            QTimer::singleShot(0, &window, &classview::ClassWindow::pickFolder);
        else
            window.openFolder(*folder);
        return app.exec();
    }
    if (wantsCommandLine(argc, argv)) {
        platform::useParentConsole();
        return runCommandLine(argc, argv);
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessimora"));
    // Between the splash closing and the main window showing no window is visible; the
    // main window ends the program when it closes.
    QApplication::setQuitOnLastWindowClosed(false);
    platform::letModalWindowsNest(app);
    platform::fitWindowsToPage(app, largestWindow());
    platform::tidyAfterTouches(app);
    forms::installFontSubstitutes();
    record::startRecording(platform::stateDirectory());

    opening splash;
    splash.show();
    return app.exec();
}
