#include "core/Saving/JxlCodec.h"

#include <jxl/encode_cxx.h>
#include <jxl/thread_parallel_runner_cxx.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace mervane::core {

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

} // namespace mervane::core
