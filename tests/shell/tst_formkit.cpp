// The form kit: twips and colours, and the stacking a pupil sees through: covers on top of
// the controls they hide, graphic items beneath every child widget.
#include "forms/formbuilder.h"
#include "forms/surface.h"
#include "forms/units.h"
#include "pupil.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextEdit>
#include "forms/fonts.h"

using namespace forms;

namespace {

constexpr Control kCovered[] = {
    textBox("cover", "?", {600, 600, 1500, 600}, 0x00FFC0C0, 0, NoBorder | ReadOnly),
    button("Command1", "答え", {900, 750, 900, 300}),
    label("Label1", "下の文字", {300, 300, 3000, 1500}, kBlack, 0x00FFFFFF, 9),
    line("Line1", 0, 150, 4500, 150, 0x00808080, 2),
    textBox("Text1", "一行目\r\n二行目\r\n", {300, 2100, 1500, 600}, kNoColour, 0, MultiLine | ReadOnly),
    button("Command2", "戻る", {2400, 2100, 900, 375}, 0, CancelButton),
};
static_assert(namesAreUnique(kCovered));

}  // namespace

class TestFormKit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void twips_data();
    void twips();
    void colours_data();
    void colours();
    void coverHidesWhatLiesBeneath();
    void rowsBecomeControls();
    void escapePressesCancelButton();
    void fittedLabelTakesItsTextsSize();
    void emLineBoxShowsEveryLine();
};

void TestFormKit::twips_data()
{
    QTest::addColumn<int>("twips");
    QTest::addColumn<int>("pixels");
    QTest::newRow("inch") << 1440 << 96;
    QTest::newRow("one pixel") << 15 << 1;
    QTest::newRow("rounds half up") << 8 << 1;
    QTest::newRow("rounds down") << 7 << 0;
    QTest::newRow("main window width") << 11265 << 751;
}

void TestFormKit::twips()
{
    QFETCH(int, twips);
    QFETCH(int, pixels);
    QCOMPARE(px(twips), pixels);
}

void TestFormKit::colours_data()
{
    QTest::addColumn<quint32>("bgr");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("light blue") << quint32(0x00FFC0C0) << QColor(192, 192, 255);
    QTest::newRow("light orange") << quint32(0x00C0E0FF) << QColor(255, 224, 192);
    QTest::newRow("navy") << quint32(0x00800000) << QColor(0, 0, 128);
    QTest::newRow("button face") << quint32(kButtonFace) << QApplication::palette().color(QPalette::Button);
}

void TestFormKit::colours()
{
    QFETCH(quint32, bgr);
    QFETCH(QColor, expected);
    QCOMPARE(colour(bgr), expected);
}

void TestFormKit::coverHidesWhatLiesBeneath()
{
    Surface window(0x00FFC0C0);
    window.resize(px(4500), px(3000));
    buildForm(&window, kCovered);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    auto* cover = control(&window, "cover");
    auto* answer = control<QPushButton>(&window, "Command1");
    QCOMPARE(seenAt(&window, answer), cover);  // the cover lies on top and takes the click
    cover->hide();
    QCOMPARE(seenAt(&window, answer), answer);

    // A label is painted beneath every child widget, wherever it stands in the table.
    const QPoint onLabelOnly = window.item("Label1")->rect().topLeft() + QPoint(3, 3);
    QCOMPARE(window.childAt(onLabelOnly), nullptr);
    QCOMPARE(window.itemAt(onLabelOnly)->name(), u"Label1"_qs);
    QCOMPARE(window.itemAt(answer->geometry().center())->name(), u"Label1"_qs);
}

void TestFormKit::rowsBecomeControls()
{
    Surface window(0x00FFC0C0);
    buildForm(&window, kCovered);
    for (const Control& row : kCovered) {
        const QString name = QString::fromUtf8(row.name.data(), qsizetype(row.name.size()));
        if (row.kind == Kind::Label || row.kind == Kind::Line) {
            QVERIFY2(window.item(row.name), qPrintable(name));
            continue;
        }
        QWidget* w = control(&window, row.name);
        QCOMPARE(w->geometry(), pxRect(row.at.left, row.at.top, row.at.width, row.at.height));
    }
    // A multi-line box shows its CR LF lines as lines.
    auto* box = control<QPlainTextEdit>(&window, "Text1");
    QCOMPARE(box->document()->blockCount(), 3);
    QCOMPARE(boxText(box), u"一行目\n二行目\n"_qs);
    QVERIFY(control<QLineEdit>(&window, "cover")->isReadOnly());
}

void TestFormKit::escapePressesCancelButton()
{
    Surface window(0x00FFC0C0);
    buildForm(&window, kCovered);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    int clicks = 0;
    connect(control<QPushButton>(&window, "Command2"), &QPushButton::clicked, [&clicks] { ++clicks; });
    QTest::keyClick(&window, Qt::Key_Escape);
    QCOMPARE(clicks, 1);
}

// The design's box was measured in another face: the label's box is its text's, from its corner.
void TestFormKit::fittedLabelTakesItsTextsSize()
{
    static constexpr Control table[] = {
        label("Label1", "造岩鉱物の", {600, 450, 300, 90}, kBlack, kNoColour, 9.75, FitsText),
    };
    Surface window(kWhite);
    buildForm(&window, table);
    const QRect box = window.item("Label1")->rect();
    QCOMPARE(box.topLeft(), QPoint(40, 30));
    QCOMPARE(box.size(), QFontMetrics(pGothic(9.75)).size(0, u"造岩鉱物の"_qs));
}

// Lines one em apart (12 pixels at 9 pt), each on a row of its own even where the face sets
// it wider than the design's box, and the line after the last CR LF left empty.
void TestFormKit::emLineBoxShowsEveryLine()
{
    static constexpr Control table[] = {
        textBox("Text1", "短い\r\nとても長い行がここにあります。とても長い。\r\n", {0, 0, 900, 735}, kNoColour, 9,
                MultiLine | NoBorder | ReadOnly | EmLines),
    };
    Surface window(kWhite);
    window.resize(800, 200);
    buildForm(&window, table);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* box = window.findChild<QTextEdit*>(u"Text1"_qs);
    QVERIFY(box);
    QCOMPARE(boxText(box), u"短い\nとても長い行がここにあります。とても長い。\n"_qs);
    const QTextBlock first = box->document()->begin(), second = first.next();
    const auto* layout = box->document()->documentLayout();
    QCOMPARE(layout->blockBoundingRect(second).top() - layout->blockBoundingRect(first).top(), 12.0);
    QCOMPARE(second.layout()->lineCount(), 1);
    QVERIFY(box->width() > px(900));
    QVERIFY(second.next().isValid() && second.next().text().isEmpty());
}

QTEST_MAIN(TestFormKit)
#include "tst_formkit.moc"
