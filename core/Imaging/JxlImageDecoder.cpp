#include "core/Imaging/JxlImageDecoder.h"

#include "core/Imaging/MagickImageConverter.h"
#include "core/Imaging/QtImageReading.h"

#include <jxl/decode.h>
#include <jxl/decode_cxx.h>
#include <jxl/resizable_parallel_runner.h>
#include <jxl/resizable_parallel_runner_cxx.h>

#include <stdexcept>

namespace mervane::core {

namespace {

[[noreturn]] void fail(const char* what)
{
    throw std::runtime_error(std::string("JPEG XL: ") + what);
}

} // namespace

QSize JxlImageDecoder::probeSize(const QByteArray& bytes)
{
    JxlDecoderPtr decoder = JxlDecoderMake(nullptr);
    if (!decoder || JxlDecoderSubscribeEvents(decoder.get(), JXL_DEC_BASIC_INFO) != JXL_DEC_SUCCESS)
        fail("decoder");
    JxlDecoderSetInput(
        decoder.get(), reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()));
    JxlDecoderCloseInput(decoder.get());
    if (JxlDecoderProcessInput(decoder.get()) != JXL_DEC_BASIC_INFO)
        fail("no header");
    JxlBasicInfo info;
    if (JxlDecoderGetBasicInfo(decoder.get(), &info) != JXL_DEC_SUCCESS)
        fail("no header");
    // The basic info reports the size after the orientation is applied.
    return QSize(static_cast<int>(info.xsize), static_cast<int>(info.ysize));
}

QImage JxlImageDecoder::decode(const QByteArray& bytes)
{
    JxlDecoderPtr decoder = JxlDecoderMake(nullptr);
    if (!decoder)
        fail("decoder");
    JxlResizableParallelRunnerPtr runner = JxlResizableParallelRunnerMake(nullptr);
    if (JxlDecoderSubscribeEvents(decoder.get(), JXL_DEC_BASIC_INFO | JXL_DEC_FULL_IMAGE) != JXL_DEC_SUCCESS
        || JxlDecoderSetParallelRunner(decoder.get(), JxlResizableParallelRunner, runner.get()) != JXL_DEC_SUCCESS)
        fail("decoder");
    JxlDecoderSetKeepOrientation(decoder.get(), JXL_FALSE);
    JxlDecoderSetInput(
        decoder.get(), reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()));
    JxlDecoderCloseInput(decoder.get());

    const JxlPixelFormat format { 4, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0 };
    QImage image;
    for (;;) {
        const JxlDecoderStatus status = JxlDecoderProcessInput(decoder.get());
        switch (status) {
        case JXL_DEC_BASIC_INFO: {
            JxlBasicInfo info;
            if (JxlDecoderGetBasicInfo(decoder.get(), &info) != JXL_DEC_SUCCESS)
                fail("no header");
            const quint64 bytesNeeded = quint64(info.xsize) * info.ysize * 4;
            if (info.xsize == 0 || info.ysize == 0 || info.xsize > 65535 || info.ysize > 65535
                || bytesNeeded > quint64(QtImageReading::AllocationLimitMegabytes) * 1024 * 1024)
                fail("picture too large");
            JxlResizableParallelRunnerSetThreads(
                runner.get(), JxlResizableParallelRunnerSuggestThreads(info.xsize, info.ysize));
            image = QImage(static_cast<int>(info.xsize), static_cast<int>(info.ysize), QImage::Format_RGBA8888);
            if (image.isNull())
                fail("out of memory");
            break;
        }
        case JXL_DEC_NEED_IMAGE_OUT_BUFFER: {
            size_t needed = 0;
            if (image.isNull() || JxlDecoderImageOutBufferSize(decoder.get(), &format, &needed) != JXL_DEC_SUCCESS
                || needed != static_cast<size_t>(image.sizeInBytes()))
                fail("unexpected buffer size");
            if (JxlDecoderSetImageOutBuffer(decoder.get(), &format, image.bits(), needed) != JXL_DEC_SUCCESS)
                fail("output buffer");
            break;
        }
        case JXL_DEC_FULL_IMAGE:
            // The first frame is all the viewer shows.
            MagickImageConverter::setStandardResolution(image);
            return image;
        case JXL_DEC_SUCCESS:
            fail("no frame");
        case JXL_DEC_NEED_MORE_INPUT:
            fail("truncated data");
        default:
            fail("damaged data");
        }
    }
}

} // namespace mervane::core
