/*
 * Compresses a picture into a JPEG in memory, with the caller's metadata segments ahead of the
 * pixel data. The public method settles pixel format, quality and segment sizes, then a helper
 * drives libjpeg-turbo and reports success or failure. The library's fatal errors come back to the
 * helper by longjmp, while the output buffer stays with the public method, which copies and frees
 * it.
 */
#include "core/Saving/Jpeg/JpegEncoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace mervane::core {
namespace {

struct JpegEncoderErrors
{
    // Must stay the first member: the library knows only this part, and the error handler casts
    // its address back to the whole struct.
    jpeg_error_mgr base {};
    std::jmp_buf jump {};
};

void jpegEncoderFail(j_common_ptr info)
{
    // libjpeg requires that error_exit does not return, so control jumps back to the setjmp in
    // jpegEncoderRun.
    std::longjmp(reinterpret_cast<JpegEncoderErrors*>(info->err)->jump, 1);
}

void jpegEncoderQuiet(j_common_ptr, int) { }

// Everything that lives across setjmp is reached through pointers, so a longjmp leaves no stale
// local behind; the memory destination's buffer is freed by the caller in both cases.
bool jpegEncoderRun(const QImage* image, int quality, const QList<JpegMetadataCopy::Segment>* segments,
    bool optimiseCoding, unsigned char** buffer, unsigned long* size)
{
    jpeg_compress_struct info {};
    JpegEncoderErrors errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = jpegEncoderFail;
    errors.base.emit_message = jpegEncoderQuiet;
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, buffer, size);
    const bool grey = image->format() == QImage::Format_Grayscale8;
    info.image_width = JDIMENSION(image->width());
    info.image_height = JDIMENSION(image->height());
    info.input_components = grey ? 1 : 4;
    // RGB32 lies in memory as blue, green, red and an unused byte on little-endian machines, which
    // is this layout.
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_EXT_BGRX;
    // The defaults depend on in_color_space, so it is set before; quality, coding and sampling
    // come after, or the defaults would overwrite them.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    info.optimize_coding = optimiseCoding ? TRUE : FALSE;
    if (!grey) {
        // At quality 90 luma and chroma are both 1x1; at 89 luma is 2x2 against 1x1, which halves
        // chroma both ways.
        const int sampling = quality >= 90 ? 1 : 2;
        info.comp_info[0].h_samp_factor = sampling;
        info.comp_info[0].v_samp_factor = sampling;
        info.comp_info[1].h_samp_factor = info.comp_info[1].v_samp_factor = 1;
        info.comp_info[2].h_samp_factor = info.comp_info[2].v_samp_factor = 1;
    }
    jpeg_start_compress(&info, TRUE);
    // Markers may be written only between the start of compression and the first scanline.
    for (const JpegMetadataCopy::Segment& segment : *segments)
        jpeg_write_marker(&info, segment.Marker, reinterpret_cast<const JOCTET*>(segment.Payload.constData()),
            unsigned(segment.Payload.size()));
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(image->constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

std::optional<QByteArray> JpegEncoder::encode(
    const QImage& image, int quality, const QList<JpegMetadataCopy::Segment>& segments, bool optimiseCoding)
{
    if (image.isNull())
        return std::nullopt;
    // The call repeats once at most, as the converted picture is already RGB32.
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_Grayscale8)
        return encode(image.convertToFormat(QImage::Format_RGB32), quality, segments, optimiseCoding);
    // A segment's length field counts itself: longer payloads cannot be written.
    QList<JpegMetadataCopy::Segment> fitting;
    for (const JpegMetadataCopy::Segment& segment : segments) {
        // 65533 bytes plus the 2 of the length field make 65535, the largest 16-bit value. A
        // longer segment is dropped and the picture is still written.
        if (segment.Payload.size() <= 65533)
            fitting.push_back(segment);
    }
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const bool done = jpegEncoderRun(&image, std::clamp(quality, 1, 100), &fitting, optimiseCoding, &buffer, &size);
    std::optional<QByteArray> result;
    if (done && buffer && size > 0)
        result = QByteArray(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);
    return result;
}

} // namespace mervane::core
