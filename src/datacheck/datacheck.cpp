#include "datacheck/datacheck.h"

#include "data/catalogue.h"
#include "data/cp932.h"
#include "data/itemreader.h"
#include "data/recordtable.h"
#include "data/regularfile.h"
#include "data/specimens.h"
#include "datacheck/textboxes.h"
#include "platform/pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <vector>

namespace datacheck {

namespace {

using data::RecordTable;

constexpr int kFields = RecordTable::kFieldsPerRecord;
constexpr int kFileRecords = data::kRockCount + 1;  // the header row and the twelve rocks

// The findings in line order (those on one line in the order found), keeping only the first
// CheckReport::kKept of them and counting the rest, so that memory stays bounded.
class Findings
{
public:
    void append(Finding finding)
    {
        ++total_;
        const Entry entry{finding.line, total_};
        if (kept_.size() == std::size_t(CheckReport::kKept) && !(entry < kept_.back().first))
            return;
        const auto at = std::upper_bound(kept_.begin(), kept_.end(), entry,
                                         [](const Entry& e, const auto& k) { return e < k.first; });
        kept_.insert(at, {entry, std::move(finding)});
        if (kept_.size() > std::size_t(CheckReport::kKept))
            kept_.pop_back();
    }
    bool isEmpty() const { return total_ == 0; }

    void moveInto(CheckReport& report)
    {
        report.total = total_;
        for (auto& [entry, finding] : kept_)
            report.findings.append(std::move(finding));
    }

private:
    struct Entry {
        int line;
        qsizetype order;
        bool operator<(const Entry& other) const
        {
            return line != other.line ? line < other.line : order < other.order;
        }
    };
    std::vector<std::pair<Entry, Finding>> kept_;
    qsizetype total_ = 0;
};

// Where one item of the file begins.
struct ItemPlace {
    int line;
    int indexOnLine;  // 1-based
    bool quoteOpen;
};

// A text short enough to quote in a one-line finding.
QString quoted(const QString& text)
{
    constexpr int kMax = 20;
    return u"「"_qs + (text.size() > kMax ? text.left(kMax) + u'…' : text) + u"」"_qs;
}

// The bytes as the program reads them: at most the size limit, cut back to a line end.
QByteArray bytesAsRead(QByteArray bytes, bool cut)
{
    if (cut) {
        qsizetype end = bytes.size();
        while (end > 0 && bytes[end - 1] != '\n' && bytes[end - 1] != '\r')
            --end;
        bytes.truncate(end);
    }
    return bytes;
}

int lineOfByte(const QByteArray& bytes, qsizetype at)
{
    int line = 1;
    for (qsizetype i = 0; i < at && i < bytes.size(); ++i) {
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n')))
            ++line;
    }
    return line;
}

// The encoding findings. True when the file is UTF-8: then every text is garbled and nothing
// else about it is worth reporting before it is saved again.
bool checkEncoding(const QByteArray& bytes, const QString& text, Findings& findings)
{
    const bool bom = bytes.startsWith("\xEF\xBB\xBF");
    const qsizetype firstNonAscii =
        std::find_if(bytes.begin(), bytes.end(), [](char c) { return uchar(c) >= 0x80; }) - bytes.begin();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString asUtf8 = utf8.decode(bytes);  // the decoder decodes only when converted
    Q_UNUSED(asUtf8);
    const bool isUtf8 = firstNonAscii < bytes.size() && !utf8.hasError();
    const QString save = u"メモ帳などで、文字コードを「ANSI」か「Shift_JIS」にして保存し直してください。"_qs;
    if (isUtf8) {
        if (bom)
            findings.append(
                {1, u"UTF-8（BOM付き）で保存されています。このままでは文字化けして表示されます。"_qs + save});
        else
            findings.append({lineOfByte(bytes, firstNonAscii),
                             u"UTF-8 で保存されています（この行から文字化けします）。"_qs + save});
        return true;
    }
    if (bom)
        findings.append(
            {1, u"ファイルの先頭に BOM（UTF-8 の印）があり、1項目めの前に余分な文字が入ります。"_qs + save});
    // Bytes that are not Shift_JIS show as � in the windows; one finding per line.
    int lastLine = 0;
    int line = 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QChar::ReplacementCharacter && line != lastLine) {
            findings.append({line, u"Shift_JIS（CP932）では読めない文字があり、「�」と表示されます。"_qs});
            lastLine = line;
        }
        if (c == u'\n' || (c == u'\r' && (i + 1 >= text.size() || text[i + 1] != u'\n')))
            ++line;
    }
    return false;
}

