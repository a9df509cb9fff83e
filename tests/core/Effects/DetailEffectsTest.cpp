// The detail and creative steps on tiny generated pictures: what each does to known pixels, the
// direction of the vignette, and only the bounds of the noise steps.
#include "core/Effects/DetailEffects.h"
#include "core/Effects/EffectKernels.h"
#include "core/Effects/ImageEffectsHelper.h"
#include "core/Imaging/MagickImageConverter.h"
#include "core/Imaging/MagickSetup.h"
#include "core/Saving/MagickImageConversion.h"

#include <gtest/gtest.h>

#include <Magick++.h>

#include <QImage>

#include <cmath>
#include <cstdlib>

namespace detail_effects_test {

using namespace mervane::core;

QImage solid(QRgb colour, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A uniform picture makes each later difference between pixels the work of the effect.
    image.fill(colour);
    return image;
}

// `width` pixels from black to white, left to right.
QImage ramp(int width)
{
    QImage image(width, 1, QImage::Format_RGB32);
    for (int x = 0; x < width; ++x) {
        // The width must be at least 2, or the division is by zero. At a width of 256 the step is
        // exactly one level, so pixel x has level x and tests can use positions as levels. At 1000
        // about four neighbouring pixels share a level, and pixel 500 is 500 * 255 / 999, rounded
        // to 128.
        const int v = int(std::lround(x * 255.0 / (width - 1)));
        image.setPixel(x, 0, qRgb(v, v, v));
    }
    return image;
}

// Only red is read, which is enough for the grey ramps it is used on.
int countLevel(const QImage& image, int level)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += qRed(image.pixel(x, y)) == level ? 1 : 0;
    }
    return count;
}

// Mean and standard deviation of one colour channel over a whole picture, used where single pixels
// can't be predicted.
struct Spread
{
    double mean = 0;
    double deviation = 0;
};

Spread spreadOf(const QImage& image, int (*channel)(QRgb))
{
    double sum = 0, squares = 0;
    // The first factor is converted so that the product is formed in double and not in int. The
    // picture must not be empty, since the sums are divided by this count.
    const double n = double(image.width()) * image.height();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const double v = channel(image.pixel(x, y));
            sum += v;
            squares += v * v;
        }
    }
    const double mean = sum / n;
    // The deviation is the root of the mean square minus the squared mean: levels 0 and 10 give 50
    // - 25 = 25, so 5. For a nearly flat picture rounding can push that difference just below
    // zero, and the root would then be NaN without the lower bound.
    return { mean, std::sqrt(std::max(0.0, squares / n - mean * mean)) };
}

TEST(DetailEffects, DehazeTurnsTheDarkestAndBrightestShareBlackAndWhite)
{
    // Both values fit 0.2 plus a hundredth of the amount, in percent of the pixels. The comparison
    // with the library further down depends on the same line.
    EXPECT_DOUBLE_EQ(DetailEffects::dehazeShare(1), 0.21);
    EXPECT_DOUBLE_EQ(DetailEffects::dehazeShare(100), 1.2);
    QImage image = ramp(1000);
    DetailEffects::ApplyDehaze(image, 100);
    // 1.2 % of 1000 pixels at each end, to the nearest level of about four pixels.
    EXPECT_NEAR(countLevel(image, 0), 12, 4);
    EXPECT_NEAR(countLevel(image, 255), 12, 4);
    // Between the ends the ramp is stretched, not cut.
    EXPECT_GT(qRed(image.pixel(500, 0)), 120);
    // The middle pixel starts at level 128. Cutting the same share at both ends leaves the middle
    // of the ramp nearly where it was.
    EXPECT_LT(qRed(image.pixel(500, 0)), 135);
}

