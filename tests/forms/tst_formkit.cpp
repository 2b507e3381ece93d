// The form kit: twips and colours, and the stacking a pupil sees through: covers on top of
// the controls they hide, graphic items beneath every child widget.
#include "forms/fonts.h"
#include "forms/formbuilder.h"
#include "forms/formdialog.h"
#include "forms/paintcache.h"
#include "forms/readonlytextbox.h"
#include "forms/surface.h"
#include "forms/tabcontrol.h"
#include "forms/units.h"
#include "pupil.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QPushButton>

#include <functional>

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
    void rowsCarryTextColourAndBold();
    void roundedRectangleIsFilled();
    void tableMayBeTemporary();
    void focusFollowsGivenOrder();
    void coveredControlIsOutOfKeyboardReach();
    void coverageAgreesWithWhatIsOnTop();
    void buttonGroupGivesIds();
    void fittedLabelTakesItsTextsSize();
    void emLineBoxShowsEveryLine();
    void surfaceReadsLineByLine();
    void roundedBoxAsDrawnStraight_data();
    void roundedBoxAsDrawnStraight();
    void buttonFaceFollowsItsState_data();
    void buttonFaceFollowsItsState();
    void tabCaptionsFitTheirNewWidth();
};

namespace {

// A dialog with a cover over one of three buttons, and a red bold name box.
constexpr Control kDialogRows[] = {
    textBox("cover", "", {300, 300, 1500, 600}, 0x00FFC0C0, 0, NoBorder | ReadOnly | NoTabStop),
    button("Command1", "一", {300, 300, 1500, 600}),
    button("Command2", "二", {2100, 300, 1500, 600}),
    button("Command3", "三", {3900, 300, 1500, 600}),
    textBox("Text1", "花こう岩", {300, 1200, 3000, 300}, kLightBlue, 12, NoBorder | ReadOnly | Bold, kRed),
    textBox("Text2", "", {300, 1800, 3000, 300}, kWindowBackground, 0, NoBorder),
    roundRect("Shape1", {300, 2400, 3000, 900}, kWindowText, 1, kWindowBackground),
};

QColor pixelAt(QWidget* w, QPoint p) { return w->grab().toImage().pixelColor(p * w->devicePixelRatio()); }

}  // namespace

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
    const QPalette palette = QApplication::palette();
    QTest::newRow("button face") << kButtonFace << palette.color(QPalette::Button);
    QTest::newRow("button text") << kButtonText << palette.color(QPalette::ButtonText);
    QTest::newRow("window") << kWindowBackground << palette.color(QPalette::Base);
    QTest::newRow("window text") << kWindowText << palette.color(QPalette::Text);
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
    auto* box = control<ReadOnlyTextBox>(&window, "Text1");
    QCOMPARE(box->lineCount(), 3);
    QCOMPARE(boxText(box), u"一行目\n二行目\n"_qs);
    QVERIFY(qobject_cast<ReadOnlyTextBox*>(control(&window, "cover")));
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

void TestFormKit::rowsCarryTextColourAndBold()
{
    FormDialog dialog({"dialog", "試し", 6000, 3600, kLightBlue, kDialogRows}, nullptr);
    auto* name = dialog.control<ReadOnlyTextBox>("Text1");
    QCOMPARE(name->palette().color(QPalette::Text), QColor(255, 0, 0));
    QCOMPARE(name->palette().color(QPalette::Base), QColor(192, 192, 255));
    QVERIFY(name->font().bold());
    QCOMPARE(name->font().pointSizeF(), 12.0);
    auto* plain = dialog.control<QLineEdit>("Text2");
    QVERIFY(!plain->font().bold());
    QCOMPARE(plain->palette().color(QPalette::Text), QApplication::palette().color(QPalette::Text));
    QCOMPARE(dialog.objectName(), u"dialog"_qs);
    QCOMPARE(dialog.windowTitle(), u"試し"_qs);
    QCOMPARE(dialog.size(), QSize(400, 240));
}

void TestFormKit::roundedRectangleIsFilled()
{
    Surface window(kLightBlue);
    window.resize(px(6000), px(3600));
    buildForm(&window, kDialogRows);
    const QRect shape = window.item("Shape1")->rect();
    QCOMPARE(pixelAt(&window, shape.center()), colour(kWindowBackground));
    QCOMPARE(pixelAt(&window, shape.topLeft() + QPoint(0, shape.height() / 2)), colour(kWindowText));
}

