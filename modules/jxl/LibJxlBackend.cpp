#include "modules/jxl/LibJxlBackend.h"

#include <jxl/decode.h>
#include <jxl/decode_cxx.h>
#include <jxl/encode_cxx.h>
#include <jxl/resizable_parallel_runner.h>
#include <jxl/resizable_parallel_runner_cxx.h>
#include <jxl/thread_parallel_runner_cxx.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace mervane::modules {

namespace {

[[noreturn]] void fail(const char* what)
{
    throw std::runtime_error(std::string("JPEG XL: ") + what);
}

// For display: a picture coded in the format's own colour space (lossy coding) is asked for in
// sRGB; one that keeps its original colours comes in those. The profile of the pixels the decoder
// will give (empty when it has none to tell).
QByteArray displayProfile(JxlDecoder* decoder, const JxlBasicInfo& info)
{
    if (!info.uses_original_profile) {
        JxlColorEncoding srgb;
        JxlColorEncodingSetToSRGB(&srgb, info.num_color_channels < 3 ? JXL_TRUE : JXL_FALSE);
        JxlDecoderSetPreferredColorProfile(decoder, &srgb);
    }
    size_t size = 0;
    if (JxlDecoderGetICCProfileSize(decoder, nullptr, JXL_COLOR_PROFILE_TARGET_DATA, &size) != JXL_DEC_SUCCESS
        || size == 0)
        return {};
    QByteArray icc(static_cast<qsizetype>(size), Qt::Uninitialized);
    if (JxlDecoderGetColorAsICCProfile(
            decoder, nullptr, JXL_COLOR_PROFILE_TARGET_DATA, reinterpret_cast<uint8_t*>(icc.data()), size)
        != JXL_DEC_SUCCESS)
        return {};
    return icc;
}

} // namespace

QSize LibJxlBackend::probeSize(const QByteArray& bytes)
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

QImage LibJxlBackend::decode(const QByteArray& bytes, quint64 maxBytes, QByteArray* pixelProfile)
{
    JxlDecoderPtr decoder = JxlDecoderMake(nullptr);
    if (!decoder)
        fail("decoder");
    JxlResizableParallelRunnerPtr runner = JxlResizableParallelRunnerMake(nullptr);
    const int events = JXL_DEC_BASIC_INFO | JXL_DEC_FULL_IMAGE | (pixelProfile ? JXL_DEC_COLOR_ENCODING : 0);
    if (JxlDecoderSubscribeEvents(decoder.get(), events) != JXL_DEC_SUCCESS
        || JxlDecoderSetParallelRunner(decoder.get(), JxlResizableParallelRunner, runner.get()) != JXL_DEC_SUCCESS)
        fail("decoder");
    JxlDecoderSetKeepOrientation(decoder.get(), JXL_FALSE);
    JxlDecoderSetInput(
        decoder.get(), reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()));
    JxlDecoderCloseInput(decoder.get());

    const JxlPixelFormat format { 4, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0 };
    QImage image;
    JxlBasicInfo info {};
    for (;;) {
        const JxlDecoderStatus status = JxlDecoderProcessInput(decoder.get());
        switch (status) {
        case JXL_DEC_BASIC_INFO: {
            if (JxlDecoderGetBasicInfo(decoder.get(), &info) != JXL_DEC_SUCCESS)
                fail("no header");
            const quint64 bytesNeeded = quint64(info.xsize) * info.ysize * 4;
            if (info.xsize == 0 || info.ysize == 0 || info.xsize > 65535 || info.ysize > 65535
                || bytesNeeded > maxBytes)
                fail("picture too large");
            JxlResizableParallelRunnerSetThreads(
                runner.get(), JxlResizableParallelRunnerSuggestThreads(info.xsize, info.ysize));
            image = QImage(static_cast<int>(info.xsize), static_cast<int>(info.ysize), QImage::Format_RGBA8888);
            if (image.isNull())
                fail("out of memory");
            break;
        }
        case JXL_DEC_COLOR_ENCODING:
            *pixelProfile = displayProfile(decoder.get(), info);
            break;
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

std::optional<QByteArray> LibJxlBackend::encode(
    const QImage& pixels, float distance, const QByteArray& icc, const QByteArray& exif, const QByteArray& xmp)
{
    if (pixels.format() != QImage::Format_RGBA8888 && pixels.format() != QImage::Format_RGB888)
        return std::nullopt;
    const bool alpha = pixels.format() == QImage::Format_RGBA8888;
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
    // With a profile of its own the picture is coded in that profile's space, not in the encoder's
    // XYB, so that a decoder gives back the values the profile describes (from XYB, a decoder without
    // colour management gives linear sRGB for a profile it cannot name).
    info.uses_original_profile = lossless || !icc.isEmpty() ? JXL_TRUE : JXL_FALSE;
    if (JxlEncoderSetBasicInfo(encoder.get(), &info) != JXL_ENC_SUCCESS)
        return std::nullopt;
    // The source's own profile describes the pixels; sRGB when there is none or the encoder refuses it.
    const bool ownProfile = !icc.isEmpty()
        && JxlEncoderSetICCProfile(encoder.get(), reinterpret_cast<const std::uint8_t*>(icc.constData()),
               static_cast<std::size_t>(icc.size()))
            == JXL_ENC_SUCCESS;
    if (!ownProfile) {
        JxlColorEncoding color;
        JxlColorEncodingSetToSRGB(&color, JXL_FALSE);
        if (JxlEncoderSetColorEncoding(encoder.get(), &color) != JXL_ENC_SUCCESS)
            return std::nullopt;
    }
    // EXIF and XMP travel in boxes of the container, before the picture.
    if (!exif.isEmpty() || !xmp.isEmpty()) {
        if (JxlEncoderUseContainer(encoder.get(), JXL_TRUE) != JXL_ENC_SUCCESS
            || JxlEncoderUseBoxes(encoder.get()) != JXL_ENC_SUCCESS)
            return std::nullopt;
        if (!exif.isEmpty()) {
            // The "Exif" box starts with the offset of the TIFF header within what follows: none.
            QByteArray box(4, '\0');
            box += exif;
            if (JxlEncoderAddBox(encoder.get(), "Exif", reinterpret_cast<const std::uint8_t*>(box.constData()),
                    static_cast<std::size_t>(box.size()), JXL_FALSE)
                != JXL_ENC_SUCCESS)
                return std::nullopt;
        }
        if (!xmp.isEmpty()
            && JxlEncoderAddBox(encoder.get(), "xml ", reinterpret_cast<const std::uint8_t*>(xmp.constData()),
                   static_cast<std::size_t>(xmp.size()), JXL_FALSE)
                != JXL_ENC_SUCCESS)
            return std::nullopt;
        JxlEncoderCloseBoxes(encoder.get());
    }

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

} // namespace mervane::modules

// The module's one entry point: LibraryModule resolves it by this name.
extern "C" Q_DECL_EXPORT mervane::core::IJxlBackend* mervaneCreateJxlBackend()
{
    static mervane::modules::LibJxlBackend backend;
    return &backend;
}
