#include "data/cp932.h"

#include <QStringDecoder>
#include <QStringEncoder>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace data {

// Qt builds with ICU know CP932 as "windows-31j". Builds without ICU (the official
// Windows ones) have no such codec, so there the system's code page 932 does the work.

QString decodeCp932(const QByteArray& bytes)
{
    QStringDecoder decoder("windows-31j", QStringDecoder::Flag::Stateless);
    if (decoder.isValid()) {
        // ICU substitutes SUB (U+001A) for bytes it cannot map; show them as U+FFFD.
        QString text = decoder.decode(bytes);
        text.replace(QChar(0x1A), QChar::ReplacementCharacter);
        return text;
    }
#ifdef Q_OS_WIN
    if (bytes.isEmpty())
        return {};
    const int length = MultiByteToWideChar(932, 0, bytes.constData(), int(bytes.size()), nullptr, 0);
    QString text(length, Qt::Uninitialized);
    MultiByteToWideChar(932, 0, bytes.constData(), int(bytes.size()), reinterpret_cast<wchar_t*>(text.data()), length);
    return text;
#else
    return QStringDecoder(QStringDecoder::System).decode(bytes);
#endif
}

QByteArray encodeCp932(const QString& text)
{
    QStringEncoder encoder("windows-31j", QStringEncoder::Flag::Stateless);
    if (encoder.isValid())
        return encoder.encode(text);
#ifdef Q_OS_WIN
    const auto* wide = reinterpret_cast<const wchar_t*>(text.utf16());
    const int length = WideCharToMultiByte(932, 0, wide, int(text.size()), nullptr, 0, nullptr, nullptr);
    QByteArray bytes(length, Qt::Uninitialized);
    WideCharToMultiByte(932, 0, wide, int(text.size()), bytes.data(), length, nullptr, nullptr);
    return bytes;
#else
    return QStringEncoder(QStringEncoder::System).encode(text);
#endif
}

}  // namespace data
