/*
 * Turns study-record entries and folded totals into lines of text and reads such lines back. The
 * formatLine functions write the columns; parseLine splits a line, checks the time and rock, then
 * chooses by the second column whether a specimen note, a total or an entry is read. The parsers
 * give up at the first rule broken, so a line yields at most one of the three results, and none
 * when damaged. Nothing is remembered between lines: joining a specimen note to its entry is left
 * to the caller.
 */
#include "record/entry.h"

#include "data/catalogue.h"
#include "data/specimens.h"

namespace record {
namespace {

constexpr int kRows = 10;  // memorization rows that can be uncovered
constexpr int kHints = 4;

// rockNamed matches these bytes exactly, so respelling a rock in the catalogue makes the lines
// already written under its old name damaged.
QByteArray nameOf(int rock)
{
    const std::string_view name = data::rock(rock).name;
    return QByteArray(name.data(), qsizetype(name.size()));
}

int rockNamed(QByteArrayView name)
{
    for (const data::Rock& r : data::kCatalogue)
        if (name == QByteArrayView(r.name.data(), qsizetype(r.name.size())))
            return r.number;
    return 0;
}

// parseLine compares these words and cuts off the 8 characters of "carried-"; change them in both
// places together.
QByteArray activityName(Activity a, bool carried)
{
    const char* name = a == Activity::HintQuiz ? "hint" : a == Activity::ImageQuiz ? "image" : "memo";
    return carried ? QByteArray("carried-") + name : QByteArray(name);
}

// A time in ISO 8601 with its offset from UTC, so that a record moved across time zones or
// read after a change of daylight saving still tells the moment.
QByteArray timeText(const QDateTime& when)
{
    // Qt writes no offset for a plain local time, and parseTime refuses a time without one, hence
    // the conversion first. Fractions of a second are lost.
    return when.toOffsetFromUtc(when.offsetFromUtc()).toString(Qt::ISODate).toLatin1();
}

// Read by hand: Qt's general ISO reader costs more than the rest of a line's reading together,
// and a record near its mark holds tens of thousands of lines.
QDateTime parseTime(QByteArrayView t)
{
    // 2026-12-14T15:04:05+09:00 or …Z: the offset is required.
    if (t.size() != 25 && t.size() != 20)
        return {};
    const auto digits = [t](int from, int count, int& out) {
        out = 0;
        for (int i = from; i < from + count; ++i) {
            if (t[i] < '0' || t[i] > '9')
                return false;
            out = out * 10 + (t[i] - '0');
        }
        return true;
    };
    int year, month, day, hour, minute, second, offsetHours = 0, offsetMinutes = 0;
    // The size check above guarantees 20 characters, so the indexes up to 19 used here and for the
    // sign are in range.
    if (!digits(0, 4, year) || t[4] != '-' || !digits(5, 2, month) || t[7] != '-' || !digits(8, 2, day) ||
        t[10] != 'T' || !digits(11, 2, hour) || t[13] != ':' || !digits(14, 2, minute) || t[16] != ':' ||
        !digits(17, 2, second))
        return {};
    int sign = 1;
    if (t.size() == 20) {
        if (t[19] != 'Z')
            return {};
    } else {
        if ((t[19] != '+' && t[19] != '-') || !digits(20, 2, offsetHours) || t[22] != ':' ||
            !digits(23, 2, offsetMinutes) || offsetHours > 14 || offsetMinutes > 59)
            return {};
        sign = t[19] == '-' ? -1 : 1;
    }
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    // The digit checks let through a month 13 or an hour 25; these are caught here.
    if (!date.isValid() || !time.isValid())
        return {};
    // +09:00 gives 1 * (9 * 3600 + 0) = 32400 seconds east of UTC.
    return QDateTime(date, time, Qt::OffsetFromUTC, sign * (offsetHours * 3600 + offsetMinutes * 60));
}

bool parseCount(QByteArrayView text, int most, int& out)
{
    // Nine digits make at most 999,999,999, which fits an int, so the loop cannot overflow. On
    // failure `out` keeps its old value.
    if (text.isEmpty() || text.size() > 9)
        return false;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    if (value > most)
        return false;
    out = value;
    return true;
}

// Empty parts are kept: "a,,b" gives three, and an empty text gives one empty part. The parts are
// views into `text`, which must outlive them.
QList<QByteArrayView> split(QByteArrayView text, char separator)
{
    QList<QByteArrayView> parts;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(separator, from);
        parts << text.sliced(from, (at < 0 ? text.size() : at) - from);
        if (at < 0)
            return parts;
        from = at + 1;
    }
}

// "玄武岩;流紋岩": distinct rocks, none of them `asked`.
bool parseWrongNames(QByteArrayView text, int asked, QList<int>& out)
{
    // Needed before the split, which would give one empty name and fail the line of a question
    // without wrong answers.
    if (text.isEmpty())
        return true;
    for (QByteArrayView name : split(text, ';')) {
        const int rock = rockNamed(name);
        if (!rock || rock == asked || out.contains(rock))
            return false;
        out << rock;
    }
    return true;
}

// Expects the six columns parseLine has counted. The specimen stays 1 here, since an entry's own
// line does not tell the picture.
std::optional<Entry> parseEntry(const QList<QByteArrayView>& f, Activity activity, int rock, const QDateTime& when)
{
    Entry e;
    e.when = when;
    e.activity = activity;
    e.rock = rock;
    if (activity == Activity::Memorization) {
        if (f[3] != "studied" || !f[5].isEmpty() || !parseCount(f[4], kRows, e.uncovered))
            return std::nullopt;
        return e;
    }
    if (f[3] != "right" && f[3] != "abandoned")
        return std::nullopt;
    e.right = f[3] == "right";
    // Only the four-hint quiz has a number here, 0 to 4; for the image quiz the column must be
    // empty.
    if (activity == Activity::HintQuiz ? !parseCount(f[4], kHints, e.hints) : !f[4].isEmpty())
        return std::nullopt;
    if (!parseWrongNames(f[5], rock, e.wrong))
        return std::nullopt;
    return e;
}

std::optional<Carried> parseCarried(const QList<QByteArrayView>& f, Activity activity, int rock, const QDateTime& when)
{
    constexpr int kMost = 100'000'000;
    Carried c;
    c.when = when;
    c.activity = activity;
    c.rock = rock;
    if (activity == Activity::Memorization) {
        if (!parseCount(f[3], kMost, c.asked) || !parseCount(f[4], kMost, c.hintsTotal) || !f[5].isEmpty())
            return std::nullopt;
        return c;
    }
    const QList<QByteArrayView> counts = split(f[3], '/');
    // The order is asked, right at first, right: 12/5/11 passes because 5 ≤ 11 ≤ 12, while 12/11/5
    // is refused.
    if (counts.size() != 3 || !parseCount(counts[0], kMost, c.asked) || !parseCount(counts[1], kMost, c.rightFirst) ||
        !parseCount(counts[2], kMost, c.right) || c.rightFirst > c.right || c.right > c.asked)
        return std::nullopt;
    if (activity == Activity::HintQuiz ? !parseCount(f[4], kMost, c.hintsTotal) : !f[4].isEmpty())
        return std::nullopt;
    if (f[5].isEmpty())
        return c;
    for (QByteArrayView pair : split(f[5], ';')) {
        const qsizetype colon = pair.indexOf(':');
        if (colon < 0)
            return std::nullopt;
        const int answered = rockNamed(pair.first(colon));
        int count = 0;
        // A count other than 0 marks a name as already read, so a repeated name is refused. That
        // test relies on a count of 0 being refused too.
        if (!answered || answered == rock || c.wrongCounts[std::size_t(answered)] != 0 ||
            !parseCount(pair.sliced(colon + 1), kMost, count) || count == 0)
            return std::nullopt;
        c.wrongCounts[std::size_t(answered)] = count;
    }
    return c;
}

}  // namespace

