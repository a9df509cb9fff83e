/*
 * Builds small WebP animations in memory and plays them through WebpInstance, checking colours,
 * timing, refusals and errors. One helper hands frames to libwebp's animation encoder with
 * timestamps, the other assembles them in the container with explicit durations. The bytes go into
 * a stream that is opened before the player is constructed and declared ahead of it, so that it
 * outlives the player. Frames are then fetched by elapsed time or by index, and a solid colour per
 * frame tells which one came back.
 */
#include "SequentialDevice.h"

#include "core/Animation/PlayerErrors.h"
#include "core/Animation/WebpInstance.h"
#include "core/Infrastructure/InputLimits.h"
#include "tests/support/WebpWriter.h"

#include <QBuffer>

#include <cmath>

#include <gtest/gtest.h>
#include <webp/encode.h>
#include <webp/mux.h>

using namespace mervane::core;
using namespace std::chrono_literals;

namespace {

// An animated WebP of solid 2 x 2 frames, each shown for its duration in milliseconds.
QByteArray animatedWebp(const std::vector<std::pair<QRgb, int>>& frames)
{
    WebPAnimEncoderOptions options;
    WebPAnimEncoderOptionsInit(&options);
    // With mixing off and lossless set below, no frame is coded lossily, so the tests can compare
    // colours exactly.
    options.allow_mixed = 0;
    WebPAnimEncoder* encoder = WebPAnimEncoderNew(2, 2, &options);
    WebPConfig config;
    WebPConfigInit(&config);
    config.lossless = 1;
    WebPPicture picture;
    WebPPictureInit(&picture);
    picture.width = 2;
    picture.height = 2;
    // Has to be set before the allocation, which otherwise reserves YUV planes and leaves argb
    // null.
    picture.use_argb = 1;
    WebPPictureAlloc(&picture);
    int timestamp = 0;
    for (const auto& [color, duration] : frames) {
        for (int i = 0; i < 4; ++i)
            picture.argb[i] = color;
        // The encoder takes start times, not durations: 100, 50 and 200 ms start the frames at 0,
        // 100 and 150.
        WebPAnimEncoderAdd(encoder, &picture, timestamp, &config);
        timestamp += duration;
    }
    // The null frame marks the end. Its timestamp, 350 in that example, gives the last frame its
    // 200 ms; without it libwebp would have to estimate that duration.
    WebPAnimEncoderAdd(encoder, nullptr, timestamp, nullptr);
    WebPData data;
    WebPDataInit(&data);
    WebPAnimEncoderAssemble(encoder, &data);
    // Copies the assembled file, so the library's buffer can be released before returning.
    QByteArray bytes(reinterpret_cast<const char*>(data.bytes), static_cast<qsizetype>(data.size));
    WebPDataClear(&data);
    WebPPictureFree(&picture);
    WebPAnimEncoderDelete(encoder);
    return bytes;
}

// The same, frame by frame through the container, so that durations may be 0.
QByteArray webpWithDurations(const std::vector<std::pair<QRgb, int>>& frames)
{
    WebPMux* mux = WebPMuxNew();
    for (const auto& [color, duration] : frames) {
        const QRgb pixels[4] = { color, color, color, color }; // BGRA in memory on little-endian
        std::uint8_t* encoded = nullptr;
        // The stride is 8 bytes: 2 pixels of 4 bytes each. The library allocates the output, which
        // WebPFree releases below.
        const size_t size = WebPEncodeLosslessBGRA(reinterpret_cast<const std::uint8_t*>(pixels), 2, 2, 8, &encoded);
        WebPMuxFrameInfo frame {};
        frame.bitstream = { encoded, size };
        frame.id = WEBP_CHUNK_ANMF;
        frame.duration = duration;
        frame.dispose_method = WEBP_MUX_DISPOSE_NONE;
        frame.blend_method = WEBP_MUX_NO_BLEND;
        // The final 1 makes the container copy the bitstream, so the encoded buffer can be freed
        // straight away.
        WebPMuxPushFrame(mux, &frame, 1);
        WebPFree(encoded);
    }
    // Background colour 0 and loop count 0, which in WebP means repeating without end.
    const WebPMuxAnimParams params { 0, 0 };
    WebPMuxSetAnimationParams(mux, &params);
    WebPData data;
    WebPDataInit(&data);
    WebPMuxAssemble(mux, &data);
    QByteArray bytes(reinterpret_cast<const char*>(data.bytes), static_cast<qsizetype>(data.size));
    WebPDataClear(&data);
    WebPMuxDelete(mux);
    return bytes;
}

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kBlue = qRgb(0, 0, 255);

} // namespace

