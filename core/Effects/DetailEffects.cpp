/*
 * Changes a picture in place with effects such as grain, sepia, vignette and pencil sketch. The
 * small numeric methods turn an amount into a share, sigma, deviation or threshold, and the Apply
 * methods hand these to the shared kernels or use them in pixel loops of their own. Those loops
 * run over bands of rows, take costly curves from tables filled beforehand and carry alpha over
 * unchanged. Effects built from several steps depend on their order, because a step works on the
 * picture the previous one left.
 */
#include "core/Effects/DetailEffects.h"

#include "core/Effects/EffectBuffers.h"
#include "core/Effects/EffectKernels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace mervane::core {
namespace {

using Lut = EffectKernels::Lut;

// Overlay of a layer value s onto a picture value d (both 0..255), for every pair.
const std::vector<std::uint8_t>& overlayTable()
{
    // Filled on the first call and shared afterwards; the initialisation of a function-local
    // static is thread-safe.
    static const std::vector<std::uint8_t> table = [] {
        std::vector<std::uint8_t> values(256 * 256);
        for (int d = 0; d < 256; ++d) {
            for (int s = 0; s < 256; ++s) {
                const double dn = d / 255.0;
                const double sn = s / 255.0;
                // Dark picture values are multiplied, bright ones screened. A layer value of 128
                // changes almost nothing: d = 64 gives about 64.3 and d = 200 about 200.2, so a
                // layer centred on 128 keeps the overall brightness.
                const double out = 2.0 * dn < 1.0 ? 2.0 * sn * dn : 1.0 - 2.0 * (1.0 - dn) * (1.0 - sn);
                // The picture value selects the block of 256 and the layer value the entry in it;
                // ApplyFilmGrain indexes the table the same way.
                values[std::size_t(d * 256 + s)] = EffectKernels::clampRound(out * 255.0);
            }
        }
        return values;
    }();
    return table;
}

// Every channel's difference to the other pixels of a (2r+1)-square around it: the square's
// width squared times the pixel, less the square's sum (edges repeated), held within 0..255.
void edgeDetect(QImage& image, int radius)
{
    // The sums need the original neighbours, also those in rows of other bands, while image is
    // being overwritten.
    const QImage source = EffectBuffers::copyOf(image);
    if (source.isNull())
        throw std::bad_alloc();
    const int width = source.width();
    const int height = source.height();
    const int side = 2 * radius + 1;
    const int area = side * side;
    EffectKernels::makeWritable(image);
    EffectKernels::forEachBand(height, [&](int first, int end) {
        // The band writes rows first to end - 1 but reads radius rows more on both sides, cut off
        // at the picture's edges.
        const int top = std::max(0, first - radius);
        const int bottom = std::min(height, end + radius);
        // Sums across each needed row, three channels interleaved.
        thread_local std::vector<int> across;
        // The buffer keeps its memory and old contents between bands; that is harmless because the
        // loop below writes each element before it is read.
        across.resize(std::size_t(bottom - top) * std::size_t(width) * 3);
        for (int y = top; y < bottom; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(source.constScanLine(y));
            int* out = &across[std::size_t(y - top) * std::size_t(width) * 3];
            const auto at = [&](int x) { return row[std::clamp(x, 0, width - 1)]; };
            // The window for x = 0 is summed in full, with the edge pixel standing in for the
            // positions left of the picture.
            int r = 0, g = 0, b = 0;
            for (int i = -radius; i <= radius; ++i) {
                r += qRed(at(i));
                g += qGreen(at(i));
                b += qBlue(at(i));
            }
            // The sum is stored first and then slid one pixel to the right: the pixel at x +
            // radius + 1 enters and the one at x - radius leaves, so the cost per pixel does not
            // grow with the radius.
            for (int x = 0; x < width; ++x) {
                out[x * 3] = r;
                out[x * 3 + 1] = g;
                out[x * 3 + 2] = b;
                const QRgb in = at(x + radius + 1);
                const QRgb gone = at(x - radius);
                r += qRed(in) - qRed(gone);
                g += qGreen(in) - qGreen(gone);
                b += qBlue(in) - qBlue(gone);
            }
        }
        thread_local std::vector<int> sum;
        sum.resize(std::size_t(width) * 3);
        for (int y = first; y < end; ++y) {
            std::fill(sum.begin(), sum.end(), 0);
            for (int i = -radius; i <= radius; ++i) {
                // Clamping to the picture repeats its first and last row; subtracting top turns
                // the picture row into a row of this band's buffer.
                const int* row = &across[std::size_t(std::clamp(y + i, 0, height - 1) - top) * std::size_t(width) * 3];
                for (std::size_t j = 0; j < sum.size(); ++j)
                    sum[j] += row[j];
            }
            const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
            auto* to = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                const QRgb p = from[x];
                // With radius 1 the area is 9: a pixel of 100 among eight of 90 gives 900 - 820 =
                // 80. A flat area gives 0, and so does a pixel darker than its surroundings, whose
                // negative result is clamped.
                const auto edge = [&](int value, int total) { return std::clamp(area * value - total, 0, 255); };
                to[x] = qRgba(edge(qRed(p), sum[std::size_t(x) * 3]), edge(qGreen(p), sum[std::size_t(x) * 3 + 1]),
                    edge(qBlue(p), sum[std::size_t(x) * 3 + 2]), qAlpha(p));
            }
        }
    });
}

