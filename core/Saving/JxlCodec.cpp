#include "core/Saving/JxlCodec.h"

#include <jxl/decode_cxx.h>
#include <jxl/encode_cxx.h>
#include <jxl/thread_parallel_runner_cxx.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace mervane::core {
namespace {

// Large enough for any picture the viewer shows; protects against absurd headers.
constexpr std::uint64_t MaxPixels = 1ull << 30;

} // namespace

float JxlCodec::distanceForQuality(int quality)
{
    quality = std::clamp(quality, 1, 100);
    if (quality >= 100)
        return 0.0f;
    if (quality >= 30)
        return 0.1f + static_cast<float>(100 - quality) * 0.09f;
    return 6.4f + std::pow(2.5f, static_cast<float>(30 - quality) / 5.0f) / 6.25f;
}

std::optional<QByteArray> JxlCodec::encode(const QImage& image, std::optional<int> quality)
{
    if (image.isNull())
        return std::nullopt;
    const bool alpha = image.hasAlphaChannel();
    const QImage pixels = image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    const float distance = quality ? distanceForQuality(*quality) : 1.0f;
    const bool lossless = distance == 0.0f;

    auto encoder = JxlEncoderMake(nullptr);
    auto runner = JxlThreadParallelRunnerMake(nullptr, JxlThreadParallelRunnerDefaultNumWorkerThreads());
    if (!encoder || !runner
        || JxlEncoderSetParallelRunner(encoder.get(), JxlThreadParallelRunner, runner.get()) != JXL_ENC_SUCCESS)
        return std::nullopt;

    JxlBasicInfo info;
    JxlEncoderInitBasicInfo(&info);
    info.xsize = static_cast<std::uint32_t>(pixels.width());
    info.ysize = static_cast<std::uint32_t>(pixels.height());
    info.bits_per_sample = 8;
    info.num_color_channels = 3;
    info.alpha_bits = alpha ? 8 : 0;
    info.num_extra_channels = alpha ? 1 : 0;
    info.uses_original_profile = lossless ? JXL_TRUE : JXL_FALSE;
    if (JxlEncoderSetBasicInfo(encoder.get(), &info) != JXL_ENC_SUCCESS)
        return std::nullopt;
    JxlColorEncoding color;
    JxlColorEncodingSetToSRGB(&color, JXL_FALSE);
    if (JxlEncoderSetColorEncoding(encoder.get(), &color) != JXL_ENC_SUCCESS)
        return std::nullopt;

    JxlEncoderFrameSettings* settings = JxlEncoderFrameSettingsCreate(encoder.get(), nullptr);
    if (lossless) {
        if (JxlEncoderSetFrameLossless(settings, JXL_TRUE) != JXL_ENC_SUCCESS)
            return std::nullopt;
    } else if (JxlEncoderSetFrameDistance(settings, distance) != JXL_ENC_SUCCESS) {
        return std::nullopt;
    }

    // Rows must be tightly packed for the encoder.
    const int channels = alpha ? 4 : 3;
    const std::size_t rowBytes = static_cast<std::size_t>(pixels.width()) * static_cast<std::size_t>(channels);
    QByteArray packed(static_cast<qsizetype>(rowBytes * static_cast<std::size_t>(pixels.height())), Qt::Uninitialized);
    for (int y = 0; y < pixels.height(); ++y)
        std::memcpy(packed.data() + rowBytes * static_cast<std::size_t>(y), pixels.constScanLine(y), rowBytes);
    const JxlPixelFormat format { static_cast<std::uint32_t>(channels), JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0 };
    if (JxlEncoderAddImageFrame(settings, &format, packed.constData(), static_cast<std::size_t>(packed.size()))
        != JXL_ENC_SUCCESS)
        return std::nullopt;
    JxlEncoderCloseInput(encoder.get());

    QByteArray output(64 * 1024, Qt::Uninitialized);
    std::size_t used = 0;
    for (;;) {
        auto* next = reinterpret_cast<std::uint8_t*>(output.data()) + used;
        std::size_t available = static_cast<std::size_t>(output.size()) - used;
        const JxlEncoderStatus status = JxlEncoderProcessOutput(encoder.get(), &next, &available);
        used = static_cast<std::size_t>(next - reinterpret_cast<std::uint8_t*>(output.data()));
        if (status == JXL_ENC_SUCCESS)
            break;
        if (status != JXL_ENC_NEED_MORE_OUTPUT)
            return std::nullopt;
        output.resize(output.size() * 2);
    }
    output.resize(static_cast<qsizetype>(used));
    return output;
}

QImage JxlCodec::decode(const QByteArray& data)
{
    auto decoder = JxlDecoderMake(nullptr);
    auto runner = JxlThreadParallelRunnerMake(nullptr, JxlThreadParallelRunnerDefaultNumWorkerThreads());
    if (!decoder || !runner
        || JxlDecoderSetParallelRunner(decoder.get(), JxlThreadParallelRunner, runner.get()) != JXL_DEC_SUCCESS
        || JxlDecoderSubscribeEvents(decoder.get(), JXL_DEC_BASIC_INFO | JXL_DEC_FULL_IMAGE) != JXL_DEC_SUCCESS
        || JxlDecoderSetInput(decoder.get(), reinterpret_cast<const std::uint8_t*>(data.constData()),
               static_cast<std::size_t>(data.size()))
            != JXL_DEC_SUCCESS)
        return {};
    JxlDecoderCloseInput(decoder.get());

    const JxlPixelFormat format { 4, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0 };
    QImage image;
    for (;;) {
        switch (JxlDecoderProcessInput(decoder.get())) {
        case JXL_DEC_BASIC_INFO: {
            JxlBasicInfo info;
            if (JxlDecoderGetBasicInfo(decoder.get(), &info) != JXL_DEC_SUCCESS || info.xsize == 0 || info.ysize == 0
                || std::uint64_t(info.xsize) * info.ysize > MaxPixels)
                return {};
            // Pixel dimensions after the decoder applies the stored orientation.
            const bool swapped = info.orientation >= JXL_ORIENT_TRANSPOSE;
            image = QImage(static_cast<int>(swapped ? info.ysize : info.xsize),
                static_cast<int>(swapped ? info.xsize : info.ysize), QImage::Format_RGBA8888);
            if (image.isNull())
                return {};
            break;
        }
        case JXL_DEC_NEED_IMAGE_OUT_BUFFER: {
            std::size_t needed = 0;
            if (image.isNull() || JxlDecoderImageOutBufferSize(decoder.get(), &format, &needed) != JXL_DEC_SUCCESS
                || needed != static_cast<std::size_t>(image.sizeInBytes())
                || JxlDecoderSetImageOutBuffer(decoder.get(), &format, image.bits(), needed) != JXL_DEC_SUCCESS)
                return {};
            break;
        }
        case JXL_DEC_FULL_IMAGE:
            // The first frame is all the callers need.
            return image;
        case JXL_DEC_SUCCESS:
            return image;
        default:
            return {};
        }
    }
}

} // namespace mervane::core