TEST(WebpInstanceTest, PlaysFramesByTheirDurations)
{
    QByteArray bytes = animatedWebp({ { kRed, 100 }, { kGreen, 50 }, { kBlue, 200 } });
    ASSERT_FALSE(bytes.isEmpty());
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    WebpInstance webp(&stream);
    webp.SetIterationCount(IterationCount::infinite());
    EXPECT_EQ(webp.PixelSize(), QSize(2, 2));
    EXPECT_EQ(webp.frameCount(), 3);
    // End times are running sums: 100, 100 + 50, 150 + 200.
    EXPECT_EQ(webp.frameEndTimes(), (std::vector<AnimationTicks> { 100ms, 150ms, 350ms }));

    EXPECT_EQ(webp.ProcessFrameTime(0ms)->pixel(1, 1), kRed);
    EXPECT_EQ(webp.ProcessFrameTime(120ms)->pixel(1, 1), kGreen);
    // A frame's end time is exclusive: at exactly 150 ms green is over and blue shows.
    EXPECT_EQ(webp.ProcessFrameTime(150ms)->pixel(1, 1), kBlue);
    // 360 ms is 10 ms into the second pass of 350 ms, hence red again and one completed loop.
    EXPECT_EQ(webp.ProcessFrameTime(360ms)->pixel(1, 1), kRed);
    EXPECT_EQ(webp.CompletedLoops(), 1);
    EXPECT_EQ(webp.ProcessFrameIndex(2).pixel(0, 0), kBlue);
    EXPECT_EQ(webp.ProcessFrameIndex(1).pixel(0, 0), kGreen); // going back restarts the decoder
    EXPECT_EQ(webp.CurrentFrame(), 1);
}

TEST(WebpInstanceTest, RefusesStreamsItCannotUse)
{
    QByteArray notWebp("GIF89a not a webp");
    QBuffer stream(&notWebp);
    stream.open(QIODevice::ReadOnly);
    EXPECT_THROW(WebpInstance { &stream }, InvalidDataError);

    // The animation itself is valid, so only the missing seek can be the reason for refusal. The
    // message is compared because unreadable data raises the same exception type.
    mervane::test::SequentialDevice pipe(animatedWebp({ { kRed, 100 }, { kGreen, 100 } }));
    pipe.open(QIODevice::ReadOnly);
    try {
        WebpInstance webp(&pipe);
        ADD_FAILURE() << "a stream that cannot seek was accepted";
    } catch (const InvalidDataError& error) {
        EXPECT_STREQ(error.what(), "The provided stream is not seekable.");
    }
}

TEST(WebpInstanceTest, ACanvasBeyondTheLimitOfOneAnimationIsRefusedBeforeItIsAllocated)
{
    // A few hundred bytes announcing a 16384 x 16384 canvas: the decoder's two canvases and the
    // frame image would take 3 GiB.
    const QImage dot = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.fill(Qt::red);
        return image;
    }();
    QByteArray bomb = mervane::test::animatedWebp(QSize(16384, 16384), { dot, dot });
    ASSERT_LT(bomb.size(), 400);
    QBuffer stream(&bomb);
    stream.open(QIODevice::ReadOnly);
    try {
        WebpInstance webp(&stream);
        ADD_FAILURE() << "a canvas of " << webp.PixelSize().width() << " x " << webp.PixelSize().height()
                      << " was accepted";
    } catch (const InvalidDataError& error) {
        EXPECT_STREQ(error.what(), "The animation is too large to play.");
    }

    // The limit holds the whole player: 12 bytes for each canvas pixel.
    EXPECT_TRUE(WebpInstance::fitsMemoryLimit(QSize(9000, 9000)));
    // 16384 x 16384 x 12 is 3,221,225,472 bytes, while the accepted 9000 x 9000 x 12 is
    // 972,000,000.
    EXPECT_FALSE(WebpInstance::fitsMemoryLimit(QSize(16384, 16384)));
    // Rounding down gives the largest square that fits, whatever the limit is set to. A limit of
    // 1200 bytes would allow 100 pixels: side 10 fits, side 11 would need 1452 bytes.
    const qint64 side = qint64(std::sqrt(double(InputLimits::AnimationMaxBytes) / WebpInstance::BytesPerCanvasPixel));
    EXPECT_TRUE(WebpInstance::fitsMemoryLimit(QSize(int(side), int(side))));
    EXPECT_FALSE(WebpInstance::fitsMemoryLimit(QSize(int(side) + 1, int(side) + 1)));

    // The same frames on a canvas of their own size play.
    QByteArray small = mervane::test::animatedWebp(QSize(1, 1), { dot, dot });
    QBuffer smallStream(&small);
    smallStream.open(QIODevice::ReadOnly);
    WebpInstance webp(&smallStream);
    EXPECT_EQ(webp.frameCount(), 2);
    EXPECT_EQ(webp.PixelSize(), QSize(1, 1));
}