// The contrast step of the sepia tone: each pixel's brightness (its largest channel) moves towards
// a sine curve, the colour's hue and saturation kept.
void sharpenContrast(QImage& image)
{
    // Entry 0 stays 0, which avoids dividing by a brightness of zero and leaves black pixels
    // black.
    std::array<double, 256> factor {};
    for (int v = 1; v < 256; ++v) {
        const double brightness = v / 255.0;
        // Goes half of the way from the brightness to the sine curve, which darkens shadows and
        // lifts highlights: 64 becomes about 51 and 192 about 205.
        double shifted
            = brightness + 0.5 * (0.5 * (std::sin(std::numbers::pi * (brightness - 0.5)) + 1.0) - brightness);
        shifted = std::clamp(shifted, 0.0, 1.0);
        factor[std::size_t(v)] = shifted / brightness;
    }
    const int width = image.width();
    EffectKernels::makeWritable(image);
    EffectKernels::forEachBand(image.height(), [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                const QRgb p = row[x];
                // One factor for all three channels keeps their ratios, and with them the hue.
                // Taking it from the largest channel means that no channel is pushed past 255.
                const double f = factor[std::size_t(std::max({ qRed(p), qGreen(p), qBlue(p) }))];
                row[x] = qRgba(EffectKernels::clampRound(qRed(p) * f), EffectKernels::clampRound(qGreen(p) * f),
                    EffectKernels::clampRound(qBlue(p) * f), qAlpha(p));
            }
        }
    });
}

// Replaces the three channels by their rounded luma; the image keeps its pixel format, so later
// colour steps can still run on it.
void toGrey(QImage& image)
{
    const int width = image.width();
    EffectKernels::makeWritable(image);
    EffectKernels::forEachBand(image.height(), [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                const QRgb p = row[x];
                const int grey = EffectKernels::clampRound(EffectKernels::luma(qRed(p), qGreen(p), qBlue(p)));
                row[x] = qRgba(grey, grey, grey, qAlpha(p));
            }
        }
    });
}

} // namespace

// The result is in percent, from 0.2 at amount 0 to 1.2 at amount 100; ApplyDehaze divides it by
// 100 to get a fraction.
double DetailEffects::dehazeShare(int amount)
{
    return 0.2 + amount / 100.0;
}

// Amounts 0 to 100 give 0.6 to 1.6, before the callers multiply by pixelScale.
double DetailEffects::unsharpSigma(double amount)
{
    return amount / 100.0 + 0.6;
}

// Grows with the square root of the amount: 25 gives 19.92 levels and 100 gives 39.84. Zero or
// less gives 0, on which ApplyFilmGrain returns without touching the image.
double DetailEffects::grainDeviation(int amount)
{
    // 65535 x 0.078125 of the 16-bit range at full strength: 19.92 levels.
    constexpr double fixedGrain = 255.0 * 0.078125;
    return amount <= 0 ? 0.0 : fixedGrain * std::sqrt(amount / 25.0);
}

// Distance 50 of radius 100 at amount 40 gives 1 - 0.4 x 0.5 = 0.8. ApplySafeVignette repeats this
// formula in float inside its loop, so a change has to be made in both places.
double DetailEffects::vignetteFactor(double distance, double radius, double amount)
{
    const double reach = radius > 0 ? std::min(1.0, distance / radius) : 0.0;
    return 1.0 - std::clamp(amount, 0.0, 100.0) / 100.0 * reach;
}

// Rounds to the nearest of evenly spaced levels. With 4 levels there are 3 steps: 100 becomes
// floor(1.18 + 0.5) = 1 step, which is 85. One level or fewer leaves no steps, so the result is 0
// and the divisor is held at 1.
double DetailEffects::posterizeLevel(int value, int levels)
{
    const int steps = std::max(levels - 1, 0);
    return 255.0 * std::floor(value / 255.0 * steps + 0.5) / std::max(steps, 1);
}

double DetailEffects::solarizeThreshold(double percent)
{
    return percent / 100.0 * 255.0;
}