QByteArray formatLine(const Entry& e)
{
    QByteArray line = timeText(e.when) + ',' + activityName(e.activity, false) + ',' + nameOf(e.rock) + ',';
    if (e.activity == Activity::Memorization)
        return line + "studied," + QByteArray::number(e.uncovered) + ",\n";
    line += e.right ? "right," : "abandoned,";
    if (e.activity == Activity::HintQuiz)
        line += QByteArray::number(e.hints);
    line += ',';
    for (qsizetype i = 0; i < e.wrong.size(); ++i)
        line += (i ? ";" : "") + nameOf(e.wrong[i]);
    line += '\n';
    // The note follows its entry with the same time and rock, which belongsTo compares. Picture 1
    // needs no note, being the value an entry starts with.
    if (e.activity == Activity::ImageQuiz && e.specimen != 1)
        line += timeText(e.when) + ",image-specimen," + nameOf(e.rock) + ',' + QByteArray::number(e.specimen) + ",,\n";
    return line;
}

QByteArray formatLine(const Carried& c)
{
    QByteArray line = timeText(c.when) + ',' + activityName(c.activity, true) + ',' + nameOf(c.rock) + ',';
    // The rows uncovered travel in hintsTotal, and the last column stays empty.
    if (c.activity == Activity::Memorization)
        return line + QByteArray::number(c.asked) + ',' + QByteArray::number(c.hintsTotal) + ",\n";
    line +=
        QByteArray::number(c.asked) + '/' + QByteArray::number(c.rightFirst) + '/' + QByteArray::number(c.right) + ',';
    if (c.activity == Activity::HintQuiz)
        line += QByteArray::number(c.hintsTotal);
    line += ',';
    // The separator cannot depend on `r`, because the first rocks may have no count.
    bool first = true;
    for (int r = 1; r <= data::kRockCount; ++r) {
        if (!c.wrongCounts[std::size_t(r)])
            continue;
        line += (first ? "" : ";") + nameOf(r) + ':' + QByteArray::number(c.wrongCounts[std::size_t(r)]);
        first = false;
    }
    return line + '\n';
}

