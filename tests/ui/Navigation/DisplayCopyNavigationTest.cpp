// Large pictures on show: stepping draws their display copies, and work that needs every pixel (the
// view zoomed past the copy, printing) gets the full picture, from the cache or from the file.
#include "NavigationFixture.h"
#include "tests/support/TestTimeouts.h"

#include "core/Imaging/JpegDecoderBuffers.h"
#include "ui/ImageViewing/DisplayCopies.h"
#include "ui/Navigation/ImageFormatConverter.h"
#include "ui/Navigation/ImageIterator.h"
#include "ui/Navigation/QuickLoad.h"
#include "ui/Navigation/UpdateImage.h"
#include "ui/ViewModels/GalleryViewModel.h"

#include <QImageReader>

using namespace mervane;
using test::awaitTask;
using ui::NavigationManager;

namespace {

class DisplayCopyNavigationTest : public test::NavigationFixture
{
protected:
    void SetUp() override
    {
        NavigationFixture::SetUp();
        ui::NavigationEnvironment::current().decode = &ui::NavigationEnvironment::defaultDecode;
        // A small screen, so that these pictures are larger than twice its size.
        ui::DisplayCopies::setShownSize(QSizeF(200, 150));
    }
    void TearDown() override
    {
        ui::DisplayCopies::clear();
        NavigationFixture::TearDown();
    }

    QString writeJpeg(const QString& name, QColor colour, QSize size = QSize(1600, 1200))
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = folder.filePath(name);
        EXPECT_TRUE(image.save(path, "JPEG"));
        return path;
    }

    QImage shownBitmap() const { return vm->Orvixer()->ImageSource().value<QImage>(); }

    // Cached pictures that keep their full pixels beside their copies, and those with a copy.
    static std::pair<int, int> fullAndCopies(const ui::ImageIterator& iterator)
    {
        int full = 0;
        int copies = 0;
        for (int i = 0; i < iterator.Count(); ++i) {
            const core::PreLoadValuePtr entry = iterator.GetPreLoadValue(i);
            const core::ImageModelPtr model = entry && !entry->IsLoading() ? entry->ImageModel() : nullptr;
            if (!model || model->DisplayCopy.isNull())
                continue;
            ++copies;
            full += model->Image.isNull() ? 0 : 1;
        }
        return { full, copies };
    }
};

TEST_F(DisplayCopyNavigationTest, StepsDrawCopiesAndZoomingPastThemBringsTheFullPicture)
{
    const QString first = writeJpeg(QStringLiteral("a.jpg"), Qt::red);
    writeJpeg(QStringLiteral("b.jpg"), Qt::blue);
    writeJpeg(QStringLiteral("c.jpg"), Qt::green);
    open(first);
    ASSERT_EQ(shown(), QStringLiteral("a.jpg"));
    EXPECT_EQ(vm->Orvixer()->PixelWidth(), 1600) << "sizes and titles follow the full picture";
    EXPECT_LT(shownBitmap().width(), 1600) << "drawn from its display copy";

    awaitTask(NavigationManager::Navigate(true, vm.get()));
    ASSERT_EQ(shown(), QStringLiteral("b.jpg"));
    const QImage copy = shownBitmap();
    EXPECT_LT(copy.width(), 1600);
    const QColor middle = copy.pixel(copy.width() / 2, copy.height() / 2);
    EXPECT_TRUE(middle.blue() > 200 && middle.red() < 50) << "the copy is of the picture on show";

    // The view zoomed past the copy: the full picture takes its place.
    awaitTask(ui::UpdateImage::ShowFullPictureAsync(vm.get()));
    EXPECT_EQ(shownBitmap().size(), QSize(1600, 1200));
    EXPECT_EQ(shown(), QStringLiteral("b.jpg"));
    // Asked again, it is already there.
    const qint64 key = shownBitmap().cacheKey();
    awaitTask(ui::UpdateImage::ShowFullPictureAsync(vm.get()));
    EXPECT_EQ(shownBitmap().cacheKey(), key);
}