// The stretch follows the imaging library's contrast stretch of the intensity.
TEST(DetailEffects, DehazeMatchesTheImagingLibrarysContrastStretch)
{
    QImage ours = ramp(1000);
    DetailEffects::ApplyDehaze(ours, 50);
    // Magick++ has to be initialised before its images are used, so this comes ahead of the
    // conversion.
    ensureMagickInitialized();
    Magick::Image theirs = MagickImageConversion::toMagick(ramp(1000));
    // Amount 50 gives 0.2 + 0.5 = 0.7 percent, written here as a fraction. The library takes pixel
    // counts from the dark end, so the two points are 7 and 993 of the 1000 pixels.
    const double share = 0.007;
    theirs.contrastStretch(share * 1000, 1000 - share * 1000);
    const QImage library = MagickImageConverter::toQImage(theirs).convertToFormat(QImage::Format_RGB32);
    int largest = 0;
    for (int x = 0; x < 1000; ++x)
        largest = std::max(largest, std::abs(qRed(ours.pixel(x, 0)) - qRed(library.pixel(x, 0))));
    // Two levels of difference are allowed for rounding, measured at the worst pixel and not on
    // average.
    EXPECT_LE(largest, 2);
}

TEST(DetailEffects, PosterizeLevels)
{
    QImage one = ramp(256);
    DetailEffects::ApplyPosterize(one, 1);
    // A single level leaves nothing but black. The effect controls never pass this value on: they
    // raise a 1 to 2.
    EXPECT_EQ(countLevel(one, 0), 256);

    QImage two = ramp(256);
    DetailEffects::ApplyPosterize(two, 2);
    EXPECT_EQ(countLevel(two, 0) + countLevel(two, 255), 256);
    EXPECT_EQ(qRed(two.pixel(127, 0)), 0);
    EXPECT_EQ(qRed(two.pixel(128, 0)), 255);

    // Three levels lie evenly at 0, 127.5 and 255. The helper returns the exact middle, and the
    // picture test below sees it rounded up to 128.
    EXPECT_DOUBLE_EQ(DetailEffects::posterizeLevel(100, 3), 127.5);
    EXPECT_DOUBLE_EQ(DetailEffects::posterizeLevel(200, 3), 255);
    QImage three = ramp(256);
    DetailEffects::ApplyPosterize(three, 3);
    EXPECT_EQ(qRed(three.pixel(100, 0)), 128);
}

TEST(DetailEffects, SolarizeTurnsLevelsAboveTheUntruncatedThreshold)
{
    EXPECT_DOUBLE_EQ(DetailEffects::solarizeThreshold(50), 127.5);
    EXPECT_DOUBLE_EQ(DetailEffects::solarizeThreshold(100), 255);
    EXPECT_DOUBLE_EQ(DetailEffects::solarizeThreshold(1), 2.55);
    QImage image = ramp(256);
    DetailEffects::ApplySolarize(image, 50);
    // At amount 50 the threshold lies between two levels. 127 stays as it is, 128 is inverted to
    // 255 - 128 = 127, and white becomes black.
    EXPECT_EQ(qRed(image.pixel(127, 0)), 127);
    EXPECT_EQ(qRed(image.pixel(128, 0)), 127);
    EXPECT_EQ(qRed(image.pixel(255, 0)), 0);
}

TEST(DetailEffects, NegativeThenBlackAndWhiteGivesTheGreyOfTheNegative)
{
    ImageEffectConfig config;
    config.NegativeColors = true;
    config.BlackAndWhite = true;
    const QImage image = ImageEffectsHelper::ApplyEffects(solid(qRgb(200, 100, 50), 4, 4), config, {});
    const QRgb p = image.pixel(2, 2);
    EXPECT_EQ(qRed(p), qGreen(p));
    EXPECT_EQ(qGreen(p), qBlue(p));
    // The grey of the inverted colour (55, 155, 205).
    EXPECT_EQ(qRed(p), EffectKernels::clampRound(EffectKernels::luma(55, 155, 205)));
}

TEST(DetailEffects, OldMovieAfterBlackAndWhiteTintsTheGrey)
{
    ImageEffectConfig config;
    config.BlackAndWhite = true;
    config.OldMovie = true;
    // Red averages 126 and blue is 128 throughout, so the input has no warm cast. The gap of 20
    // asked for below must come from the tint.
    QImage picture(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x)
            picture.setPixel(x, y, qRgb(x * 4, y * 4, 128));
    }
    const QImage image = ImageEffectsHelper::ApplyEffects(picture, config, {});
    const Spread red = spreadOf(image, qRed);
    const Spread blue = spreadOf(image, qBlue);
    EXPECT_GT(red.mean, blue.mean + 20);
}

