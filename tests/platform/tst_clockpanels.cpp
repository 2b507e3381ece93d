/*
 * Checks a status bar clock by handing it a function that returns the time, so that no result
 * depends on the real time of day. The wait until the next minute is tested as plain arithmetic,
 * then the panels' texts and layout at a fixed moment, and last the step across a minute or a day.
 * That last test changes the time behind the clock's back and lets the real timer fire. The
 * program's own main sets the locale before the application exists, because the date's format
 * depends on it.
 */
#include "platform/clockpanels.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

// The status bar's clock, driven by an injected time.
class TestClockPanels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void msecsToNextMinute_data();
    void msecsToNextMinute();
    void panels_data();
    void panels();
    void ticksAtTheMinuteBoundary_data();
    void ticksAtTheMinuteBoundary();
};

static QDateTime at(int year, int month, int day, int hour, int minute, int second, int msec)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, msec));
}

void TestClockPanels::msecsToNextMinute_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("msecs");
    // Exactly on the boundary the wait is a full minute, not 0; a timer armed with 0 would fire
    // again at once. Elsewhere it is 60,000 less the part already gone: 30.250 s in leaves 29,750.
    QTest::newRow("on the boundary") << at(2009, 11, 1, 17, 1, 0, 0) << 60'000;
    QTest::newRow("one ms past it") << at(2009, 11, 1, 17, 1, 0, 1) << 59'999;
    QTest::newRow("half a minute in") << at(2009, 11, 1, 17, 1, 30, 250) << 29'750;
    QTest::newRow("last ms of the minute") << at(2009, 11, 1, 17, 1, 59, 999) << 1;
    QTest::newRow("before midnight") << at(2009, 12, 31, 23, 59, 59, 500) << 500;
}

void TestClockPanels::msecsToNextMinute()
{
    QFETCH(QDateTime, now);
    QFETCH(int, msecs);
    QCOMPARE(platform::ClockPanels::msecsToNextMinute(now), msecs);
}

void TestClockPanels::panels_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("date");  // on a Japanese system
    QTest::addColumn<QString>("time");
    // Seconds are dropped, not rounded: 17:01:42 shows 17:01, and 00:00:59.999 below still shows
    // 00:00.
    QTest::newRow("afternoon") << at(2009, 11, 1, 17, 1, 42, 0) << QStringLiteral("2009/11/01")
                               << QStringLiteral("17:01");
    QTest::newRow("morning, padded") << at(2010, 3, 7, 9, 5, 0, 0) << QStringLiteral("2010/03/07")
                                     << QStringLiteral("09:05");
    QTest::newRow("midnight") << at(2010, 1, 1, 0, 0, 59, 999) << QStringLiteral("2010/01/01")
                              << QStringLiteral("00:00");
}

void TestClockPanels::panels()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, date);
    QFETCH(QString, time);
    QStatusBar bar;
    // The three panels need 537 + 96 + 96 = 729 pixels, leaving 22 for the bar's margins and
    // spacing, so none has to shrink.
    bar.resize(751, 25);
    platform::ClockPanels clock(&bar, 537, 96, 96, [now] { return now; });
    bar.show();
    // The layout settles widths and positions once the bar is shown; measured earlier they could
    // be wrong.
    QVERIFY(QTest::qWaitForWindowExposed(&bar));

    const QList<QLabel*> panels = bar.findChildren<QLabel*>();
    QCOMPARE(panels.size(), 3);
    auto* text = bar.findChild<QLabel*>(QStringLiteral("textPanel"));
    QVERIFY(text);
    QVERIFY(text->text().isEmpty());
    QCOMPARE(clock.datePanel()->text(), QLocale::system().toString(now.date(), QLocale::ShortFormat));
    QCOMPARE(clock.timePanel()->text(), time);
    // The literal date holds only for the Japanese format; elsewhere the comparison with the
    // system locale above has to do.
    if (QLocale::system().name() == u"ja_JP")
        QCOMPARE(clock.datePanel()->text(), date);

    // Left to right: text, date, time, at their widths.
    QCOMPARE(text->width(), 537);
    QCOMPARE(clock.datePanel()->width(), 96);
    QCOMPARE(clock.timePanel()->width(), 96);
    QVERIFY(text->x() < clock.datePanel()->x());
    QVERIFY(clock.datePanel()->x() < clock.timePanel()->x());
}

void TestClockPanels::ticksAtTheMinuteBoundary_data()
{
    QTest::addColumn<QDateTime>("before");
    QTest::addColumn<QDateTime>("after");
    QTest::addColumn<QString>("time");
    QTest::newRow("next minute") << at(2009, 11, 1, 17, 1, 59, 990) << at(2009, 11, 1, 17, 2, 0, 30)
                                 << QStringLiteral("17:02");
    QTest::newRow("next day") << at(2009, 11, 1, 23, 59, 59, 990) << at(2009, 11, 2, 0, 0, 0, 30)
                              << QStringLiteral("00:00");
}

// Nothing polls: one single-shot timer, armed for the boundary, refreshes and re-arms.
void TestClockPanels::ticksAtTheMinuteBoundary()
{
    QFETCH(QDateTime, before);
    QFETCH(QDateTime, after);
    QFETCH(QString, time);
    QDateTime now = before;
    QStatusBar bar;
    // Captured by reference, so assigning to now later moves the clock's time. The variable is
    // declared before the clock and therefore outlives it.
    platform::ClockPanels clock(&bar, 537, 96, 96, [&now] { return now; });

    auto* timer = bar.findChild<QTimer*>();
    QVERIFY(timer);
    QVERIFY(timer->isSingleShot());
    QVERIFY(timer->isActive());
    // The wait may run a little past the boundary but must not fall short of it, here 10 ms, or
    // the tick would show the old minute again.
    QVERIFY(timer->interval() >= platform::ClockPanels::msecsToNextMinute(before));
    QVERIFY(timer->interval() < 1'000);

    // The timer can fire only while events are processed, which first happens inside QTRY_COMPARE,
    // so the tick is sure to see the new time.
    now = after;
    QTRY_COMPARE(clock.timePanel()->text(), time);
    QCOMPARE(clock.datePanel()->text(), QLocale::system().toString(after.date(), QLocale::ShortFormat));
    QVERIFY(timer->isActive());
    // The timer must have been armed again from the new time: 30 ms past the boundary leaves at
    // least 59,970 ms.
    QVERIFY(timer->interval() >= platform::ClockPanels::msecsToNextMinute(after));
}

int main(int argc, char* argv[])
{
    // The pupils' systems are Japanese; where the locale comes from the environment
    // (Unix), the test runs as on theirs.
    qputenv("LC_ALL", "ja_JP.UTF-8");
    // Created after LC_ALL is set, so that Qt starts with that locale; QTEST_MAIN would leave no
    // place for this step.
    QApplication app(argc, argv);
    TestClockPanels test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_clockpanels.moc"