QString recordRange(int first, int last)
{
    QString range = first == last ? u"%1件目"_qs.arg(first) : u"%1件目～%2件目"_qs.arg(first).arg(last);
    const int firstRock = std::max(first - 1, 1);
    const int lastRock = std::min(last - 1, data::kRockCount);
    if (firstRock <= lastRock) {
        range += firstRock == lastRock ? u"（%1の行）"_qs.arg(data::rockName(firstRock))
                                       : u"（%1～%2の行）"_qs.arg(data::rockName(firstRock), data::rockName(lastRock));
    }
    return range;
}

// The lines that do not hold exactly eleven items, and the records each one shifts: from the
// record it begins in to the last record that no longer lies on a line of its own.
void checkItemCounts(const std::vector<ItemPlace>& items, int records, Findings& findings)
{
    auto recordOf = [](std::size_t item) { return int(item / kFields) + 1; };
    // A record lies whole on one line of exactly eleven items.
    auto aligned = [&](int record) {
        const std::size_t first = std::size_t(record - 1) * kFields;
        const std::size_t last = first + kFields - 1;
        if (last >= items.size() || items[first].indexOnLine != 1 || items[last].line != items[first].line)
            return false;
        return last + 1 >= items.size() || items[last + 1].line != items[first].line;
    };
    for (std::size_t i = 0; i < items.size();) {
        std::size_t end = i;
        while (end < items.size() && items[end].line == items[i].line)
            ++end;
        const int count = int(end - i);
        if (count != kFields) {
            const int first = std::min({recordOf(i), records, kFileRecords});
            int last = first;
            // Records after the rocks' are never shown.
            while (last + 1 <= std::min(records, kFileRecords) && !aligned(last + 1))
                ++last;
            QString text = u"項目が%1個あります（1行に11個のはずです）。"_qs.arg(count);
            if (!aligned(first) || first < last)
                text += u"このため %1 のレコードがずれて読まれます。"_qs.arg(recordRange(first, last));
            findings.append({items[i].line, text});
        }
        i = end;
    }
}

// The differing middle of two texts, once their common start and end are taken off.
std::pair<QString, QString> difference(const QString& a, const QString& b)
{
    qsizetype start = 0;
    while (start < a.size() && start < b.size() && a[start] == b[start])
        ++start;
    qsizetype end = 0;
    while (end < a.size() - start && end < b.size() - start && a[a.size() - 1 - end] == b[b.size() - 1 - end])
        ++end;
    return {a.mid(start, a.size() - start - end), b.mid(start, b.size() - start - end)};
}

QString shown(const QString& part)
{
    if (part.isEmpty())
        return u"（なし）"_qs;
    QString text = part;
    text.replace(u' ', u"␣"_qs);  // a half-width space, else invisible in the report
    return quoted(text);
}

void checkNames(const RecordTable& table, int records, const std::vector<ItemPlace>& items, Findings& findings)
{
    for (int rock = 1; rock <= data::kRockCount; ++rock) {
        const int record = data::dataRowOf(rock);
        if (record > records)
            break;
        const QString written = table.field(record, 1);
        const QString name = data::rockName(rock);
        if (written == name)
            continue;
        const auto [wrong, right] = difference(written, name);
        const QString caption = QString::fromUtf8(data::rock(rock).buttons[0].caption);
        findings.append({items[std::size_t(record - 1) * kFields].line,
                         u"岩石の名前 %1 が、ボタン「%2」の %3 と合いません（%4 のところが %5 になっています）。"
                         "この岩石はクイズで正解になりません。"_qs.arg(quoted(written), caption, quoted(name),
                                                                       shown(right), shown(wrong))});
    }
}