// The corners darken and the centre keeps its value; a stronger vignette darkens more.
TEST(DetailEffects, VignetteDarkensTheCornersNotTheCentre)
{
    const QImage grey = solid(qRgb(128, 128, 128), 64, 64);
    // The copies share their pixels with the grey picture until they are written to, when Qt
    // detaches them. Both strengths therefore start from the same untouched input.
    QImage light = grey;
    DetailEffects::ApplySafeVignette(light, 15);
    QImage strong = grey;
    DetailEffects::ApplySafeVignette(strong, 100);
    EXPECT_NEAR(qRed(light.pixel(32, 32)), 128, 2);
    EXPECT_LT(qRed(light.pixel(0, 0)), 115);
    // Amount 15 leaves a factor of about 0.85 at the corner, which takes 128 to roughly 109. The
    // accepted range of 101 to 114 leaves room for where the pixel's distance is measured.
    EXPECT_GT(qRed(light.pixel(0, 0)), 100);
    EXPECT_LT(qRed(strong.pixel(0, 0)), 10);
    EXPECT_LT(qRed(strong.pixel(0, 0)), qRed(light.pixel(0, 0)));
    // The factor falls from 1 at distance zero to 1 minus the amount in percent at the full
    // distance: amount 50 leaves half the brightness.
    EXPECT_DOUBLE_EQ(DetailEffects::vignetteFactor(0, 10, 50), 1.0);
    EXPECT_DOUBLE_EQ(DetailEffects::vignetteFactor(10, 10, 50), 0.5);
}

TEST(DetailEffects, FilmGrainKeepsTheMeanAndGrowsWithItsAmount)
{
    const QImage grey = solid(qRgb(128, 128, 128), 96, 96);
    QImage light = grey;
    DetailEffects::ApplyFilmGrain(light, 10);
    QImage heavy = grey;
    DetailEffects::ApplyFilmGrain(heavy, 100);
    const Spread lightSpread = spreadOf(light, qGreen);
    const Spread heavySpread = spreadOf(heavy, qGreen);
    // Grain has to scatter evenly around the original level. A drift of the mean would make the
    // whole picture lighter or darker.
    EXPECT_NEAR(lightSpread.mean, 128, 2);
    EXPECT_NEAR(heavySpread.mean, 128, 3);
    EXPECT_GT(lightSpread.deviation, 1.0);
    // The amount is ten times larger but only more than twice the spread is required, so the exact
    // strength curve can change without breaking this.
    EXPECT_GT(heavySpread.deviation, lightSpread.deviation * 2);
    EXPECT_LT(heavySpread.deviation, 40);
    // One seed, one grain.
    QImage again = grey;
    DetailEffects::ApplyFilmGrain(again, 100);
    // Equality here is pixel for pixel, so the grain must not depend on time or on earlier runs.
    EXPECT_EQ(again, heavy);
}

TEST(DetailEffects, OldMovieNoiseStaysWithinBounds)
{
    QImage image = solid(qRgb(128, 128, 128), 96, 96);
    for (int y = 0; y < 96; ++y)
        image.setPixel(y, y, qRgb(0, 0, 0));
    DetailEffects::ApplyOldMovieEffect(image);
    const Spread red = spreadOf(image, qRed);
    EXPECT_GT(red.deviation, 5);
    EXPECT_LT(red.deviation, 80);
}

