/*
 * Drives the player with elapsed times and checks which frame, loop count and image come back. An
 * instance rewinds and reads a seekable stream that the caller keeps, then maps a time to a frame
 * through the cumulative end times of the frames. It holds the current image and hands out copies,
 * which must keep their pixels when the player moves on or is disposed. Disposal may come from
 * another thread while a frame is being rendered, and later calls then return no frame.
 */
#include "SequentialDevice.h"
#include "tests/support/GifWriter.h"

#include "core/Animation/GifExceptions.h"
#include "core/Animation/GifInstance.h"
#include "core/Animation/PlayerErrors.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace mervane::core;
using namespace std::chrono_literals;
using mervane::test::GifFrameLayout;
using mervane::test::GifLayout;
using mervane::test::writeGif;

namespace {

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kBlue = qRgb(0, 0, 255);

// One 1 x 1 frame per (colour index, delay in hundredths); delay < 0 writes no control extension.
QByteArray animation(const std::vector<std::pair<int, int>>& frames, int size = 1)
{
    GifLayout layout;
    layout.width = size;
    layout.height = size;
    layout.globalTable = { qRgb(0, 0, 0), kRed, kGreen, kBlue };
    for (const auto& [index, delay] : frames) {
        GifFrameLayout frame;
        frame.width = size;
        frame.height = size;
        frame.indexes.assign(size_t(size) * size, index);
        // A negative delay is a marker for leaving the extension out. It is raised to 0 below so
        // that it is not passed on as a delay.
        frame.withControl = delay >= 0;
        frame.delay = std::max(delay, 0);
        layout.frames.push_back(frame);
    }
    return writeGif(layout);
}

// The order of the members matters: the buffer points at bytes and the instance reads from the
// buffer, so they are built in this order and destroyed in reverse.
struct Player
{
    explicit Player(const QByteArray& data)
        : bytes(data)
        , stream(&bytes)
    {
        stream.open(QIODevice::ReadOnly);
        instance = std::make_unique<GifInstance>(&stream);
    }
    QByteArray bytes;
    QBuffer stream;
    std::unique_ptr<GifInstance> instance;
};

template <typename Error> std::string constructionError(QIODevice* stream)
{
    try {
        GifInstance player(stream);
    } catch (const Error& error) {
        return error.what();
    }
    return "no error";
}

} // namespace

TEST(GifInstanceTest, SelectsFramesByCumulativeEndTimes)
{
    Player player(animation({ { 1, 10 }, { 2, 5 }, { 3, 20 } })); // 100, 50 and 200 ms
    GifInstance& gif = *player.instance;
    // The steps run into the third pass, which a limited count could cut off.
    gif.SetIterationCount(IterationCount::infinite());
    EXPECT_EQ(gif.PixelSize(), QSize(1, 1));
    EXPECT_EQ(gif.frameEndTimes(), (std::vector<AnimationTicks> { 100ms, 150ms, 350ms }));

    // An end time belongs to the next frame, so 100 ms already shows frame 1. Past 350 ms the time
    // wraps: 470 is one loop and 120 ms, and 1000 is two loops and 300 ms. The last step goes back
    // in time and lowers the loop count again.
    const struct
    {
        std::chrono::milliseconds elapsed;
        int frame;
        int loops;
        QRgb color;
    } steps[] = {
        { 0ms, 0, 0, kRed },
        { 99ms, 0, 0, kRed },
        { 100ms, 1, 0, kGreen },
        { 120ms, 1, 0, kGreen },
        { 150ms, 2, 0, kBlue },
        { 349ms, 2, 0, kBlue },
        { 360ms, 0, 1, kRed },
        { 470ms, 1, 1, kGreen },
        { 1000ms, 2, 2, kBlue },
        { 50ms, 0, 0, kRed },
    };
    for (const auto& step : steps) {
        const std::optional<QImage> frame = gif.ProcessFrameTime(step.elapsed);
        ASSERT_TRUE(frame) << step.elapsed.count();
        EXPECT_EQ(gif.CurrentFrame(), step.frame) << step.elapsed.count();
        EXPECT_EQ(gif.CompletedLoops(), step.loops) << step.elapsed.count();
        EXPECT_EQ(frame->pixel(0, 0), step.color) << step.elapsed.count();
    }
}

