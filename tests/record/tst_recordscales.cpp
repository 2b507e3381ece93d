// The record window at the density it is run at (QT_SCALE_FACTOR 1, 1.5 and 2, one CTest run
// each): the whole of it fits the window, the grid's last row (チャート) and the table's too.
#include "modal.h"
#include "pupil.h"
#include "record/confusiongrid.h"
#include "record/recorder.h"
#include "record/recordwindow.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace record;

class TestRecordScales : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { QVERIFY(noWindowLeft()); }
    void everythingFits_data();
    void everythingFits();
};

void TestRecordScales::everythingFits_data()
{
    QTest::addColumn<bool>("withReview");
    QTest::newRow("from the menu, with its review buttons") << true;
    QTest::newRow("from the command line") << false;
}

void TestRecordScales::everythingFits()
{
    QFETCH(bool, withReview);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    RecordWindow window(dir.path());
    if (withReview)
        window.setReviewOpener([](Activity, const ReviewHistory&, QWidget*) {});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    qInfo("scale %g: window %dx%d", window.devicePixelRatioF(), window.width(), window.height());

    // Every control lies whole inside the window, at least as large as it asks to be.
    for (QWidget* w : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!w->isVisible())
            continue;
        const QString name =
            w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
        QVERIFY2(window.rect().contains(w->geometry()), qPrintable(name + u" reaches past the window"_qs));
        if (w->minimumSizeHint().isValid())
            QVERIFY2(w->height() >= w->minimumSizeHint().height(), qPrintable(name + u" is cut short"_qs));
    }

    // The grid's last row: its title and its cells are seen where they are drawn.
    ConfusionGrid* grid = window.grid();
    for (int answered : {1, 12}) {
        const QRect cell = grid->cellRect({12, answered});
        QVERIFY(grid->rect().contains(cell));
        const QPoint centre = grid->mapTo(&window, cell.center());
        QCOMPARE(window.childAt(centre), grid);
        QCOMPARE(grid->cellAt(grid->mapFrom(&window, centre)), (ConfusionGrid::Cell{12, answered}));
        QVERIFY(grid->visibleRegion().contains(cell));
    }
    // The table's last row.
    QTableWidget* table = window.table();
    const QRect lastRow = table->visualItemRect(table->item(11, 0));
    QVERIFY(table->viewport()->rect().contains(lastRow));
    QCOMPARE(window.childAt(table->viewport()->mapTo(&window, lastRow.center())), table->viewport());
}

QTEST_MAIN(TestRecordScales)
#include "tst_recordscales.moc"
