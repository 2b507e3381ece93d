#include "platform/jpegimage.h"

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE
#include <jerror.h>
#include <jpeglib.h>

namespace platform {
namespace {

struct Decoder {
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    jpeg_progress_mgr progress;
    std::jmp_buf failed;
};

Decoder& decoderOf(j_common_ptr info)
{
    return *reinterpret_cast<Decoder*>(reinterpret_cast<char*>(info) - offsetof(Decoder, info));
}

[[noreturn]] void fail(j_common_ptr info) { std::longjmp(decoderOf(info).failed, 1); }

// Level -1 is a warning; every one but the header notes below means damaged data, which
// libjpeg would otherwise paper over with grey.
void failOnDamage(j_common_ptr info, int level)
{
    if (level >= 0)
        return;  // trace messages
    const int code = info->err->msg_code;
    if (code == JWRN_ADOBE_XFORM || code == JWRN_JFIF_MAJOR || code == JWRN_BOGUS_ICC)
        return;  // notes on headers this loader does not use
    fail(info);
}

void limitScans(j_common_ptr info)
{
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > JpegLimits::kMaxScans)
        fail(info);
}

void discardMessage(j_common_ptr) {}

bool isSensibleSize(JDIMENSION width, JDIMENSION height)
{
    return width > 0 && height > 0 && width <= JpegLimits::kMaxSide && height <= JpegLimits::kMaxSide &&
        qint64(width) * height <= JpegLimits::kMaxPixels;
}

// The decoder's scale n/8, smallest n whose output still covers the box.
int scaleNumerator(JDIMENSION width, JDIMENSION height, QSize box)
{
    if (box.isEmpty())
        return 8;
    for (int n = 1; n < 8; ++n) {
        if ((qint64(width) * n + 7) / 8 >= box.width() && (qint64(height) * n + 7) / 8 >= box.height())
            return n;
    }
    return 8;
}

// Adobe writes CMYK inverted, as every CMYK JPEG a photograph tool makes is.
void cmykToRgb(QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        auto* pixel = reinterpret_cast<QRgb*>(image.scanLine(y));
        const auto* cmyk = reinterpret_cast<const uchar*>(pixel);
        for (int x = 0; x < image.width(); ++x, cmyk += 4) {
            const int k = cmyk[3];
            pixel[x] = qRgb(cmyk[0] * k / 255, cmyk[1] * k / 255, cmyk[2] * k / 255);
        }
    }
}

// Kept apart so that the jump back from libjpeg skips no destructor: only plain data lives
// in this frame, and `image` belongs to the caller.
bool decodeInto(const QByteArray& bytes, QSize box, QImage& image)
{
    Decoder d;
    d.info.err = jpeg_std_error(&d.errors);
    d.errors.error_exit = fail;
    d.errors.emit_message = failOnDamage;
    d.errors.output_message = discardMessage;
    if (setjmp(d.failed)) {
        jpeg_destroy_decompress(&d.info);
        return false;
    }
    jpeg_create_decompress(&d.info);
    d.info.mem->max_memory_to_use = JpegLimits::kMaxDecoderMemory;
    d.progress.progress_monitor = limitScans;
    d.info.progress = &d.progress;
    jpeg_mem_src(&d.info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));

    jpeg_read_header(&d.info, TRUE);
    if (!isSensibleSize(d.info.image_width, d.info.image_height))
        fail(reinterpret_cast<j_common_ptr>(&d.info));
    const bool cmyk = d.info.jpeg_color_space == JCS_CMYK || d.info.jpeg_color_space == JCS_YCCK;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    d.info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;  // the bytes of a QRgb
#else
    d.info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_XRGB;
#endif
    d.info.scale_num = unsigned(scaleNumerator(d.info.image_width, d.info.image_height, box));
    d.info.scale_denom = 8;
    d.info.dct_method = JDCT_ISLOW;

    jpeg_start_decompress(&d.info);
    image = QImage(int(d.info.output_width), int(d.info.output_height), QImage::Format_RGB32);
    if (image.isNull())
        fail(reinterpret_cast<j_common_ptr>(&d.info));
    while (d.info.output_scanline < d.info.output_height) {
        JSAMPROW row = image.scanLine(int(d.info.output_scanline));
        jpeg_read_scanlines(&d.info, &row, 1);
    }
    jpeg_finish_decompress(&d.info);  // reads on to the end marker; a missing one fails
    jpeg_destroy_decompress(&d.info);
    if (cmyk)
        cmykToRgb(image);
    return true;
}

}  // namespace

bool looksLikeJpeg(const QByteArray& bytes)
{
    return bytes.size() >= 3 && bytes[0] == '\xFF' && bytes[1] == '\xD8' && bytes[2] == '\xFF';
}

QImage decodeJpeg(const QByteArray& bytes, QSize box)
{
    QImage image;
    if (!decodeInto(bytes, box, image))
        return {};
    if (!box.isEmpty() && image.size() != box)
        image = image.scaled(box, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

}  // namespace platform
