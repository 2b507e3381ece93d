// The waits a pupil notices: start to splash, splash tick to the main window with its twelve
// thumbnails, and a rock button to its card. Each beside a reference from the same run.
#include "benchkit.h"
#include "data/catalogue.h"
#include "data/recordtable.h"
#include "forms/fonts.h"
#include "forms/surface.h"
#include "forms/tabcontrol.h"
#include "forms/units.h"
#include "platform/programend.h"
#include "shell/opening.h"
#include "shell/pelvaromain.h"
#include "shell/setsumei.h"
#include "textfloor.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QImageReader>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <ctime>

namespace {

double monotonicMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

// Child mode: show one window and print the moment it is on screen. What the process does
// after that (ending it, with pictures perhaps still decoding) is not part of the figure.
int showOnce(const QString& what)
{
    forms::installFontSubstitutes();
    QTemporaryDir lockDir;  // the splash takes the lock; not the one of a copy running here
    pelvaromain::setLockPathForTesting(lockDir.filePath(u"tessimora.lock"_qs));
    QWidget* window = what == u"splash"_qs ? static_cast<QWidget*>(new opening)
        : what == u"text"_qs               ? new QLabel(u"Tessimora　岩石"_qs)
                                           : new QWidget;
    if (what == u"splash"_qs)
        static_cast<opening*>(window)->timer()->disconnect();  // measure the splash alone
    window->setFont(forms::pGothic(12));
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return 1;
    std::printf("%.1f\n", monotonicMicroseconds());
    std::fflush(stdout);
    std::_Exit(0);
}

double processToShown(const QString& self, const QString& what)
{
    std::vector<double> times;
    for (int run = 0; run < 15; ++run) {
        QProcess child;
        const double started = monotonicMicroseconds();
        child.start(self, {u"--show"_qs, what});
        child.waitForFinished(10000);
        times.push_back(child.readAllStandardOutput().trimmed().toDouble() - started);
    }
    std::nth_element(times.begin(), times.begin() + 7, times.end());
    return times[7];
}

// Modal windows opened by a click are closed as soon as they are on screen.
void closeModalWhenShown()
{
    auto* poll = new QTimer;
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, [poll] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (!qobject_cast<QDialog*>(modal) || modal->inherits("QMessageBox"))
            qFatal("expected the card, got %s", modal->metaObject()->className());
        modal->repaint();
        poll->stop();
        poll->deleteLater();
        modal->close();
    });
    poll->start();
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--show")
        return showOnce(QString::fromLocal8Bit(argv[2]));

    forms::installFontSubstitutes();
    QTemporaryDir lockDir;
    pelvaromain::setLockPathForTesting(lockDir.filePath(u"tessimora.lock"_qs));
    // scripts/bench runs this from the program's laid-out folder.
    data::setDataFilePathForTesting(QDir::current().filePath(u"pelvarodata.csv"_qs));
    platform::setProgramEndObserverForTesting([] {});

    const QString self = QCoreApplication::applicationFilePath();
    // The empty window draws no text; the second reference is the floor for any window that
    // draws Japanese text (the font system's start-up and the font's first use).
    const double splashShown = processToShown(self, u"splash"_qs);
    report("process start to splash shown", splashShown, "process start to empty window shown",
           processToShown(self, u"empty"_qs));
    report("process start to splash shown (vs. a text window)", splashShown,
           "process start to a window with one Japanese label shown", processToShown(self, u"text"_qs));

    // Splash tick to main window shown, as the pupil waits for it: the splash shows, its half
    // second passes, and its tick loads and shows the main window with its twelve thumbnails.
    std::vector<double> ticks;
    for (int run = 0; run < 9; ++run) {
        opening splash;
        splash.timer()->disconnect();
        QElapsedTimer sinceTick;
        QObject::connect(splash.timer(), &QTimer::timeout, &splash, [&] {
            sinceTick.start();
            splash.showMainWindow();
        });
        splash.show();
        pelvaromain* main = nullptr;
        while (!main) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* found = qobject_cast<pelvaromain*>(w); found && found->isVisible())
                    main = found;
        }
        (void)QTest::qWaitForWindowExposed(main);
        main->repaint();
        ticks.push_back(double(sinceTick.nsecsElapsed()) / 1000.0);
        delete main;
    }
    std::nth_element(ticks.begin(), ticks.begin() + 4, ticks.end());
    const double mainShown = ticks[4];
    pelvaromain probe;
    probe.load(nullptr);
    const double decodeOnly = medianMicroseconds(9, [&probe] {
        for (const data::Rock& rock : data::kCatalogue) {
            QImageReader reader(data::picturePath(rock.number));
            const auto* item = probe.tabs()->page(rock.thumbnailTab)->item("Image" + std::to_string(rock.number));
            reader.setScaledSize(item->rect().size());
            reader.read();
        }
    });
    report("splash tick to main window shown", mainShown, "QImageReader decode of the 12 one after another",
           decodeOnly);

    // A rock button to its card painted, beside an empty dialog shown modally and closed
    // after decoding the same picture at the card's picture size.
    probe.show();
    (void)QTest::qWaitForWindowExposed(&probe);
    auto* button = probe.tabs()->page(2)->findChild<QPushButton*>(u"Command18"_qs);
    probe.tabs()->setCurrentIndex(2);
    const double card = medianMicroseconds(21, [button] {
        closeModalWhenShown();
        button->click();
    });
    const double emptyDialog = medianMicroseconds(21, [&probe] {
        QImageReader reader(data::picturePath(9));
        reader.setScaledSize(forms::pxRect(6360, 3120, 4485, 3360).size());
        reader.read();
        QDialog dialog(&probe);
        closeModalWhenShown();
        dialog.exec();
    });
    report("rock button to card painted", card, "picture decode + empty modal dialog", emptyDialog);

    // The card's floor: the file read, the picture decoded, an empty modal dialog, and the
    // card's texts (its eleven boxes and its labels) laid out at their widths and painted.
    data::RecordTable table;
    qint16 count = 0;
    data::loadRecordTable(table, count, data::OpenMode::Plain);
    setsumei filled(&probe);
    for (int field = 1; field <= data::RecordTable::kFieldsPerRecord; ++field)
        filled.setField(field, table.field(data::dataRowOf(9), field));
    filled.show();
    (void)QTest::qWaitForWindowExposed(&filled);
    TextFloor texts(shownTexts(&filled, filled.surface()));
    filled.hide();
    QImage image = imageFor(&filled);
    const double floor = medianMicroseconds(21, [&] {
        data::loadRecordTable(table, count, data::OpenMode::Plain);
        QImageReader reader(data::picturePath(9));
        reader.setScaledSize(forms::pxRect(6360, 3120, 4485, 3360).size());
        reader.read();
        texts.layOut();
        texts.paint(image);
        QDialog dialog(&probe);
        closeModalWhenShown();
        dialog.exec();
    });
    char floorName[160];
    std::snprintf(
        floorName, sizeof floorName,
        "its floor: file read + picture decode + %zu texts laid out (QTextLayout) and painted + empty modal dialog",
        texts.count());
    report("rock button to card painted (vs. its floor)", card, floorName, floor);
    return 0;
}
