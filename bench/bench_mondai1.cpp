// Memorization practice: the launcher's click until the window is on screen (and closed again),
// beside an empty modal dialog shown and closed; and a rock choice (the file read afresh and
// eleven boxes filled) beside loadRecordTable alone. Both from the program's folder.
#include "benchkit.h"
#include "charts/charttabs.h"
#include "data/catalogue.h"
#include "data/recordtable.h"
#include "forms/fonts.h"
#include "forms/formbuilder.h"
#include "forms/tabcontrol.h"
#include "shell/pelvaromain.h"
#include "study/mondai1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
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
    auto* choice = window.control<QAbstractButton>(mondai1roles::kRockButtonFor(4));
    data::RecordTable table;
    qint16 count = 0;
    const double read = medianMicroseconds(201, [&] { data::loadRecordTable(table, count, data::OpenMode::Plain); });
    const double choose = medianMicroseconds(201, [&] { choice->click(); });
    report("rock choice (read + fill)", choose, "loadRecordTable alone", read);
    return 0;
}
