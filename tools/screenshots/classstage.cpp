// A class of fourteen pupils hands in their records (made here, as pupils who mix up some pairs
// of rocks would play); the class view reads the folder and what the screen shows is saved:
//   classstage <out-dir> [suffix]   (run on a display, e.g. under xvfb; the suffix goes before
//                                    ".png", "-scale2" for a run with QT_SCALE_FACTOR=2)
#include "classview/classwindow.h"
#include "data/catalogue.h"
#include "forms/fonts.h"
#include "record/confusiongrid.h"
#include "record/handin.h"
#include "record/recordwindow.h"

#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

QDir out;
QString suffix;

void shoot(QWidget* window, const QString& name)
{
    QTest::qWait(400);  // let the window manager settle and the window paint
    const QRect frame = window->frameGeometry();
    window->screen()
        ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
        .save(out.filePath(name + suffix + u".png"_qs));
}

// What a pupil answers for `rock` when mixing it up: the pairs a class mixes up most.
int mixedUpWith(int rock)
{
    switch (rock) {
    case 3: return 5;  // 安山岩 → 玄武岩
    case 5: return 3;
    case 4: return 6;    // 閃緑岩 → はんれい岩
    case 8: return 9;    // 砂岩 → 泥岩
    case 10: return 8;   // 凝灰岩 → 砂岩
    case 11: return 12;  // 石灰岩 → チャート
    default: return 0;
    }
}

record::RecordContents pupilRecord(int pupil)
{
    QRandomGenerator dice(quint32(pupil * 7919));
    record::RecordContents contents;
    contents.state = record::RecordContents::State::Read;
    QDateTime when(QDate(2026, 12, 7), QTime(10, 40), Qt::OffsetFromUTC, 9 * 3600);
    const double care = 0.25 + 0.05 * (pupil % 10);  // some pupils mix up more than others
    for (int i = 0; i < 24 + pupil % 5 * 4; ++i) {
        record::Entry e;
        when = when.addSecs(40 + dice.bounded(40));
        e.when = when;
        e.activity = i % 3 ? record::Activity::HintQuiz : record::Activity::ImageQuiz;
        e.rock = int(dice.bounded(12)) + 1;
        e.right = dice.generateDouble() > 0.05;
        e.hints = e.activity == record::Activity::HintQuiz ? 1 + int(dice.bounded(4)) : 0;
        if (const int other = mixedUpWith(e.rock); other && dice.generateDouble() > care)
            e.wrong << other;
        else if (dice.generateDouble() < 0.08)
            e.wrong << (e.rock % 12) + 1;
        contents.entries << e;
    }
    return contents;
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    forms::installFontSubstitutes();
    if (argc < 2)
        return 2;
    out = QDir(QString::fromLocal8Bit(argv[1]));
    suffix = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();

    const QString names[] = {u"青木"_qs, u"石田"_qs, u"上野"_qs, u"遠藤"_qs, u"大野"_qs, u"加藤"_qs, u"木村"_qs,
                             u"工藤"_qs, u"小林"_qs, u"斎藤"_qs, u"佐藤"_qs, u"清水"_qs, u"鈴木"_qs, u"高橋"_qs};
    QTemporaryDir folder;
    const QDir handedIn(folder.path());
    for (int pupil = 1; pupil <= 14; ++pupil) {
        const QString label = u"%1 %2"_qs.arg(pupil).arg(names[pupil - 1]);
        QFile f(handedIn.filePath(record::handInFileName(label, QDate(2026, 12, 11))));
        f.open(QIODevice::WriteOnly);
        f.write(record::handInText({label, QDate(2026, 12, 11), u"Ver.1.20"_qs}, pupilRecord(pupil)));
    }
    QFile other(handedIn.filePath(u"レポート_火山.docx"_qs));
    other.open(QIODevice::WriteOnly);
    other.write("PK\x03\x04 not a record");
    other.close();

    // The pupil's record window with its two new buttons.
    {
        QTemporaryDir own;
        QFile f(record::RecordFile(own.path()).path());
        f.open(QIODevice::WriteOnly);
        f.write(record::kFirstLine);
        for (const record::Entry& e : pupilRecord(3).entries)
            f.write(record::formatLine(e));
        f.close();
        record::RecordWindow window(own.path());
        window.setClassViewOpener([](QWidget*) {});
        window.show();
        window.saveButton()->setFocus();
        shoot(&window, u"class-record-window"_qs);
    }

    classview::ClassWindow window;
    window.show();
    QSignalSpy ended(&window, &classview::ClassWindow::readingEnded);
    window.openFolder(folder.path());
    if (ended.isEmpty() && !ended.wait(30'000))
        return 1;
    shoot(&window, u"class-view"_qs);

    // The tooltip of the pair the class mixes up most.
    record::ConfusionGrid* grid = window.grid();
    const QPoint at = grid->cellRect({3, 5}).center();
    QHelpEvent help(QEvent::ToolTip, at, grid->mapToGlobal(at));
    QApplication::sendEvent(grid, &help);
    shoot(&window, u"class-grid-tooltip"_qs);
    return 0;
}
