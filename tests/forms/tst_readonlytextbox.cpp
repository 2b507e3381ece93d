// The read-only text box as a pupil meets it: it looks exactly as the editor it stands in for
// (a read-only line edit or plain text edit set up as the form kit set them up), it takes the
// focus as its row says, the mouse selects and the keyboard copies, a scrolling box scrolls,
// and assistive technology reads it as read-only text under its row's name.
#include "accessibility.h"
#include "forms/fonts.h"
#include "forms/formbuilder.h"
#include "forms/formdialog.h"
#include "forms/readonlytextbox.h"
#include "forms/units.h"
#include "pupil.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QFontInfo>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <functional>

using namespace forms;

namespace {

// Builds a text box row twice, once through buildForm and once as a real Qt editor, and compares
// the two pixel by pixel. The later tests put a small dialog on screen and drive its boxes with
// synthetic mouse, key and wheel events, then read back selection, clipboard, scroll position and
// accessible text. Those tests share kRows but build a new dialog each, so none depends on
// another's state. They wait for an active window before sending keys, since focus exists only in
// an active window.
const QString kLong = u"マグマが地表や地表付近で急に冷え固まってできた。斑状組織で、石基の中に斑晶が散らばる。"
                      u"\n白っぽい色をしていることが多い。\nガラス質の部分をふくむこともある。"_qs;

// The editor the kit built for such a row before its boxes were light, set up as it was.
QWidget* editorFor(const Control& c, QWidget* parent)
{
    // The row's text is UTF-8 and may hold CR LF pairs. They are reduced to LF so that a carriage
    // return is not laid out as part of the text.
    QWidget* editor;
    QString text = QString::fromUtf8(c.text);
    text.replace(u"\r\n"_qs, u"\n"_qs);
    // Tested before MultiLine because a row may carry both flags, as "lines an em apart" does. In
    // the other order it would get a QPlainTextEdit without the fixed line height.
    if (c.flags & EmLines) {
        auto* edit = new QTextEdit(parent);
        edit->setLineWrapMode(QTextEdit::WidgetWidth);
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->setReadOnly(true);
        edit->document()->setDocumentMargin(1);
        edit->setFrameShape(QFrame::NoFrame);
        // Set before the line height is worked out below, which reads the pixel size from this
        // font.
        edit->setFont(pGothic(c.points));
        edit->setPlainText(text);
        QTextBlockFormat format;
        format.setLineHeight(QFontInfo(edit->font()).pixelSize(), QTextBlockFormat::FixedHeight);
        // The format belongs to the paragraphs, so it goes on after setPlainText has created them.
        // Selecting the whole document reaches them all: the three-line row has three blocks.
        QTextCursor all(edit->document());
        all.select(QTextCursor::Document);
        all.mergeBlockFormat(format);
        editor = edit;
    } else if (c.flags & MultiLine) {
        auto* edit = new QPlainTextEdit(parent);
        edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        // With VScroll the bar stays even when the text fits, so its strip always narrows the
        // wrapping width. The row with text shorter than its box relies on this.
        edit->setVerticalScrollBarPolicy((c.flags & VScroll) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->setReadOnly(true);
        edit->document()->setDocumentMargin(1);
        if (c.flags & NoBorder)
            edit->setFrameShape(QFrame::NoFrame);
        edit->setPlainText(text);
        editor = edit;
    } else {
        auto* edit = new QLineEdit(text, parent);
        edit->setReadOnly(true);
        edit->setFrame(!(c.flags & NoBorder));
        edit->setTextMargins(0, 0, 0, 0);
        // Centred wins if RightAligned is set too. AlignTop matters in a box much taller than its
        // line, where a line edit would otherwise centre the text vertically.
        edit->setAlignment(Qt::AlignTop |
                           ((c.flags & Centred)            ? Qt::AlignHCenter
                                : (c.flags & RightAligned) ? Qt::AlignRight
                                                           : Qt::AlignLeft));
        // A line edit created with text has its cursor at the end and would scroll a long text to
        // show its tail. Position 0 shows the beginning.
        edit->setCursorPosition(0);
        editor = edit;
    }
    // A row without a back colour keeps the palette's own Base, the role an editor fills its
    // ground with.
    if (!c.back.isNone()) {
        QPalette palette = editor->palette();
        palette.setColor(QPalette::Base, colour(c.back));
        editor->setPalette(palette);
        editor->setAutoFillBackground(true);
    }
    // Read again from the editor, so the Base colour set just above is kept when Text is added.
    QPalette palette = editor->palette();
    palette.setColor(QPalette::Text, colour(c.fore));
    editor->setPalette(palette);
    editor->setGeometry(pxRect(c.at.left, c.at.top, c.at.width, c.at.height));
    // With neither a size nor Bold the editor inherits the window's font. Bold without a size
    // thickens the parent's font, since there is no size to build one from.
    if (c.points > 0 || (c.flags & Bold)) {
        QFont font = c.points > 0 ? pGothic(c.points) : parent->font();
        font.setBold(c.flags & Bold);
        editor->setFont(font);
    }
    return editor;
}

// Both pictures get one pixel format without alpha, so a comparison sees colour alone.
QImage shot(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// Pixels that differ between two images of one size, and the first of them.
int differingPixels(const QImage& a, const QImage& b, QPoint* first)
{
    // The increment stands after the &&, so it runs for differing pixels only, and *first is
    // written while the count is still 0. Differences at (7,2) and (5,2) give 2 and (5,2), as rows
    // are scanned from the left. The bounds are those of a, so the caller must check the sizes
    // first. Without a difference *first is left alone.
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && count++ == 0)
                *first = {x, y};
    return count;
}

ReadOnlyTextBox* boxIn(QWidget& window, const char* name) { return control<ReadOnlyTextBox>(&window, name); }

}  // namespace

// Lets QTest carry a whole row through its data table, from addColumn to QFETCH.
Q_DECLARE_METATYPE(Control)
using Change = std::function<void(QWidget*)>;
// An empty Change is a valid value here: the comparison then runs without altering the widgets.
Q_DECLARE_METATYPE(Change)

class TestReadOnlyTextBox : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void looksAsTheEditor_data();
    void looksAsTheEditor();
    void onlyReadOnlyRowsAreLight();
    void focusAsTheRowSays();
    void mouseSelectsAndKeysCopy();
    void keyboardFocusSelectsOneLine();
    void scrollingBoxScrollsByLines();
    void assistiveTechnologyReadsIt();
};