TEST_F(DisplayCopyNavigationTest, TheFirstPictureIsReadStraightToItsCopyAndInFullWhenZoomedPast)
{
    const QString first = writeJpeg(QStringLiteral("a.jpg"), Qt::red);
    writeJpeg(QStringLiteral("b.jpg"), Qt::blue);
    // The picture named at start is decoded while the window is built, for the screen only.
    ui::QuickLoad::Prefetch(first);
    awaitTask(ui::QuickLoad::QuickLoadAsync(vm.get(), first, false));
    ASSERT_EQ(shown(), QStringLiteral("a.jpg"));
    EXPECT_EQ(vm->Orvixer()->PixelWidth(), 1600);
    EXPECT_EQ(vm->Orvixer()->PixelHeight(), 1200);
    const QImage copy = shownBitmap();
    ASSERT_FALSE(copy.isNull());
    EXPECT_LE(copy.width(), 400) << "a copy near the screen's size, not the picture";
    const QColor middle = copy.pixel(copy.width() / 2, copy.height() / 2);
    EXPECT_TRUE(middle.red() > 200 && middle.blue() < 50);
    ASSERT_TRUE(mervane::test::waitFor(
        [&] { return NavigationManager::TryGetPreLoadValue(QFileInfo(first)) != nullptr; }, 5000));
    const core::ImageModelPtr cached = NavigationManager::TryGetPreLoadValue(QFileInfo(first))->ImageModel();
    ASSERT_TRUE(cached);
    EXPECT_TRUE(cached->Image.isNull()) << "no full picture is held for the first one";
    EXPECT_FALSE(cached->DisplayCopy.isNull());

    // Zoomed past the copy: every pixel, read from the file.
    awaitTask(ui::UpdateImage::ShowFullPictureAsync(vm.get()));
    EXPECT_EQ(shownBitmap().size(), QSize(1600, 1200));
    EXPECT_EQ(shown(), QStringLiteral("a.jpg"));
}

TEST_F(DisplayCopyNavigationTest, TheFullGalleryCoveringThePictureLeavesNoFullPicturesInMemory)
{
    // Pictures whose full pixels fill large decoder buffers (12 MB each).
    const QSize size(2000, 1500);
    const QString first = writeJpeg(QStringLiteral("a.jpg"), Qt::red, size);
    writeJpeg(QStringLiteral("b.jpg"), Qt::blue, size);
    writeJpeg(QStringLiteral("c.jpg"), Qt::green, size);
    open(first);
    const std::shared_ptr<ui::ImageIterator> iterator = NavigationManager::CurrentIterator();
    ASSERT_TRUE(iterator);
    // Every picture is cached with its full pixels: they fit the budget.
    ASSERT_TRUE(mervane::test::waitFor([&] { return fullAndCopies(*iterator) == std::pair(3, 3); }, 10000))
        << fullAndCopies(*iterator).first << " full of " << fullAndCopies(*iterator).second;

    vm->Gallery()->setIsFullGalleryOpen(true);
    EXPECT_EQ(fullAndCopies(*iterator), std::pair(0, 3)) << "the copies stay for the way back";
    EXPECT_EQ(core::JpegDecoderBuffers::keptBufferCount(), 0U) << "and the freed buffers are not kept idle";

    // Closed again, the picture on show is stepped from its copies as before.
    vm->Gallery()->setIsFullGalleryOpen(false);
    awaitTask(NavigationManager::Navigate(true, vm.get()));
    EXPECT_EQ(shown(), QStringLiteral("b.jpg"));
    EXPECT_EQ(shownBitmap().size(), QSize(200, 150));
}

TEST_F(DisplayCopyNavigationTest, PrintingAndTheWallpaperGetEveryPixel)
{
    writeJpeg(QStringLiteral("a.jpg"), Qt::red);
    const QString png = folder.filePath(QStringLiteral("b.bmp"));
    QImage image(1600, 1200, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(png, "BMP"));
    open(png);
    ASSERT_LT(shownBitmap().width(), 1600);
    // The BMP is not a format every consumer reads: the converter writes the picture as a PNG.
    const QString converted
        = awaitTask(ui::ImageFormatConverter::ConvertToCommonSupportedFormatAsync(QString(), vm.get()));
    ASSERT_FALSE(converted.isEmpty());
    EXPECT_EQ(QImageReader(converted).size(), QSize(1600, 1200)) << "not the display copy";
    QFile::remove(converted);
}

} // namespace
