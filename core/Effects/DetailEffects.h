// The detail and creative steps of an effect run (steps 10 to 21): dehaze, clarity, film grain,
// negative, black and white, old movie, blur, sharpen, vignette, pencil sketch, posterize and
// solarize. Each changes the picture (engine working form) in place.
//
// Radii and sigmas are in pixels of the full picture; pixelScale is the picture's scale against it,
// so that a preview on a smaller copy looks like the full result seen at that size. Noise comes
// from the run's seed.
#pragma once

#include <QImage>

#include <cstdint>

namespace mervane::core {

class DetailEffects
{
public:
    static void ApplyDehaze(QImage& image, int amount);
    static void ApplyClarity(QImage& image, int amount, double pixelScale = 1.0);
    static void ApplyFilmGrain(QImage& image, int amount, double pixelScale = 1.0, std::uint64_t seed = 1);
    static void ApplyNegative(QImage& image);
    static void ApplyBlackAndWhite(QImage& image);
    static void ApplyOldMovieEffect(QImage& image, std::uint64_t seed = 1);
    static void ApplyBlur(QImage& image, double sigma, double pixelScale = 1.0);
    static void ApplySharpen(QImage& image, double amount, double pixelScale = 1.0);
    static void ApplySafeVignette(QImage& image, double amount);
    static void ApplyPencilSketch(QImage& image, double radius, double pixelScale = 1.0);
    static void ApplyPosterize(QImage& image, int levels);
    static void ApplySolarize(QImage& image, double percent);

    // The arithmetic of the steps.

    // The share of pixels, in percent, that dehaze turns black and white at each end: 0.2 + a / 100.
    static double dehazeShare(int amount);
    // The sigma of clarity and sharpen: a / 100 + 0.6.
    static double unsharpSigma(double amount);
    // The deviation of the grain layer from mid-grey, in levels: the fixed grain at 25, growing with
    // the square root of the amount (so 100 doubles it).
    static double grainDeviation(int amount);
    // How much of a pixel's value the vignette keeps at `distance` from the centre of a picture
    // whose corners lie at `radius`: 1 at the centre, 1 - amount / 100 at the corners.
    static double vignetteFactor(double distance, double radius, double amount);
    // A level posterized to `levels` levels (one level: black).
    static double posterizeLevel(int value, int levels);
    // The solarize threshold in levels: percent / 100 x 255, not truncated.
    static double solarizeThreshold(double percent);
};

} // namespace mervane::core