TEST(GifInstanceTest, TimeInsideTheCurrentFrameReturnsTheSameImage)
{
    Player player(animation({ { 1, 10 }, { 2, 10 } }));
    const QImage first = *player.instance->ProcessFrameTime(100ms);
    const QImage again = *player.instance->ProcessFrameTime(150ms);
    // Equal cache keys mean that both images share the same data, so the second call did not
    // render the frame again.
    EXPECT_EQ(first.cacheKey(), again.cacheKey());
    const QImage next = *player.instance->ProcessFrameTime(0ms);
    EXPECT_NE(first.cacheKey(), next.cacheKey());
    EXPECT_EQ(first.pixel(0, 0), kGreen); // a handed-out frame keeps its pixels
    EXPECT_EQ(next.pixel(0, 0), kRed);
}

TEST(GifInstanceTest, WithoutDelaysFrameZeroIsAlwaysShown)
{
    // Without control extensions the delays are 0 and so is the total length, which leaves no time
    // to divide by; the player has to stay on frame 0.
    Player player(animation({ { 1, -1 }, { 2, -1 }, { 3, -1 } }));
    for (const auto elapsed : { 0ms, 10ms, 1000ms, 123456ms }) {
        const std::optional<QImage> frame = player.instance->ProcessFrameTime(elapsed);
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->pixel(0, 0), kRed);
        EXPECT_EQ(player.instance->CurrentFrame(), 0);
    }
}

TEST(GifInstanceTest, SingleFrameNeverCountsLoops)
{
    Player player(animation({ { 2, 10 } }));
    for (const auto elapsed : { 0ms, 100ms, 5000ms })
        EXPECT_TRUE(player.instance->ProcessFrameTime(elapsed));
    // 5000 ms would be 50 passes of 100 ms, but a single frame is treated as a still picture and
    // keeps being shown.
    EXPECT_EQ(player.instance->CompletedLoops(), 0);
}

TEST(GifInstanceTest, StopsDrawingWhenTheLoopsExceedTheCount)
{
    Player player(animation({ { 1, 10 }, { 2, 10 } }));
    EXPECT_EQ(player.instance->IterationCount(), IterationCount {});
    EXPECT_TRUE(player.instance->ProcessFrameTime(100ms));
    EXPECT_TRUE(player.instance->ProcessFrameTime(200ms)); // loop 1 completed while changing frame
    EXPECT_EQ(player.instance->CompletedLoops(), 1);
    // One pass takes 200 ms. The call at 200 still returns a frame while it raises the loop count
    // to 1; this later one falls in the same second pass and gets nothing.
    EXPECT_FALSE(player.instance->ProcessFrameTime(310ms));

    // Running out of loops is not final: with a new count the same time gives a frame again.
    player.instance->SetIterationCount(IterationCount::infinite());
    EXPECT_TRUE(player.instance->ProcessFrameTime(310ms));
}

TEST(GifInstanceTest, StreamChecksComeFirst)
{
    mervane::test::SequentialDevice pipe(animation({ { 1, 10 } }));
    pipe.open(QIODevice::ReadOnly);
    EXPECT_EQ(constructionError<InvalidDataError>(&pipe), "The provided stream is not seekable.");

    // This device is both closed and sequential, so the message shows that the seek check comes
    // before the read check.
    mervane::test::SequentialDevice closedPipe(animation({ { 1, 10 } }));
    EXPECT_EQ(constructionError<InvalidDataError>(&closedPipe), "The provided stream is not seekable.");

    QByteArray bytes = animation({ { 1, 10 } });
    QBuffer closed(&bytes);
    EXPECT_EQ(constructionError<InvalidOperationError>(&closed), "Can't read the stream provided.");

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QBuffer notGif(&png);
    notGif.open(QIODevice::ReadOnly);
    EXPECT_EQ(constructionError<InvalidGifStreamException>(&notGif), "Not a GIF stream.");
}