// Amount 50 passes 0.007 for both shares. Amount 0 still passes 0.002, so the stretch is run then
// too.
void DetailEffects::ApplyDehaze(QImage& image, int amount)
{
    const double share = dehazeShare(amount) / 100.0;
    EffectKernels::contrastStretch(image, share, share);
}

// Differs from ApplySharpen in the third argument of the mask, 0.3 instead of 1.0.
void DetailEffects::ApplyClarity(QImage& image, int amount, double pixelScale)
{
    EffectKernels::unsharpMask(image, unsharpSigma(amount) * pixelScale, 0.3, 0.02);
}

void DetailEffects::ApplyFilmGrain(QImage& image, int amount, double pixelScale, std::uint64_t seed)
{
    const double deviation = grainDeviation(amount);
    if (deviation <= 0.0)
        return;
    // Nothing has been written to the image yet, so it is unchanged if this allocation fails.
    QImage layer = EffectBuffers::image(image.size(), QImage::Format_RGB32);
    if (layer.isNull())
        throw std::bad_alloc();
    // The grain level for every 16 random bits: mid-grey plus a normal deviation.
    std::array<std::uint8_t, 65536> grainLevels {};
    for (std::size_t i = 0; i < grainLevels.size(); ++i)
        grainLevels[i] = EffectKernels::clampRound(128.0 + deviation * EffectKernels::normalSample(std::uint32_t(i)));
    const int width = image.width();
    EffectKernels::makeWritable(image);
    EffectKernels::forEachBand(image.height(), [&](int first, int end) {
        // Each band starts its own generator from its first row, so its grain does not depend on
        // the order in which bands run. Equal seeds repeat the grain only while the rows are
        // divided in the same way.
        EffectKernels::Random random(seed + std::uint64_t(first));
        for (int y = first; y < end; ++y) {
            auto* row = reinterpret_cast<QRgb*>(layer.scanLine(y));
            for (int x = 0; x < width; ++x) {
                // One draw serves a whole pixel: three separate groups of 16 bits pick the red,
                // green and blue grain, and the top 16 bits are unused.
                const std::uint64_t bits = random.next64();
                row[x] = qRgb(
                    grainLevels[bits & 0xFFFF], grainLevels[(bits >> 16) & 0xFFFF], grainLevels[(bits >> 32) & 0xFFFF]);
            }
        }
    });
    // Blurring the layer before it is blended softens the grain and not the picture, and ties the
    // grain's size to pixelScale.
    EffectKernels::gaussianBlur(layer, 0.6 * pixelScale);
    const std::vector<std::uint8_t>& overlay = overlayTable();
    EffectKernels::forEachBand(image.height(), [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            const auto* grain = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                const QRgb p = row[x];
                const QRgb s = grain[x];
                const auto over = [&overlay](int d, int l) { return overlay[std::size_t(d * 256 + l)]; };
                row[x] = qRgba(over(qRed(p), qRed(s)), over(qGreen(p), qGreen(s)), over(qBlue(p), qBlue(s)), qAlpha(p));
            }
        }
    });
}

void DetailEffects::ApplyNegative(QImage& image)
{
    EffectKernels::applyLut(image, EffectKernels::lutOf([](double v) { return 255.0 - v; }));
}

void DetailEffects::ApplyBlackAndWhite(QImage& image)
{
    toGrey(image);
}

void DetailEffects::ApplyOldMovieEffect(QImage& image, std::uint64_t seed)
{
    // Sepia tone at 80 % of the range, by the intensity of each pixel.
    const double threshold = 0.8 * 255.0;
    // The threshold is 204, so red gains 51, green gains 17 and blue loses 34, with green and blue
    // never below about 29. Intensity 100 becomes 151, 117, 66, a warm brown.
    const EffectKernels::Lut red = EffectKernels::lutOf(
        [threshold](double intensity) { return intensity > threshold ? 255.0 : intensity + 255.0 - threshold; });
    const EffectKernels::Lut green = EffectKernels::lutOf([threshold](double intensity) {
        const double tone = intensity > 7.0 * threshold / 6.0 ? 255.0 : intensity + 255.0 - 7.0 * threshold / 6.0;
        return std::max(tone, threshold / 7.0);
    });
    const EffectKernels::Lut blue = EffectKernels::lutOf([threshold](double intensity) {
        return std::max(intensity < threshold / 6.0 ? 0.0 : intensity - threshold / 6.0, threshold / 7.0);
    });
    const int width = image.width();
    EffectKernels::makeWritable(image);
    EffectKernels::forEachBand(image.height(), [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                const QRgb p = row[x];
                const std::size_t intensity
                    = EffectKernels::clampRound(EffectKernels::luma(qRed(p), qGreen(p), qBlue(p)));
                row[x] = qRgba(red[intensity], green[intensity], blue[intensity], qAlpha(p));
            }
        }
    });
    // The stretch and the contrast curve come before the noise, so that they work on the toned
    // picture and do not amplify the noise.
    EffectKernels::contrastStretch(image, 0.02, 0.01);
    sharpenContrast(image);
    // Multiplicative Gaussian noise: each channel times 1 + N(0, 1) / 4.
    std::array<float, 65536> factors {};
    for (std::size_t i = 0; i < factors.size(); ++i)
        factors[i] = 1.0f + 0.25f * EffectKernels::normalSample(std::uint32_t(i));
    EffectKernels::forEachBand(image.height(), [&](int first, int end) {
        EffectKernels::Random random(seed + 0x5EEDull + std::uint64_t(first));
        for (int y = first; y < end; ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                const QRgb p = row[x];
                const std::uint64_t bits = random.next64();
                // The noise scales with the value, so black stays black: a factor of 1.25 turns
                // 100 into 125 and 220 into 275, held at 255. A sample below -4 makes the factor
                // negative, which ends at 0.
                const auto noisy = [](int v, float factor) {
                    const float out = float(v) * factor;
                    return out <= 0.0f ? 0 : out >= 255.0f ? 255 : int(out + 0.5f);
                };
                row[x] = qRgba(noisy(qRed(p), factors[bits & 0xFFFF]), noisy(qGreen(p), factors[(bits >> 16) & 0xFFFF]),
                    noisy(qBlue(p), factors[(bits >> 32) & 0xFFFF]), qAlpha(p));
            }
        }
    });
}

