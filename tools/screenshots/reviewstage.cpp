// Review practice on screen: the main window's File menu with 学習の記録, the record window with
// its two review buttons, a review question of the four-hint quiz after a wrong name, and the
// card 「くらべてみよう」 after the right one:
//   reviewstage <out-dir> [suffix]   (run on a display, e.g. under xvfb, from the program's folder,
//                                      with XDG_STATE_HOME and XDG_RUNTIME_DIR pointing at empty
//                                      folders of its own; suffix "-scale2" under QT_SCALE_FACTOR=2)
#include "data/randomdraw.h"
#include "feedback/feedback.h"
#include "forms/fonts.h"
#include "platform/statedirectory.h"
#include "record/recorder.h"
#include "record/recordwindow.h"
#include "shell/pelvaromain.h"
#include "study/mondai2.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

using namespace std::chrono_literals;

QDir out;
QString suffix;

void shoot(QWidget* window, const QString& name, QRect area = {})
{
    QTest::qWait(300);  // let the window paint
    if (area.isNull())
        area = window->frameGeometry();
    window->screen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .save(out.filePath(name + suffix + u".png"_qs));
}

// A pupil who took 安山岩 for 玄武岩 and 砂岩 for 泥岩, and named the others right.
void writeRecord()
{
    record::RecordFile file(platform::stateDirectory());
    const auto entry = [](int rock, QList<int> wrong) {
        record::Entry e;
        e.when = QDateTime::currentDateTime();
        e.activity = record::Activity::HintQuiz;
        e.rock = rock;
        e.right = true;
        e.hints = 2;
        e.wrong = wrong;
        return e;
    };
    for (int round = 0; round < 2; ++round)
        for (int rock = 1; rock <= 12; ++rock)
            file.append(entry(rock, rock == 3 ? QList<int>{5} : rock == 8 ? QList<int>{9} : QList<int>{}));
}

// The review picker's draw falls on 安山岩 (r = 0.15 over the weights writeRecord leaves); every
// later value is the process's own.
class FirstOnAndesite final : public data::RandomSource
{
public:
    void reseed(float seed) override { real_.reseed(seed); }
    float next() override { return first_ ? (first_ = false, 0.15f) : real_.next(); }

private:
    bool first_ = true;
    data::MersenneSource real_;
};

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        qWarning("usage: reviewstage <out-dir> [suffix]");
        return 2;
    }
    out = QDir(QString::fromLocal8Bit(argv[1]));
    suffix = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    forms::installFontSubstitutes();
    data::setDataFilePathForTesting(QDir::current().filePath(u"pelvarodata.csv"_qs));
    feedback::setPopupIntervalForTesting(1ms);
    record::startRecording(platform::stateDirectory());
    writeRecord();

    pelvaromain main;
    main.load(nullptr);
    main.show();
    (void)QTest::qWaitForWindowExposed(&main);

    // The File menu, open over the main window.
    auto* faileme = main.menuBar()->findChild<QMenu*>(u"faileme"_qs);
    const QRect title = main.menuBar()->actionGeometry(faileme->menuAction());
    faileme->popup(main.menuBar()->mapToGlobal(title.bottomLeft()));
    QTest::qWait(200);
    // The upper left of the main window, down past the open menu.
    const QRect frame = main.frameGeometry();
    shoot(&main, u"menu-record"_qs,
          QRect(frame.topLeft(), QPoint(frame.left() + frame.width() / 2, faileme->frameGeometry().bottom() + 40)));
    faileme->hide();

    // The record window with its review buttons, over the main window.
    record::RecordWindow window(platform::stateDirectory(), &main);
    window.setReviewOpener([](record::Activity, const record::ReviewHistory&, QWidget*) {});
    window.show();
    shoot(&window, u"record-review"_qs);
    window.hide();

    // A review question: hint 1 and a wrong name, then the right one and the card.
    const record::ReviewHistory history =
        record::reviewHistory(record::activeRecord()->read(), record::Activity::HintQuiz);
    data::setRandomSourceForTesting(std::make_unique<FirstOnAndesite>());
    mondai2 quiz(&main, history);
    quiz.load();
    quiz.show();
    shoot(&quiz, u"mondai2-review-waiting"_qs);
    using namespace mondai2roles;
    quiz.control<QAbstractButton>(kStart)->click();
    quiz.control<QAbstractButton>(kHint[1])->click();
    const int asked = quiz.shownRow() - 1;
    const int wrong = asked == 5 ? 3 : 5;
    quiz.control<QAbstractButton>(kAnswerFor(wrong))->click();
    quiz.control<QAbstractButton>(kHint[2])->click();
    shoot(&quiz, u"mondai2-review"_qs);
    QTimer::singleShot(600ms, [] {
        if (QWidget* card = QApplication::activeModalWidget()) {
            shoot(card, u"kurabete"_qs);
            card->close();
        }
    });
    quiz.control<QAbstractButton>(kAnswerFor(asked))->click();  // returns once the card has closed
    record::stopRecording();
    return 0;
}