TEST(GifInstanceTest, ReadsFromTheStartOfTheStream)
{
    Player player(animation({ { 3, 10 } }));
    // Leaves the position inside the signature, where reading on would fail as not being a GIF.
    player.stream.seek(5);
    GifInstance again(&player.stream);
    EXPECT_EQ(again.ProcessFrameTime(0ms)->pixel(0, 0), kBlue);
    EXPECT_TRUE(player.stream.isOpen()); // the stream stays the caller's
}

TEST(GifInstanceTest, DisposeStopsFramesButKeepsHandedOutOnes)
{
    Player player(animation({ { 1, 10 }, { 2, 10 } }));
    const QImage shown = *player.instance->ProcessFrameTime(0ms);
    player.instance->Dispose();
    player.instance->Dispose(); // a second disposal does nothing
    EXPECT_TRUE(player.instance->IsDisposed());
    EXPECT_FALSE(player.instance->ProcessFrameTime(100ms));
    EXPECT_EQ(shown.pixel(0, 0), kRed);
}

TEST(GifInstanceTest, DisposingWhileAnotherThreadRendersIsSafe)
{
    std::vector<std::pair<int, int>> frames;
    // Uses indexes 1 to 3 and leaves out the black entry 0, so black or clear pixels in a kept
    // image reveal an unfinished frame.
    for (int i = 0; i < 40; ++i)
        frames.emplace_back(1 + i % 3, 2);
    Player player(animation(frames, 96));
    GifInstance& gif = *player.instance;
    gif.SetIterationCount(IterationCount::infinite());

    std::atomic<int> rendered { 0 };
    std::vector<QImage> kept;
    std::thread renderer([&] {
        for (int step = 0; step < 100000; ++step) {
            // Frames last 20 ms, so each step asks for the next frame and makes the player render.
            // The step limit ends the thread even if disposal had no effect.
            const std::optional<QImage> frame = gif.ProcessFrameTime(std::chrono::milliseconds(step * 20));
            if (!frame)
                return;
            if (step % 50 == 0)
                kept.push_back(*frame);
            rendered.fetch_add(1);
        }
    });
    // After 100 frames the images of steps 0 and 50 have been kept, and the disposal falls in the
    // middle of the rendering.
    while (rendered.load() < 100)
        std::this_thread::yield();
    gif.Dispose();
    // The renderer fills kept without a lock, so it may be read here only after the join.
    renderer.join();

    EXPECT_TRUE(gif.IsDisposed());
    EXPECT_FALSE(gif.ProcessFrameTime(0ms));
    ASSERT_FALSE(kept.empty());
    for (const QImage& frame : kept) {
        ASSERT_EQ(frame.size(), QSize(96, 96));
        const QRgb color = frame.pixel(95, 95);
        EXPECT_TRUE(color == kRed || color == kGreen || color == kBlue);
    }
}

TEST(GifInstanceTest, AStreamWithoutFramesShowsAClearFrame)
{
    const QByteArray noFrames = animation({}, 64);
    {
        // Leave used memory of the frame's size behind, so a frame that is never written shows it.
        std::vector<std::vector<QRgb>> used(4, std::vector<QRgb>(64 * 64, kBlue));
        EXPECT_EQ(used.back().back(), kBlue);
    }
    Player player(noFrames);
    const std::optional<QImage> frame = player.instance->ProcessFrameTime(0ms);
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->size(), QSize(64, 64));
    // Counts pixels of any value but 0, so opaque black would also be noticed as something
    // written.
    int written = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            written += frame->pixel(x, y) != 0 ? 1 : 0;
    EXPECT_EQ(written, 0);
}
