#include "data/cp932.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QtGlobal>

#ifdef Q_OS_WIN
#include <qt_windows.h>

#include <algorithm>
#endif
#ifdef Q_OS_WASM
#include <emscripten.h>

// The browser's Shift_JIS decoder is CP932's (the encoding standard's index holds the NEC and IBM
// extensions, and 0x8160 is U+FF5E). A byte or a pair that names nothing becomes U+FFFD, except
// 0x80, which it passes through as U+0080. Each byte gives at most one UTF-16 unit.
EM_JS(int, decodeShiftJisInBrowser, (const char* bytes, int size, char16_t* out), {
    var text = new TextDecoder("shift_jis").decode(HEAPU8.subarray(bytes, bytes + size));
    for (var i = 0; i < text.length; ++i)
        HEAPU16[(out >> 1) + i] = text.charCodeAt(i);
    return text.length;
});
#endif

namespace data {

#ifdef Q_OS_WIN
namespace {

// What code page 932 decodes, read the same whatever the system's own code page is, with the
// bytes that name no character shown as U+FFFD, as on Linux: the system itself maps 0x80, 0xA0
// and 0xFD-0xFF to characters of its own and a bad pair to a katakana middle dot.
bool isLead(uchar b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool isTrail(uchar b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }
bool namesNothing(uchar b) { return b == 0x80 || b == 0xA0 || b >= 0xFD; }

int toUtf16(const char* bytes, int size, wchar_t* out, int room)
{
    return MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, bytes, size, out, room);
}

QString decodeWithCodePage932(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return {};
    const bool plain = std::none_of(bytes.begin(), bytes.end(), [](char c) { return namesNothing(uchar(c)); });
    if (const int length = plain ? toUtf16(bytes.constData(), int(bytes.size()), nullptr, 0) : 0; length > 0) {
        QString text(length, Qt::Uninitialized);
        toUtf16(bytes.constData(), int(bytes.size()), reinterpret_cast<wchar_t*>(text.data()), length);
        return text;
    }
    // Somewhere a byte names nothing: one character at a time. A lead byte whose next byte cannot
    // follow it is one bad character, and the next byte is read again on its own.
    QString text;
    text.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        const uchar b = uchar(bytes[i]);
        const int width = isLead(b) && i + 1 < bytes.size() && isTrail(uchar(bytes[i + 1])) ? 2 : 1;
        wchar_t unit = 0;
        const bool named =
            !namesNothing(b) && !(width == 1 && isLead(b)) && toUtf16(bytes.constData() + i, width, &unit, 1) == 1;
        text += named ? QChar(unit) : QChar(QChar::ReplacementCharacter);
        i += width;
    }
    return text;
}

}  // namespace
#endif

// Qt builds with ICU know CP932 as "windows-31j". Builds without ICU (the official
// Windows ones, and the browser's) have no such codec, so there the system's code page 932, or
// the browser's own decoder, does the work.

QString decodeCp932(const QByteArray& bytes)
{
    QStringDecoder decoder("windows-31j", QStringDecoder::Flag::Stateless);
    if (decoder.isValid()) {
        // ICU substitutes SUB (U+001A) for bytes it cannot map; show them as U+FFFD.
        QString text = decoder.decode(bytes);
        text.replace(QChar(0x1A), QChar::ReplacementCharacter);
        return text;
    }
#if defined(Q_OS_WIN)
    return decodeWithCodePage932(bytes);
#elif defined(Q_OS_WASM)
    QString text(bytes.size(), Qt::Uninitialized);
    text.resize(
        decodeShiftJisInBrowser(bytes.constData(), int(bytes.size()), reinterpret_cast<char16_t*>(text.data())));
    text.replace(QChar(0x80), QChar::ReplacementCharacter);
    return text;
#else
    // The build stops where Qt lacks ICU; the system's codec would garble the file unseen.
    qFatal("CP932 (windows-31j) cannot be decoded: this Qt has no ICU");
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
    qFatal("CP932 (windows-31j) cannot be encoded: this Qt has no ICU");
#endif
}

}  // namespace data
