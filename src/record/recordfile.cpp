#include "record/recordfile.h"

#include "data/catalogue.h"
#include "data/regularfile.h"
#include "platform/statefile.h"

#include <QFileInfo>
#include <map>

namespace record {
namespace {

// An appender waits this long for a rewrite to finish before it gives the line up; a rewrite
// of a full record takes a few tens of milliseconds.
constexpr int kAppendPatienceMs = 200;
constexpr int kClearPatienceMs = 2000;

Carried& totalsOf(std::map<std::pair<int, int>, Carried>& totals, Activity activity, int rock)
{
    Carried& c = totals[{int(activity), rock}];
    c.activity = activity;
    c.rock = rock;
    return c;
}

void fold(Carried& c, const Entry& e)
{
    if (!c.when.isValid() || e.when > c.when)
        c.when = e.when;
    ++c.asked;
    if (e.activity == Activity::Memorization) {
        c.hintsTotal += e.uncovered;
        return;
    }
    if (e.right) {
        ++c.right;
        c.rightFirst += e.wrong.isEmpty();
        if (e.activity == Activity::HintQuiz)
            c.hintsTotal += e.hints;
    }
    for (int w : e.wrong)
        ++c.wrongCounts[std::size_t(w)];
}

void fold(Carried& c, const Carried& older)
{
    if (!c.when.isValid() || older.when > c.when)
        c.when = older.when;
    c.asked += older.asked;
    c.rightFirst += older.rightFirst;
    c.right += older.right;
    c.hintsTotal += older.hintsTotal;
    for (std::size_t r = 0; r < c.wrongCounts.size(); ++r)
        c.wrongCounts[r] += older.wrongCounts[r];
}

}  // namespace

RecordContents parseRecord(const QByteArray& bytes)
{
    RecordContents contents;
    contents.state = RecordContents::State::Read;
    const QByteArrayView all(bytes);
    qsizetype from = 0;
    bool firstLine = true;
    while (from < all.size()) {
        const qsizetype end = all.indexOf('\n', from);
        if (end < 0) {  // written half when the writer stopped: not a line yet
            ++contents.skipped;
            break;
        }
        QByteArrayView line = all.sliced(from, end - from);
        from = end + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        if (line.startsWith("tessimora-record,")) {
            // A version this program does not know: its lines may mean something else.
            if (firstLine && line != QByteArrayView(kFirstLine).chopped(1)) {
                contents.state = RecordContents::State::Unreadable;
                return contents;
            }
            firstLine = false;
            continue;  // a second first line, from two copies starting the file at once
        }
        firstLine = false;
        const ParsedLine parsed = parseLine(line);
        if (parsed.entry)
            contents.entries << *parsed.entry;
        else if (parsed.carried)
            contents.carried << *parsed.carried;
        else
            ++contents.skipped;
    }
    return contents;
}

RecordFile::RecordFile(const QString& folder) : folder_(folder) {}

QString RecordFile::path() const { return folder_ + QStringLiteral("/study-record.csv"); }
QString RecordFile::lockPath() const { return folder_ + QStringLiteral("/study-record.lock"); }

void RecordFile::setHighWaterForTesting(qint64 bytes, int keep)
{
    highWater_ = bytes;
    keep_ = keep;
}

bool RecordFile::append(const Entry& entry)
{
    if (folder_.isEmpty() || !platform::makePrivateDirectory(folder_))
        return false;
    platform::AppendResult result;
    {
        const platform::FileLock lock(lockPath(), platform::FileLock::Mode::Shared, kAppendPatienceMs);
        if (!lock.held())
            return false;
        result = platform::appendLine(path(), formatLine(entry), kFirstLine, kLimitBytes);
    }
    if (result.written && result.size > highWater_)
        compact(keep_);
    return result.written;
}

RecordContents RecordFile::read() const
{
    if (!QFileInfo::exists(path()))
        return {};
    // Past the limit only a file that was never ours can be: nothing past it is read.
    const data::FileBytes file = data::readRegularFile(path(), kLimitBytes);
    if (!file.opened) {
        RecordContents contents;
        contents.state = RecordContents::State::Unreadable;
        return contents;
    }
    return parseRecord(file.bytes);
}

bool RecordFile::clear()
{
    const platform::FileLock lock(lockPath(), platform::FileLock::Mode::Exclusive, kClearPatienceMs);
    return lock.held() && platform::replaceFile(path(), kFirstLine);
}

bool RecordFile::compact(int keep)
{
    // Another copy appending or rewriting now: this one tries again at its next line.
    const platform::FileLock lock(lockPath(), platform::FileLock::Mode::Exclusive, 0);
    if (!lock.held())
        return false;
    const RecordContents contents = read();
    if (contents.state != RecordContents::State::Read)
        return false;

    std::map<std::pair<int, int>, Carried> totals;
    for (const Carried& c : contents.carried)
        fold(totalsOf(totals, c.activity, c.rock), c);
    const qsizetype folded = qMax<qsizetype>(0, contents.entries.size() - keep);
    for (qsizetype i = 0; i < folded; ++i) {
        const Entry& e = contents.entries[i];
        fold(totalsOf(totals, e.activity, e.rock), e);
    }

    QByteArray bytes(kFirstLine);
    for (const auto& [key, c] : totals)
        bytes += formatLine(c);
    for (qsizetype i = folded; i < contents.entries.size(); ++i)
        bytes += formatLine(contents.entries[i]);
    return platform::replaceFile(path(), bytes);
}

}  // namespace record
