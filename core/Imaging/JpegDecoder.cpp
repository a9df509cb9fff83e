#include "core/Imaging/JpegDecoder.h"

#include "core/Imaging/ImageFileBytes.h"
#include "core/Imaging/JpegDecoderBuffers.h"
#include "core/Imaging/MagickImageConverter.h"
#include "core/Imaging/QtImageReading.h"
#include "core/Infrastructure/InputLimits.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <optional>
#include <stdexcept>

#include <jerror.h>
#include <jpeglib.h>

namespace mervane::core {

namespace {

struct ErrorManager
{
    jpeg_error_mgr base {};
    std::jmp_buf jump {};
    bool endedEarly = false;
};

void onError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void onMessage(j_common_ptr info, int level)
{
    // Warnings (level -1): only a premature end of the data counts; trace messages are ignored.
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        reinterpret_cast<ErrorManager*>(info->err)->endedEarly = true;
}

// One decompression into *out. Everything that lives across setjmp is either untouched after it
// or reached through a pointer, so a longjmp leaves no stale local behind.
void run(const ImageFileBytes& bytes, int height, bool swapsSides, QImage* out)
{
    jpeg_decompress_struct info {};
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onError;
    errors.base.emit_message = onMessage;
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_decompress(&info);
        throw std::runtime_error("The JPEG data is damaged.");
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // CMYK and YCCK (Adobe's inverted inks) are left to Qt's reader.
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK) {
        jpeg_destroy_decompress(&info);
        return;
    }
    const bool grey = info.jpeg_color_space == JCS_GRAYSCALE;
    info.out_color_space = grey ? JCS_GRAYSCALE : JCS_EXT_BGRX;
    if (height > 0) {
        const std::optional<QSize> scaled = QtImageReading::scaledSizeForHeight(
            QSize(int(info.image_width), int(info.image_height)), height, swapsSides);
        if (!scaled)
            longjmp(errors.jump, 1);
        const QSize target = *scaled;
        // The largest reduction that keeps both sides at least as large as the target.
        for (unsigned denom : { 8U, 4U, 2U }) {
            if (info.image_width / denom >= static_cast<unsigned>(target.width())
                && info.image_height / denom >= static_cast<unsigned>(target.height())) {
                info.scale_num = 1;
                info.scale_denom = denom;
                break;
            }
        }
        info.dct_method = JDCT_IFAST;
        info.do_fancy_upsampling = FALSE;
    }
    jpeg_calc_output_dimensions(&info);
    const quint64 needed = quint64(info.output_width) * info.output_height * (grey ? 1 : 4);
    if (needed > quint64(QtImageReading::AllocationLimitMegabytes) * 1024 * 1024)
        longjmp(errors.jump, 1);
    *out = JpegDecoderBuffers::allocate(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
        grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    if (out->isNull())
        longjmp(errors.jump, 1);
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[4];
        int count = 0;
        for (; count < 4 && info.output_scanline + unsigned(count) < info.output_height; ++count)
            rows[count] = out->scanLine(static_cast<int>(info.output_scanline) + count);
        jpeg_read_scanlines(&info, rows, static_cast<JDIMENSION>(count));
        if (errors.endedEarly)
            break;
    }
    if (errors.endedEarly) {
        jpeg_destroy_decompress(&info);
        throw std::runtime_error("The JPEG data ends early.");
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    if (errors.endedEarly)
        throw std::runtime_error("The JPEG data ends early.");
}

} // namespace

QImage JpegDecoder::decode(const QString& path)
{
    // Read, not mapped: a file rewritten in place by another program while it is decoded would end
    // the process with SIGBUS through a mapping; a copy costs a few milliseconds beside the decode.
    const ImageFileBytes bytes(path, InputLimits::ImageFileMaxBytes, ImageFileBytes::Access::Read);
    QImage image;
    run(bytes, 0, false, &image);
    if (!image.isNull())
        MagickImageConverter::setStandardResolution(image);
    return image;
}

QImage JpegDecoder::decodeScaled(const QString& path, int height, bool swapsSides)
{
    if (height <= 0)
        throw std::runtime_error("The thumbnail height must be positive.");
    const ImageFileBytes bytes(path, InputLimits::ImageFileMaxBytes, ImageFileBytes::Access::Read);
    QImage image;
    run(bytes, height, swapsSides, &image);
    if (image.isNull())
        return image;
    const int uprightHeight = swapsSides ? image.width() : image.height();
    if (uprightHeight != height) {
        const std::optional<QSize> target = QtImageReading::scaledSizeForHeight(image.size(), height, swapsSides);
        if (!target)
            throw std::runtime_error("The scaled image would be too large.");
        image = image.scaled(*target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    MagickImageConverter::setStandardResolution(image);
    return image;
}

} // namespace mervane::core
