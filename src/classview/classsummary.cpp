/*
 * Turns a folder of record files into one ClassSummary and writes that summary as CSV. listFolder
 * finds the paths, readClass reads them one after another with readPupilFile, and sumClass joins
 * the results: it drops second records of a pupil, sorts the pupils, adds up the grid and has
 * rankToTeach choose what to teach again. A file that can't be used doesn't stop the run; its
 * problem travels in PupilFile and ends as a note. Rocks are numbered from 1, and 0 stands for no
 * particular answer, while the arrays start at 0.
 */
#include "classview/classsummary.h"

#include "data/catalogue.h"
#include "data/regularfile.h"
#include "record/handin.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <map>

namespace classview {
namespace {

using record::Activity;

// Enough questions to tell one record from another: two pupils' records agree on their first
// few questions to the second only by chance, and on kSameRecordLines of them not at all.
constexpr int kFirstLines = 32;
// Under different labels, a record counts as another's copy only with this many questions: two
// pupils starting together may well agree on their first one or two.
constexpr int kSameRecordLines = 5;

// Not for 0, the mark for no particular answer: it would wrap round to the largest std::size_t.
constexpr auto rockIndex = [](int rock) { return std::size_t(rock - 1); };

QString labelOfFile(const QString& fileName)
{
    return fileName.endsWith(u".csv"_qs, Qt::CaseInsensitive) ? fileName.chopped(4) : fileName;
}

QString problemText(PupilFile::Problem problem)
{
    switch (problem) {
    case PupilFile::Problem::None: break;
    case PupilFile::Problem::Unreadable: return u"読めません（ふつうのファイルでないか、読む権限がありません）"_qs;
    case PupilFile::Problem::TooLarge: return u"大きすぎるので読みませんでした（16 MiB まで）"_qs;
    case PupilFile::Problem::NotARecord: return u"学習の記録のファイルではありません"_qs;
    case PupilFile::Problem::Newer:
        return u"新しい版のプログラムの記録なので読めません（新しい版のプログラムで開いてください）"_qs;
    case PupilFile::Problem::Cut: return u"記録の行がありません（ファイルが途中で切れています）"_qs;
    }
    return {};
}

// 出席番号 in number order ("2" before "10", full-width digits too), then the rest as text.
bool labelBefore(const QString& a, const QString& b)
{
    const auto split = [](const QString& label) {
        const QString plain = label.normalized(QString::NormalizationForm_KC);
        // The compatibility form turns "１２" into "12". At most nine digits are taken, since
        // 999999999 still fits an int. "12組" splits into 12 and "組"; a label without leading
        // digits gets -1 and so comes before the numbered ones.
        qsizetype digits = 0;
        while (digits < plain.size() && digits < 9 && plain[digits].isDigit() && plain[digits].unicode() < 128)
            ++digits;
        return std::pair{digits ? plain.first(digits).toInt() : -1, plain.sliced(digits)};
    };
    const auto [numberA, restA] = split(a);
    const auto [numberB, restB] = split(b);
    if (numberA != numberB)
        return numberA < numberB;
    return QString::compare(restA, restB) < 0;
}

bool sameRecord(const PupilFile& a, const PupilFile& b)
{
    // Compares the beginnings, because a record that has grown since it was first handed in still
    // starts with the same lines. With 3 questions against 40, the first 3 lines decide under one
    // label; under different labels 3 is below kSameRecordLines and the answer is no. When both
    // have 32 questions or more, the 32 stored lines decide.
    const PupilFile& shorter = a.entries <= b.entries ? a : b;
    const PupilFile& longer = a.entries <= b.entries ? b : a;
    // An empty record has no lines to compare and would otherwise match whatever it is compared
    // with.
    if (shorter.entries == 0 || (a.label != b.label && shorter.entries < kSameRecordLines))
        return false;
    // The longer record holds at least as many stored lines as the shorter, which first()
    // requires.
    return longer.firstLines.first(shorter.firstLines.size()) == shorter.firstLines;
}

// Of two files of one pupil, the one to count: the newer record (of one record saved twice, the
// later save), then the fuller, then the one saved later (a handed-in file before the record
// file, which has no day); else the one first in the folder.
bool keepFirst(const PupilFile& a, const PupilFile& b)
{
    if (a.newest != b.newest)
        return a.newest > b.newest;
    if (a.entries != b.entries)
        return a.entries > b.entries;
    // A tie to the end gives false, so sumClass stays with the file it already kept.
    return a.saved > b.saved;
}

int askedOf(const record::Summary& s, int rock)
{
    return s.figures(Activity::HintQuiz, rock).asked + s.figures(Activity::ImageQuiz, rock).asked;
}

int missedOf(const record::Summary& s, int rock)
{
    // With 8 asked and 5 right at the first answer, 3 are missed, whatever the later answers were.
    int missed = 0;
    for (Activity quiz : {Activity::HintQuiz, Activity::ImageQuiz})
        missed += s.figures(quiz, rock).asked - s.figures(quiz, rock).rightFirst;
    return missed;
}

QList<ToTeach> rankToTeach(const QList<Pupil>& pupils)
{
    QList<ToTeach> items;
    for (int rock = 1; rock <= data::kRockCount; ++rock) {
        // Pupils asked about this rock in either quiz; the rock and its pairs share this number as
        // the base of their shares.
        int of = 0;
        for (const Pupil& p : pupils)
            of += askedOf(p.summary, rock) > 0;
        for (int answered = 0; answered <= data::kRockCount; ++answered) {
            if (answered == rock)
                continue;
            // With answered 0 the entry is the rock itself, counted from missed questions;
            // otherwise it is a pair, counted from the answers given. Entries that no pupil adds
            // to are left out below.
            ToTeach item{rock, answered, 0, of, 0};
            for (const Pupil& p : pupils) {
                const int n =
                    answered ? p.summary.answers[rockIndex(rock)][rockIndex(answered)] : missedOf(p.summary, rock);
                item.pupils += n > 0;
                item.answers += n;
            }
            if (item.pupils > 0)
                items << item;
        }
    }
    // Most pupils first: what to teach the class again. Then the larger share of those asked
    // (compared without division), more answers, the rock before its pairs, catalogue order.
    std::stable_sort(items.begin(), items.end(), [](const ToTeach& x, const ToTeach& y) {
        if (x.pupils != y.pupils)
            return x.pupils > y.pupils;
        // 9 of 12 goes before 9 of 14, because 9 × 14 = 126 is more than 9 × 12 = 108. The
        // products are made in 64 bits so that they don't overflow.
        if (const qint64 l = qint64(x.pupils) * y.of, r = qint64(y.pupils) * x.of; l != r)
            return l > r;
        if (x.answers != y.answers)
            return x.answers > y.answers;
        // No two entries have the same rock and the same answered, so the order is fully settled
        // here.
        return x.rock != y.rock ? x.rock < y.rock : x.answered < y.answered;
    });
    // Cut after sorting, or a strong entry for a late rock could be lost.
    if (items.size() > kMostToTeach)
        items.resize(kMostToTeach);
    return items;
}

QByteArray csvField(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    // Quotes are added when a comma, a quote or a line break would upset the columns; inner quotes
    // are doubled, so a"b becomes "a""b".
    if (!bytes.contains(',') && !bytes.contains('"') && !bytes.contains('\n') && !bytes.contains('\r'))
        return bytes;
    bytes.replace('"', "\"\"");
    return '"' + bytes + '"';
}

QByteArray csvLine(const QStringList& fields)
{
    QByteArrayList line;
    for (const QString& f : fields)
        line << csvField(f);
    return line.join(',') + '\n';
}

}  // namespace

QString ToTeach::text() const
{
    // The pupils asked go in before those who did it, as in 14人中9人, so of comes first in the
    // calls.
    if (answered)
        return u"%1を%2とまちがえた：%3人中%4人"_qs.arg(data::rockName(rock), data::rockName(answered))
            .arg(of)
            .arg(pupils);
    return u"%1を１回目で正解できなかった：%2人中%3人"_qs.arg(data::rockName(rock)).arg(of).arg(pupils);
}

std::array<std::array<int, 12>, 12> ClassSummary::answers() const
{
    std::array<std::array<int, 12>, 12> counts{};
    for (std::size_t a = 0; a < counts.size(); ++a)
        for (std::size_t b = 0; b < counts.size(); ++b)
            counts[a][b] = grid[a][b].answers;
    return counts;
}

PupilFile readPupilFile(const QString& path)
{
    PupilFile file;
    file.path = path;
    file.fileName = QFileInfo(path).fileName();
    file.label = labelOfFile(file.fileName);
    // The first bytes first: a folder may hold other work, read no further than its first line.
    const data::FileBytes head = data::readRegularFile(path, 64);
    if (!head.opened) {
        file.problem = PupilFile::Problem::Unreadable;
        return file;
    }
    // The other kinds are settled from the whole file below.
    if (record::kindOf(head.bytes) == record::HandedIn::Kind::NotARecord) {
        file.problem = PupilFile::Problem::NotARecord;
        return file;
    }
    const data::FileBytes whole = data::readRegularFile(path, kMostBytes);
    // Being cut is expected of the 64 bytes above but is an error here: figures from part of a
    // record would look complete.
    if (!whole.opened || whole.cut) {
        file.problem = whole.opened ? PupilFile::Problem::TooLarge : PupilFile::Problem::Unreadable;
        return file;
    }
    const record::HandedIn read = record::readHandedIn(whole.bytes);
    // The early returns leave the summary empty and the label taken from the file's name; sumClass
    // looks at problem first and goes no further with such a file.
    switch (read.kind) {
    case record::HandedIn::Kind::NotARecord: file.problem = PupilFile::Problem::NotARecord; return file;
    case record::HandedIn::Kind::Newer: file.problem = PupilFile::Problem::Newer; return file;
    case record::HandedIn::Kind::Cut: file.problem = PupilFile::Problem::Cut; return file;
    case record::HandedIn::Kind::HandIn:
        file.handedIn = true;
        file.saved = read.header.date;
        // Without a saved label the one from the file's name stays.
        if (!read.header.label.isEmpty())
            file.label = read.header.label;
        break;
    case record::HandedIn::Kind::Record: break;
    }
    file.skipped = read.contents.skipped;
    file.summary = record::summarise(read.contents);
    file.entries = read.contents.entries.size();
    // The lines are written anew from the entries as read, so records are compared by content and
    // not by raw bytes. The newest moment is searched for, so the entries needn't be in order of
    // time.
    for (const record::Entry& e : read.contents.entries) {
        if (file.firstLines.size() < kFirstLines)
            file.firstLines << record::formatLine(e);
        if (!file.newest.isValid() || e.when > file.newest)
            file.newest = e.when;
    }
    return file;
}

ClassSummary sumClass(const QList<PupilFile>& files)
{
    ClassSummary summary;
    summary.filesRead = int(files.size());
    std::map<qsizetype, FileNote> notes;  // by file index, so that they come in file order
    QList<qsizetype> kept;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const PupilFile& file = files[i];
        if (file.problem != PupilFile::Problem::None) {
            notes[i] = {file.fileName, problemText(file.problem), false};
            continue;
        }
        // The file is still used, hence true. If it loses to another file below, that note
        // replaces this one.
        if (file.skipped)
            notes[i] = {file.fileName, u"こわれた行を%1行とばしました"_qs.arg(file.skipped), true};
        bool counted = false;
        // kept holds the indexes of the files counted so far. The new file is compared with them
        // until one matches by record or by label; k is a reference, so the winner takes over that
        // place in the list.
        for (qsizetype& k : kept) {
            const PupilFile& other = files[k];
            const bool same = sameRecord(file, other);
            if (!same && file.label != other.label)
                continue;
            // With k = 2, i = 5 and file 5 the newer, keep is 5 and drop is 2: file 2 gets the
            // note and 5 replaces 2 in the list. drop must be worked out before k is overwritten
            // below.
            const qsizetype keep = keepFirst(file, other) ? i : k, drop = keep == i ? k : i;
            const QString keptName = files[keep].fileName;
            notes[drop] = {files[drop].fileName,
                           same ? u"「%1」と同じ記録なので、１回だけ数えました"_qs.arg(keptName)
                                : u"ラベル「%1」が「%2」と同じなので、新しいほうの「%2」を使いました"_qs.arg(
                                      files[drop].label, keptName),
                           false};
            k = keep;
            counted = true;
            break;
        }
        if (!counted)
            kept << i;
    }
    for (qsizetype k : kept) {
        const PupilFile& file = files[k];
        summary.pupils << Pupil{file.label, file.fileName, file.summary, record::rocksToReview(file.summary, 3)};
    }
    // Stable, so labels that compare equal, such as "2" and "２", stay in the order they had in
    // kept.
    std::stable_sort(summary.pupils.begin(), summary.pupils.end(),
                     [](const Pupil& a, const Pupil& b) { return labelBefore(a.label, b.label); });
    // A pupil adds 1 to pupils however often the answer was given: 3 answers from one pupil and 2
    // from another make pupils 2 and answers 5.
    for (const Pupil& p : summary.pupils)
        for (std::size_t a = 0; a < 12; ++a)
            for (std::size_t b = 0; b < 12; ++b)
                if (const int n = p.summary.answers[a][b]) {
                    ++summary.grid[a][b].pupils;
                    summary.grid[a][b].answers += n;
                }
    summary.toTeach = rankToTeach(summary.pupils);
    for (const auto& [index, note] : notes)
        summary.notes << note;
    return summary;
}