// Runs once before the other tests, so the substitutes are in place before any text is measured or
// drawn.
void TestReadOnlyTextBox::initTestCase() { installFontSubstitutes(); }

void TestReadOnlyTextBox::looksAsTheEditor_data()
{
    QTest::addColumn<Control>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Change>("afterAPaint");
    // The row's text is left empty. Control only views its text, so the string travels in a column
    // of its own and is attached in the test body.
    const auto box = [](Twips at, Colour back, double points, Flags flags, Colour fore = kWindowText) {
        return textBox("Text1", {}, at, back, points, flags, fore);
    };
    QTest::newRow("one line, left") << box({0, 0, 3855, 255}, kWhite, 11.25, NoBorder | ReadOnly) << u"玄武岩"_qs
                                    << Change();
    QTest::newRow("one line, right") << box({0, 0, 2295, 255}, kWhite, 12, NoBorder | ReadOnly | RightAligned, kRed)
                                     << u"岩石の名前："_qs << Change();
    QTest::newRow("one line, bold on blue")
        << box({0, 0, 5895, 255}, kLightBlue, 12, NoBorder | ReadOnly | Bold, kRed) << u"はんれい岩"_qs << Change();
    QTest::newRow("tall cover, centred, on top")
        << box({0, 0, 9375, 1500}, kLightBlue, 0, NoBorder | Centred | ReadOnly, kDarkGrey)
        << u"左のボタンを押して始めましょう。"_qs << Change();
    QTest::newRow("framed banner") << box({0, 0, 11175, 300}, 0x00FF8080, 11.25, Centred | ReadOnly, kWhite)
                                   << u"「第１ヒント」　　これでわかれば天才！"_qs << Change();
    // kLong holds line breaks as well, so this row also pins how a one-line box draws them.
    QTest::newRow("one line, longer than its box")
        << box({0, 0, 1500, 255}, kWhite, 11.25, NoBorder | ReadOnly) << kLong << Change();
    QTest::newRow("wraps") << box({0, 0, 2295, 1215}, kWhite, 9.75, NoBorder | ReadOnly | MultiLine) << kLong
                           << Change();
    // The text ends in a line break, which leaves an empty last line. Zero points means the
    // window's font.
    QTest::newRow("wraps, lines of its own") << box({0, 0, 2775, 735}, kButtonFace, 0, NoBorder | ReadOnly | MultiLine)
                                             << u"４つのヒントから岩石の名前を答えましょう。\n"_qs << Change();
    QTest::newRow("scrolls, text longer than the box")
        << box({0, 0, 3855, 735}, kWhite, 11.25, NoBorder | ReadOnly | MultiLine | VScroll) << kLong << Change();
    QTest::newRow("scrolls, text shorter than the box")
        << box({0, 0, 3855, 1455}, kWhite, 11.25, NoBorder | ReadOnly | MultiLine | VScroll) << u"火山灰"_qs
        << Change();
    QTest::newRow("lines an em apart") << box({0, 0, 2055, 735}, kNoColour, 9,
                                              NoBorder | ReadOnly | MultiLine | EmLines)
                                       << u"直径２mm以上\n（れき）\n砂や泥をふくむ"_qs << Change();
    // A box's frame is kept as painted: a change after a paint shows as on the editor.
    const auto recolour = [](QWidget* w) {
        // Starts from the widget's own palette, so the text colour set from the row survives the
        // change.
        QPalette palette = w->palette();
        palette.setColor(QPalette::Base, colour(kLightYellow));
        palette.setColor(QPalette::Window, colour(kLightBlue));
        w->setPalette(palette);
    };
    QTest::newRow("framed banner, recoloured after a paint")
        << box({0, 0, 11175, 300}, 0x00FF8080, 11.25, Centred | ReadOnly, kWhite) << u"「第２ヒント」"_qs
        << Change(recolour);
    QTest::newRow("framed banner, disabled after a paint")
        << box({0, 0, 11175, 300}, 0x00FF8080, 11.25, Centred | ReadOnly, kWhite) << u"「第３ヒント」"_qs
        << Change([](QWidget* w) { w->setEnabled(false); });
    QTest::newRow("framed box that wraps, recoloured after a paint")
        << box({0, 0, 2295, 1215}, kWhite, 9.75, ReadOnly | MultiLine) << kLong << Change(recolour);
}

