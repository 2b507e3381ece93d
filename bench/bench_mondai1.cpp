// Memorization practice: the launcher's click until the window is on screen (and closed again),
// beside an empty modal dialog shown and closed; a rock choice (the file read afresh and eleven
// boxes filled) beside loadRecordTable alone, and until repainted beside its floor of text work.
// All from the program's folder.
#include "benchkit.h"
#include "charts/charttabs.h"
#include "data/catalogue.h"
#include "data/recordtable.h"
#include "forms/fonts.h"
#include "forms/formbuilder.h"
#include "forms/tabcontrol.h"
#include "shell/pelvaromain.h"
#include "study/mondai1.h"
#include "textfloor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTest>
#include <QTimer>

namespace {

// Closes the next modal window as soon as it has painted once.
void closeWhenShown(QTimer& poll)
{
    QObject::disconnect(&poll, nullptr, nullptr, nullptr);
    QObject::connect(&poll, &QTimer::timeout, [&poll] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        modal->repaint();
        poll.stop();
        modal->close();
    });
    poll.start(0);
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    forms::installFontSubstitutes();
    data::setDataFilePathForTesting(QDir::current().filePath(u"pelvarodata.csv"_qs));

    pelvaromain main;
    main.show();
    main.tabs()->setCurrentIndex(4);
    auto* launcher = forms::control<QAbstractButton>(main.tabs()->page(4), charts::kMemorizationLauncher);
    QTimer poll;

    const double empty = medianMicroseconds(41, [&] {
        QDialog dialog(&main);
        dialog.resize(782, 514);
        closeWhenShown(poll);
        dialog.exec();
    });
    const double open = medianMicroseconds(41, [&] {
        closeWhenShown(poll);
        launcher->click();
    });
    report("launcher click -> mondai1 shown, closed", open, "empty modal dialog shown, closed", empty);

    mondai1 window(&main);
    window.load();
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    // Two rocks in turn, so that every choice changes every box.
    auto* choice = window.control<QAbstractButton>(mondai1roles::kRockButtonFor(4));
    auto* other = window.control<QAbstractButton>(mondai1roles::kRockButtonFor(5));
    int turn = 0;
    data::RecordTable table;
    qint16 count = 0;
    const double read = medianMicroseconds(201, [&] { data::loadRecordTable(table, count, data::OpenMode::Plain); });
    const double choose = medianMicroseconds(201, [&] { (++turn % 2 ? other : choice)->click(); });
    report("rock choice (read + fill)", choose, "loadRecordTable alone", read);

    // The choice as the pupil sees it, until what it changed is repainted, beside its floor: the
    // file read and every text the window then shows laid out at its box's width and painted.
    const double chooseShown = medianMicroseconds(201, [&] {
        (++turn % 2 ? other : choice)->click();
        QEvent paintNow(QEvent::UpdateRequest);  // what the click left to repaint, repainted now
        QCoreApplication::sendEvent(&window, &paintNow);
    });
    TextFloor texts(shownTexts(&window, window.surface()));
    QImage image = imageFor(&window);
    const double floor = medianMicroseconds(201, [&] {
        data::loadRecordTable(table, count, data::OpenMode::Plain);
        texts.layOut();
        texts.paint(image);
    });
    char floorName[128];
    std::snprintf(floorName, sizeof floorName,
                  "its floor: loadRecordTable + %zu texts laid out (QTextLayout) and painted", texts.count());
    report("memorization choice until repainted", chooseShown, floorName, floor);
    return 0;
}
