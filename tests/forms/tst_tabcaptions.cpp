// The main window's tab strip as a pupil reads it, at the density it is run at (1× and 2×, one
// CTest run each): every caption's ink lies inside its own tab's face, none cut at the top, and
// the long caption of tab 3, set on two lines, stands as tall as the tab allows.
#include "charts/charttabcontrol.h"
#include "forms/fonts.h"
#include "forms/tabcontrol.h"
#include "forms/units.h"

#include <QTest>

using namespace forms;

namespace {

// Where the caption's ink lies in a picture of the strip: the rows and columns that hold
// pixels much darker than the tab's face, in device pixels.
struct Ink {
    int top = -1, bottom = -1, left = -1, right = -1;
    int bands = 0;  // runs of rows with ink, split by rows without
};

Ink inkIn(const QImage& strip, const QRect& area)
{
    Ink ink;
    bool inBand = false;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        bool rowHasInk = false;
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(strip.pixel(x, y)) >= 110)
                continue;
            rowHasInk = true;
            ink.left = ink.left < 0 ? x : std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
        }
        if (rowHasInk) {
            if (ink.top < 0)
                ink.top = y;
            ink.bottom = y;
            if (!inBand)
                ++ink.bands;
        }
        inBand = rowHasInk;
    }
    return ink;
}

}  // namespace

class TestTabCaptions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installFontSubstitutes(); }
    void captionInsideItsTab_data();
    void captionInsideItsTab();
};

void TestTabCaptions::captionInsideItsTab_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("lines");
    QTest::newRow("火成岩の分類（１）") << 0 << 1;
    QTest::newRow("火成岩の分類（２）") << 1 << 1;
    QTest::newRow("堆積岩（さいせつ岩）") << 2 << 1;
    QTest::newRow("堆積岩（火山さいせつ岩、生物岩、化学岩）") << 3 << 2;
    QTest::newRow("暗記練習") << 4 << 1;
}

void TestTabCaptions::captionInsideItsTab()
{
    QFETCH(int, tab);
    QFETCH(int, lines);
    // As the main window sets up its strip.
    TabControl tabs(kLightBlue, charts::kTabSlots, px(charts::kTabHeightTwips), charts::kTabCaptionPoints);
    for (const char16_t* caption : {u"火成岩の分類（１）", u"火成岩の分類（２）", u"堆積岩（さいせつ岩）",
                                    u"堆積岩（火山さいせつ岩、生物岩、化学岩）", u"暗記練習"})
        tabs.addTab(QString::fromUtf16(caption));
    tabs.resize(px(10815), px(6615));
    tabs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tabs));

    const qreal ratio = tabs.devicePixelRatioF();
    const QImage strip = tabs.strip()->grab().toImage();
    QCOMPARE(strip.width(), qRound(tabs.strip()->width() * ratio));
    // Tab `tab` stands behind the front one (tab 0), two pixels lower: its face lies inside the
    // white line along its top and left and the grey one down its right.
    const QRect face = tabs.tabRect(tab).adjusted(1, tab == 0 ? 1 : 3, -2, 0);
    const QRect deviceFace(QPoint(qCeil(face.left() * ratio), qCeil(face.top() * ratio)),
                           QPoint(qFloor((face.right() + 1) * ratio) - 1, qFloor((face.bottom() + 1) * ratio) - 1));
    // The ink is looked for over the tab's whole column of the strip, above its face too.
    const QRect column(deviceFace.left(), 0, deviceFace.width(), strip.height());
    const Ink ink = inkIn(strip, column);
    const Ink inside = inkIn(strip, deviceFace);
    qInfo("scale %g, tab %d: ink rows %d..%d of the face's %d..%d, %d band(s)", ratio, tab, ink.top, ink.bottom,
          deviceFace.top(), deviceFace.bottom(), ink.bands);

    QVERIFY2(ink.top >= 0, "the caption is drawn");
    QVERIFY2(ink.top > deviceFace.top() && ink.bottom < deviceFace.bottom(), "nothing of it cut at the top or foot");
    QVERIFY2(ink.left > deviceFace.left() && ink.right < deviceFace.right(), "nothing of it past the tab's sides");
    QCOMPARE(inside.top, ink.top);
    QCOMPARE(ink.bands, lines);
    if (lines == 2) {
        // Two lines as tall as the face allows: their ink fills most of its height.
        QVERIFY2(ink.bottom - ink.top + 1 >= 0.8 * deviceFace.height(), "the two lines are set small");
    }
}

QTEST_MAIN(TestTabCaptions)
#include "tst_tabcaptions.moc"