// The boxes were editors: a pupil sees the same pixels now, text, ground, frame and scroll bar.
void TestReadOnlyTextBox::looksAsTheEditor()
{
    QFETCH(Control, row);
    QFETCH(QString, text);
    QFETCH(Change, afterAPaint);
    QWidget window;
    window.setFont(pGothic());
    window.resize(800, 200);
    const QByteArray utf8 = text.toUtf8();
    // A view into utf8, which must therefore outlive both buildForm and editorFor. As a local of
    // this function it does.
    row.text = std::string_view(utf8.constData(), std::size_t(utf8.size()));
    const Control rows[] = {row};
    auto* surface = new Surface(kButtonFace, &window);
    surface->resize(window.size());
    buildForm(surface, rows);
    QWidget* light = control(surface, "Text1");
    // The editor lies over the light box in the same window. That does no harm, because grab()
    // renders one widget and its children, not what covers them.
    QWidget* editor = editorFor(row, &window);
    if (row.flags & EmLines)  // the box widened to its longest line; so did the editor
        editor->resize(light->size());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();  // a focused frame is drawn in the highlight colour
    // Without this check the comparison would pass trivially if the builder had made a real
    // editor.
    QVERIFY(qobject_cast<ReadOnlyTextBox*>(light));
    if (afterAPaint) {
        (void)shot(light);
        // The shot above makes the box paint once, so a frame it kept dates from before this
        // change. The editor gets the same change.
        afterAPaint(light);
        afterAPaint(editor);
    }
    // Must come before differingPixels, which walks both images with the bounds of the first.
    QCOMPARE(light->size(), editor->size());
    QPoint first;
    const QImage lightShot = shot(light), editorShot = shot(editor);
    const int differing = differingPixels(lightShot, editorShot, &first);
    // On a mismatch both pictures are left in the temporary folder, named after the data row, so
    // they can be compared by eye.
    if (differing) {
        lightShot.save(QDir::temp().filePath(u"light-%1.png"_qs.arg(QString::fromUtf8(QTest::currentDataTag()))));
        editorShot.save(QDir::temp().filePath(u"editor-%1.png"_qs.arg(QString::fromUtf8(QTest::currentDataTag()))));
    }
    QVERIFY2(differing == 0,
             qPrintable(u"%1 pixels differ, the first at %2,%3"_qs.arg(differing).arg(first.x()).arg(first.y())));
}

