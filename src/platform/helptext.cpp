#include "platform/helptext.h"

#include "data/cp932.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <QStringView>

#include <algorithm>
#include <vector>

namespace platform {
namespace {

// Browsers look for the declaration in the first 1024 bytes.
constexpr qsizetype kPrescanBytes = 1024;

QByteArray declaredCharset(const QByteArray& html)
{
    static const QRegularExpression charset(
        QStringLiteral(R"(<meta[^>]*charset\s*=\s*["']?\s*([A-Za-z0-9._:+-]+))"),
        QRegularExpression::CaseInsensitiveOption);
    const auto match = charset.match(QString::fromLatin1(html.left(kPrescanBytes)));
    return match.hasMatch() ? match.captured(1).toLatin1().toLower() : QByteArray();
}

// Every name under which Windows' Shift-JIS (code page 932) goes.
bool namesCp932(const QByteArray& name)
{
    static const QByteArray names[] = {
        "shift_jis", "shift-jis", "sjis", "x-sjis", "ms_kanji", "csshiftjis",
        "windows-31j", "cp932", "ms932", "x-ms-cp932",
    };
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

bool isOneOf(QStringView name, std::initializer_list<QStringView> names)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Elements that never hold others, and those whose end tag may be left out (a new one, or the
// end of their parent, closes them), so that they never nest by themselves.
bool neverNests(QStringView name)
{
    return isOneOf(name, {u"area", u"base", u"br", u"col", u"embed", u"hr", u"img", u"input", u"link",
                          u"meta", u"param", u"source", u"track", u"wbr", u"p", u"li", u"dt", u"dd",
                          u"tr", u"td", u"th", u"thead", u"tbody", u"tfoot", u"colgroup", u"caption",
                          u"option", u"optgroup", u"html", u"head", u"body"});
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

bool fitsHelpWindow(const QString& html, const HelpPageBounds& bounds)
{
    if (html.size() > bounds.maxCharacters)
        return false;
    std::vector<QString> open;  // the elements that enclose the scan's position, outermost first
    int tables = 0;
    int cells = 0;
    int pictures = 0;
    const qsizetype end = html.size();
    qsizetype at = 0;
    while ((at = html.indexOf(u'<', at)) >= 0) {
        ++at;
        if (html.mid(at, 3) == u"!--") {  // a comment
            const qsizetype close = html.indexOf(u"-->", at + 3);
            at = close < 0 ? end : close + 3;
            continue;
        }
        const bool closing = at < end && html[at] == u'/';
        if (closing)
            ++at;
        const qsizetype nameStart = at;
        while (at < end && (html[at].isLetterOrNumber()))
            ++at;
        const QString name = html.mid(nameStart, at - nameStart).toLower();
        if (name.isEmpty())
            continue;  // "<" as text, or a declaration such as <!DOCTYPE html>
        // Past the tag's attributes, whose quoted values may hold '>'.
        QChar quote;
        for (; at < end; ++at) {
            const QChar c = html[at];
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == u'"' || c == u'\'') {
                quote = c;
            } else if (c == u'>') {
                break;
            }
        }
        if (closing) {
            // As HTML does, an end tag closes its element and whatever was left open inside it;
            // one that matches nothing open is ignored.
            const auto match = std::find(open.rbegin(), open.rend(), name);
            if (match != open.rend()) {
                const auto first = match.base() - 1;
                tables -= int(std::count(first, open.end(), QStringLiteral("table")));
                open.erase(first, open.end());
            }
            continue;
        }
        if (name == u"td" || name == u"th")
            ++cells;
        else if (name == u"img")
            ++pictures;
        if (cells > bounds.maxTableCells || pictures > bounds.maxPictures)
            return false;
        if (name == u"script" || name == u"style") {  // their text is no markup
            const qsizetype close = html.indexOf(QStringLiteral("</") + name, at, Qt::CaseInsensitive);
            at = close < 0 ? end : close;
            continue;
        }
        if (neverNests(name))
            continue;
        open.push_back(name);
        if (name == u"table")
            ++tables;
        if (int(open.size()) > bounds.maxNesting || tables > bounds.maxTableNesting)
            return false;
    }
    return true;
}

}  // namespace platform
