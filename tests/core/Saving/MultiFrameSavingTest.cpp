// A save of an animation or a multi-page TIFF keeps every frame or page, each turned alike; a
// format that holds one picture gets the first.
#include "core/FileHandling/TiffManager.h"
#include "core/Imaging/MagickSetup.h"
#include "core/Saving/SaveImageFileHelper.h"
#include "core/Saving/SourceFrames.h"
#include "tests/support/TestFolders.h"

#include <Magick++.h>

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QImageReader>

#include <vector>

using mervane::core::SaveImageFileHelper;
using mervane::core::SaveImageRequest;
using mervane::core::SourceFrames;
using namespace mervane::test;

namespace {

// Indexed by frame number, so multiFrameFile can be asked for at most three frames.
const char* const multiFrameColours[] = { "#ff0000", "#00ff00", "#0000ff" };

// 40 x 24 frames of one colour each, with a white square in the top-left corner to show turns.
QByteArray multiFrameFile(const std::string& format, int count)
{
    mervane::core::ensureMagickInitialized();
    std::vector<Magick::Image> frames;
    for (int i = 0; i < count; ++i) {
        Magick::Image frame(Magick::Geometry(40, 24), Magick::Color(multiFrameColours[i]));
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x)
                frame.pixelColor(x, y, Magick::Color("white"));
        }
        // The delay is in hundredths of a second: 20 is a fifth of a second.
        frame.animationDelay(20);
        frame.magick(format);
        frames.push_back(frame);
    }
    Magick::Blob blob;
    // The last argument joins all the frames into one file in the blob.
    Magick::writeImages(frames.begin(), frames.end(), &blob, true);
    return QByteArray(static_cast<const char*>(blob.data()), static_cast<qsizetype>(blob.length()));
}

// The frames as other readers see them: Qt's for animations, the program's page reader for TIFF
// (Qt's TIFF reader and the imaging library's libtiff handlers do not share one process).
std::vector<QImage> readWrittenFrames(const QString& path)
{
    std::vector<QImage> frames;
    if (SourceFrames::isPaged(path)) {
        for (int i = 0; i < mervane::core::TiffManager::GetTiffPageCount(path); ++i)
            frames.push_back(mervane::core::TiffManager::LoadTiffPage(path, i).convertToFormat(QImage::Format_RGB32));
        return frames;
    }
    QImageReader reader(path);
    // Without this, an orientation tag could turn the picture on reading and hide that the pixels
    // themselves were not turned.
    reader.setAutoTransform(false);
    // A null image marks the end of the animation; the bound of 16 ends the loop even if the
    // reader keeps delivering frames.
    for (int i = 0; i < 16; ++i) {
        const QImage frame = reader.read();
        if (frame.isNull())
            break;
        frames.push_back(frame.convertToFormat(QImage::Format_RGB32));
    }
    return frames;
}

// One format to run the parameterised tests on: the coder name goes to the imaging library, the
// extension into the file names, and the name into the test's own name and failure messages.
struct FramesCase
{
    const char* name;
    std::string format;
    const char* extension;
};

class MultiFrameSaving : public testing::TestWithParam<FramesCase>
{ };

TEST_P(MultiFrameSaving, ATurnedSaveInPlaceKeepsEveryFrameTurned)
{
    const TempFolder folder;
    const FramesCase& item = GetParam();
    const QString path
        = folder.write(QStringLiteral("moving") + QString::fromLatin1(item.extension), multiFrameFile(item.format, 3));
    // Makes sure the input really holds three frames, so that the count after the save means
    // something.
    ASSERT_EQ(SourceFrames::count(path), 3);
    SaveImageRequest request;
    request.SourcePath = path;
    // Source and destination are the same file, so every frame has to be read before the original
    // is replaced.
    request.DestinationPath = path;
    request.Extension = QString::fromLatin1(item.extension);
    request.RotationAngle = 90;
    ASSERT_TRUE(SaveImageFileHelper::SaveImage(request));
    EXPECT_EQ(SourceFrames::count(path), 3);
    const std::vector<QImage> frames = readWrittenFrames(path);
    ASSERT_EQ(frames.size(), 3u);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const QImage& frame = frames[i];
        EXPECT_EQ(frame.size(), QSize(24, 40)) << item.name << " frame " << i;
        // Turned clockwise: the top-left square is now in the top-right corner; the frame keeps its
        // colour.
        const QColor corner = frame.pixelColor(20, 3);
        // Red and blue together tell white from all three frame colours: the red frame lacks blue,
        // the blue one lacks red and the green one lacks both.
        EXPECT_GT(corner.red(), 200) << item.name << " frame " << i;
        EXPECT_GT(corner.blue(), 200) << item.name << " frame " << i;
        // This point was (20, 11) before the turn, well outside the square.
        const QColor middle = frame.pixelColor(12, 20);
        const QColor expected(QString::fromLatin1(multiFrameColours[i]));
        // The margin of 30 allows for the small colour shifts of lossy coding.
        EXPECT_NEAR(middle.red(), expected.red(), 30) << item.name << " frame " << i;
        EXPECT_NEAR(middle.green(), expected.green(), 30) << item.name << " frame " << i;
        EXPECT_NEAR(middle.blue(), expected.blue(), 30) << item.name << " frame " << i;
    }
}