// A box the pupil may type into stays an editor.
void TestReadOnlyTextBox::onlyReadOnlyRowsAreLight()
{
    static constexpr Control rows[] = {
        textBox("Text1", "読む", {0, 0, 1500, 255}, kWhite, 0, NoBorder | ReadOnly),
        textBox("Text2", "書く", {0, 300, 1500, 255}, kWhite, 0, NoBorder),
        textBox("Text3", "書く", {0, 600, 1500, 600}, kWhite, 0, NoBorder | MultiLine),
    };
    Surface window(kWhite);
    buildForm(&window, rows);
    QVERIFY(qobject_cast<ReadOnlyTextBox*>(control(&window, "Text1")));
    QVERIFY(!control<QLineEdit>(&window, "Text2")->isReadOnly());
    QVERIFY(!control<QPlainTextEdit>(&window, "Text3")->isReadOnly());
    // The callback takes auto* because it is instantiated for more than one widget class. Here
    // only the return value counts: the helper must recognise all three boxes.
    for (const char* name : {"Text1", "Text2", "Text3"})
        QVERIFY2(withTextBox(control(&window, name), [](auto*) {}), name);
    // CR LF goes in and LF comes out, and the break survives although this is a one-line box.
    setBoxText(control(&window, "Text1"), u"一\r\n二"_qs);
    QCOMPARE(boxText(control(&window, "Text1")), u"一\n二"_qs);
}

namespace {

// "cover" has the same rectangle as Text4 and starts hidden, so showing it covers that box. Label1
// stands directly before Text4, whose accessible name is expected to be the label's text. Text3
// starts empty and is filled by the tests that need it.
constexpr Control kRows[] = {
    textBox("cover", {}, {4800, 1200, 1800, 255}, kLightBlue, 0, NoBorder | ReadOnly | NoTabStop | Hidden),
    textBox("Text1", "花こう岩", {300, 300, 3000, 255}, kWhite, 12, NoBorder | ReadOnly),
    textBox("Text2", "安山岩", {300, 900, 3000, 255}, kWhite, 12, NoBorder | ReadOnly | NoTabStop),
    button("Command1", "戻る", {300, 1500, 1500, 375}),
    textBox("Text3", {}, {3600, 300, 2400, 735}, kWhite, 11.25, NoBorder | ReadOnly | MultiLine | VScroll),
    label("Label1", "成分：", {3600, 1200, 1200, 255}, kBlack, kNoColour),
    textBox("Text4", "石英と長石", {4800, 1200, 1800, 255}, kWhite, 0, NoBorder | ReadOnly),
};

}  // namespace

