#include "record/recordfile.h"

#include "data/catalogue.h"
#include "data/regularfile.h"
#include "platform/statefile.h"

#include <QDir>
#include <QFileInfo>
#if QT_CONFIG(thread)
#include <QThreadPool>
#endif

#include <atomic>
#include <map>
#include <optional>

namespace record {
namespace {

// An appender waits this long for a rewrite to rename its file before it gives the line up; a
// rewrite holds the lock only to catch up on lines appended meanwhile and to write the file.
constexpr int kAppendPatienceMs = 200;
constexpr int kClearPatienceMs = 2000;

Carried& totalsOf(std::map<std::pair<int, int>, Carried>& totals, Activity activity, int rock)
{
    Carried& c = totals[{int(activity), rock}];
    c.activity = activity;
    c.rock = rock;
    return c;
}

#if QT_CONFIG(thread)
// Rewrites run on a thread of their own, one at a time, so that the answer whose line passed
// the mark does not wait for them; the pool waits for a rewrite under way when the program ends.
QThreadPool& rewriter()
{
    static QThreadPool pool;
    pool.setMaxThreadCount(1);
    return pool;
}
void startRewrite(std::function<void()> rewrite) { rewriter().start(std::move(rewrite)); }
void waitForRewrites() { rewriter().waitForDone(); }
#else
// Without threads (the browser) the rewrite runs at once, after the line that passed the mark
// is written; the record is kept small, so the answer waits little for it.
void startRewrite(const std::function<void()>& rewrite) { rewrite(); }
void waitForRewrites() {}
#endif
std::atomic<bool> rewriteQueued{false};
std::function<void()> betweenReadAndRewrite;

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
    qsizetype justRead = -1;  // the entry on the line before, which a specimen line belongs to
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
        else if (parsed.specimen && justRead >= 0 && parsed.specimen->belongsTo(contents.entries[justRead]))
            contents.entries[justRead].specimen = parsed.specimen->specimen;
        else
            ++contents.skipped;
        justRead = parsed.entry ? contents.entries.size() - 1 : -1;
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
    if (folder_.isEmpty())
        return false;
    platform::AppendResult result;
    {
        // The folder is made at the first line only: a quiz's answer costs no more than the lock
        // and the line.
        std::optional<platform::FileLock> lock;
        lock.emplace(lockPath(), platform::FileLock::Mode::Shared, kAppendPatienceMs);
        // Tried again once the folder is there, whoever made it: two first lines at once, one
        // making the folder while the other looked, must not lose the second.
        if (!lock->held() && platform::makePrivateDirectory(folder_))
            lock.emplace(lockPath(), platform::FileLock::Mode::Shared, kAppendPatienceMs);
        if (!lock->held())
            return false;
        result = platform::appendLine(path(), formatLine(entry), kFirstLine, kLimitBytes);
    }
    if (result.written && result.size > highWater_ && !rewriteQueued.exchange(true)) {
        startRewrite([folder = folder_, keep = keep_] {
            RecordFile(folder).compact(keep);
            rewriteQueued = false;
        });
    }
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
    // Read and folded without the lock, so that appenders never wait for the folding.
    const data::FileBytes before = data::readRegularFile(path(), kLimitBytes);
    if (!before.opened || before.cut)
        return false;
    const RecordContents read = parseRecord(before.bytes);
    if (read.state != RecordContents::State::Read)
        return false;
    if (betweenReadAndRewrite)
        betweenReadAndRewrite();

    std::map<std::pair<int, int>, Carried> totals;
    for (const Carried& c : read.carried)
        fold(totalsOf(totals, c.activity, c.rock), c);
    const qsizetype folded = qMax<qsizetype>(0, read.entries.size() - keep);
    for (qsizetype i = 0; i < folded; ++i) {
        const Entry& e = read.entries[i];
        fold(totalsOf(totals, e.activity, e.rock), e);
    }
    QByteArray bytes(kFirstLine);
    for (const auto& [key, c] : totals)
        bytes += formatLine(c);
    for (qsizetype i = folded; i < read.entries.size(); ++i)
        bytes += formatLine(read.entries[i]);

    // Lines appended since the reading are carried over as they are. Cleared or rewritten by
    // another copy meanwhile: that file stands.
    const platform::FileLock lock(lockPath(), platform::FileLock::Mode::Exclusive, kClearPatienceMs);
    if (!lock.held())
        return false;
    // A rewrite's file is made only under this lock: one found now was left by a copy that
    // ended in the middle of a rewrite.
    const QDir folder(folder_);
    for (const QString& leftover :
         folder.entryList({u"study-record.csv.*"_qs}, QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(folder.filePath(leftover));
    const data::FileBytes now = data::readRegularFile(path(), kLimitBytes);
    if (!now.opened || now.cut || !now.bytes.startsWith(before.bytes))
        return false;
    bytes += now.bytes.sliced(before.bytes.size());
    return platform::replaceFile(path(), bytes);
}

void RecordFile::waitForRewrite() { waitForRewrites(); }

void RecordFile::setBetweenReadAndRewriteForTesting(std::function<void()> step)
{
    betweenReadAndRewrite = std::move(step);
}

}  // namespace record
