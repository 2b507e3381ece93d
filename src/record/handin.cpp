/*
 * Builds the file a pupil hands in, and reads such a file or a bare record back. saveHandIn takes
 * its bytes from handInBytes, which reads the record and lets handInText set the header, the
 * summary and the record's lines one after another. In the other direction readHandedIn asks
 * kindOf about the first line, collects the header, and gives parseRecord everything from the
 * record's own first line on; the summary is passed over. The label last given is kept apart, in a
 * small file of its own.
 */
#include "record/handin.h"

#include "data/regularfile.h"
#include "platform/statedirectory.h"
#include "platform/statefile.h"
#include "record/summary.h"

#include <QSaveFile>

namespace record {
namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr QByteArrayView kHandInPrefix = "tessimora-handin,";
constexpr QByteArrayView kRecordPrefix = "tessimora-record,";
// Ample for a label: 40 characters of at most 3 bytes each and a line end make 121 bytes.
constexpr qint64 kLabelFileBytes = 1024;

QString labelPath(const QString& folder) { return folder + QStringLiteral("/handin-label.txt"); }

QByteArrayView withoutByteOrderMark(QByteArrayView bytes)
{
    return bytes.startsWith(kByteOrderMark) ? bytes.sliced(3) : bytes;
}

// A field in CSV's quotes, so that a comma or a quote in the label stays in it.
QByteArray quoted(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    bytes.replace('"', "\"\"");
    return '"' + bytes + '"';
}

QString unquoted(QByteArrayView field)
{
    // A field without both quotes is taken as it stands. The size check matters for a lone quote,
    // which both starts and ends the field and would give a length of -1 below.
    if (field.size() < 2 || !field.startsWith('"') || !field.endsWith('"'))
        return QString::fromUtf8(field);
    QByteArray bytes = field.sliced(1, field.size() - 2).toByteArray();
    bytes.replace("\"\"", "\"");
    return QString::fromUtf8(bytes);
}

}  // namespace

QString cleanLabel(const QString& label)
{
    QString clean;
    // Line ends and other control characters become spaces first, so that simplified() can merge
    // and trim them; the cut comes last and counts only what remains.
    for (QChar c : label)
        clean += c.isPrint() ? c : QChar(u' ');
    clean = clean.simplified();
    return clean.left(kLabelLength);
}

QByteArray handInText(const HandInHeader& header, const RecordContents& contents)
{
    QByteArray text = kByteOrderMark;
    text += kHandInFirstLine;
    text += "label," + quoted(cleanLabel(header.label)) + '\n';
    text += "date," + header.date.toString(Qt::ISODate).toLatin1() + '\n';
    text += "version," + header.version.toUtf8() + '\n';
    text += csvText(summarise(contents));
    text += kFirstLine;
    // The formatted lines bring their own line ends, and an entry may give two lines.
    for (const Carried& c : contents.carried)
        text += formatLine(c);
    for (const Entry& e : contents.entries)
        text += formatLine(e);
    return text;
}

QString handInFileName(const QString& label, QDate date)
{
    QString name = u"学習の記録_"_qs;
    // Without a label its "_" goes too: "学習の記録_2026-12-14.csv". A label "3/12" becomes "3_12".
    if (const QString clean = cleanLabel(label); !clean.isEmpty()) {
        for (QChar c : clean)
            name += QStringView(u"\\/:*?\"<>|").contains(c) ? QChar(u'_') : c;
        name += u'_';
    }
    return name + date.toString(Qt::ISODate) + u".csv"_qs;
}

HandedIn::Kind kindOf(QByteArrayView head)
{
    head = withoutByteOrderMark(head);
    for (const auto& [prefix, known, kind] :
         {std::tuple{kHandInPrefix, QByteArrayView(kHandInFirstLine), HandedIn::Kind::HandIn},
          std::tuple{kRecordPrefix, QByteArrayView(kFirstLine), HandedIn::Kind::Record}}) {
        if (!head.startsWith(prefix))
            continue;
        // The version, up to the line's end: "1" and nothing else is ours.
        const QByteArrayView version = known.sliced(prefix.size()).chopped(1);
        // With "1" known, "1\n" is ours; "12\n" also starts with "1" but goes on with "2", so it
        // is Newer, as is a "1" with no line end after it.
        QByteArrayView rest = head.sliced(prefix.size());
        if (!rest.startsWith(version))
            return HandedIn::Kind::Newer;
        rest = rest.sliced(version.size());
        return rest.startsWith('\n') || rest.startsWith("\r\n") ? kind : HandedIn::Kind::Newer;
    }
    return HandedIn::Kind::NotARecord;
}