// A click gives the focus to every box; Tab reaches only those whose row does not forbid it.
void TestReadOnlyTextBox::focusAsTheRowSays()
{
    FormDialog dialog({"dialog", "試し", 7200, 2400, kLightBlue, kRows}, nullptr);
    // Text2 is named in the order on purpose: if Tab skips it, that is due to its NoTabStop flag
    // and not to a missing place in the chain.
    setFocusOrder(dialog.surface(), {"Command1", "Text1", "Text2", "Text3", "Text4"});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    click(dialog.control("Text2"));
    QCOMPARE(QApplication::focusWidget(), dialog.control("Text2"));
    click(dialog.control("Text3"));
    QCOMPARE(QApplication::focusWidget(), dialog.control("Text3"));

    dialog.control("Command1")->setFocus();
    QList<QWidget*> reached;
    // One press for each control in the order after Command1, enough to meet Text2 if it could be
    // reached. Keys go to whichever widget has the focus by then.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget();
    }
    QVERIFY(reached.contains(dialog.control("Text1")));
    QVERIFY(reached.contains(dialog.control("Text3")));
    QVERIFY(!reached.contains(dialog.control("Text2")));
}

// A drag selects, Ctrl+C copies the selection, a double click takes a word, Ctrl+A everything.
void TestReadOnlyTextBox::mouseSelectsAndKeysCopy()
{
    FormDialog dialog({"dialog", "試し", 7200, 2400, kLightBlue, kRows}, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    ReadOnlyTextBox* box = boxIn(dialog, "Text1");
    const QRect first = box->characterRect(0), third = box->characterRect(2);
    QVERIFY(first.isValid() && third.left() > first.left());
    // Presses just inside the left edge of the first character. For one covering x 0 to 15 the
    // centre is 7, and 7 - (16 / 2 - 1) = 0. The release uses the mirrored offset near the right
    // edge of the third, past its middle, so exactly three characters are taken.
    QTest::mousePress(box, Qt::LeftButton, {}, first.center() - QPoint(first.width() / 2 - 1, 0));
    QTest::mouseMove(box, third.center() + QPoint(third.width() / 2 - 1, 0));
    QTest::mouseRelease(box, Qt::LeftButton, {}, third.center() + QPoint(third.width() / 2 - 1, 0));
    QCOMPARE(box->selectedText(), u"花こう"_qs);
    QCOMPARE(QApplication::focusWidget(), box);
    // Emptied first, so the text found afterwards can only have come from Ctrl+C.
    QApplication::clipboard()->clear();
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), u"花こう"_qs);

    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(box->selectedText(), u"花こう岩"_qs);

    // The selection is painted in the highlight colour.
    QVERIFY(shot(box).pixelColor(third.center() * box->devicePixelRatio()) != colour(kWhite));

    ReadOnlyTextBox* scrolling = boxIn(dialog, "Text3");
    setBoxText(scrolling, u"石英とケイソウ土"_qs);
    // Character 4 is イ, inside the katakana run at 3 to 6. The word must stop at the hiragana
    // before it and the kanji after it.
    QTest::mouseDClick(scrolling, Qt::LeftButton, {}, scrolling->characterRect(4).center());
    QCOMPARE(scrolling->selectedText(), u"ケイソウ"_qs);
}

// Reached by Tab, a one-line box selects its whole text, as a line edit does; leaving, it drops it.
void TestReadOnlyTextBox::keyboardFocusSelectsOneLine()
{
    FormDialog dialog({"dialog", "試し", 7200, 2400, kLightBlue, kRows}, nullptr);
    setFocusOrder(dialog.surface(), {"Command1", "Text1", "Text3"});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // Sent to the widget that has the focus once the dialog is active. The next check holds only
    // if that is Command1, the one before Text1 in the order.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ReadOnlyTextBox* box = boxIn(dialog, "Text1");
    QCOMPARE(QApplication::focusWidget(), box);
    QCOMPARE(box->selectedText(), u"花こう岩"_qs);
    QTest::keyClick(box, Qt::Key_Tab);
    QCOMPARE(box->selectedText(), QString());
}

