/*
 * Reads and writes JPEG XL pictures held in memory through libjxl. Reading hands the decoder the
 * whole input and closes it, then loops over the decoder's statuses, each of which says what can
 * be fetched or must be supplied next: header, profile, pixel buffer. Encoding fixes the picture's
 * properties, profile and metadata boxes before the first frame, then feeds rows and drains output
 * one band after another. Probing and decoding report trouble by exceptions, while encoding and
 * the decodability test answer with an empty optional or false. Each call makes its own decoder or
 * encoder and leaves nothing behind for the next.
 */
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

// Being noreturn, it may end a switch case without a break, as the closing cases of decode() do.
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
        // Grey pictures have fewer than three colour channels and need the grey form of sRGB. The
        // preference set here may be refused without harm to the answer: the query below asks
        // about the pixels as they will really come out.
        JxlColorEncodingSetToSRGB(&srgb, info.num_color_channels < 3 ? JXL_TRUE : JXL_FALSE);
        JxlDecoderSetPreferredColorProfile(decoder, &srgb);
    }
    size_t size = 0;
    // TARGET_DATA means the profile of the decoded pixels, not the one of the original picture.
    // The length has to be asked for first, to size the array that the second call fills.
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

// Basic info is the one event subscribed, so the decoder stops right after the header and no
// pixels are decoded. Any other status, for cut-off or foreign data alike, throws.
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

// Gives the first complete frame as RGBA. The decoder merges layers by default, so a picture that
// encode() wrote in bands comes back whole here. maxBytes limits the pixel buffer of the result,
// not the decoder's own working memory. pixelProfile may be null when the caller has no use for
// the profile.
QImage LibJxlBackend::decode(const QByteArray& bytes, quint64 maxBytes, QByteArray* pixelProfile)
{
    JxlDecoderPtr decoder = JxlDecoderMake(nullptr);
    if (!decoder)
        fail("decoder");
    JxlResizableParallelRunnerPtr runner = JxlResizableParallelRunnerMake(nullptr);
    // The colour event is subscribed only with a place to store the profile, because its case
    // below writes through the pointer unchecked.
    const int events = JXL_DEC_BASIC_INFO | JXL_DEC_FULL_IMAGE | (pixelProfile ? JXL_DEC_COLOR_ENCODING : 0);
    if (JxlDecoderSubscribeEvents(decoder.get(), events) != JXL_DEC_SUCCESS
        || JxlDecoderSetParallelRunner(decoder.get(), JxlResizableParallelRunner, runner.get()) != JXL_DEC_SUCCESS)
        fail("decoder");
    // False lets the decoder turn the picture itself, so the size in the basic info and the pixels
    // agree and are both upright.
    JxlDecoderSetKeepOrientation(decoder.get(), JXL_FALSE);
    JxlDecoderSetInput(
        decoder.get(), reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()));
    JxlDecoderCloseInput(decoder.get());

    // Four 8-bit channels and no row alignment: rows lie width * 4 bytes apart, just as in a
    // QImage of Format_RGBA8888.
    const JxlPixelFormat format { 4, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0 };
    QImage image;
    JxlBasicInfo info {};
    for (;;) {
        const JxlDecoderStatus status = JxlDecoderProcessInput(decoder.get());
        switch (status) {
        case JXL_DEC_BASIC_INFO: {
            if (JxlDecoderGetBasicInfo(decoder.get(), &info) != JXL_DEC_SUCCESS)
                fail("no header");
            // Widened before multiplying, since a 32-bit product could wrap: 65535 x 65535 x 4 is
            // about 17 billion. A picture of 6000 x 4000 needs 96,000,000 bytes. The check comes
            // before the allocation, so an oversized header costs no pixel memory.
            const quint64 bytesNeeded = quint64(info.xsize) * info.ysize * 4;
            if (info.xsize == 0 || info.ysize == 0 || info.xsize > 65535 || info.ysize > 65535
                || bytesNeeded > maxBytes)
                fail("picture too large");
            // The thread count can only be chosen now that the size is known; a small picture does
            // not repay many threads.
            JxlResizableParallelRunnerSetThreads(
                runner.get(), JxlResizableParallelRunnerSuggestThreads(info.xsize, info.ysize));
            image = QImage(static_cast<int>(info.xsize), static_cast<int>(info.ysize), QImage::Format_RGBA8888);
            if (image.isNull())
                fail("out of memory");
            break;
        }
        // Arrives after the basic info, so info is filled, and before the pixels, which is when a
        // preferred output profile can still take effect.
        case JXL_DEC_COLOR_ENCODING:
            *pixelProfile = displayProfile(decoder.get(), info);
            break;
        // The decoder writes straight into the QImage, so both must agree on the size to the byte:
        // 100 x 50 pixels make 20,000 on either side. A null image means that no basic info came
        // first.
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
        // Reached only when the stream ends before any frame was complete, as a complete one
        // returns above.
        case JXL_DEC_SUCCESS:
            fail("no frame");
        // All the bytes were given and the input closed, so a wish for more means that the data
        // stops early.
        case JXL_DEC_NEED_MORE_INPUT:
            fail("truncated data");
        default:
            fail("damaged data");
        }
    }
}