void checkFits(const RecordTable& table, int records, const std::vector<ItemPlace>& items, Findings& findings)
{
    for (int record = 1; record <= std::min(records, kFileRecords); ++record) {
        for (int field = 1; field <= kFields; ++field) {
            const std::size_t item = std::size_t(record - 1) * kFields + std::size_t(field - 1);
            if (item >= items.size())
                break;
            const QString& text = table.field(record, field);
            QStringList windows;
            QString detail;
            for (const TextBox& box : textBoxes()) {
                if (box.field != field || box.header != (record == data::kHeaderRow) || box.shows == Shows::Scrolls)
                    continue;
                const Fit fit = measure(text, box);
                if (fit.whole())
                    continue;
                if (!windows.contains(windowTitleOf(box)))
                    windows << windowTitleOf(box);
                if (detail.isEmpty())
                    detail = box.shows == Shows::OneLine
                        ? u"幅 %1 ピクセルのらんに %2 ピクセル"_qs.arg(fit.holds).arg(std::ceil(fit.needs))
                        : u"%1 行のらんに %2 行"_qs.arg(fit.holds).arg(fit.needs);
            }
            if (!windows.isEmpty())
                findings.append({items[item].line,
                                 u"%1項目めの %2 が、%3 のらんに入りきりません（%4）。"_qs.arg(field).arg(
                                     quoted(text), windows.join(u'、'), detail)});
        }
    }
}

}  // namespace

CheckReport checkDataFile(const QString& path)
{
    CheckReport report;
    data::FileBytes file = data::readRegularFile(path, RecordTable::kMaxFileBytes);
    if (!file.opened)
        return report;
    report.readable = true;
    Findings findings;

    // What pupils see: the program's own read.
    RecordTable table;
    qint16 records = 0;
    const data::ReadEnd end = data::readRecords(table, records, file.bytes, file.cut);

    // Where each item begins, over the same text.
    const QByteArray bytes = bytesAsRead(file.bytes, file.cut);
    const QString text = data::decodeCp932(bytes);
    std::vector<ItemPlace> items;
    data::ItemReader reader(text);
    int lineIndex = 0;
    int line = 0;
    while (!reader.atEnd()) {
        reader.next();
        lineIndex = reader.itemLine() == line ? lineIndex + 1 : 1;
        line = reader.itemLine();
        items.push_back({line, lineIndex, reader.itemQuoteOpen()});
    }

    if (!checkEncoding(bytes, text, findings)) {
        for (const ItemPlace& item : items) {
            if (item.quoteOpen)
                findings.append({item.line,
                                 u"%1項目めのダブルクォーテーション（\"）が閉じていません。"
                                 "その項目は行の終わりまでになります。"_qs.arg(item.indexOnLine)});
        }
        checkItemCounts(items, records, findings);
        const int readRecords = std::min<int>(records, RecordTable::kRecords);
        checkNames(table, readRecords, items, findings);
        checkFits(table, readRecords, items, findings);
        if (end == data::ReadEnd::TooManyRecords)
            findings.append({items[std::size_t(RecordTable::kRecords) * kFields].line,
                             u"レコードが22件をこえています。ここ（23件目）から後は読まれません。"_qs});
        if (records < kFileRecords && end != data::ReadEnd::StoppedAtSizeLimit)
            findings.append({items.empty() ? 1 : items.back().line,
                             u"レコードが%1件しかありません（見出しと12の岩石で13件のはずです）。"_qs.arg(records)});
    }
    if (file.cut)
        findings.append(
            {lineOfByte(bytes, bytes.size()), u"ファイルが4MBをこえているので、ここから後は読まれません。"_qs});

    findings.moveInto(report);
    return report;
}

PictureReport checkPictures(const QString& folder)
{
    PictureReport report;
    report.folderFound = QFileInfo(folder).isDir();
    if (!report.folderFound)
        return report;
    // Read at the image quiz's size: a picture is damaged for the check exactly when the quiz
    // could not show it.
    const QSize quizBox(377, 281);
    for (int rock = 1; rock <= data::kRockCount; ++rock) {
        const data::SpecimenScan scan = data::scanSpecimens(rock, folder);
        RockPictures pictures{rock, {}, {}, scan.refused};
        for (const data::Specimen& specimen : scan.specimens) {
            const QString name = QFileInfo(specimen.path).fileName();
            (platform::loadPicture(specimen.path, quizBox).isNull() ? pictures.unreadable : pictures.shown) << name;
        }
        report.rocks << pictures;
    }
    return report;
}

}  // namespace datacheck