// Its scroll bar counts lines; the wheel and the keys move it, and the text moves with it.
void TestReadOnlyTextBox::scrollingBoxScrollsByLines()
{
    FormDialog dialog({"dialog", "試し", 7200, 2400, kLightBlue, kRows}, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    ReadOnlyTextBox* box = boxIn(dialog, "Text3");
    setBoxText(box, kLong);
    QScrollBar* bar = box->verticalScrollBar();
    QVERIFY(bar && bar->isVisible());
    QCOMPARE(seenAt(&dialog, bar), bar);
    // kLong has three lines of its own, so more than four proves that wrapped lines are counted.
    QVERIFY(box->lineCount() > 4);
    QCOMPARE(bar->maximum(), box->lineCount() - bar->pageStep());
    // Taken before the box has the focus and compared again after Home, so neither the focus nor
    // the click may leave a trace in the picture.
    const QImage top = shot(box);
    const int firstLineTop = box->characterRect(0).top();

    click(box);
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(bar->value(), 1);
    QVERIFY(box->characterRect(0).top() < firstLineTop);
    QVERIFY(shot(box) != top);
    QTest::keyClick(box, Qt::Key_End);
    QCOMPARE(bar->value(), bar->maximum());
    QTest::keyClick(box, Qt::Key_Home);
    QCOMPARE(bar->value(), 0);
    QCOMPARE(shot(box), top);

    const QPoint centre = box->rect().center();
    // An angle of -120 is one notch towards the user, which scrolls down. No pixel delta is given,
    // so the box must work from the angle. How many lines a notch moves is left open.
    QWheelEvent wheel(centre, box->mapToGlobal(centre), {}, {0, -120}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(box, &wheel);
    QVERIFY(bar->value() > 0);
    setBoxText(box, u"短い"_qs);  // new text starts at its top
    QCOMPARE(bar->value(), 0);
    QCOMPARE(bar->maximum(), 0);
}

// A screen reader meets read-only text named by its row's title, whose whole text and selection
// it can read; covered, the box is invisible and says nothing.
void TestReadOnlyTextBox::assistiveTechnologyReadsIt()
{
    FormDialog dialog({"dialog", "試し", 7200, 2400, kLightBlue, kRows}, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    ReadOnlyTextBox* box = boxIn(dialog, "Text4");
    // Switches accessibility on as a connected screen reader would, since none is running in the
    // test.
    QAccessible::setActive(true);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
    QVERIFY(iface);
    // The role is that of a line edit; the readOnly state checked next is what tells a reader that
    // typing is not possible.
    QCOMPARE(iface->role(), QAccessible::EditableText);
    QVERIFY(iface->state().readOnly);
    QVERIFY(iface->state().focusable);
    QCOMPARE(iface->text(QAccessible::Name), u"成分："_qs);
    QAccessibleTextInterface* text = iface->textInterface();
    QVERIFY(text);
    QCOMPARE(text->text(0, text->characterCount()), u"石英と長石"_qs);
    // Selection 0 from offset 0 up to but not including 2, which is 石英. The box itself must show
    // the selection, not just the interface.
    text->setSelection(0, 0, 2);
    QCOMPARE(box->selectedText(), u"石英"_qs);
    QCOMPARE(text->selectionCount(), 1);
    // offsetAtPoint expects screen coordinates, while characterRect is relative to the box, hence
    // the mapping.
    QCOMPARE(text->offsetAtPoint(box->mapToGlobal(box->characterRect(3).center())), 3);

    // Covered, it leaves assistive technology.
    dialog.control("cover")->show();
    for (const Exposed& e : exposedUnder(&dialog))
        QVERIFY2(!e.texts.contains(u"石英"_qs), qPrintable(e.texts));
    dialog.control("cover")->hide();
    // The loop above would also pass if nothing at all were exposed. Finding the box again once
    // the cover is gone shows that the cover was the cause.
    bool found = false;
    for (const Exposed& e : exposedUnder(&dialog))
        found = found || (e.object == box && e.texts.contains(u"石英と長石"_qs));
    QVERIFY(found);
}

// Supplies main() with a QApplication. The moc output is included below because the Q_OBJECT class
// is declared in a source file and not in a header.
QTEST_MAIN(TestReadOnlyTextBox)
#include "tst_readonlytextbox.moc"