void TestFormKit::tableMayBeTemporary()
{
    Surface window(kLightBlue);
    window.resize(px(3000), px(1500));
    {
        std::vector<std::string> names{"Label7", "Text7"};
        std::vector<std::string> texts{"ラベル", "箱"};
        const std::vector<Control> rows{
            label(names[0], texts[0], {0, 0, 1500, 300}, kBlack, kWhite),
            textBox(names[1], texts[1], {1500, 0, 1500, 300}, kWhite, 0, NoBorder),
        };
        buildForm(&window, rows);
        names.assign(2, std::string(40, 'x'));  // the strings the rows pointed to are gone
    }
    QCOMPARE(window.item("Label7")->text, u"ラベル"_qs);
    QCOMPARE(boxText(control(&window, "Text7")), u"箱"_qs);
    QCOMPARE(pixelAt(&window, window.item("Label7")->rect().center() + QPoint(0, 6)), QColor(Qt::white));
}

void TestFormKit::focusFollowsGivenOrder()
{
    FormDialog dialog({"dialog", "試し", 6000, 3600, kLightBlue, kDialogRows}, nullptr);
    setFocusOrder(dialog.surface(), {"Command3", "Command1", "Command2"});
    control(dialog.surface(), "cover")->hide();  // Command1 keeps its place while covered
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(QApplication::focusWidget(), dialog.control("Command3"));  // the first has the focus
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), dialog.control("Command1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), dialog.control("Command2"));
}

void TestFormKit::coveredControlIsOutOfKeyboardReach()
{
    FormDialog dialog({"dialog", "試し", 6000, 3600, kLightBlue, kDialogRows}, nullptr);
    auto* covered = dialog.control<QPushButton>("Command1");
    int presses = 0;
    connect(covered, &QPushButton::clicked, [&presses] { ++presses; });
    setFocusOrder(dialog.surface(), {"Command2", "Command1", "Command3"});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));

    // Under the cover: Tab passes it by, and Space never presses it.
    QVERIFY(!dialog.isUncovered(covered));
    for (int i = 0; i < 6; ++i) {
        QVERIFY(QApplication::focusWidget() != covered);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(presses, 0);

    // Uncovered, it is a tab stop again; covered while it has the focus, it gives it up.
    dialog.control("cover")->hide();
    covered->setFocus();
    QCOMPARE(QApplication::focusWidget(), covered);
    QTest::keyClick(covered, Qt::Key_Space);
    QCOMPARE(presses, 1);
    dialog.control("cover")->show();
    QVERIFY(QApplication::focusWidget() != covered);
    QCOMPARE(covered->focusPolicy(), Qt::NoFocus);
}