// Sigma is meant for a pixelScale of 1; at 0.5 a sigma of 4 blurs with 2.
void DetailEffects::ApplyBlur(QImage& image, double sigma, double pixelScale)
{
    EffectKernels::gaussianBlur(image, sigma * pixelScale);
}

void DetailEffects::ApplySharpen(QImage& image, double amount, double pixelScale)
{
    EffectKernels::unsharpMask(image, unsharpSigma(amount) * pixelScale, 1.0, 0.02);
}

void DetailEffects::ApplySafeVignette(QImage& image, double amount)
{
    const float centreX = float(image.width()) / 2.0f;
    const float centreY = float(image.height()) / 2.0f;
    // Half the diagonal, so the darkening reaches its full strength at the corners: an 800 x 600
    // picture has its centre at 400, 300 and a radius of 500.
    const float radius = std::hypot(centreX, centreY);
    const float strength = float(std::clamp(amount, 0.0, 100.0) / 100.0);
    const int width = image.width();
    EffectKernels::makeWritable(image);
    EffectKernels::forEachBand(image.height(), [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            // The half pixel measures from pixel centres, which keeps the vignette symmetric.
            const float dy = float(y) + 0.5f - centreY;
            for (int x = 0; x < width; ++x) {
                const float dx = float(x) + 0.5f - centreX;
                const float keep = 1.0f - strength * std::min(1.0f, std::sqrt(dx * dx + dy * dy) / radius);
                const QRgb p = row[x];
                // The factor lies within 0 to 1, so the rounded result needs no clamp.
                const auto darken = [keep](int v) { return int(float(v) * keep + 0.5f); };
                row[x] = qRgba(darken(qRed(p)), darken(qGreen(p)), darken(qBlue(p)), qAlpha(p));
            }
        }
    });
}

// Edges come out bright on black, are softened and stretched, and are then inverted into dark
// lines on white; the grey step last removes the colour left by the separate channels.
void DetailEffects::ApplyPencilSketch(QImage& image, double radius, double pixelScale)
{
    // A radius of 5 at scale 0.5 is rounded up to 3, a square of 7 x 7. Radius 0 would compare
    // each pixel with itself and give an all-black result, hence the minimum of 1.
    edgeDetect(image, std::max(1, int(std::ceil(radius * pixelScale))));
    EffectKernels::gaussianBlur(image, 3.0 * pixelScale);
    EffectKernels::contrastStretch(image, 0.02, 0.01);
    ApplyNegative(image);
    toGrey(image);
}

// The channels are posterized separately through one table, so 2 levels leave up to eight colours.
void DetailEffects::ApplyPosterize(QImage& image, int levels)
{
    EffectKernels::applyLut(image, EffectKernels::lutOf([levels](double v) { return posterizeLevel(int(v), levels); }));
}

void DetailEffects::ApplySolarize(QImage& image, double percent)
{
    const double threshold = solarizeThreshold(percent);
    // At 50 percent the threshold is 127.5: 127 stays, while 200 becomes 55. At 100 percent no
    // value exceeds 255 and the picture is unchanged.
    EffectKernels::applyLut(
        image, EffectKernels::lutOf([threshold](double v) { return v > threshold ? 255.0 - v : v; }));
}

} // namespace mervane::core
