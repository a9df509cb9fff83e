// The image-area backgrounds: the brush of each background index, where it goes, the cycle of the
// background command and what it saves.
#include "ui/OrvixTheme/BackgroundManager.h"
#include "tests/support/AwaitTask.h"
#include "tests/ui/ViewModels/ViewModelFixture.h"
#include "ui/OrvixTheme/Theme.h"

#include <QImage>

using namespace mervane;
using namespace mervane::ui;

namespace {

// Asks for the brush of a background index, either straight from GetBackgroundBrush or by setting
// it on the fixture's view model and reading back the two main-window brushes. The index in use is
// kept both in the UI settings and in the window's BackgroundChoice, so the tests that set one
// check them together. Theme is shared by the whole process and index 1 depends on its palette, so
// dark is set before and after each test.
class Backgrounds : public test::ViewModelFixture
{
protected:
    void SetUp() override
    {
        ViewModelFixture::SetUp();
        Theme::instance()->setDark(true);
    }
    void TearDown() override
    {
        // The noise test ends in the light palette, and without this the next user of the shared
        // theme would start there.
        Theme::instance()->setDark(true);
        ViewModelFixture::TearDown();
    }
    QBrush whole() const { return vm->MainWindow()->ImageBackground(); }
    QBrush constrained() const { return vm->MainWindow()->ConstrainedImageBackground(); }
};

// Both conditions count: a textured brush fails on its style, and so does an empty Qt::NoBrush, so
// the manager has to hand out a real solid brush with alpha 0.
bool isTransparent(const QBrush& brush)
{
    return brush.style() == Qt::SolidPattern && brush.color().alpha() == 0;
}

QRgb pixel(const QBrush& brush, int x, int y)
{
    return brush.textureImage().pixel(x, y);
}

struct SolidCase
{
    int index;
    // Laid out as 0xAARRGGBB: 0xC8646464 is grey 100 at alpha 200, so the area behind it still
    // shows through.
    QRgb colour;
};

} // namespace

TEST_F(Backgrounds, SolidColours)
{
    const SolidCase cases[] = { { 4, 0xFFFFFFFF }, { 5, 0xFFC8C8C8 }, { 6, 0xFF9B9B9B }, { 7, 0xC8646464 },
        { 8, 0xC8323232 }, { 9, 0xFF050505 }, { 10, 0xFF303030 } };
    for (const SolidCase& c : cases) {
        const QBrush brush = BackgroundManager::GetBackgroundBrush(c.index);
        EXPECT_EQ(brush.style(), Qt::SolidPattern) << c.index;
        EXPECT_EQ(brush.color().rgba(), c.colour) << c.index;
    }
    // 0 and 11 sit directly outside the drawn range of 1 to 10; an index without a background
    // gives the transparent brush instead of an error.
    for (int index : { 0, 11, -1, -5, 1000 })
        EXPECT_TRUE(isTransparent(BackgroundManager::GetBackgroundBrush(index))) << index;
}

