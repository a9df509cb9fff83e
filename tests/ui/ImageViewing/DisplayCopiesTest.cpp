// The copies made ahead of time for the image drawing control: which scale, which texture limit,
// and how many are kept.
#include "ui/ImageViewing/DisplayCopies.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using mervane::ui::DisplayCopies;

namespace {

class DisplayCopiesTest : public ::testing::Test
{
protected:
    void SetUp() override { DisplayCopies::clear(); }
    void TearDown() override { DisplayCopies::clear(); }

    // A decoded picture, as the decoder hands it over.
    static mervane::core::ImageModelPtr picture(int width, int height)
    {
        auto model = std::make_shared<mervane::core::ImageModel>();
        model->Image = QImage(width, height, QImage::Format_RGB32);
        model->Image.fill(Qt::darkCyan);
        model->PixelWidth = width;
        model->PixelHeight = height;
        return model;
    }
    static std::uint64_t keyOf(const mervane::core::ImageModelPtr& model)
    {
        return static_cast<std::uint64_t>(model->Image.cacheKey());
    }
};

TEST_F(DisplayCopiesTest, CopyScaleFollowsTheShownSize)
{
    struct Row
    {
        const char* name;
        QSizeF picture, shown;
        double scale;
    };
    const Row rows[] = {
        { "a photograph on a full-hd screen", { 6000, 4000 }, { 1920, 1080 }, std::pow(2.0, -1.5) },
        { "the same photograph fitted to its height", { 6000, 4000 }, { 1620, 1080 }, std::pow(2.0, -1.5) },
        { "shown at half its size or more", { 2000, 1000 }, { 1000, 400 }, 1.0 },
        { "nothing shown yet", { 6000, 4000 }, { 0, 0 }, 1.0 },
        { "an empty picture", { 0, 0 }, { 1920, 1080 }, 1.0 },
    };
    for (const Row& r : rows)
        EXPECT_DOUBLE_EQ(DisplayCopies::copyScaleFor(r.picture, r.shown), r.scale) << r.name;
}

TEST_F(DisplayCopiesTest, PrepareMakesTheCopyTheControlAsksFor)
{
    const auto image = picture(1200, 800);
    // Nothing shown yet: no copy.
    DisplayCopies::prepare(image);
    EXPECT_FALSE(DisplayCopies::find(keyOf(image), 0.25, 8192));

    DisplayCopies::setShownSize(QSizeF(300, 150), 8192);
    const double scale = DisplayCopies::copyScaleFor(image->Image.size(), QSizeF(300, 150));
    ASSERT_LT(scale, 1.0);
    DisplayCopies::prepare(image);
    const auto plan = DisplayCopies::find(keyOf(image), scale, 8192);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->SourceSize, QSizeF(1200, 800));
    // Drawn from the copy: the picture's own pixels, reduced.
    EXPECT_EQ(plan->Tiles.first().pixel(10, 10), image->Image.pixel(10, 10));
    EXPECT_EQ(plan->CopySize, QSize(qRound(1200 * scale), qRound(800 * scale)));
    EXPECT_EQ(plan->Tiles.size(), 1);
    // Another scale, or another picture, is not that copy.
    EXPECT_FALSE(DisplayCopies::find(keyOf(image), 1.0, 8192));
    EXPECT_FALSE(DisplayCopies::find(keyOf(picture(1200, 800)), scale, 8192));
    // A picture shown at half its size or more needs none.
    const auto small = picture(400, 200);
    DisplayCopies::prepare(small);
    EXPECT_FALSE(DisplayCopies::find(keyOf(small), 1.0, 8192));
}

TEST_F(DisplayCopiesTest, ACopyServesAnyTextureLimitItsOneTileFits)
{
    const auto image = picture(1200, 800);
    DisplayCopies::setShownSize(QSizeF(300, 150), 8192);
    const double scale = DisplayCopies::copyScaleFor(image->Image.size(), QSizeF(300, 150));
    DisplayCopies::prepare(image);
    EXPECT_TRUE(DisplayCopies::find(keyOf(image), scale, 16384));
    EXPECT_TRUE(DisplayCopies::find(keyOf(image), scale, 512));
    // Cut for a limit its copy exceeds: tiles are needed, so it is made again.
    EXPECT_FALSE(DisplayCopies::find(keyOf(image), scale, 256));
}

TEST_F(DisplayCopiesTest, TheLeastRecentlyUsedCopiesGo)
{
    DisplayCopies::setShownSize(QSizeF(100, 100), 8192);
    std::vector<mervane::core::ImageModelPtr> images;
    for (int i = 0; i < DisplayCopies::MaxCopies + 2; ++i) {
        images.push_back(picture(800, 800));
        DisplayCopies::prepare(images.back());
        // The first stays in use.
        ASSERT_TRUE(DisplayCopies::find(keyOf(images.front()), 0.125, 8192)) << i;
    }
    EXPECT_TRUE(DisplayCopies::find(keyOf(images.back()), 0.125, 8192));
    EXPECT_FALSE(DisplayCopies::find(keyOf(images.at(1)), 0.125, 8192));
    EXPECT_FALSE(DisplayCopies::find(keyOf(images.at(2)), 0.125, 8192));
    EXPECT_TRUE(DisplayCopies::find(keyOf(images.at(3)), 0.125, 8192));
}

TEST_F(DisplayCopiesTest, TheBytesAreBounded)
{
    // Copies of 2000 x 2000 x 4 bytes (16,000,000): 25 fit the byte limit, before the count's.
    static_assert(DisplayCopies::MaxBytes / 16'000'000 == 25 && DisplayCopies::MaxCopies > 26);
    DisplayCopies::setShownSize(QSizeF(1960, 1960), 8192);
    std::vector<std::uint64_t> keys;
    std::vector<mervane::core::ImageModelPtr> models;
    for (int i = 0; i < 26; ++i) {
        models.push_back(picture(4000, 4000));
        ASSERT_FALSE(models.back()->Image.isNull());
        keys.push_back(keyOf(models.back()));
        DisplayCopies::prepare(models.back());
        // Only the copies take memory from here on; the models stay held.
        models.back()->Image = QImage();
    }
    EXPECT_FALSE(DisplayCopies::find(keys.front(), 0.5, 8192));
    for (std::size_t i = 1; i < keys.size(); ++i)
        EXPECT_TRUE(DisplayCopies::find(keys.at(i), 0.5, 8192)) << i;
}

TEST_F(DisplayCopiesTest, ACopyMadeAheadGoesWithItsPicture)
{
    DisplayCopies::setShownSize(QSizeF(100, 100), 8192);
    auto kept = picture(800, 800);
    auto dropped = picture(800, 800);
    const std::uint64_t droppedKey = keyOf(dropped);
    DisplayCopies::prepare(kept);
    DisplayCopies::prepare(dropped);
    ASSERT_TRUE(DisplayCopies::find(droppedKey, 0.125, 8192));
    // The preload cache let the picture go: its copy is of no use any more.
    dropped.reset();
    EXPECT_FALSE(DisplayCopies::find(droppedKey, 0.125, 8192));
    EXPECT_TRUE(DisplayCopies::find(keyOf(kept), 0.125, 8192));
}

} // namespace