HandedIn readHandedIn(const QByteArray& bytes)
{
    HandedIn read;
    // The mark, either first line and a CR LF take 23 bytes, so 64 are enough.
    read.kind = kindOf(bytes.first(qMin<qsizetype>(bytes.size(), 64)));
    const QByteArrayView all = withoutByteOrderMark(bytes);
    if (read.kind == HandedIn::Kind::Record) {
        read.contents = parseRecord(all.toByteArray());
        if (read.contents.state == RecordContents::State::Unreadable)
            read.kind = HandedIn::Kind::Newer;
        return read;
    }
    if (read.kind != HandedIn::Kind::HandIn)
        return read;

    // The header's lines up to the summary; then the record's lines from their first line on.
    qsizetype from = all.indexOf('\n') + 1;
    // kindOf has already found the first line's end, so `from` stands on the second line. Lines
    // with other keys, the summary's among them, are skipped.
    while (from < all.size()) {
        qsizetype end = all.indexOf('\n', from);
        if (end < 0)
            end = all.size();
        QByteArrayView line = all.sliced(from, end - from);
        if (line.endsWith('\r'))
            line.chop(1);
        // The record's first line is passed along with the rest, and its version is left for
        // parseRecord to judge.
        if (line.startsWith(kRecordPrefix)) {
            read.contents = parseRecord(all.sliced(from).toByteArray());
            if (read.contents.state == RecordContents::State::Unreadable)
                read.kind = HandedIn::Kind::Newer;
            return read;
        }
        // Only the first comma divides, so a comma inside the quoted label stays in the value. A
        // line without a comma gets an empty key, which matches nothing.
        const qsizetype comma = line.indexOf(',');
        const QByteArrayView key = line.first(qMax<qsizetype>(comma, 0));
        const QByteArrayView value = comma < 0 ? QByteArrayView() : line.sliced(comma + 1);
        if (key == "label")
            read.header.label = cleanLabel(unquoted(value));
        else if (key == "date")
            read.header.date = QDate::fromString(QString::fromLatin1(value), Qt::ISODate);
        else if (key == "version")
            read.header.version = QString::fromUtf8(value);
        from = end + 1;
    }
    // The lines ran out before the record's first line; the header read so far is kept.
    read.kind = HandedIn::Kind::Cut;
    return read;
}

QString rememberedLabel(const QString& folder)
{
    const data::FileBytes file = data::readRegularFile(labelPath(folder), kLabelFileBytes);
    // Cleaning also removes the line end that rememberLabel adds.
    return file.opened ? cleanLabel(QString::fromUtf8(file.bytes)) : QString();
}

bool rememberLabel(const QString& folder, const QString& label)
{
    if (folder.isEmpty() || !platform::makePrivateDirectory(folder))
        return false;
    const bool written = platform::replaceFile(labelPath(folder), cleanLabel(label).toUtf8() + '\n');
    platform::persistStateDirectory();
    return written;
}

std::optional<QByteArray> handInBytes(const RecordFile& record, const HandInHeader& header)
{
    const RecordContents contents = record.read();
    if (contents.state == RecordContents::State::Unreadable)
        return std::nullopt;
    return handInText(header, contents);
}

SaveResult saveHandIn(const RecordFile& record, const QString& path, const HandInHeader& header)
{
    // Read before the target is opened, so an unreadable record leaves a file already at `path`
    // untouched.
    const std::optional<QByteArray> bytes = handInBytes(record, header);
    if (!bytes)
        return SaveResult::RecordUnreadable;
    // Written aside and renamed into place: a file handed in is never left half-written.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return SaveResult::NotWritten;
    file.write(*bytes);
    // commit() also fails when the write before it failed, so the write needs no check of its own.
    return file.commit() ? SaveResult::Saved : SaveResult::NotWritten;
}

}  // namespace record