TEST_P(MultiFrameSaving, AnUnturnedSaveKeepsEveryFrame)
{
    const TempFolder folder;
    const FramesCase& item = GetParam();
    const QString path
        = folder.write(QStringLiteral("still") + QString::fromLatin1(item.extension), multiFrameFile(item.format, 2));
    SaveImageRequest request;
    request.SourcePath = path;
    request.DestinationPath = folder.filePath(QStringLiteral("copy") + QString::fromLatin1(item.extension));
    // An angle of zero is given here, not left out, and Extension is not set; the frames must
    // survive such a request too.
    request.RotationAngle = 0;
    ASSERT_TRUE(SaveImageFileHelper::SaveImage(request));
    EXPECT_EQ(SourceFrames::count(*request.DestinationPath), 2) << item.name;
}

// The lambda names each test after its case. GoogleTest accepts only letters, digits and
// underscores there, so the name field must keep to them and be unique.
INSTANTIATE_TEST_SUITE_P(Formats, MultiFrameSaving,
    testing::Values(FramesCase { "gif", "GIF", ".gif" }, FramesCase { "webp", "WEBP", ".webp" },
        FramesCase { "tiff", "TIFF", ".tif" }),
    [](const testing::TestParamInfo<FramesCase>& info) { return std::string(info.param.name); });

TEST(MultiFrameSaving, AFormatOfOnePictureGetsTheFirstFrame)
{
    const TempFolder folder;
    const QString path = folder.write(QStringLiteral("moving.gif"), multiFrameFile("GIF", 3));
    SaveImageRequest request;
    request.SourcePath = path;
    request.DestinationPath = folder.filePath(QStringLiteral("still.png"));
    request.Extension = QStringLiteral(".png");
    ASSERT_TRUE(SaveImageFileHelper::SaveImage(request));
    EXPECT_EQ(SourceFrames::count(*request.DestinationPath), 1);
    EXPECT_FALSE(SourceFrames::canHoldFrames(QStringLiteral(".png")));
    // The other spelling of the extension, in capitals, must be recognised too.
    EXPECT_TRUE(SourceFrames::canHoldFrames(QStringLiteral(".TIFF")));
}

} // namespace

namespace {

// A frame that covers part of the picture keeps its place in the turned picture.
TEST(MultiFrameSaving, AFrameAtAnOffsetTurnsWithThePicture)
{
    const TempFolder folder;
    mervane::core::ensureMagickInitialized();
    Magick::Image first(Magick::Geometry(40, 24), Magick::Color("#0000ff"));
    first.animationDelay(20);
    // The first frame stays on the canvas when the second is shown, so the patch is drawn over
    // blue.
    first.gifDisposeMethod(MagickCore::NoneDispose);
    Magick::Image patch(Magick::Geometry(8, 8), Magick::Color("#ffffff"));
    // The geometry is the full canvas, 40 x 24, and then the patch's offset: columns 32 to 39 from
    // row 0.
    patch.page(Magick::Geometry(40, 24, 32, 0)); // the top-right corner
    patch.animationDelay(20);
    std::vector<Magick::Image> frames { first, patch };
    for (Magick::Image& frame : frames)
        frame.magick("GIF");
    Magick::Blob blob;
    Magick::writeImages(frames.begin(), frames.end(), &blob, true);
    const QString path = folder.write(QStringLiteral("patched.gif"),
        QByteArray(static_cast<const char*>(blob.data()), static_cast<qsizetype>(blob.length())));
    SaveImageRequest request;
    request.SourcePath = path;
    request.DestinationPath = path;
    request.RotationAngle = 90;
    ASSERT_TRUE(SaveImageFileHelper::SaveImage(request));
    // Qt's GIF reader composes each frame onto the full canvas, so the second image is the whole
    // picture with the patch in place, not the patch alone.
    const std::vector<QImage> shown = readWrittenFrames(path);
    ASSERT_EQ(shown.size(), 2u);
    // Turned clockwise, the top-right corner is the bottom-right one; the rest stays blue.
    EXPECT_EQ(shown[1].size(), QSize(24, 40));
    // By the same turn, (23 - y, x), the patch moves to columns 16 to 23 and rows 32 to 39; (20,
    // 36) was (36, 3). Both colours fit in a GIF palette, so they are compared exactly.
    EXPECT_EQ(shown[1].pixelColor(20, 36), QColor(Qt::white));
    EXPECT_EQ(shown[1].pixelColor(20, 3), QColor(Qt::blue));
    // The first frame must still be blue at that point: the patch belongs to the second frame
    // only.
    EXPECT_EQ(shown[0].pixelColor(20, 36), QColor(Qt::blue));
}

} // namespace
