/*
 * Builds small GIF streams in memory, byte by byte where needed, and checks what the decoder makes
 * of them. Construction walks the blocks and reports faults of the container, while the compressed
 * pixels are decoded when a frame is rendered, so corrupt image data shows up only there. The
 * decoder keeps a canvas between calls: a frame's result depends on the frames rendered before it
 * and on their disposal. Most rendering tests therefore use one or a few pixels in distinct
 * colours, so that a single pixel tells which frame was drawn, kept, cleared or restored.
 */
#include "SequentialDevice.h"
#include "tests/support/GifWriter.h"

#include "core/Animation/GifDecoder.h"
#include "core/Animation/GifExceptions.h"

#include <gtest/gtest.h>

using namespace mervane::core;
using mervane::test::GifFrameLayout;
using mervane::test::GifLayout;
using mervane::test::packCodes;
using mervane::test::subBlocks;
using mervane::test::writeGif;

namespace {

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kWhite = qRgb(255, 255, 255);
// Fully transparent, and so different from palette entry 0, which is opaque black. The tests rely
// on this to tell an undrawn pixel from one drawn with index 0.
const QRgb kClear = 0;
const std::vector<QRgb> kPalette { qRgb(0, 0, 0), kRed, kGreen, kBlue, kWhite, qRgb(9, 9, 9), qRgb(1, 2, 3),
    qRgb(7, 7, 7) };

// Fills the whole frame with one colour index. Fields not set here, such as disposal and delay,
// keep the defaults of GifFrameLayout unless a test changes them.
GifFrameLayout solidFrame(int width, int height, int index)
{
    GifFrameLayout frame;
    frame.width = width;
    frame.height = height;
    frame.indexes.assign(size_t(width) * height, index);
    return frame;
}

GifLayout screen(int width, int height, std::vector<GifFrameLayout> frames)
{
    GifLayout layout;
    layout.width = width;
    layout.height = height;
    layout.globalTable = kPalette;
    layout.frames = std::move(frames);
    return layout;
}

// Covers construction alone, as no frame is rendered. An exception of another type is not caught
// here and fails the test.
std::string errorOf(const QByteArray& bytes)
{
    try {
        GifDecoder decoder(bytes);
    } catch (const InvalidGifStreamException& error) {
        return error.what();
    }
    return "no error";
}

// The target starts as a null image on each call, so whatever the result shows of earlier frames
// comes from the decoder's own canvas. A null result means that RenderFrame did not write to the
// target.
QImage render(GifDecoder& decoder, int index, bool forceClear = false)
{
    QImage target;
    decoder.RenderFrame(index, target, forceClear);
    return target;
}

} // namespace

struct SignatureCase
{
    const char* name;
    QByteArray signature;
    std::string expected;
};

// GoogleTest finds this overload by the parameter's type and uses it to print the case by name
// instead of dumping the bytes of the struct.
void PrintTo(const SignatureCase& signatureCase, std::ostream* out)
{
    *out << signatureCase.name;
}

class GifSignatureTest : public testing::TestWithParam<SignatureCase>
{ };