TEST_F(Backgrounds, CheckerboardsShowBothColours)
{
    // Index 2: a tile of 30 in white with two squares of 15 in #F81F1F1F, top right and bottom left.
    const QBrush two = BackgroundManager::GetBackgroundBrush(2);
    // Stops here on a wrong style, because a brush without a texture has a null image and the
    // pixel checks below would mean nothing.
    ASSERT_EQ(two.style(), Qt::TexturePattern);
    // ARGB32 holds colours that are not premultiplied by alpha, so the translucent squares can be
    // compared with their literal values.
    const QImage tile = two.textureImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(tile.size(), QSize(30, 30));
    EXPECT_EQ(tile.pixel(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(tile.pixel(29, 29), 0xFFFFFFFFu);
    // Column 15 is the first of the right-hand square and 14 the last of the left one, so a split
    // that is off by one pixel fails here or at (14, 14).
    EXPECT_EQ(tile.pixel(15, 0), 0xF81F1F1Fu);
    EXPECT_EQ(tile.pixel(0, 15), 0xF81F1F1Fu);
    EXPECT_EQ(tile.pixel(14, 14), 0xFFFFFFFFu);

    const QImage three = BackgroundManager::GetBackgroundBrush(3).textureImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(three.size(), QSize(60, 60));
    EXPECT_EQ(three.pixel(10, 10), 0xFFEBEBEBu);
    // The 60-pixel tile has squares of 30, which puts x = 40 in the top right one.
    EXPECT_EQ(three.pixel(40, 10), 0xFF282828u);
}

TEST_F(Backgrounds, CheckerboardHalvesTheSizeDownAndDefaultsTransparentBlack)
{
    // 25: squares of 12, leaving a line of the first colour along the right and bottom edges.
    const QImage odd = BackgroundManager::CreateCheckerboardBrushAlt(25).textureImage();
    EXPECT_EQ(odd.size(), QSize(25, 25));
    // 25 / 2 gives 12, so the second square covers columns 12 to 23 and rows 0 to 11; column 24
    // and row 12 at x = 12 fall back to the first colour.
    EXPECT_EQ(odd.pixel(12, 11), 0xFF282828u);
    EXPECT_EQ(odd.pixel(24, 5), 0xFFEBEBEBu);
    EXPECT_EQ(odd.pixel(12, 12), 0xFFEBEBEBu);

    // Alpha 0 with black stands for "no colour given", so each argument is replaced by its own
    // default: white first, #F81F1F1F second. With a size of 10 the squares are 5 wide, and (5, 0)
    // is in the second colour.
    const QBrush defaults = BackgroundManager::CreateCheckerboardBrush(QColor::fromRgba(0), QColor::fromRgba(0), 10);
    EXPECT_EQ(pixel(defaults, 0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(defaults.textureImage().convertToFormat(QImage::Format_ARGB32).pixel(5, 0), 0xF81F1F1Fu);
}

TEST_F(Backgrounds, NoiseTextureOnlyInTheDarkPalette)
{
    const QBrush dark = BackgroundManager::GetBackgroundBrush(1);
    ASSERT_EQ(dark.style(), Qt::TexturePattern);
    const QImage tile = dark.textureImage().convertToFormat(QImage::Format_ARGB32);
    // The 200-pixel tile mirrored both ways, at 0.6 opacity, so repeating it tiles seamlessly.
    EXPECT_EQ(tile.size(), QSize(400, 400));
    // 0.6 of 255 is 153; one level either way allows for rounding.
    EXPECT_NEAR(qAlpha(tile.pixel(10, 10)), 153, 1);
    // Mirroring a 400-pixel tile maps x to 399 - x, so 10 pairs with 389, and the same holds for
    // y.
    EXPECT_EQ(tile.pixel(10, 10), tile.pixel(389, 10));
    EXPECT_EQ(tile.pixel(10, 10), tile.pixel(10, 389));
    EXPECT_EQ(tile.pixel(10, 10), tile.pixel(389, 389));
    // The grain's grey levels, 21 to 31, once the opacity is taken out again.
    EXPECT_GE(qRed(tile.pixel(10, 10)), 20);
    EXPECT_LE(qRed(tile.pixel(10, 10)), 32);

    // The palette is read when the brush is asked for, so the same index has to be fetched again
    // after the switch.
    Theme::instance()->setDark(false);
    EXPECT_TRUE(isTransparent(BackgroundManager::GetBackgroundBrush(1)));
}

TEST_F(Backgrounds, BrushGoesBehindTheWholeAreaOrOnlyBehindTheImage)
{
    BackgroundManager::SetBackground(vm.get(), 4);
    EXPECT_EQ(whole().color().rgba(), 0xFFFFFFFFu);
    EXPECT_TRUE(isTransparent(constrained()));
    EXPECT_EQ(vm->MainWindow()->BackgroundChoice(), 4);

    // The constrain switch moves the same background to the image's own frame.
    settings::ui().IsConstrainBackgroundColorEnabled = true;
    // Without an index the stored choice is used, still 4 here. The brush has to leave the whole
    // area as it enters the frame, or both would be painted.
    BackgroundManager::SetBackground(vm.get());
    EXPECT_TRUE(isTransparent(whole()));
    EXPECT_EQ(constrained().color().rgba(), 0xFFFFFFFFu);
}

TEST_F(Backgrounds, AnyIndexIsStoredEvenOutOfRangeButNotSaved)
{
    for (int index : { 11, -1 }) {
        BackgroundManager::SetBackground(vm.get(), index);
        EXPECT_EQ(settings::ui().BgColorChoice, index);
        EXPECT_EQ(vm->MainWindow()->BackgroundChoice(), index);
        EXPECT_TRUE(isTransparent(whole()));
    }
    // SetBackground changes the settings in memory only; writing them out is left to the command
    // tested at the end.
    EXPECT_TRUE(savedSettings().isEmpty());
}

TEST_F(Backgrounds, CycleIsModuloTenKeepingTheSign)
{
    struct Step
    {
        int from, to;
    };
    // The step is (index + 1) % 10 with C++'s remainder, which takes the sign of the left side: 9
    // gives 10 % 10 = 0, 10 gives 11 % 10 = 1, and -5 gives -4. Stepping therefore goes from 9 to
    // 0 and does not arrive at 10.
    const Step steps[] = { { 0, 1 }, { 8, 9 }, { 9, 0 }, { 10, 1 }, { -5, -4 }, { -1, 0 } };
    for (const Step& s : steps) {
        settings::ui().BgColorChoice = s.from;
        BackgroundManager::ChangeBackground(vm.get());
        EXPECT_EQ(settings::ui().BgColorChoice, s.to) << s.from;
        EXPECT_EQ(vm->MainWindow()->BackgroundChoice(), s.to) << s.from;
    }
}

TEST_F(Backgrounds, TheCommandSavesTheNextBackground)
{
    settings::ui().BgColorChoice = 9;
    // The task has to finish before the saved text is read, since saving is part of it.
    test::awaitTask(BackgroundManager::ChangeBackgroundAsync(vm.get()));
    EXPECT_EQ(settings::ui().BgColorChoice, 0);
    EXPECT_TRUE(savedContains("\"BgColorChoice\": 0")) << savedSettings().constData();
    test::awaitTask(BackgroundManager::ChangeBackgroundAsync(vm.get()));
    EXPECT_TRUE(savedContains("\"BgColorChoice\": 1"));
    // Index 1 is the noise texture, and only because SetUp chose the dark palette.
    EXPECT_EQ(whole().style(), Qt::TexturePattern);
}