FolderListing listFolder(const QString& folder)
{
    FolderListing listing;
    const QDir dir(folder);
    // QDir takes an empty path for the current directory, so that is refused first. readable stays
    // false, which sets this case apart from a folder without files.
    if (folder.isEmpty() || !dir.exists() || !dir.isReadable())
        return listing;
    listing.readable = true;
    const QStringList names = dir.entryList(QDir::Files, QDir::Name);
    for (const QString& name : names)
        (listing.files.size() < kMostFiles ? listing.files : listing.beyond) << dir.filePath(name);
    return listing;
}

std::optional<ClassSummary> readClass(const FolderListing& listing, const std::function<bool(int done)>& step)
{
    QList<PupilFile> files;
    for (const QString& path : listing.files) {
        files << readPupilFile(path);
        // The file just read is already counted, so done starts at 1. A false after the last file
        // still gives no summary.
        if (step && !step(int(files.size())))
            return std::nullopt;
    }
    // Files beyond the limit aren't part of filesRead, and their notes come after those of the
    // files read.
    ClassSummary summary = sumClass(files);
    for (const QString& path : listing.beyond)
        summary.notes << FileNote{QFileInfo(path).fileName(),
                                  u"%1ファイルをこえたので読みませんでした"_qs.arg(kMostFiles), false};
    return summary;
}