TEST_P(GifSignatureTest, AcceptsOnlyTheTwoVersions)
{
    GifLayout layout = screen(2, 2, { solidFrame(2, 2, 1) });
    layout.signature = GetParam().signature;
    EXPECT_EQ(errorOf(writeGif(layout)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Signatures, GifSignatureTest,
    testing::Values(SignatureCase { "Gif89a", "GIF89a", "no error" }, SignatureCase { "Gif87a", "GIF87a", "no error" },
        SignatureCase { "Png", "\x89PNG\r\n", "Not a GIF stream." },
        SignatureCase { "Gif90a", "GIF90a", "Unsupported GIF Version: GIF90a" }),
    [](const testing::TestParamInfo<SignatureCase>& info) { return std::string(info.param.name); });

TEST(GifDecoderTest, ShortStreamsFailWithTheirOwnMessage)
{
    EXPECT_EQ(errorOf(QByteArray("GI")), "Not a GIF stream.");
    EXPECT_EQ(errorOf(QByteArray("GIF8")), "Unsupported GIF Version: GIF8");

    // Header and screen descriptor that announce a 4-entry table but carry only two entries.
    QByteArray shortTable("GIF89a\x02\x00\x02\x00\x81\x00\x00\xFF\x00\x00\x00\xFF\x00", 19);
    // Four entries need 12 bytes, but of the 19 bytes 13 belong to the header and screen
    // descriptor, which leaves 6. The length is passed explicitly because the data holds zero
    // bytes.
    EXPECT_EQ(errorOf(shortTable), "Wrong color table bytes.");
}

TEST(GifDecoderTest, MissingTrailerFailsAtConstruction)
{
    GifLayout layout = screen(2, 2, { solidFrame(2, 2, 1) });
    layout.trailer = false;
    EXPECT_EQ(errorOf(writeGif(layout)), "Reach the end of the filestream without trailer block.");

    // Cut inside the image data as well.
    const QByteArray whole = writeGif(screen(2, 2, { solidFrame(2, 2, 1) }));
    // The block walk during construction has to get past the image data to find the trailer, so a
    // cut there is reported like a missing trailer and not as a decompression error.
    EXPECT_EQ(errorOf(whole.left(whole.size() - 3)), "Reach the end of the filestream without trailer block.");
}

TEST(GifDecoderTest, RefusesAScreenTooLargeToAllocate)
{
    GifLayout layout = screen(65535, 65535, { solidFrame(1, 1, 1) });
    EXPECT_EQ(errorOf(writeGif(layout)), "The logical screen is too large.");
    // The canvas, the colour indexes, their backup and the target image: 10 bytes a pixel, within
    // the memory limit of one animation.
    EXPECT_TRUE(GifDecoder::fitsMemoryLimit(QSize(10000, 10000)));
    // At 10 bytes a pixel, 10000 x 10000 comes to 1,000,000,000 bytes and passes, while 11000 x
    // 11000 comes to 1,210,000,000 and does not; the limit lies between them.
    EXPECT_FALSE(GifDecoder::fitsMemoryLimit(QSize(11000, 11000)));
}

TEST(GifDecoderTest, TheBlockWalkAloneReportsAnyScreenAndCountsFrames)
{
    // Nothing is allocated for the screen, so a screen too large to play is still described.
    const AnimationInfo huge = GifDecoder::Inspect(writeGif(screen(65535, 65535, { solidFrame(1, 1, 1) })));
    EXPECT_EQ(huge.FrameCount, 1);
    EXPECT_EQ(huge.Canvas, QSize(65535, 65535));
    const AnimationInfo three = GifDecoder::Inspect(
        writeGif(screen(20000, 2, { solidFrame(1, 1, 1), solidFrame(1, 1, 0), solidFrame(1, 1, 1) })));
    EXPECT_EQ(three.FrameCount, 3);
    EXPECT_EQ(three.Canvas, QSize(20000, 2));
    GifLayout cut = screen(2, 2, { solidFrame(2, 2, 1) });
    cut.trailer = false;
    EXPECT_THROW(GifDecoder::Inspect(writeGif(cut)), InvalidGifStreamException);
}

TEST(GifDecoderTest, DelaysBelowElevenMillisecondsBecomeOneHundred)
{
    // A stored 1 means 10 ms, which is below the threshold and becomes 100; a stored 2 means 20 ms
    // and is kept.
    const struct
    {
        int stored; // hundredths of a second
        int milliseconds;
    } cases[] = { { 0, 100 }, { 1, 100 }, { 2, 20 }, { 50, 500 } };
    for (const auto& c : cases) {
        GifFrameLayout frame = solidFrame(1, 1, 1);
        frame.delay = c.stored;
        GifDecoder decoder(writeGif(screen(1, 1, { frame })));
        EXPECT_EQ(decoder.Frames().at(0).Delay.count(), c.milliseconds) << "stored " << c.stored;
    }
    // Without a control extension there is no delay to correct, so it stays 0 and is not raised to
    // 100. This differs from a control extension that stores 0.
    GifFrameLayout noControl = solidFrame(1, 1, 1);
    noControl.withControl = false;
    GifDecoder decoder(writeGif(screen(1, 1, { noControl })));
    EXPECT_EQ(decoder.Frames().at(0).Delay.count(), 0);
}

TEST(GifDecoderTest, LoopingExtensionGivesIterationsAndRepeatBehaviour)
{
    // No looping extension means play once, reported as -1 iterations but a repeat count of 1. A
    // stored 0 means forever and leaves the count empty; any other value, here 3, is taken as it
    // is.
    const struct
    {
        std::optional<int> loop;
        int iterations;
        bool forever;
        std::optional<int> count;
    } cases[] = { { std::nullopt, -1, false, 1 }, { 0, 0, true, std::nullopt }, { 3, 3, false, 3 } };
    for (const auto& c : cases) {
        GifLayout layout = screen(1, 1, { solidFrame(1, 1, 1), solidFrame(1, 1, 2) });
        layout.loopCount = c.loop;
        GifDecoder decoder(writeGif(layout));
        EXPECT_EQ(decoder.Header().Iterations, c.iterations);
        EXPECT_EQ(decoder.Header().RepeatBehavior.LoopForever, c.forever);
        EXPECT_EQ(decoder.Header().RepeatBehavior.Count, c.count);
        EXPECT_EQ(decoder.Frames().size(), 2u);
    }
}

TEST(GifDecoderTest, InterlacedRowsFollowTheFourPasses)
{
    // Decoded row s carries colour index s; a 16-entry table keeps every index inside it.
    std::vector<QRgb> table;
    for (int i = 0; i < 16; ++i)
        table.push_back(qRgb(i * 10, 0, 0));
    GifFrameLayout frame;
    frame.width = 1;
    frame.height = 10;
    frame.interlaced = true;
    frame.minimumCodeSize = 4;
    for (int row = 0; row < 10; ++row)
        frame.indexes.push_back(row);
    GifLayout layout = screen(1, 10, { frame });
    layout.globalTable = table;
    GifDecoder decoder(writeGif(layout));
    const QImage image = render(decoder, 0);

    // The passes for ten rows are 0 and 8 (every eighth), 4 (every eighth from 4), 2 and 6 (every
    // fourth from 2), then the odd rows. The third decoded row, for example, belongs at row 4 less
    // one pass position: decoded row 2 goes to frame row 4.
    const int frameRowOfDecodedRow[] = { 0, 8, 4, 2, 6, 1, 3, 5, 7, 9 };
    for (int decoded = 0; decoded < 10; ++decoded)
        EXPECT_EQ(image.pixel(0, frameRowOfDecodedRow[decoded]), table[decoded]) << "decoded row " << decoded;
}

TEST(GifDecoderTest, TransparentPixelsKeepThePreviousCanvas)
{
    GifFrameLayout first = solidFrame(2, 1, 1);
    first.indexes = { 2, 1 };
    first.transparentIndex = 2;
    GifFrameLayout second = solidFrame(2, 1, 2);
    second.indexes = { 2, 3 };
    second.transparentIndex = 2;
    GifDecoder decoder(writeGif(screen(2, 1, { first, second })));

    // On a clear canvas the transparent pixel stays clear.
    const QImage initial = render(decoder, 0);
    // Index 2 is green in the palette, so a green pixel here would mean that the transparent index
    // was ignored.
    EXPECT_EQ(initial.pixel(0, 0), kClear);
    EXPECT_EQ(initial.pixel(1, 0), kRed);

    // Over a drawn frame it keeps the colour beneath.
    const QImage kept = render(decoder, 1);
    EXPECT_EQ(kept.pixel(0, 0), kClear);
    EXPECT_EQ(kept.pixel(1, 0), kBlue);

    // Resets the canvas, so frame 0 is drawn again as it was the first time, without remains of
    // frame 1.
    decoder.ClearImage();
    const QImage cleared = render(decoder, 0);
    EXPECT_EQ(cleared.pixel(0, 0), kClear);
    EXPECT_EQ(cleared.pixel(1, 0), kRed);
}

TEST(GifDecoderTest, TransparentPixelsOverAnEarlierFrame)
{
    GifFrameLayout first = solidFrame(2, 1, 1);
    GifFrameLayout second = solidFrame(2, 1, 2);
    second.indexes = { 2, 3 };
    second.transparentIndex = 2;
    GifDecoder decoder(writeGif(screen(2, 1, { first, second })));
    // The returned image is not needed; the call puts the red frame on the canvas, which the
    // transparent pixel of the next frame lets through.
    render(decoder, 0);
    const QImage kept = render(decoder, 1);
    EXPECT_EQ(kept.pixel(0, 0), kRed);
    EXPECT_EQ(kept.pixel(1, 0), kBlue);
}

TEST(GifDecoderTest, JumpForwardCatchesUpAndJumpBackRestarts)
{
    // Frame i is the single pixel i; frame 2 is disposed to clear.
    std::vector<GifFrameLayout> frames;
    for (int i = 0; i < 4; ++i) {
        GifFrameLayout frame = solidFrame(1, 1, i + 1);
        frame.x = i;
        frame.disposal = i == 2 ? 2 : 1;
        frames.push_back(frame);
    }
    GifDecoder decoder(writeGif(screen(4, 1, frames)));

    render(decoder, 0);
    // Frames 1 and 2 are skipped by the caller but still have to be accounted for, or pixel 1
    // would be missing from the result.
    const QImage caughtUp = render(decoder, 3);
    EXPECT_EQ(decoder.previousFrameIndex(), 3);
    EXPECT_EQ(caughtUp.pixel(0, 0), kRed);
    EXPECT_EQ(caughtUp.pixel(1, 0), kGreen);
    EXPECT_EQ(caughtUp.pixel(2, 0), kClear); // disposal 2: cleared, not decoded
    EXPECT_EQ(caughtUp.pixel(3, 0), kWhite);

    // A canvas cannot be undone frame by frame, so going back starts from a clear one and replays
    // frames 0 and 1. The white pixel of frame 3 must be gone.
    const QImage restarted = render(decoder, 1);
    EXPECT_EQ(decoder.previousFrameIndex(), 1);
    EXPECT_EQ(restarted.pixel(0, 0), kRed);
    EXPECT_EQ(restarted.pixel(1, 0), kGreen);
    EXPECT_EQ(restarted.pixel(2, 0), kClear);
    EXPECT_EQ(restarted.pixel(3, 0), kClear);
}

TEST(GifDecoderTest, DisposalsOfThePreviousFrame)
{
    // Frame 1 (disposal 2 or 3) covers the left pixel; frame 2 is fully transparent, so the
    // canvas shows what the disposal of frame 1 left behind.
    const struct
    {
        int disposal;
        QRgb left;
    } cases[] = { { 0, kGreen }, { 1, kGreen }, { 2, kClear }, { 3, kRed } };
    for (const auto& c : cases) {
        GifFrameLayout base = solidFrame(2, 1, 1);
        GifFrameLayout cover = solidFrame(1, 1, 2);
        cover.disposal = c.disposal;
        GifFrameLayout empty = solidFrame(2, 1, 0);
        empty.transparentIndex = 0;
        GifDecoder decoder(writeGif(screen(2, 1, { base, cover, empty })));
        render(decoder, 0);
        render(decoder, 1);
        // A disposal takes effect when the next frame is rendered, not when its own frame is. The
        // right pixel stays red in the four cases because the disposal touches only the rectangle
        // of frame 1.
        const QImage image = render(decoder, 2);
        EXPECT_EQ(image.pixel(0, 0), c.left) << "disposal " << c.disposal;
        EXPECT_EQ(image.pixel(1, 0), kRed) << "disposal " << c.disposal;
    }
}

TEST(GifDecoderTest, RestoreWithoutABackupClears)
{
    // The only frame restores to previous, so no frame was ever backed up.
    GifFrameLayout first = solidFrame(2, 1, 1);
    first.disposal = 3;
    GifFrameLayout empty = solidFrame(2, 1, 0);
    empty.transparentIndex = 0;
    GifDecoder decoder(writeGif(screen(2, 1, { first, empty })));
    // The frame itself is drawn normally; its disposal matters first in the call for frame 1.
    EXPECT_EQ(render(decoder, 0).pixel(0, 0), kRed);
    const QImage image = render(decoder, 1);
    EXPECT_EQ(image.pixel(0, 0), kClear);
    EXPECT_EQ(image.pixel(1, 0), kClear);
}

TEST(GifDecoderTest, RestoreRedrawsTheLastBackedUpFrame)
{
    // Frames 0 and 1 are backed up in turn; frame 2 restores, which redraws frame 1 (green) from
    // the backup indexes rather than frame 0 (red).
    GifFrameLayout base = solidFrame(1, 1, 1);
    GifFrameLayout second = solidFrame(1, 1, 2);
    GifFrameLayout restoring = solidFrame(1, 1, 3);
    restoring.disposal = 3;
    GifFrameLayout empty = solidFrame(1, 1, 0);
    empty.transparentIndex = 0;
    GifDecoder decoder(writeGif(screen(1, 1, { base, second, restoring, empty })));
    for (int i = 0; i < 3; ++i)
        render(decoder, i);
    // The blue of frame 2 is taken away as frame 3 is rendered, and the transparent frame 3 adds
    // nothing over the restored green.
    EXPECT_EQ(render(decoder, 3).pixel(0, 0), kGreen);
}

TEST(GifDecoderTest, CatchUpDrawsOnlyFramesThatStay)
{
    // Frame 1 covers pixel 1 of the red frame 0; when jumping from frame 0 to frame 2 it is drawn
    // unless its disposal removes it anyway: 2 clears its rectangle, 3 leaves frame 0 beneath.
    const struct
    {
        int disposal;
        QRgb pixel;
    } cases[] = { { 0, kGreen }, { 1, kGreen }, { 2, kClear }, { 3, kRed } };
    for (const auto& c : cases) {
        GifFrameLayout first = solidFrame(3, 1, 1);
        GifFrameLayout middle = solidFrame(1, 1, 2);
        middle.x = 1;
        middle.disposal = c.disposal;
        // Placed at pixel 2 so that it does not cover pixel 1, where the effect of the middle
        // frame is read.
        GifFrameLayout last = solidFrame(1, 1, 3);
        last.x = 2;
        GifDecoder decoder(writeGif(screen(3, 1, { first, middle, last })));
        render(decoder, 0);
        const QImage image = render(decoder, 2);
        EXPECT_EQ(image.pixel(0, 0), kRed) << "disposal " << c.disposal;
        EXPECT_EQ(image.pixel(1, 0), c.pixel) << "disposal " << c.disposal;
        EXPECT_EQ(image.pixel(2, 0), kBlue) << "disposal " << c.disposal;
    }
}

TEST(GifDecoderTest, FrameBeyondTheScreenDrawsNothing)
{
    GifFrameLayout base = solidFrame(2, 2, 1);
    GifFrameLayout outside = solidFrame(3, 2, 2);
    outside.x = 5;
    GifDecoder decoder(writeGif(screen(2, 2, { base, outside })));
    // The frame starts at x = 5 on a screen 2 wide, so clipping would give 2 - 5 = -3; the width
    // must end at 0, and with it the pixel count.
    EXPECT_EQ(decoder.Frames().at(1).Width, 0);
    EXPECT_EQ(decoder.Frames().at(1).PixelCount, 0);
    render(decoder, 0);
    const QImage image = render(decoder, 1);
    EXPECT_EQ(image.pixel(0, 0), kRed);
    EXPECT_EQ(image.pixel(1, 1), kRed);
}

TEST(GifDecoderTest, FrameIsClippedToTheScreen)
{
    GifFrameLayout frame = solidFrame(4, 4, 3);
    frame.x = 1;
    frame.y = 2;
    GifDecoder decoder(writeGif(screen(3, 3, { frame })));
    const GifFrame& parsed = decoder.Frames().at(0);
    // From x = 1 and y = 2 on a 3 x 3 screen, 3 - 1 = 2 columns and 3 - 2 = 1 row remain of the 4
    // x 4 frame.
    EXPECT_EQ(parsed.Width, 2);
    EXPECT_EQ(parsed.Height, 1);
    const QImage image = render(decoder, 0);
    EXPECT_EQ(image.pixel(1, 2), kBlue);
    EXPECT_EQ(image.pixel(0, 2), kClear);
}

TEST(GifDecoderTest, IndexEqualToTheTableSizeEndsTheRow)
{
    GifFrameLayout frame = solidFrame(3, 2, 1);
    frame.localTable = { kRed, kGreen, kBlue, kWhite }; // four entries
    // With four entries the valid indexes are 0 to 3. The 4 in the first row stops that row, so
    // the 1 after it is not drawn although it is valid. Index 1 means green here, because the
    // local table starts with red.
    frame.indexes = { 1, 4, 1, 2, 2, 2 };
    GifDecoder decoder(writeGif(screen(3, 2, { frame })));
    const QImage image = render(decoder, 0);
    EXPECT_EQ(image.pixel(0, 0), kGreen);
    EXPECT_EQ(image.pixel(1, 0), kClear);
    EXPECT_EQ(image.pixel(2, 0), kClear);
    EXPECT_EQ(image.pixel(2, 1), kBlue); // the next row is drawn again
}

TEST(GifDecoderTest, EarlyTerminatorFillsTheRestWithIndexZero)
{
    GifFrameLayout frame;
    frame.width = 4;
    frame.height = 1;
    // The data holds two pixels for a frame of four. The missing ones count as index 0 and are
    // drawn in opaque black, not left clear.
    frame.rawData = subBlocks(mervane::test::lzwEncode({ 2, 2 }, 3, false));
    GifDecoder decoder(writeGif(screen(4, 1, { frame })));
    const QImage image = render(decoder, 0);
    EXPECT_EQ(image.pixel(0, 0), kGreen);
    EXPECT_EQ(image.pixel(1, 0), kGreen);
    EXPECT_EQ(image.pixel(2, 0), kPalette[0]);
    EXPECT_EQ(image.pixel(3, 0), kPalette[0]);
}

TEST(GifDecoderTest, SelfReferencingCodeChainIsCorrupt)
{
    // Minimum code size 2: clear (4), literal 1, then code 7 twice, which makes entry 7 its own
    // prefix; the third 7 (now four bits wide) walks into that loop.
    GifFrameLayout frame;
    frame.width = 4;
    frame.height = 4;
    frame.minimumCodeSize = 2;
    frame.rawData = subBlocks(packCodes({ { 4, 3 }, { 1, 3 }, { 7, 3 }, { 7, 3 }, { 7, 4 } }));
    GifDecoder decoder(writeGif(screen(4, 4, { frame })));
    QImage target;
    // Construction above succeeded, as the blocks themselves are well formed. The loop has to end
    // in an exception, since following it would not end by itself.
    EXPECT_THROW(decoder.RenderFrame(0, target), LzwDecompressionException);
}

TEST(GifDecoderTest, CodeChainThatFillsThePixelStackIsCorrupt)
{
    // Minimum code size 2. Before the clear: entry 6 = 0 + 0, entry 7 = entry 6 + 0 (prefix 6).
    // After it: code 7 comes first, then entry 6 is redefined with prefix 7, so entries 6 and 7
    // point at each other; code 6 then walks that loop until the pixel stack is full.
    GifFrameLayout frame;
    frame.width = 4;
    frame.height = 4;
    frame.minimumCodeSize = 2;
    // Each pair is a code and its width in bits. Entry 7 uses up the three-bit range, so the
    // second clear is four bits wide; the clear sets the width back to three but leaves the old
    // entry 7 in place, which the loop depends on.
    frame.rawData
        = subBlocks(packCodes({ { 4, 3 }, { 0, 3 }, { 6, 3 }, { 0, 3 }, { 4, 4 }, { 7, 3 }, { 0, 3 }, { 6, 3 } }));
    GifDecoder decoder(writeGif(screen(4, 4, { frame })));
    QImage target;
    EXPECT_THROW(decoder.RenderFrame(0, target), LzwDecompressionException);
}

TEST(GifDecoderTest, MinimumCodeSizeBeyondTheTablesIsCorrupt)
{
    GifFrameLayout frame = solidFrame(2, 2, 1);
    frame.rawData = subBlocks(QByteArray(4, '\x55'));
    // The clear code would be 1 << 12 = 4096, one more than the largest code that fits GIF's limit
    // of 12 bits.
    frame.minimumCodeSize = 12;
    GifDecoder decoder(writeGif(screen(2, 2, { frame })));
    QImage target;
    EXPECT_THROW(decoder.RenderFrame(0, target), LzwDecompressionException);
}

TEST(GifDecoderTest, ReadsLongFramesThroughManySubBlocks)
{
    GifFrameLayout frame;
    frame.width = 40;
    frame.height = 30;
    for (int i = 0; i < 1200; ++i)
        frame.indexes.push_back(i % 7);
    GifDecoder decoder(writeGif(screen(40, 30, { frame })));
    const QImage image = render(decoder, 0);
    // A sub-block holds at most 255 bytes, so codes can run across its borders. The samples
    // include the ends of the frame: pixel 599 is column 39 of row 14 with index 4, and 1199 is
    // the last pixel with index 2.
    for (int i : { 0, 1, 599, 1199 })
        EXPECT_EQ(image.pixel(i % 40, i / 40), kPalette[size_t(i % 7)]) << i;
}

TEST(GifDecoderTest, CodesWidenUpToTwelveBitsAndStayThereWhenTheTableIsFull)
{
    // Irregular indexes give one new table entry per few pixels, so the table fills up and the
    // rest of the frame is coded with 12-bit codes and no clear code.
    const int width = 150;
    const int height = 120;
    std::vector<int> indexes;
    std::uint32_t state = 12345;
    for (int i = 0; i < width * height; ++i) {
        // The unsigned arithmetic wraps around by definition, so the sequence is the same on each
        // run. The colour comes from the upper bits, as the low bits of such a generator repeat
        // after a short period.
        state = state * 1103515245u + 12345u;
        indexes.push_back(i % 500 < 40 ? 4 : int((state >> 16) % 8));
    }
    GifFrameLayout frame;
    frame.width = width;
    frame.height = height;
    frame.rawData = subBlocks(mervane::test::lzwEncodeGrowing(indexes, 3));
    GifDecoder decoder(writeGif(screen(width, height, { frame })));
    const QImage image = render(decoder, 0);
    // Mismatches are counted so that a broken decoder gives one failure instead of up to 18,000.
    int wrong = 0;
    for (int i = 0; i < width * height; ++i)
        wrong += image.pixel(i % width, i / width) != kPalette[size_t(indexes[size_t(i)])] ? 1 : 0;
    EXPECT_EQ(wrong, 0);
}

TEST(GifDecoderTest, ReadsASequentialStreamFromItsPosition)
{
    // The device cannot seek, so the decoder has to get header and frames in a single forward
    // read.
    mervane::test::SequentialDevice stream(writeGif(screen(2, 1, { solidFrame(2, 1, 3) })));
    ASSERT_TRUE(stream.open(QIODevice::ReadOnly));
    GifDecoder decoder(&stream);
    EXPECT_EQ(decoder.Header().Dimensions, QRect(0, 0, 2, 1));
    EXPECT_EQ(render(decoder, 0).pixel(1, 0), kBlue);
}

TEST(GifDecoderTest, CancelledOrDisposedDecoderLeavesTheTargetAlone)
{
    std::stop_source source;
    GifDecoder decoder(writeGif(screen(1, 1, { solidFrame(1, 1, 1), solidFrame(1, 1, 2) })), source.get_token());
    EXPECT_EQ(render(decoder, 0).pixel(0, 0), kRed);
    source.request_stop();
    // A stop request makes the call return without an exception and without a picture, so callers
    // have to check the target.
    EXPECT_TRUE(render(decoder, 1).isNull());
    decoder.Dispose();
    EXPECT_TRUE(decoder.Frames().empty());
}
