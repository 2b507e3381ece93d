// The image quiz: an answer click to its popup on screen, beside an empty modal dialog shown
// over the same quiz; then a soak of 1,000 questions (a wrong name, then the right one) with
// the popups' intervals shortened, the process's memory at its start and end side by side.
#include "benchkit.h"
#include "data/catalogue.h"
#include "feedback/feedback.h"
#include "forms/fonts.h"
#include "forms/formbuilder.h"
#include "study/mondai3.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using namespace mondai3roles;

// Times `open` from its call to the modal window it opens being on screen and painted, then
// closes that window at once. The median over `runs`.
double toModalShown(int runs, const std::function<void()>& open)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!modal || !modal->isVisible())
                return;
            modal->repaint();
            times.push_back(double(clock.nsecsElapsed()) / 1000.0);
            poll.stop();
            modal->accept();
        });
        poll.start();
        clock.start();
        open();
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[std::size_t(runs / 2)];
}

QPushButton* button(mondai3& quiz, std::string_view name) { return quiz.control<QPushButton>(name); }

// The button whose caption is the question's key, and one that is not.
std::pair<QPushButton*, QPushButton*> rightAndWrong(mondai3& quiz)
{
    const QString key = forms::boxText(quiz.control(kRockName));
    QPushButton* right = nullptr;
    QPushButton* wrong = nullptr;
    for (std::string_view name : kAnswerButtons) {
        QPushButton* b = button(quiz, name);
        (b->text() == key ? right : wrong) = b;
    }
    return {right, wrong};
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    forms::installFontSubstitutes();
    // scripts/bench runs this from the program's laid-out folder: its data file and gazou/.
    data::setDataFilePathForTesting(QDir::current().filePath(u"pelvarodata.csv"_qs));

    mondai3 quiz;
    quiz.show();
    (void)QTest::qWaitForWindowExposed(&quiz);
    button(quiz, kStart)->click();
    if (button(quiz, kStart)->isVisible()) {
        std::fprintf(stderr, "Start did not start a question: run from the program's folder\n");
        return 1;
    }

    // A wrong name to hazure2 on screen; the button it removes is put back for the next run.
    QPushButton* wrong = rightAndWrong(quiz).second;
    const double popup = toModalShown(41, [&] {
        wrong->click();
        wrong->show();
    });
    const double empty = toModalShown(41, [&] {
        QDialog dialog(&quiz);
        dialog.exec();
    });
    report("answer click to popup shown", popup, "empty modal dialog shown", empty);

    // Soak: every question a wrong name then the right one, each popup closing after 1 ms.
    feedback::setPopupIntervalForTesting(std::chrono::milliseconds(1));
    constexpr int kQuestions = 1000;
    auto question = [&quiz] {
        button(quiz, kStart)->click();
        const auto [right, other] = rightAndWrong(quiz);
        other->click();
        right->click();
    };
    const long atStart = residentKiB();
    for (int i = 0; i < 20; ++i)  // warm: every picture decoded, both popups made once
        question();
    const long before = residentKiB();
    QElapsedTimer soak;
    soak.start();
    for (int i = 20; i < kQuestions; ++i)
        question();
    const double perQuestion = double(soak.nsecsElapsed()) / 1000.0 / (kQuestions - 20);
    const long after = residentKiB();
    feedback::setPopupIntervalForTesting(std::chrono::milliseconds(0));
    std::printf("soak of %d questions (a wrong name, then the right one), resident memory:\n"
                "  at start %ld kB   after question 20 %ld kB   after question %d %ld kB   "
                "growth from 20 to %d: %+ld kB   %.1f us a question\n",
                kQuestions, atStart, before, kQuestions, after, kQuestions, after - before, perQuestion);
    return 0;
}