QString confusedText(const Pupil& pupil)
{
    QStringList rocks;
    // mistakenFor is 0 when there is no name to show after the arrow; the rock then stands alone.
    for (const record::ReviewItem& item : pupil.confused)
        rocks << (item.mistakenFor ? u"%1→%2"_qs.arg(data::rockName(item.rock), data::rockName(item.mistakenFor))
                                   : data::rockName(item.rock));
    return rocks.join(u'、');
}

QString rightFirstText(const record::Summary& summary, record::Activity quiz)
{
    int asked = 0, rightFirst = 0;
    for (int rock = 1; rock <= data::kRockCount; ++rock) {
        asked += summary.figures(quiz, rock).asked;
        rightFirst += summary.figures(quiz, rock).rightFirst;
    }
    // Sets a pupil who was not asked apart from one with nothing right, who gets 0/8 for eight
    // questions.
    return asked ? u"%1/%2"_qs.arg(rightFirst).arg(asked) : u"－"_qs;
}

QByteArray csvText(const ClassSummary& summary)
{
    const auto number = [](int n) { return QString::number(n); };
    QByteArray text = csvLine(
        {u"label"_qs, u"file"_qs, u"questions"_qs, u"hint_right_first"_qs, u"image_right_first"_qs, u"confused"_qs});
    for (const Pupil& p : summary.pupils)
        text +=
            csvLine({p.label, p.fileName, number(p.summary.questions), rightFirstText(p.summary, Activity::HintQuiz),
                     rightFirstText(p.summary, Activity::ImageQuiz), confusedText(p)});
    // The extra line break makes the blank line that parts one table from the next.
    text += "\n" + csvLine({u"asked"_qs, u"answered"_qs, u"pupils"_qs, u"answers"_qs});
    for (int a = 1; a <= data::kRockCount; ++a)
        for (int b = 1; b <= data::kRockCount; ++b)
            if (const Cell& c = summary.grid[rockIndex(a)][rockIndex(b)]; c.answers)
                text += csvLine({data::rockName(a), data::rockName(b), number(c.pupils), number(c.answers)});
    text += "\n" + csvLine({u"rank"_qs, u"rock"_qs, u"answered"_qs, u"pupils"_qs, u"of"_qs, u"answers"_qs, u"text"_qs});
    for (qsizetype i = 0; i < summary.toTeach.size(); ++i) {
        const ToTeach& t = summary.toTeach[i];
        // For a rock itself the answered field stays empty, so the line keeps its seven columns.
        text +=
            csvLine({number(int(i + 1)), data::rockName(t.rock), t.answered ? data::rockName(t.answered) : QString(),
                     number(t.pupils), number(t.of), number(t.answers), t.text()});
    }
    text += "\n" + csvLine({u"file"_qs, u"used"_qs, u"why"_qs});
    for (const FileNote& n : summary.notes)
        text += csvLine({n.fileName, n.used ? u"yes"_qs : u"no"_qs, n.why});
    return text;
}

}  // namespace classview