// Covers stacked three deep at one spot, one lying half over another control, and a frame with
// a control of its own: in every combination of shown and hidden controls, what the dialog
// takes for covered is what the pupil finds not on top at the control's centre.
void TestFormKit::coverageAgreesWithWhatIsOnTop()
{
    static constexpr Control rows[] = {
        textBox("top", "", {300, 300, 1500, 600}, kLightBlue, 0, NoBorder | ReadOnly | NoTabStop),
        button("middle", "中", {300, 300, 1500, 600}),
        textBox("half", "", {1200, 300, 1500, 1200}, kWhite, 0, NoBorder | ReadOnly | NoTabStop),
        button("bottom", "下", {300, 300, 1500, 600}),
        button("beside", "横", {1500, 1050, 900, 300}),
        frame("frame", {1200, 1200, 1500, 900}, kWhite),
        button("framed", "枠", {150, 150, 900, 300}).inside("frame"),
        button("under", "枠の下", {1500, 1500, 900, 300}),
    };
    FormDialog dialog({"dialog", "試し", 4500, 3000, kLightBlue, rows}, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QList<QWidget*> controls;
    for (const Control& row : rows)
        controls << dialog.control(row.name);

    for (int shown = 0; shown < (1 << controls.size()); ++shown) {
        for (int k = 0; k < controls.size(); ++k)
            controls[k]->setVisible(shown & (1 << k));
        for (QWidget* w : controls) {
            QWidget* seen = dialog.surface()->childAt(w->mapTo(dialog.surface(), w->rect().center()));
            const bool onTop = w->isVisible() && seen && (seen == w || w->isAncestorOf(seen));
            QVERIFY2(dialog.isUncovered(w) == onTop,
                     qPrintable(w->objectName() + u" with shown "_qs + QString::number(shown, 2)));
            QCOMPARE(w->focusPolicy() == Qt::NoFocus, !onTop || w->objectName() == u"frame"_qs);
        }
    }
}

void TestFormKit::buttonGroupGivesIds()
{
    Surface window(kLightBlue);
    buildForm(&window, kDialogRows);
    QButtonGroup* group = buttonGroup(&window, 7, 9, [](int id) { return "Command" + std::to_string(id - 6); });
    QList<int> ids;
    connect(group, &QButtonGroup::idClicked, [&ids](int id) { ids << id; });
    for (const char* name : {"Command3", "Command1", "Command2"})
        control<QPushButton>(&window, name)->click();
    QCOMPARE(ids, (QList<int>{9, 7, 8}));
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
    auto* box = window.findChild<ReadOnlyTextBox*>(u"Text1"_qs);
    QVERIFY(box);
    QCOMPARE(boxText(box), u"短い\nとても長い行がここにあります。とても長い。\n"_qs);
    QCOMPARE(box->lineCount(), 3);  // the long line unwrapped, and the empty one after the last CR LF
    QCOMPARE(box->characterRect(3).top() - box->characterRect(0).top(), 12);
    QVERIFY(box->width() > px(900));
    QVERIFY(box->widestLine() + box->horizontalChrome() <= box->width());
}

namespace {

// The largest difference of one colour channel between two images of one size.
int largestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max(
                {largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

QImage grabbed(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// A device at a pixel ratio that keeps no pixels, only how it was drawn on: shapes stroked or
// filled as paths, and pictures copied.
class DrawingCounter : public QPaintDevice
{
public:
    explicit DrawingCounter(qreal ratio) : ratio_(ratio) {}
    ~DrawingCounter() override = default;
    int paths() const { return engine_.paths; }
    int pictures() const { return engine_.pictures; }
    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight: return 1000;
        case PdmWidthMM:
        case PdmHeightMM: return 264;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return int(ratio_);
        case PdmDevicePixelRatioScaled: return int(ratio_ * devicePixelRatioFScale());
        default: return QPaintDevice::metric(metric);
        }
    }

private:
    struct Engine : QPaintEngine {
        Engine() : QPaintEngine(AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPath(const QPainterPath&) override { ++paths; }
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override { ++paths; }
        void drawRects(const QRectF*, int) override {}
        void drawRects(const QRect*, int) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { ++pictures; }
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override { ++pictures; }
        Type type() const override { return User; }
        int paths = 0, pictures = 0;
    };
    qreal ratio_;
    mutable Engine engine_;
};

}  // namespace

void TestFormKit::roundedBoxAsDrawnStraight_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("lineWidth");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<bool>("fromCorners");
    QTest::newRow("a panel's card") << QSize(169, 121) << 1 << true << 1.0 << true;
    QTest::newRow("a panel's card, ratio 2") << QSize(169, 121) << 1 << true << 2.0 << true;
    QTest::newRow("a panel's card, ratio 1.5: straight") << QSize(169, 121) << 1 << true << 1.5 << false;
    QTest::newRow("outline only") << QSize(169, 121) << 1 << false << 1.0 << true;
    QTest::newRow("outline only, ratio 2") << QSize(169, 121) << 1 << false << 2.0 << true;
    QTest::newRow("wide and low, thick") << QSize(333, 50) << 3 << true << 1.0 << true;
    QTest::newRow("wide and low, thick, ratio 3") << QSize(333, 50) << 3 << true << 3.0 << true;
    QTest::newRow("even outline, ratio 2") << QSize(200, 170) << 2 << true << 2.0 << true;
    QTest::newRow("too small for corners apart") << QSize(7, 6) << 1 << true << 2.0 << false;
}

// A rounded box from its kept corners looks as the box drawn straight (antialiased edges may
// round one step apart, being blended twice), at its first paint, from what was kept, and in
// other colours (a system colour changed by the theme); at every whole pixel ratio the corners
// are copied and no path is stroked.
void TestFormKit::roundedBoxAsDrawnStraight()
{
    QFETCH(QSize, size);
    QFETCH(int, lineWidth);
    QFETCH(bool, filled);
    QFETCH(qreal, ratio);
    QFETCH(bool, fromCorners);
    const QRect box(QPoint(5, 7), size);
    const qreal inset = lineWidth / 2.0;
    const qreal radius = std::min(size.width() - 2 * inset, size.height() - 2 * inset) / 8.0;
    const auto image = [&] {
        QImage image((size + QSize(12, 14)) * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(colour(kLightBlue));
        return image;
    };
    for (const QColor& outline : {QColor(Qt::black), QColor(Qt::darkRed)}) {
        const QColor fill = filled ? QColor(outline == Qt::black ? Qt::white : Qt::yellow) : QColor(Qt::transparent);
        QImage straight = image(), kept = image(), scratch = image();
        {
            QPainter p(&straight);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(outline, lineWidth));
            p.setBrush(filled ? QBrush(fill) : QBrush(Qt::NoBrush));
            p.drawRoundedRect(QRectF(box).adjusted(inset, inset, -inset, -inset), radius, radius);
        }
        for (QImage* image : {&scratch, &kept}) {  // drawn, then from what was kept
            QPainter p(image);
            paintRoundedBox(p, box, outline, fill, lineWidth, radius);
        }
        QVERIFY(largestDifference(straight, kept) <= 1);
        if (!fromCorners)
            QCOMPARE(kept, straight);
    }
    DrawingCounter device(ratio);
    QPainter p(&device);
    paintRoundedBox(p, box, Qt::black, Qt::white, lineWidth, radius);
    QCOMPARE(device.pictures(), fromCorners ? 4 : 0);
    QCOMPARE(device.paths() == 0, fromCorners);
}

void TestFormKit::buttonFaceFollowsItsState_data()
{
    QTest::addColumn<std::function<void(QPushButton*)>>("change");
    QTest::newRow("as built") << std::function<void(QPushButton*)>([](QPushButton*) {});
    QTest::newRow("pressed") << std::function<void(QPushButton*)>([](QPushButton* b) { b->setDown(true); });
    QTest::newRow("disabled") << std::function<void(QPushButton*)>([](QPushButton* b) { b->setEnabled(false); });
    QTest::newRow("caption") << std::function<void(QPushButton*)>([](QPushButton* b) { b->setText(u"はんれい岩"_qs); });
    QTest::newRow("colours") << std::function<void(QPushButton*)>([](QPushButton* b) {
        QPalette palette = b->palette();
        palette.setColor(QPalette::ButtonText, Qt::red);
        palette.setColor(QPalette::Button, Qt::yellow);
        b->setPalette(palette);
    });
    QTest::newRow("pressed, painted, let go") << std::function<void(QPushButton*)>([](QPushButton* b) {
        b->setDown(true);
        (void)b->grab();
        b->setDown(false);
    });
    QTest::newRow("size") << std::function<void(QPushButton*)>([](QPushButton* b) { b->resize(b->width() + 30, 40); });
    QTest::newRow("font") << std::function<void(QPushButton*)>([](QPushButton* b) { b->setFont(pGothic(14)); });
}

// A table's button keeps its painted face; whatever changes after a paint shows at the next,
// as on a plain push button given the same change.
void TestFormKit::buttonFaceFollowsItsState()
{
    QFETCH(std::function<void(QPushButton*)>, change);
    static constexpr Control rows[] = {button("Command1", "流紋岩", {300, 300, 1500, 375}, 12)};
    QWidget window;
    window.setFont(pGothic());
    auto* surface = new Surface(kButtonFace, &window);
    surface->resize(px(4000), px(1500));
    buildForm(surface, rows);
    auto* kept = control<QPushButton>(surface, "Command1");
    kept->setAutoDefault(false);
    auto* plain = new QPushButton(kept->text(), surface);
    plain->setAutoDefault(false);
    plain->setPalette(kept->palette());
    plain->setFont(kept->font());
    plain->setGeometry(kept->geometry().translated(0, px(600)));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    (void)grabbed(kept);  // its face painted once, before the change
    change(kept);
    change(plain);
    QCOMPARE(kept->size(), plain->size());
    QVERIFY(largestDifference(grabbed(kept), grabbed(plain)) <= 1);
}

// The strip shapes each caption once for its tab's width; at a new width a caption is fitted
// anew, as a strip that was never painted at the old width fits it.
void TestFormKit::tabCaptionsFitTheirNewWidth()
{
    const auto tabs = [](int width) {
        auto* control = new TabControl(kButtonFace, 5, 24, 11.25);
        for (const QString& caption :
             {u"火成岩の分類(1)"_qs, u"堆積岩(火山さいせつ岩、生物岩、化学岩)"_qs, u"暗記練習"_qs})
            control->addTab(caption);
        control->resize(width, 200);
        return std::unique_ptr<TabControl>(control);
    };
    auto resized = tabs(900), fresh = tabs(560);
    (void)grabbed(resized.get());  // painted at the old width
    resized->resize(560, 200);
    QCOMPARE(grabbed(resized.get()), grabbed(fresh.get()));
}

QTEST_MAIN(TestFormKit)
#include "tst_formkit.moc"

// A surface as a screen reader reads it: line by line from the top, each line from the left,
// controls among the painted texts; lines, areas and unnamed pictures unsaid; what lies under
// a control or is hidden, unseen.
void TestFormKit::surfaceReadsLineByLine()
{
    static constexpr Control table[] = {
        button("Command2", "覆い", {3000, 2400, 1500, 600}),
        button("Command1", "右の行", {3000, 300, 1500, 600}),
        textBox("Text1", "一行目\r\n二行目\r\n", {300, 1200, 1500, 900}, kNoColour, 9,
                MultiLine | NoBorder | ReadOnly | StaticText),
        label("Label1", "左", {300, 450, 600, 300}, kBlack, kNoColour, 9),        // its middle beside Command1
        label("Label2", "下の段", {300, 900, 900, 300}, kBlack, kNoColour, 9),    // its middle below Command1
        label("Label3", "表の中", {2100, 1500, 600, 300}, kBlack, kNoColour, 9),  // beside the tall box
        label("Label4", "覆われた", {3300, 2550, 900, 300}, kBlack, kNoColour, 9),
        label("Label5", "隠れた", {300, 3300, 900, 300}, kBlack, kNoColour, 9, Hidden),
        line("Line1", 0, 150, 4500, 150, kBlack),
        rect("Shape1", {0, 0, 4500, 3600}, kWhite),
        picture("Image1", {2100, 3300, 600, 300}),
        picture("Image2", {3000, 3300, 600, 300}),
    };
    Surface window(kWhite);
    window.resize(px(4500), px(3600));
    buildForm(&window, table);
    window.setPicture("Image1", QImage(8, 8, QImage::Format_RGB32));
    window.setPicture("Image2", QImage(8, 8, QImage::Format_RGB32));
    window.setPictureDescription("Image2", u"砂岩の写真"_qs);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QAccessible::setActive(true);
    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(&window);
    QCOMPARE(group->role(), QAccessible::Grouping);
    QStringList read, seen;
    for (int i = 0; i < group->childCount(); ++i) {
        QAccessibleInterface* part = group->child(i);
        QCOMPARE(part->parent(), group);
        QCOMPARE(group->indexOfChild(part), i);
        read << part->text(QAccessible::Name);
        if (!part->state().invisible)
            seen << part->text(QAccessible::Name);
    }
    QCOMPARE(read,
             (QStringList{u"左"_qs, u"右の行"_qs, u"下の段"_qs, u"一行目\n二行目"_qs, u"表の中"_qs, u"覆い"_qs,
                          u"覆われた"_qs, u"隠れた"_qs, u"砂岩の写真"_qs}));
    QCOMPARE(seen,
             (QStringList{u"左"_qs, u"右の行"_qs, u"下の段"_qs, u"一行目\n二行目"_qs, u"表の中"_qs, u"覆い"_qs,
                          u"砂岩の写真"_qs}));

    QAccessibleInterface* box = group->child(3);
    QCOMPARE(box->role(), QAccessible::StaticText);
    QCOMPARE(box->object(), window.findChild<QWidget*>(u"Text1"_qs));
    QAccessibleInterface* text = group->child(0);
    QCOMPARE(text->role(), QAccessible::StaticText);
    QCOMPARE(text->rect(),
             QRect(window.mapToGlobal(window.item("Label1")->rect().topLeft()), window.item("Label1")->rect().size()));
    QCOMPARE(group->child(8)->role(), QAccessible::Graphic);

    // A painted text the table hides is not read.
    QCOMPARE(group->child(7)->text(QAccessible::Name), u"隠れた"_qs);
    QVERIFY(group->child(7)->state().invisible);
}