// Takes four QImage formats and returns nothing for others, so the caller converts beforehand; it
// also returns nothing when the encoder refuses a step. A distance of exactly 0 selects lossless
// coding. A bandRows of 0 or less, or one not below the height, writes the picture as a single
// frame.
std::optional<QByteArray> LibJxlBackend::encode(const QImage& pixels, float distance, const QByteArray& icc,
    const QByteArray& exif, const QByteArray& xmp, int bandRows)
{
    const QImage::Format pixelFormat = pixels.format();
    if (pixelFormat != QImage::Format_RGBA8888 && pixelFormat != QImage::Format_RGB888
        && pixelFormat != QImage::Format_RGB32 && pixelFormat != QImage::Format_ARGB32)
        return std::nullopt;
    const bool alpha = pixelFormat == QImage::Format_RGBA8888 || pixelFormat == QImage::Format_ARGB32;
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
    // Alpha counts as an extra channel beside the three colour channels, and both fields must say
    // so to match the four-channel rows added later.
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
    // No pixel is converted here: sRGB is only the label put on the values as they are. After a
    // refused profile uses_original_profile stays true, since it was set from icc being non-empty.
    if (!ownProfile) {
        JxlColorEncoding color;
        JxlColorEncodingSetToSRGB(&color, JXL_FALSE);
        if (JxlEncoderSetColorEncoding(encoder.get(), &color) != JXL_ENC_SUCCESS)
            return std::nullopt;
    }
    // EXIF and XMP travel in boxes of the container, before the picture.
    if (!exif.isEmpty() || !xmp.isEmpty()) {
        // Boxes need the container format, and both calls must precede the first JxlEncoderAddBox.
        if (JxlEncoderUseContainer(encoder.get(), JXL_TRUE) != JXL_ENC_SUCCESS
            || JxlEncoderUseBoxes(encoder.get()) != JXL_ENC_SUCCESS)
            return std::nullopt;
        if (!exif.isEmpty()) {
            // The "Exif" box starts with the offset of the TIFF header within what follows: none.
            QByteArray box(4, '\0');
            // With an offset of 0 the TIFF header must be the first thing in exif. 100 bytes of
            // EXIF make a box of 104.
            box += exif;
            if (JxlEncoderAddBox(encoder.get(), "Exif", reinterpret_cast<const std::uint8_t*>(box.constData()),
                    static_cast<std::size_t>(box.size()), JXL_FALSE)
                != JXL_ENC_SUCCESS)
                return std::nullopt;
        }
        // A box type is exactly four characters, hence the space that ends "xml ".
        if (!xmp.isEmpty()
            && JxlEncoderAddBox(encoder.get(), "xml ", reinterpret_cast<const std::uint8_t*>(xmp.constData()),
                   static_cast<std::size_t>(xmp.size()), JXL_FALSE)
                != JXL_ENC_SUCCESS)
            return std::nullopt;
        // Tells the encoder that no more boxes follow, only frames.
        JxlEncoderCloseBoxes(encoder.get());
    }

    // The settings belong to the encoder and are freed with it; the same object serves every band.
    JxlEncoderFrameSettings* settings = JxlEncoderFrameSettingsCreate(encoder.get(), nullptr);
    // Lossless coding requires uses_original_profile, which was set above for a distance of 0.
    if (lossless) {
        if (JxlEncoderSetFrameLossless(settings, JXL_TRUE) != JXL_ENC_SUCCESS)
            return std::nullopt;
    } else if (JxlEncoderSetFrameDistance(settings, distance) != JXL_ENC_SUCCESS) {
        return std::nullopt;
    }

    const int channels = alpha ? 4 : 3;
    // Row length without padding. QImage aligns its rows to 4 bytes, so an RGB888 row of 1001
    // pixels takes 3004 bytes there but 3003 here.
    const std::size_t rowBytes = static_cast<std::size_t>(pixels.width()) * static_cast<std::size_t>(channels);
    const JxlPixelFormat format { static_cast<std::uint32_t>(channels), JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0 };
    const int height = pixels.height();
    const int rows = bandRows > 0 && bandRows < height ? bandRows : height;

    QByteArray output(64 * 1024, Qt::Uninitialized);
    std::size_t used = 0;
    // Takes what the encoder has made so far; false on an error.
    const auto drain = [&]() -> bool {
        for (;;) {
            // Computed afresh on each round, because the resize below may move the array; only the
            // offset in used stays valid between rounds and calls.
            auto* next = reinterpret_cast<std::uint8_t*>(output.data()) + used;
            std::size_t available = static_cast<std::size_t>(output.size()) - used;
            const JxlEncoderStatus status = JxlEncoderProcessOutput(encoder.get(), &next, &available);
            used = static_cast<std::size_t>(next - reinterpret_cast<std::uint8_t*>(output.data()));
            if (status == JXL_ENC_SUCCESS)
                return true;
            if (status != JXL_ENC_NEED_MORE_OUTPUT)
                return false;
            // Doubling keeps the number of copies low: 300 KiB of output grows the array from 64
            // to 128, 256 and 512 KiB.
            output.resize(output.size() * 2);
        }
    };
    // Each band's rows tightly packed for the encoder, one band at a time.
    QByteArray packed;
    // With a height of 1000 and 400 rows a band, top runs through 0, 400 and 800, and count is
    // 400, 400 and 200; the third is last, as 800 + 200 reaches the height.
    for (int top = 0; top < height; top += rows) {
        const int count = std::min(rows, height - top);
        const bool last = top + count >= height;
        if (rows < height) {
            // A layer of the picture at its place, replacing what lies under it.
            JxlFrameHeader header;
            // Set anew for each band, as place, height and is_last change. The basic info declares
            // no animation, so the frames are layers of one still picture.
            JxlEncoderInitFrameHeader(&header);
            header.layer_info.have_crop = JXL_TRUE;
            header.layer_info.crop_x0 = 0;
            header.layer_info.crop_y0 = top;
            header.layer_info.xsize = static_cast<std::uint32_t>(pixels.width());
            header.layer_info.ysize = static_cast<std::uint32_t>(count);
            header.layer_info.blend_info.blendmode = JXL_BLEND_REPLACE;
            header.is_last = last ? JXL_TRUE : JXL_FALSE;
            if (JxlEncoderSetFrameHeader(settings, &header) != JXL_ENC_SUCCESS)
                return std::nullopt;
        }
        // One buffer serves all bands, since the encoder copies the pixels when a frame is added.
        packed.resize(static_cast<qsizetype>(rowBytes * static_cast<std::size_t>(count)));
        for (int y = 0; y < count; ++y) {
            auto* row = reinterpret_cast<std::uint8_t*>(packed.data()) + rowBytes * static_cast<std::size_t>(y);
            // These two formats already hold their bytes in R, G, B(, A) order, so a row is copied
            // whole, less its padding.
            if (pixelFormat == QImage::Format_RGBA8888 || pixelFormat == QImage::Format_RGB888) {
                std::memcpy(row, pixels.constScanLine(top + y), rowBytes);
                continue;
            }
            // RGB32 and ARGB32 hold each pixel as one 32-bit value, 0xAARRGGBB, whose byte order
            // depends on the machine. 0xFF112233 becomes 11 22 33, followed by FF only with alpha.
            const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(top + y));
            for (int x = 0; x < pixels.width(); ++x) {
                *row++ = static_cast<std::uint8_t>(qRed(line[x]));
                *row++ = static_cast<std::uint8_t>(qGreen(line[x]));
                *row++ = static_cast<std::uint8_t>(qBlue(line[x]));
                // The top byte of an RGB32 pixel carries no alpha and is left out.
                if (alpha)
                    *row++ = static_cast<std::uint8_t>(qAlpha(line[x]));
            }
        }
        if (JxlEncoderAddImageFrame(settings, &format, packed.constData(), static_cast<std::size_t>(packed.size()))
            != JXL_ENC_SUCCESS)
            return std::nullopt;
        // Must come before the last drain, so that it also writes the end of the stream.
        if (last)
            JxlEncoderCloseInput(encoder.get());
        // Draining after each band lets the encoder work it off before the next one is added.
        if (!drain())
            return std::nullopt;
    }
    // Cuts off the unused tail of the last doubling.
    output.resize(static_cast<qsizetype>(used));
    return output;
}