TEST(WebpInstanceTest, DisposedPlayerRefusesFrameIndexes)
{
    QByteArray bytes = animatedWebp({ { kRed, 100 }, { kGreen, 100 } });
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    WebpInstance webp(&stream);
    // Kept past Dispose to check at the end that an image already handed out stays readable.
    const QImage first = *webp.ProcessFrameTime(0ms);
    webp.Dispose();
    EXPECT_FALSE(webp.ProcessFrameTime(100ms));
    try {
        // Index 1 is within the two frames, so the error comes from the disposal and not from the
        // range.
        webp.ProcessFrameIndex(1);
        ADD_FAILURE() << "no error";
    } catch (const InvalidOperationError& error) {
        EXPECT_STREQ(error.what(), "The codec is null.");
    }
    EXPECT_EQ(first.pixel(0, 0), kRed);
}

TEST(WebpInstanceTest, WithoutDurationsFrameZeroIsAlwaysShown)
{
    QByteArray bytes = webpWithDurations({ { kRed, 0 }, { kGreen, 0 }, { kBlue, 0 } });
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    WebpInstance webp(&stream);
    webp.SetIterationCount(IterationCount::infinite());
    ASSERT_EQ(webp.frameCount(), 3);
    EXPECT_EQ(webp.totalTime(), AnimationTicks(0));
    // Moves the player to the last frame first, so the red expected below cannot simply be left
    // over from the start.
    EXPECT_EQ(webp.ProcessFrameIndex(2).pixel(0, 0), kBlue);
    for (const auto elapsed : { 0ms, 10ms, 1000ms }) {
        const std::optional<QImage> frame = webp.ProcessFrameTime(elapsed);
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->pixel(1, 1), kRed) << elapsed.count();
        EXPECT_EQ(webp.CurrentFrame(), 0);
    }
}

TEST(WebpInstanceTest, AFrameThatCannotBeDecodedNamesItsIndex)
{
    // Spoil the coded pixels of the second frame; its container chunk and header stay intact.
    QByteArray bytes = webpWithDurations({ { kRed, 100 }, { kGreen, 100 }, { kBlue, 100 } });
    // The first search finds frame 0's tag; starting 4 bytes after it, the second finds frame 1's.
    const qsizetype second = bytes.indexOf("VP8L", bytes.indexOf("VP8L") + 4);
    ASSERT_GT(second, 0);
    // The chunk size is little-endian, and its low two bytes are enough for so small a frame. The
    // casts to quint8 keep bytes from 0x80 up from turning negative.
    const qsizetype size = qsizetype(quint8(bytes[second + 4])) | qsizetype(quint8(bytes[second + 5])) << 8;
    // Skips the 8 bytes of tag and size and the 5-byte VP8L header, and stops at the end of the
    // payload, so the third frame is untouched.
    for (qsizetype i = second + 8 + 5; i < second + 8 + size; ++i)
        bytes[i] = '\xFF';
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    // Construction succeeds despite the damage; the error appears only when the spoilt frame is
    // decoded.
    WebpInstance webp(&stream);
    EXPECT_EQ(webp.ProcessFrameTime(0ms)->pixel(0, 0), kRed);
    try {
        webp.ProcessFrameIndex(1);
        ADD_FAILURE() << "no error";
    } catch (const InvalidDataError& error) {
        // The index counts from 0, so "frame 1 of 3" is the second frame.
        EXPECT_STREQ(error.what(), "Could not decode frame 1 of 3.");
    }
}
