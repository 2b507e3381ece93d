// Plays a few dozen questions as a pupil who mixes up some pairs of rocks, with the study
// record on, then shows the record window and saves what the screen shows:
//   recordstage <out-dir>   (run on a display, e.g. under xvfb, from the program's folder, with
//                            XDG_STATE_HOME pointing at an empty folder of its own)
#include "data/catalogue.h"
#include "feedback/feedback.h"
#include "forms/fonts.h"
#include "forms/formbuilder.h"
#include "platform/statedirectory.h"
#include "record/confusiongrid.h"
#include "record/recorder.h"
#include "record/recordwindow.h"
#include "study/mondai1.h"
#include "study/mondai2.h"
#include "study/mondai3.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

using namespace std::chrono_literals;

QDir out;

// The pairs this pupil mixes up: 安山岩 and 玄武岩, 閃緑岩 and はんれい岩, 砂岩 and 泥岩.
int confusedWith(int rock)
{
    switch (rock) {
    case 3: return 5;
    case 5: return 3;
    case 4: return 6;
    case 6: return 4;
    case 8: return 9;
    case 9: return 8;
    default: return 0;
    }
}

void shoot(QWidget* window, const QString& file)
{
    QTest::qWait(300);  // let the window manager settle and the window paint
    const QRect frame = window->frameGeometry();
    window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).save(out.filePath(file));
}

// The rock whose name the quiz holds in its answer key box `keyBox`.
int rockShown(forms::FormDialog& w, std::string_view keyBox)
{
    const QString name = forms::boxText(w.control(keyBox));
    for (int n = 1; n <= data::kRockCount; ++n)
        if (data::rockName(n) == name)
            return n;
    return 0;
}

void click(forms::FormDialog& w, std::string_view name) { w.control<QAbstractButton>(name)->click(); }

void fourHintQuestions(int count)
{
    mondai2 w;
    w.load();
    w.show();
    using namespace mondai2roles;
    for (int i = 0; i < count; ++i) {
        click(w, kStart);
        const int rock = rockShown(w, kRockName);
        int hint = 0;  // hints given
        click(w, kHint[++hint]);
        if (confusedWith(rock) && i % 3 != 2) {
            click(w, kAnswerFor(confusedWith(rock)));
            click(w, kHint[++hint]);
        }
        if (i % 4 == 1 && hint < 4)
            click(w, kHint[++hint]);
        click(w, kAnswerFor(rock));
    }
    // The last one left half-way: kept as abandoned.
    click(w, kStart);
    click(w, kHint[1]);
    click(w, kBack);
}

void imageQuestions(int count)
{
    mondai3 w;
    w.load();
    w.show();
    using namespace mondai3roles;
    for (int i = 0; i < count; ++i) {
        click(w, kStart);
        const int rock = rockShown(w, kRockName);
        if (confusedWith(rock) && i % 2 == 0)
            click(w, kAnswerFor(confusedWith(rock)));
        if (i % 5 == 3)
            click(w, kAnswerFor((rock + 5) % data::kRockCount + 1));
        click(w, kAnswerFor(rock));
    }
    click(w, kBack);
}

void memorization()
{
    mondai1 w;
    w.load();
    w.show();
    using namespace mondai1roles;
    for (int rock : {3, 5, 8, 9}) {
        click(w, kRockButtonFor(rock));
        for (int row = 2; row <= 5; ++row)
            click(w, kArrow[row]);
    }
    click(w, kBack);
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        qWarning("usage: recordstage <out-dir>");
        return 2;
    }
    out = QDir(QString::fromLocal8Bit(argv[1]));
    forms::installFontSubstitutes();
    data::setDataFilePathForTesting(QDir::current().filePath(u"pelvarodata.csv"_qs));
    feedback::setPopupIntervalForTesting(1ms);
    record::startRecording(platform::stateDirectory());
    fourHintQuestions(30);
    imageQuestions(24);
    memorization();
    record::stopRecording();

    record::RecordWindow window(platform::stateDirectory());
    window.show();
    shoot(&window, u"record-all.png"_qs);
    window.activateWindow();
    (void)QTest::qWaitForWindowActive(&window);
    window.grid()->setFocus();
    window.grid()->setCurrentCell({3, 5});
    shoot(&window, u"record-grid-cell.png"_qs);
    QTimer::singleShot(400ms, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            shoot(box, u"record-clear-question.png"_qs);
            for (QAbstractButton* b : static_cast<QMessageBox*>(box)->buttons())
                if (b->text() == u"やめる"_qs)
                    b->click();
        }
    });
    window.clearButton()->click();
    return 0;
}