namespace {

// Pixels of a layer that only has to decode: not kept.
void discardPixels(void*, size_t, size_t, size_t, const void*) { }

} // namespace

// Decodes every layer to the end but keeps no pixels, so damage anywhere in the picture data
// counts, not just in the header. Unlike decode() it goes past the first frame and never throws on
// bad data.
bool LibJxlBackend::decodes(const QByteArray& bytes)
{
    JxlDecoderPtr decoder = JxlDecoderMake(nullptr);
    if (!decoder)
        return false;
    JxlResizableParallelRunnerPtr runner = JxlResizableParallelRunnerMake(nullptr);
    if (JxlDecoderSubscribeEvents(decoder.get(), JXL_DEC_BASIC_INFO | JXL_DEC_FULL_IMAGE) != JXL_DEC_SUCCESS
        || JxlDecoderSetParallelRunner(decoder.get(), JxlResizableParallelRunner, runner.get()) != JXL_DEC_SUCCESS
        // Each layer by itself, at its own size: never the whole picture put together.
        || JxlDecoderSetCoalescing(decoder.get(), JXL_FALSE) != JXL_DEC_SUCCESS)
        return false;
    JxlDecoderSetInput(
        decoder.get(), reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()));
    JxlDecoderCloseInput(decoder.get());
    const JxlPixelFormat format { 4, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0 };
    bool sized = false;
    int layers = 0;
    for (;;) {
        switch (JxlDecoderProcessInput(decoder.get())) {
        case JXL_DEC_BASIC_INFO: {
            JxlBasicInfo info;
            if (JxlDecoderGetBasicInfo(decoder.get(), &info) != JXL_DEC_SUCCESS)
                return false;
            sized = info.xsize > 0 && info.ysize > 0;
            JxlResizableParallelRunnerSetThreads(
                runner.get(), JxlResizableParallelRunnerSuggestThreads(info.xsize, info.ysize));
            break;
        }
        // Comes up once for each layer. A callback in place of a buffer makes the decoder do all
        // its work without an output image being allocated.
        case JXL_DEC_NEED_IMAGE_OUT_BUFFER:
            if (JxlDecoderSetImageOutCallback(decoder.get(), &format, discardPixels, nullptr) != JXL_DEC_SUCCESS)
                return false;
            break;
        case JXL_DEC_FULL_IMAGE:
            ++layers;
            break;
        case JXL_DEC_SUCCESS:
            // The end of the stream was reached without an error; a header with no layer after it
            // still does not count as a picture. Three bands from encode() give three layers here.
            return sized && layers > 0;
        default:
            return false; // damaged or truncated
        }
    }
}

} // namespace mervane::modules

// The module's one entry point: LibraryModule resolves it by this name.
extern "C" Q_DECL_EXPORT mervane::core::IJxlBackend* mervaneCreateJxlBackend()
{
    // Made on the first call and kept until the program ends; the caller must not delete it.
    static mervane::modules::LibJxlBackend backend;
    return &backend;
}