TEST(DetailEffects, BlurSpreadsADotAndKeepsAFlatPicture)
{
    const QImage flat = solid(qRgb(90, 90, 90), 20, 20);
    // A flat picture must come back exactly, borders included, which holds only if the weights add
    // up to one where the blur reaches past the edge. A narrow and a wide sigma are both tried.
    for (const double sigma : { 1.0, 6.0 }) {
        QImage blurred = flat;
        DetailEffects::ApplyBlur(blurred, sigma);
        EXPECT_EQ(blurred, flat) << sigma;

        QImage dot = solid(qRgb(0, 0, 0), 41, 41);
        // The dot is a 7 x 7 square around pixel 20. Pixel 17 is its outermost white column and
        // must lose brightness, while pixel 15 lies two outside it and must gain some.
        for (int y = 17; y <= 23; ++y) {
            for (int x = 17; x <= 23; ++x)
                dot.setPixel(x, y, qRgb(255, 255, 255));
        }
        DetailEffects::ApplyBlur(dot, sigma);
        EXPECT_LT(qRed(dot.pixel(17, 20)), 255) << sigma;
        EXPECT_GT(qRed(dot.pixel(15, 20)), 0) << sigma;
        // The distant sample moves with sigma: x is 25 for sigma 1 and 30 for sigma 6, both
        // outside the square. It must be darker than the centre yet not black.
        EXPECT_GT(qRed(dot.pixel(20, 20)), qRed(dot.pixel(20 + int(sigma) + 4, 20))) << sigma;
        EXPECT_GT(qRed(dot.pixel(20 + int(sigma) + 4, 20)), 0) << sigma;
    }
    // At a quarter of the size, the blur is a quarter as wide.
    QImage preview = solid(qRgb(0, 0, 0), 41, 41);
    preview.setPixel(20, 20, qRgb(255, 255, 255));
    QImage full = preview;
    // The last argument scales the radius, so 8 * 0.25 has to give exactly the same pixels as a
    // plain sigma of 2.
    DetailEffects::ApplyBlur(preview, 8, 0.25);
    DetailEffects::ApplyBlur(full, 2);
    EXPECT_EQ(preview, full);
}

TEST(DetailEffects, SharpenAndClarityRaiseTheContrastOfAnEdge)
{
    // The edge runs between x 9 and x 10. Sharpening overshoots there: the dark side drops below
    // 100 and the bright side rises above 160.
    QImage edge(20, 4, QImage::Format_RGB32);
    for (int x = 0; x < 20; ++x) {
        for (int y = 0; y < 4; ++y)
            edge.setPixel(x, y, x < 10 ? qRgb(100, 100, 100) : qRgb(160, 160, 160));
    }
    QImage sharp = edge;
    DetailEffects::ApplySharpen(sharp, 100);
    QImage clear = edge;
    DetailEffects::ApplyClarity(clear, 100);
    EXPECT_LT(qRed(sharp.pixel(9, 1)), 100);
    EXPECT_GT(qRed(sharp.pixel(10, 1)), 160);
    EXPECT_LT(qRed(clear.pixel(9, 1)), 100);
    EXPECT_GT(qRed(sharp.pixel(10, 1)), qRed(clear.pixel(10, 1)));
    // Away from the edge nothing changes.
    EXPECT_EQ(qRed(sharp.pixel(2, 1)), 100);
    // Sigma is 0.6 plus a hundredth of the amount, so it reaches 1.6 at 100. The pixel at x 2 is
    // eight away from the bright side, five sigmas, which is why it keeps its level.
    EXPECT_DOUBLE_EQ(DetailEffects::unsharpSigma(100), 1.6);
    EXPECT_DOUBLE_EQ(DetailEffects::unsharpSigma(0.5), 0.605);
}

TEST(DetailEffects, PencilSketchDrawsDarkLinesOnWhite)
{
    QImage picture = solid(qRgb(230, 230, 230), 40, 40);
    for (int y = 0; y < 40; ++y) {
        for (int x = 20; x < 40; ++x)
            picture.setPixel(x, y, qRgb(30, 60, 200));
    }
    DetailEffects::ApplyPencilSketch(picture, 1);
    // This sample is 15 pixels from the colour edge and stands for empty paper, while the one at x
    // 20 sits on the edge. They are compared with each other because the exact greys aren't fixed.
    const QRgb flat = picture.pixel(5, 20);
    const QRgb line = picture.pixel(20, 20);
    EXPECT_EQ(qRed(flat), qGreen(flat));
    EXPECT_EQ(qGreen(line), qBlue(line));
    EXPECT_GT(qRed(flat), 200);
    EXPECT_LT(qRed(line), qRed(flat) - 60);
}

} // namespace detail_effects_test
