#include "help/helptext.h"

#include "data/cp932.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringView>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <limits>
#include <vector>

namespace platform {
namespace {

// Browsers look for the declaration in the first 1024 bytes.
constexpr qsizetype kPrescanBytes = 1024;

QByteArray declaredCharset(const QByteArray& html)
{
    static const QRegularExpression charset(QStringLiteral(R"(<meta[^>]*charset\s*=\s*["']?\s*([A-Za-z0-9._:+-]+))"),
                                            QRegularExpression::CaseInsensitiveOption);
    const auto match = charset.match(QString::fromLatin1(html.left(kPrescanBytes)));
    return match.hasMatch() ? match.captured(1).toLatin1().toLower() : QByteArray();
}

// Every name under which Windows' Shift-JIS (code page 932) goes.
bool namesCp932(const QByteArray& name)
{
    static const QByteArray names[] = {
        "shift_jis",  "shift-jis",   "sjis",  "x-sjis", "ms_kanji",
        "csshiftjis", "windows-31j", "cp932", "ms932",  "x-ms-cp932",
    };
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// Elements Qt's reader never gives children: what follows one is placed beside it.
bool holdsNothing(QStringView name) { return name == u"img" || name == u"br" || name == u"hr" || name == u"meta"; }

// A name as Qt's reader reads a tag's: up to a space, '>', "/>", '<' or '='. A quoted name
// (Qt reads the quote's content, references and all) is returned empty: it matches nothing.
QString tagName(QStringView html, qsizetype& at)
{
    const qsizetype start = at;
    if (at < html.size() && (html[at] == u'"' || html[at] == u'\''))
        return {};
    while (at < html.size()) {
        const QChar c = html[at];
        if (c == u'>' || c == u'<' || c == u'=' || c.isSpace() ||
            (c == u'/' && at + 1 < html.size() && html[at + 1] == u'>'))
            break;
        ++at;
    }
    return html.mid(start, at - start).toString().toLower();
}

// The most elements Qt's reader can hold open inside one another, or a count above it. Every
// '<' that does not begin an end tag or a "<!" declaration may open an element, even one that
// a comment, a quoted value or a script hides from Qt; an end tag closes only when its name is
// exactly one that is open, and then no more than Qt closes. Qt closes more on its own (a new
// <p>, <li> or <td>), so a page should close what it opens.
int mostNesting(QStringView html, int bound)
{
    std::vector<QString> open;
    qsizetype at = 0;
    while ((at = html.indexOf(u'<', at)) >= 0) {
        ++at;
        while (at < html.size() && html[at].isSpace())
            ++at;
        if (at < html.size() && html[at] == u'!')
            continue;
        const bool closing = at < html.size() && html[at] == u'/';
        if (closing)
            ++at;
        const QString name = tagName(html, at);
        if (closing) {
            if (name.isEmpty())
                continue;
            const auto match = std::find(open.rbegin(), open.rend(), name);
            if (match != open.rend())
                open.erase(match.base() - 1, open.end());
        } else if (!holdsNothing(name)) {
            open.push_back(name.isEmpty() ? QStringLiteral("\"") : name);  // "\"": matches no end tag
            if (int(open.size()) > bound)
                break;
        }
    }
    return int(open.size());
}

// Whether a character reference spells a letter or a digit, as Qt decodes "&#…;" (at most
// eight characters before the ';'). No help page needs one; with none, every tag and attribute
// name and number of a page is written out and can be counted.
bool spellsLetterOrDigit(QStringView html)
{
    for (qsizetype at = 0; (at = html.indexOf(u"&#", at)) >= 0;) {
        at += 2;
        const qsizetype semicolon = html.indexOf(u';', at);
        if (semicolon < 0 || semicolon - at > 8)
            continue;
        QStringView code = html.mid(at, semicolon - at);
        int base = 10;
        if (code.startsWith(u'x', Qt::CaseInsensitive)) {
            code = code.mid(1);
            base = 16;
        }
        bool ok = false;
        const uint character = code.toUInt(&ok, base);
        if (ok && character < 0x80 && QChar(character).isLetterOrNumber())
            return true;
    }
    return false;
}

// Qt widens a table to the sum of a row's column spans, each at most this.
constexpr qint64 kMostColumnSpan = 20480;

// The columns that the "colspan" values of a page may add. A value that is not plainly
// written counts as the widest span.
qint64 mostSpannedColumns(QStringView html)
{
    qint64 columns = 0;
    for (qsizetype at = 0; (at = html.indexOf(u"colspan", at, Qt::CaseInsensitive)) >= 0;) {
        at += 7;
        while (at < html.size() &&
               (html[at].isSpace() || html[at] == u'=' || html[at] == u'"' || html[at] == u'\'' || html[at] == u'+'))
            ++at;
        qsizetype digits = at;
        while (digits < html.size() && html[digits] >= u'0' && html[digits] <= u'9')
            ++digits;
        const qint64 span = digits == at || digits - at > 5
            ? kMostColumnSpan
            : std::min(html.mid(at, digits - at).toLongLong(), kMostColumnSpan);
        columns += span;
    }
    return columns;
}

// Start tags of the name: '<', spaces, perhaps a quote, the name (names are written out).
qint64 startTags(QStringView html, QStringView name)
{
    qint64 count = 0;
    for (qsizetype at = 0; (at = html.indexOf(name, at, Qt::CaseInsensitive)) >= 0; ++at) {
        qsizetype before = at - 1;
        if (before >= 0 && (html[before] == u'"' || html[before] == u'\''))
            --before;
        while (before >= 0 && html[before].isSpace())
            --before;
        count += before >= 0 && html[before] == u'<';
    }
    return count;
}

// Rows by columns that the page's tables could at most make: every row needs a <tr> (or a
// cell outside one, for which Qt makes one), every column a cell or a span.
qint64 mostTableGrid(QStringView html)
{
    const qint64 cells = startTags(html, u"td") + startTags(html, u"th");
    const qint64 rows = startTags(html, u"tr") + cells;
    return rows * (cells + mostSpannedColumns(html));
}

// A document that only reads a page: every resource it asks for is empty (nothing comes from
// the disk), and it is never laid out.
class ReadOnlyPage : public QTextDocument
{
protected:
    QVariant loadResource(int, const QUrl&) override { return QByteArray(); }
};

// Whether Qt's reading of the page stays within the bounds of tables and pictures.
bool fitsAsRead(const QString& html, const HelpPageBounds& bounds)
{
    ReadOnlyPage page;
    page.setHtml(html);
    struct Frame {
        QTextFrame* frame;
        int tables;  // tables around it, itself included
    };
    std::vector<Frame> frames{{page.rootFrame(), 0}};
    qint64 cells = 0;
    while (!frames.empty()) {
        const Frame f = frames.back();
        frames.pop_back();
        int tables = f.tables;
        if (const auto* table = qobject_cast<const QTextTable*>(f.frame)) {
            ++tables;
            cells += qint64(table->rows()) * table->columns();
            if (tables > bounds.maxTableNesting || cells > bounds.maxTableCells)
                return false;
        }
        for (QTextFrame* child : f.frame->childFrames())
            frames.push_back({child, tables});
    }
    int pictures = 0;
    for (QTextBlock block = page.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                pictures += it.fragment().length();
        }
        if (pictures > bounds.maxPictures)
            return false;
    }
    return true;
}

}  // namespace

QString decodeHelpPage(const QByteArray& html)
{
    if (const auto bom = QStringConverter::encodingForData(html))
        return QStringDecoder(*bom).decode(html);
    const QByteArray name = declaredCharset(html);
    if (!name.isEmpty() && !namesCp932(name)) {
        QStringDecoder decoder(name.constData());
        if (decoder.isValid())
            return decoder.decode(html);
    }
    return data::decodeCp932(html);
}

QString decodeHelpText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? data::decodeCp932(bytes) : text;
}

int styleRuleCount(QStringView css)
{
    return int(std::min<qsizetype>(css.count(u'{'), std::numeric_limits<int>::max()));
}

bool fitsHelpWindow(const QString& html, const HelpPageBounds& bounds)
{
    // What Qt's reader could at most make of the page, counted before it reads it.
    if (html.size() > bounds.maxCharacters || html.count(u'<') > bounds.maxMarkup ||
        styleRuleCount(html) > bounds.maxStyleRules || spellsLetterOrDigit(html) ||
        mostNesting(html, bounds.maxNesting) > bounds.maxNesting || mostTableGrid(html) > bounds.maxTableGrid)
        return false;
    // Within those, Qt reads it in good time; what its layout costs is measured on its reading.
    return fitsAsRead(html, bounds);
}

}  // namespace platform
