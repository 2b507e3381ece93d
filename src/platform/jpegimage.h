#pragma once
// Decoding a JPEG from memory for a picture box, with the checks that Qt's reader lacks:
// Qt's JPEG reader fills a cut-off or damaged stream with grey and reports success, and it
// decodes a progressive file of a thousand scans at whatever time and memory that costs.
//
// Here every warning of libjpeg about the stream's data (premature end, bad Huffman code,
// extraneous bytes, an inconsistent progression) fails the picture, as do a header beyond
// kMaxSide or kMaxPixels, more than kMaxScans scans and more than kMaxDecoderMemory of
// the decoder's working memory (a progressive file keeps all its coefficients at once).

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace platform {

struct JpegLimits {
    // Beyond any camera's photograph (a 100-megapixel back is 11648 × 8736).
    static constexpr int kMaxSide = 16384;
    static constexpr qint64 kMaxPixels = 100'000'000;
    // A progressive photograph has about ten scans; libjpeg's own scripts never exceed a dozen.
    static constexpr int kMaxScans = 100;
    // Enough for a progressive 85-megapixel photograph with 4:2:0 colour.
    static constexpr long kMaxDecoderMemory = 256L * 1024 * 1024;
};

// True when the bytes begin like a JPEG (start-of-image, then a marker).
bool looksLikeJpeg(const QByteArray& bytes);

// Decodes at the smallest of the decoder's scales (n/8) that still covers `box`, then scales
// smoothly to exactly `box`; an empty box keeps the picture's own size. A null image on any
// failure.
QImage decodeJpeg(const QByteArray& bytes, QSize box);

}  // namespace platform
