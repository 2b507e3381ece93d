// The four-hint quiz: a hint click until the window has repainted, beside the same number of
// show/hide changes on bare widgets, and split into the click and a repaint; and a soak of 1,000 questions (hints, a
// wrong answer, the right answer; popups shortened) with the process's memory at the start and the end.
#include "benchkit.h"
#include "data/catalogue.h"
#include "feedback/feedback.h"
#include "forms/fonts.h"
#include "forms/formbuilder.h"
#include "forms/units.h"
#include "platform/programend.h"
#include "study/mondai2.h"
#include "textfloor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QStyleOptionButton>
#include <QTest>

namespace {

using namespace std::chrono_literals;
using namespace mondai2roles;

QAbstractButton* button(mondai2& window, std::string_view name) { return window.control<QAbstractButton>(name); }

double median(std::vector<double> times)
{
    std::nth_element(times.begin(), times.begin() + long(times.size() / 2), times.end());
    return times[times.size() / 2];
}

// One question as a pupil might play it: Start, the four hints, one wrong answer, the right one.
void playQuestion(mondai2& window)
{
    button(window, kStart)->click();
    for (std::string_view hint : kHint)
        button(window, hint)->click();
    const QString key = forms::boxText(window.control(kRockName));
    QAbstractButton* right = nullptr;
    QAbstractButton* wrong = nullptr;
    for (std::string_view name : study::kAnswerButtons) {
        QAbstractButton* b = button(window, name);
        (b->text() == key ? right : wrong) = b;
    }
    wrong->click();
    if (right)
        right->click();
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    forms::installFontSubstitutes();
    // scripts/bench runs this from the program's laid-out folder.
    data::setDataFilePathForTesting(QDir::current().filePath(u"pelvarodata.csv"_qs));
    platform::setProgramEndObserverForTesting([] {});

    // A hint click until repainted, as a pupil meets it: 40 questions in one window, each
    // dealt by Start and answered right after its four hints (the popups closing after 1 ms).
    feedback::setPopupIntervalForTesting(1ms);
    std::vector<double> hintTimes, clickTimes, repaintTimes;
    const auto timeHints = [](mondai2& window, std::vector<double>& times, std::vector<double>* clicks) {
        button(window, kStart)->click();
        window.repaint();
        for (std::string_view hint : kHint) {
            QElapsedTimer timer;
            timer.start();
            button(window, hint)->click();
            const qint64 clicked = timer.nsecsElapsed();
            window.repaint();
            times.push_back(double(timer.nsecsElapsed()) / 1000.0);
            if (clicks)
                clicks->push_back(double(clicked) / 1000.0);
        }
    };
    const auto answerRight = [](mondai2& window) {
        const QString key = forms::boxText(window.control(kRockName));
        for (std::string_view name : study::kAnswerButtons)
            if (QAbstractButton* b = button(window, name); b->text() == key)
                b->click();
        window.repaint();
    };
    {
        mondai2 window;
        window.load();
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
        for (int question = 0; question < 40; ++question) {
            timeHints(window, hintTimes, &clickTimes);
            repaintTimes.push_back(medianMicroseconds(3, [&window] { window.surface()->repaint(); }));
            answerRight(window);
        }
    }
    // The first question of a window opened anew: its controls painted for the first time.
    std::vector<double> firstTimes;
    for (int question = 0; question < 10; ++question) {
        mondai2 window;
        window.load();
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
        timeHints(window, firstTimes, nullptr);
    }
    feedback::setPopupIntervalForTesting(0ms);
    // The same count of visibility changes as a hint (panel cover, hint buttons, prompt,
    // banners, answer-area cover) on bare widgets of the same sizes, then a repaint.
    QWidget bare;
    bare.setFixedSize(forms::px(11730), forms::px(7710));
    std::vector<QWidget*> children;
    for (QRect r : {forms::pxRect(3120, 960, 2535, 1815), forms::pxRect(5040, 2820, 1575, 375),
                    forms::pxRect(5040, 2820, 1575, 375), forms::pxRect(600, 5880, 10455, 975),
                    forms::pxRect(240, 5400, 11175, 300), forms::pxRect(240, 5400, 11175, 1575)}) {
        auto* child = new QWidget(&bare);
        child->setAutoFillBackground(true);
        child->setGeometry(r);
        children.push_back(child);
    }
    bare.show();
    (void)QTest::qWaitForWindowExposed(&bare);
    const double bareTime = medianMicroseconds(160, [&] {
        for (QWidget* child : children)
            child->setVisible(!child->isVisible());
        bare.repaint();
    });
    report("hint click to window repainted", median(hintTimes), "6 show/hide on bare widgets + repaint", bareTime);

    // Its floor: those bare show/hides, the texts the hint brings into view laid out at their
    // boxes' widths, every text then in view painted, and the buttons it brings into view (the
    // answers, once the answer area's cover goes) drawn straight by the style.
    std::vector<double> textTimes;
    {
        mondai2 window;
        window.load();
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
        button(window, kStart)->click();
        const auto buttonsInView = [&window] {
            std::vector<QAbstractButton*> seen;
            for (QAbstractButton* b : window.surface()->findChildren<QAbstractButton*>())
                if (textfloor::seenAt(&window, b))
                    seen.push_back(b);
            return seen;
        };
        for (std::string_view hint : kHint) {
            const std::vector<ShownText> before = shownTexts(&window, window.surface());
            const std::vector<QAbstractButton*> buttonsBefore = buttonsInView();
            button(window, hint)->click();
            std::vector<ShownText> after = shownTexts(&window, window.surface()), brought;
            for (const ShownText& t : after)
                if (std::none_of(before.begin(), before.end(),
                                 [&t](const ShownText& b) { return b.box == t.box && b.text == t.text; }))
                    brought.push_back(t);
            std::vector<QAbstractButton*> buttonsBrought;
            for (QAbstractButton* b : buttonsInView())
                if (std::find(buttonsBefore.begin(), buttonsBefore.end(), b) == buttonsBefore.end())
                    buttonsBrought.push_back(b);
            TextFloor inView(after), newlyShown(brought);
            inView.layOut();
            QImage image = imageFor(&window);
            for (int i = 0; i < 41; ++i)
                textTimes.push_back(medianMicroseconds(1, [&] {
                    newlyShown.layOut();
                    inView.paint(image);
                    QPainter p(&image);
                    for (QAbstractButton* b : buttonsBrought) {
                        QStyleOptionButton option;
                        option.initFrom(b);
                        option.text = b->text();
                        option.rect = QRect(b->mapTo(&window, QPoint(0, 0)), b->size());
                        p.setFont(b->font());
                        const bool check = qobject_cast<QCheckBox*>(b);
                        b->style()->drawControl(check ? QStyle::CE_CheckBox : QStyle::CE_PushButton, &option, &p, b);
                    }
                }));
        }
    }
    report("hint click to window repainted (vs. its floor)", median(hintTimes),
           "its floor: 6 bare show/hides + repaint + texts brought into view laid out (QTextLayout), all in view "
           "painted + buttons brought into view drawn",
           bareTime + median(textTimes));

    report("hint click to window repainted, first question of a new window", median(firstTimes),
           "hint click to window repainted, questions after", median(hintTimes));

    // Where the time goes: the handler (with the keyboard-reach update its changes set off),
    // beside a repaint of the same window with nothing changed.
    report("hint click alone, no repaint", median(clickTimes), "whole quiz window repainted, unchanged",
           median(repaintTimes));

    // The soak: 1,000 questions in one window, the popups closing after 1 ms, sound switch on.
    feedback::setPopupIntervalForTesting(1ms);
    mondai2 window;
    window.load();
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    for (int i = 0; i < 10; ++i)  // warm up: fonts, popups, players
        playQuestion(window);
    const long startKiB = residentKiB();
    QElapsedTimer soak;
    soak.start();
    for (int i = 0; i < 1000; ++i)
        playQuestion(window);
    const double perQuestion = double(soak.nsecsElapsed()) / 1000.0 / 1000.0;
    QApplication::processEvents();
    const long endKiB = residentKiB();
    std::printf("soak of 1,000 questions (Start, 4 hints, a wrong and the right answer): %.1f us each\n", perQuestion);
    std::printf("resident memory (VmRSS)   start %ld KiB   end %ld KiB   growth %ld KiB\n", startKiB, endKiB,
                endKiB - startKiB);
    feedback::setPopupIntervalForTesting(0ms);
    return 0;
}
