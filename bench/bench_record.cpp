// The study record's cost to the pupil: a right answer in the four-hint quiz (the click that
// writes the question's line) with recording on, beside the same answer with recording off,
// taken in turns in the same run; the line alone beside a plain append; and the rare rewrite
// that bounds a full record (on a thread of its own), beside reading and summing the same record.
#include "benchkit.h"
#include "data/catalogue.h"
#include "feedback/feedback.h"
#include "forms/fonts.h"
#include "forms/formbuilder.h"
#include "platform/programend.h"
#include "record/recorder.h"
#include "record/recordfile.h"
#include "record/summary.h"
#include "study/mondai2.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>

namespace {

using namespace std::chrono_literals;
using namespace mondai2roles;

QAbstractButton* button(mondai2& window, std::string_view name) { return window.control<QAbstractButton>(name); }

double threadCpuMicroseconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1000.0;
}

// Start and the first hint, untimed; then the right answer, timed to the handler's return
// (its popup shown and closed): wall time, and the processor time it took (`cpu`), which other
// work on a shared machine does not stretch.
double timedRightAnswer(mondai2& window, double* cpu = nullptr)
{
    button(window, kStart)->click();
    button(window, kHint[1])->click();
    const QString key = forms::boxText(window.control(kRockName));
    QAbstractButton* right = nullptr;
    for (std::string_view name : kAnswerButtons)
        if (button(window, name)->text() == key)
            right = button(window, name);
    QElapsedTimer timer;
    const double cpuStart = threadCpuMicroseconds();
    timer.start();
    right->click();
    const double wall = double(timer.nsecsElapsed()) / 1000.0;
    if (cpu)
        *cpu = threadCpuMicroseconds() - cpuStart;
    return wall;
}

double median(std::vector<double> times)
{
    std::nth_element(times.begin(), times.begin() + long(times.size() / 2), times.end());
    return times[times.size() / 2];
}

record::Entry question(int i)
{
    record::Entry e;
    e.when = QDateTime(QDate(2026, 1, 5), QTime(9, 0)).addSecs(i * 30);
    e.activity = i % 2 ? record::Activity::HintQuiz : record::Activity::ImageQuiz;
    e.rock = i % 12 + 1;
    e.right = i % 7 != 0;
    e.hints = e.activity == record::Activity::HintQuiz ? 1 + i % 4 : 0;
    if (i % 3 == 0)
        e.wrong = {(i + 4) % 12 + 1};
    return e;
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    forms::installFontSubstitutes();
    // scripts/bench runs this from the program's laid-out folder.
    data::setDataFilePathForTesting(QDir::current().filePath(u"pelvarodata.csv"_qs));
    platform::setProgramEndObserverForTesting([] {});
    // The popup's own 1.2 s would hide everything else; 1 ms leaves the popup's showing and closing.
    feedback::setPopupIntervalForTesting(1ms);
    QTemporaryDir state;

    mondai2 window;
    window.load();
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    for (int i = 0; i < 10; ++i)  // warm up: fonts, popups, players, the record's folder
        timedRightAnswer(window);

    // A record that cannot be written: a folder in the file's place.
    const QString blocked = state.path() + u"/blocked"_qs;
    QDir().mkpath(record::RecordFile(blocked).path());
    std::vector<double> on, off, refused, onCpu, offCpu;
    // In turns, each first in its turn, so that none gains from its place.
    const QString folders[] = {state.path(), blocked, QString()};
    std::vector<double>* times[] = {&on, &refused, &off};
    for (int i = 0; i < 300; ++i) {
        for (int k = 0; k < 3; ++k) {
            const int which = (i + k) % 3;
            record::startRecording(folders[which]);
            double cpu = 0;
            times[which]->push_back(timedRightAnswer(window, &cpu));
            if (which != 1)
                (which == 0 ? onCpu : offCpu).push_back(cpu);
            record::stopRecording();
        }
    }
    report("right answer with recording (popup 1 ms)", median(on), "the same answer, recording off", median(off));
    report("right answer with recording, processor time", median(onCpu), "the same answer, recording off",
           median(offCpu));
    report("right answer, record not writable (a folder in its place)", median(refused),
           "the same answer, recording off", median(off));

    // The line alone: what the record adds to an answer, beside a plain append of the same line.
    {
        record::RecordFile file(state.path() + u"/alone"_qs);
        const record::Entry e = question(1);
        const QByteArray line = record::formatLine(e);
        const double append = medianMicroseconds(2001, [&] { file.append(e); });
        const QString plain = state.path() + u"/plain.csv"_qs;
        const double reference = medianMicroseconds(2001, [&] {
            QFile f(plain);
            f.open(QIODevice::Append);
            f.write(line);
        });
        report("one question appended to the record", append, "the same line appended with QFile", reference);
    }

    // A record at its high-water mark, rewritten to its latest 20,000 questions.
    const QString folder = state.path() + u"/full"_qs;
    QDir().mkpath(folder);
    QByteArray bytes(record::kFirstLine);
    for (int i = 0; bytes.size() < record::RecordFile::kHighWaterBytes; ++i)
        bytes += record::formatLine(question(i));
    const auto writeFull = [&] {
        QFile f(record::RecordFile(folder).path());
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
    };
    record::RecordFile file(folder);
    std::vector<double> compactions;
    for (int i = 0; i < 9; ++i) {
        writeFull();
        QElapsedTimer timer;
        timer.start();
        file.compact();
        compactions.push_back(double(timer.nsecsElapsed()) / 1000.0);
    }
    writeFull();
    const double reading = medianMicroseconds(9, [&] { (void)record::summarise(file.read()); });
    report("bounding a full 4 MiB record to 20,000 questions (its own thread)", median(compactions),
           "reading and summing the same record", reading);
    feedback::setPopupIntervalForTesting(0ms);
    return 0;
}