ParsedLine parseLine(QByteArrayView line)
{
    ParsedLine parsed;
    // Lines ended with CR LF still carry the CR here, which would otherwise spoil the last column.
    if (line.endsWith('\r'))
        line.chop(1);
    const QList<QByteArrayView> f = split(line, ',');
    if (f.size() != 6)
        return parsed;
    const QDateTime when = parseTime(f[0]);
    const int rock = rockNamed(f[2]);
    if (!when.isValid() || !rock)
        return parsed;
    QByteArrayView kind = f[1];
    if (kind == "image-specimen") {
        SpecimenNote note{when, rock};
        // The note is handed over only when its number is in the range of the extra pictures and
        // the two last columns are empty; otherwise the line counts as damaged.
        if (parseCount(f[3], data::kLastSpecimen, note.specimen) && note.specimen >= data::kFirstExtraSpecimen &&
            f[4].isEmpty() && f[5].isEmpty())
            parsed.specimen = note;
        return parsed;
    }
    const bool carried = kind.startsWith("carried-");
    if (carried)
        kind = kind.sliced(8);
    Activity activity;
    if (kind == "hint")
        activity = Activity::HintQuiz;
    else if (kind == "image")
        activity = Activity::ImageQuiz;
    else if (kind == "memo")
        activity = Activity::Memorization;
    else
        return parsed;
    if (carried)
        parsed.carried = parseCarried(f, activity, rock, when);
    else
        parsed.entry = parseEntry(f, activity, rock, when);
    return parsed;
}

}  // namespace record
