// The class view's reading: a class of 40 handed-in records of 20,000 questions each, read and
// summed as the window reads them, beside the same files read and parsed by the record's own
// reader alone (the work no class view can avoid), in turns in the same run.
#include "benchkit.h"
#include "classview/classsummary.h"
#include "data/regularfile.h"
#include "record/handin.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

namespace {

constexpr int kPupils = 40;
constexpr int kQuestions = 20'000;

record::Entry question(int pupil, int i)
{
    record::Entry e;
    e.when = QDateTime(QDate(2026, 9, 1), QTime(9, 0), Qt::OffsetFromUTC, 9 * 3600).addSecs(i * 30 + pupil);
    e.activity = i % 2 ? record::Activity::HintQuiz : record::Activity::ImageQuiz;
    e.rock = (i + pupil) % 12 + 1;
    e.right = (i + pupil) % 7 != 0;
    e.hints = e.activity == record::Activity::HintQuiz ? 1 + i % 4 : 0;
    if ((i + pupil) % 3 == 0)
        e.wrong = {(i + pupil + 4) % 12 + 1};
    return e;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    qint64 bytes = 0;
    for (int pupil = 0; pupil < kPupils; ++pupil) {
        record::RecordContents contents;
        contents.state = record::RecordContents::State::Read;
        for (int i = 0; i < kQuestions; ++i)
            contents.entries << question(pupil, i);
        const QString label = QString::number(pupil + 1);
        const QByteArray text = record::handInText({label, QDate(2026, 12, 18), u"Ver.1.20"_qs}, contents);
        QFile f(QDir(folder.path()).filePath(label + u".csv"_qs));
        f.open(QIODevice::WriteOnly);
        f.write(text);
        bytes += text.size();
    }
    const classview::FolderListing listing = classview::listFolder(folder.path());
    std::fprintf(stderr, "%lld files, %lld bytes\n", qint64(listing.files.size()), bytes);

    std::vector<double> summed, parsed;
    for (int run = 0; run < 9; ++run) {
        // In turns, each first in its turn, so that neither gains from the other's warm cache.
        for (int k = 0; k < 2; ++k) {
            if ((run + k) % 2 == 0) {
                summed.push_back(medianMicroseconds(1, [&] {
                    const auto summary = classview::readClass(listing);
                    if (!summary || summary->pupils.size() != kPupils)
                        std::abort();
                }));
            } else {
                parsed.push_back(medianMicroseconds(1, [&] {
                    qsizetype entries = 0;
                    for (const QString& path : listing.files)
                        entries += record::readHandedIn(data::readRegularFile(path, classview::kMostBytes).bytes)
                                       .contents.entries.size();
                    if (entries != qsizetype(kPupils) * kQuestions)
                        std::abort();
                }));
            }
        }
    }
    const auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    report("class view: 40 records of 20,000 questions read and summed", median(summed),
           "the same files read and parsed by the record's reader", median(parsed));
    return 0;
}
