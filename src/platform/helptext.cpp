#include "platform/helptext.h"

#include "data/cp932.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>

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

}  // namespace platform
