/*
 * Does the pixel arithmetic of the effects: level tables, blurs, masks, hue and saturation,
 * contrast stretching, sharpening and normal samples. Pictures are cut into bands by forEachBand,
 * which shares them over Qt's global thread pool and returns when the last band is done. Blurs
 * with a sigma up to 4 go through gaussianRows, which hands each finished row to a callback, so
 * sharpening and soft masks need no blurred picture in between; larger ones use three box passes,
 * whose cost per pixel does not grow with sigma. Colour pictures are read as 32-bit pixels, masks
 * as one byte per pixel, and alpha is kept.
 */
#include "core/Effects/EffectKernels.h"

#include "core/Effects/EffectBuffers.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

namespace mervane::core {
namespace {

// Rows per band: enough work per task to outweigh its scheduling, enough tasks to share.
int bandRows(int rows)
{
    const int threads = std::max(1, QThreadPool::globalInstance()->maxThreadCount());
    // Aims at about four bands per thread, so that a slow band does not hold up the rest. With 8
    // threads, 1080 rows give 1080 / 32 = 33 rows per band.
    return std::clamp(rows / (threads * 4), 8, 128);
}

// The byte offsets of the channels a kernel changes: red, green, blue of a 32-bit pixel, or the one
// byte of a grey pixel.
template <int Bpp> constexpr std::array<int, Bpp == 4 ? 3 : 1> channelBytes()
{
    // Alpha is left out, so code that loops over these offsets never touches it.
    if constexpr (Bpp == 4)
        return { EffectKernels::RedByte, EffectKernels::GreenByte, EffectKernels::BlueByte };
    else
        return { 0 };
}

// Returns one half of the symmetric kernel: entry i is the weight of both neighbours at distance
// i. For sigma 1 and radius 3 the raw values 1, 0.607, 0.135 and 0.011 add up to about 2.506,
// which gives weights of about 0.399, 0.242, 0.054 and 0.004.
std::vector<float> gaussianWeights(double sigma, int radius)
{
    std::vector<float> weights(std::size_t(radius) + 1);
    double sum = 0;
    for (int i = 0; i <= radius; ++i) {
        const double w = std::exp(-double(i) * i / (2.0 * sigma * sigma));
        weights[std::size_t(i)] = float(w);
        // Every weight but the centre is used twice, so it counts twice in the sum. Dividing by
        // that sum keeps an even area at its level.
        sum += i == 0 ? w : 2 * w;
    }
    for (float& w : weights)
        w = float(w / sum);
    return weights;
}

// Separable Gaussian of src, row by row: each band of output rows blurs the rows it needs across
// first, so the bands share nothing but the source. emit(y, sums) receives the blurred channels of
// row y, one plane of width values per channel (in the order of channelBytes).
template <int Bpp, typename Emit>
void gaussianRows(const QImage& src, double sigma, const Emit& emit, const EffectKernels::Lut* shape = nullptr)
{
    constexpr auto offsets = channelBytes<Bpp>();
    constexpr int channels = int(offsets.size());
    const int width = src.width();
    const int height = src.height();
    // Beyond three sigmas the weights are close to nothing. At least one neighbour is taken,
    // however small sigma is.
    const int radius = std::max(1, int(std::ceil(3.0 * sigma)));
    const std::vector<float> weights = gaussianWeights(sigma, radius);

    EffectKernels::forEachBand(height, [&](int first, int end) {
        // The band needs rows from above and below its own. With a radius of 6, the band of rows
        // 40 to 79 blurs rows 34 to 85 across. Neighbouring bands repeat some of this work, which
        // spares them waiting for each other.
        const int top = std::max(0, first - radius);
        const int bottom = std::min(height, end + radius);
        const std::size_t plane = std::size_t(bottom - top) * std::size_t(width);
        // Kept by each thread between bands and runs: fresh memory costs more than the blur.
        thread_local std::vector<float> across;
        thread_local std::vector<float> padded;
        thread_local std::vector<float> sums;
        // resize() does not clear what an earlier band left behind, so the code below must assign
        // to each element before it adds to it.
        across.resize(plane * channels);
        padded.resize(std::size_t(width) + 2 * std::size_t(radius));
        sums.resize(std::size_t(width) * channels);
        for (int y = top; y < bottom; ++y) {
            const uchar* row = src.constScanLine(y);
            for (int c = 0; c < channels; ++c) {
                const int offset = offsets[std::size_t(c)];
                // The shape is applied before the blur, so a mask is first cut from the grey
                // levels and then softened.
                const auto level = [&](int x) -> float {
                    const std::uint8_t v = row[x * Bpp + offset];
                    return shape ? (*shape)[v] : v;
                };
                for (int x = 0; x < width; ++x)
                    padded[std::size_t(radius + x)] = level(x);
                // The edge pixels are repeated outward by the radius, so the loops below can read
                // left and right of any pixel without a bounds check.
                std::fill(padded.begin(), padded.begin() + radius, level(0));
                std::fill(padded.begin() + radius + width, padded.end(), level(width - 1));
                float* out = &across[std::size_t(c) * plane + std::size_t(y - top) * std::size_t(width)];
                const float* centre = padded.data() + radius;
                for (int x = 0; x < width; ++x)
                    out[x] = weights[0] * centre[x];
                // Goes through the distances outside and the pixels inside, so the inner loop is a
                // plain run over whole arrays that a compiler can vectorise.
                for (int i = 1; i <= radius; ++i) {
                    const float w = weights[std::size_t(i)];
                    const float* left = centre - i;
                    const float* right = centre + i;
                    for (int x = 0; x < width; ++x)
                        out[x] += w * (left[x] + right[x]);
                }
            }
        }
        for (int y = first; y < end; ++y) {
            for (int c = 0; c < channels; ++c) {
                const float* base = &across[std::size_t(c) * plane];
                const auto rowOf = [&](int yy) {
                    // Clamping to the picture repeats its first and last row. The result always
                    // lies between top and bottom, because y is in the band and i is at most the
                    // radius.
                    return base + std::size_t(std::clamp(yy, 0, height - 1) - top) * std::size_t(width);
                };
                float* sum = &sums[std::size_t(c) * std::size_t(width)];
                const float* centre = rowOf(y);
                for (int x = 0; x < width; ++x)
                    sum[x] = weights[0] * centre[x];
                for (int i = 1; i <= radius; ++i) {
                    const float w = weights[std::size_t(i)];
                    const float* up = rowOf(y - i);
                    const float* down = rowOf(y + i);
                    for (int x = 0; x < width; ++x)
                        sum[x] += w * (up[x] + down[x]);
                }
            }
            // Runs on the thread of the band, at the same time as calls for other rows and in no
            // fixed order. The sums are overwritten by the next row, so the callback must use or
            // copy them before it returns.
            emit(y, sums.data());
        }
    });
}

template <int Bpp> void gaussianInto(const QImage& src, QImage& dst, double sigma)
{
    constexpr auto offsets = channelBytes<Bpp>();
    const int width = src.width();
    // Must come before the bands start: scanLine() detaches a picture that shares its pixels, and
    // that must not happen on several threads at once. dst must also be a different picture from
    // src, whose rows are still being read by other bands.
    EffectKernels::makeWritable(dst);
    gaussianRows<Bpp>(src, sigma, [&](int y, const float* sums) {
        uchar* row = dst.scanLine(y);
        for (std::size_t c = 0; c < offsets.size(); ++c) {
            const float* sum = sums + c * std::size_t(width);
            for (int x = 0; x < width; ++x)
                row[x * Bpp + offsets[c]] = std::uint8_t(std::clamp(int(sum[x] + 0.5f), 0, 255));
        }
    });
}

// The widths of three box filters whose succession approximates a Gaussian of sigma.
std::array<int, 3> boxWidths(double sigma)
{
    // The width at which three equal boxes have the variance of the Gaussian. It is seldom an odd
    // whole number, so the odd widths around it are mixed. For sigma 5 it is about 10.05, so lower
    // is 9 and upper 11; the count below comes to -60 / -40 = 1.5, rounded to 2, and the widths
    // are 9, 9 and 11.
    const double ideal = std::sqrt(12.0 * sigma * sigma / 3.0 + 1.0);
    int lower = int(std::floor(ideal));
    // Only an odd width has a centre pixel; an even one would shift the picture.
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const int lowerCount
        = int(std::lround((12.0 * sigma * sigma - 3.0 * lower * lower - 12.0 * lower - 9.0) / (-4.0 * lower - 4.0)));
    return { 0 < lowerCount ? lower : upper, 1 < lowerCount ? lower : upper, 2 < lowerCount ? lower : upper };
}

// One box pass across the rows, in place.
template <int Bpp> void boxAcross(QImage& image, int radius)
{
    constexpr auto offsets = channelBytes<Bpp>();
    const int width = image.width();
    EffectKernels::makeWritable(image);
    const int window = 2 * radius + 1;
    EffectKernels::forEachBand(image.height(), [&](int first, int end) {
        thread_local std::vector<int> line;
        line.resize(std::size_t(width));
        for (int y = first; y < end; ++y) {
            uchar* row = image.scanLine(y);
            for (const int offset : offsets) {
                // The row is copied first, because the window still needs old levels at places the
                // loop has already overwritten.
                for (int x = 0; x < width; ++x)
                    line[std::size_t(x)] = row[x * Bpp + offset];
                const auto at = [&](int x) { return line[std::size_t(std::clamp(x, 0, width - 1))]; };
                int sum = 0;
                for (int i = -radius; i <= radius; ++i)
                    sum += at(i);
                for (int x = 0; x < width; ++x) {
                    // Half the window is added so that the division rounds to the nearest level.
                    // With radius 1 and levels 10, 20, 30 the sums are 40, 60 and 80, which give
                    // 13, 20 and 27.
                    row[x * Bpp + offset] = std::uint8_t((sum + window / 2) / window);
                    // Moves the window by one pixel: one level enters and one leaves, so the cost
                    // is the same for any radius.
                    sum += at(x + radius + 1) - at(x - radius);
                }
            }
        }
    });
}

// One box pass down the columns from src into dst; threads share the columns.
template <int Bpp> void boxDown(const QImage& src, QImage& dst, int radius)
{
    constexpr auto offsets = channelBytes<Bpp>();
    const int height = src.height();
    const int window = 2 * radius + 1;
    EffectKernels::makeWritable(dst);
    // The bands here are ranges of columns, not rows. Threads write to the same rows but to
    // different pixels in them.
    EffectKernels::forEachBand(src.width(), [&](int first, int end) {
        const std::size_t span = std::size_t(end - first) * offsets.size();
        thread_local std::vector<int> sum;
        // One running sum for each column and channel of the band, which lets the window slide
        // down while memory is still read row by row.
        sum.assign(span, 0);
        const auto add = [&](int y, int sign) {
            const uchar* row = src.constScanLine(std::clamp(y, 0, height - 1));
            std::size_t j = 0;
            for (int x = first; x < end; ++x) {
                for (const int offset : offsets)
                    sum[j++] += sign * row[x * Bpp + offset];
            }
        };
        // Fills the window for row 0. Rows above the picture count as copies of the first one.
        for (int i = -radius; i <= radius; ++i)
            add(i, 1);
        for (int y = 0; y < height; ++y) {
            uchar* row = dst.scanLine(y);
            std::size_t j = 0;
            for (int x = first; x < end; ++x) {
                for (const int offset : offsets) {
                    row[x * Bpp + offset] = std::uint8_t((sum[j] + window / 2) / window);
                    ++j;
                }
            }
            // The window moves after the row is written. The row that leaves is read from src
            // again, so src and dst must not be the same picture.
            add(y + radius + 1, 1);
            add(y - radius, -1);
        }
    });
}

// Replaces image with its blurred version and throws std::bad_alloc when there is no memory. The
// callers pass 1 or 4 bytes per pixel to match the format.
template <int Bpp> void blurImage(QImage& image, double sigma)
{
    QImage out = EffectBuffers::image(image.size(), image.format());
    if (out.isNull())
        throw std::bad_alloc();
    // Up to this sigma the radius is at most 12 and the direct Gaussian is affordable. Its work
    // grows with the radius, so larger ones take the box passes.
    if (sigma <= 4.0) {
        gaussianInto<Bpp>(image, out, sigma);
        if constexpr (Bpp == 4) {
            // The alpha channel goes over as it was.
            EffectKernels::forEachBand(image.height(), [&](int first, int end) {
                for (int y = first; y < end; ++y) {
                    const uchar* from = image.constScanLine(y);
                    uchar* to = out.scanLine(y);
                    for (int x = 0; x < image.width(); ++x)
                        to[x * 4 + EffectKernels::AlphaByte] = from[x * 4 + EffectKernels::AlphaByte];
                }
            });
        }
        image = std::move(out);
        return;
    }
    for (const int width : boxWidths(sigma)) {
        // The width is odd, so 9 gives a radius of 4: the centre and four pixels on each side.
        const int radius = (width - 1) / 2;
        if (radius < 1)
            continue;
        boxAcross<Bpp>(image, radius);
        // out keeps the alpha bytes it copied on the first pass down; only colour bytes change.
        if constexpr (Bpp == 4)
            out = EffectBuffers::copyOf(image);
        if (out.isNull())
            throw std::bad_alloc();
        boxDown<Bpp>(image, out, radius);
        // image now holds the result of this pass, which the next pass reads; after the last pass
        // it is the finished picture.
        std::swap(image, out);
    }
}

// The colour model conversions of the modulation, on values 0..1.
void rgbToHsl(double r, double g, double b, double& hue, double& saturation, double& lightness)
{
    const double max = std::max({ r, g, b });
    const double min = std::min({ r, g, b });
    const double c = max - min;
    lightness = (max + min) / 2.0;
    // A grey has no hue, and the divisions below would fail on it. Black and white also leave
    // here, so the divisor of the saturation is never zero.
    if (c <= 0.0) {
        hue = 0.0;
        saturation = 0.0;
        return;
    }
    // The largest channel picks the sector, and the other two give the place within it. For (1,
    // 0.5, 0) red is largest and the hue is 0.5 / 6, or 30 degrees; lightness is 0.5 and
    // saturation 1.
    if (max == r) {
        hue = (g - b) / c;
        // Red with more blue than green gives a negative value, which is moved up a full turn of
        // six sectors.
        if (g < b)
            hue += 6.0;
    } else if (max == g) {
        hue = 2.0 + (b - r) / c;
    } else {
        hue = 4.0 + (r - g) / c;
    }
    hue /= 6.0;
    saturation = lightness <= 0.5 ? c / (2.0 * lightness) : c / (2.0 - 2.0 * lightness);
}

void hslToRgb(double hue, double saturation, double lightness, double& r, double& g, double& b)
{
    double h = hue * 360.0;
    const double c = lightness <= 0.5 ? 2.0 * lightness * saturation : (2.0 - 2.0 * lightness) * saturation;
    const double min = lightness - 0.5 * c;
    // Brings a hue from outside one turn back into it, so modulate can add its turn without
    // wrapping: -90 degrees becomes 270.
    h -= 360.0 * std::floor(h / 360.0);
    h /= 60.0;
    // The middle channel: it rises from 0 to c across an even sector and falls back across an odd
    // one.
    const double x = c * (1.0 - std::fabs(h - 2.0 * std::floor(h / 2.0) - 1.0));
    switch (int(std::floor(h))) {
    case 0:
        r = min + c, g = min + x, b = min;
        break;
    case 1:
        r = min + x, g = min + c, b = min;
        break;
    case 2:
        r = min, g = min + c, b = min + x;
        break;
    case 3:
        r = min, g = min + x, b = min + c;
        break;
    case 4:
        r = min + x, g = min, b = min + c;
        break;
    case 5:
        r = min + c, g = min, b = min + x;
        break;
    default:
        r = g = b = 0.0;
        break;
    }
}

// Acklam's approximation of the inverse of the standard normal distribution.
double normalQuantile(double p)
{
    // The coefficients belong together as a set: a and b serve the middle range, c and d the
    // tails.
    static constexpr double a[] = { -3.969683028665376e+01, 2.209460984245205e+02, -2.759285104469687e+02,
        1.383577518672690e+02, -3.066479806614716e+01, 2.506628277459239e+00 };
    static constexpr double b[] = { -5.447609879822406e+01, 1.615858368580409e+02, -1.556989798598866e+02,
        6.680131188771972e+01, -1.328068155288572e+01 };
    static constexpr double c[] = { -7.784894002430293e-03, -3.223964580411365e-01, -2.400758277161838e+00,
        -2.549732539343734e+00, 4.374664141464968e+00, 2.938163982698783e+00 };
    static constexpr double d[]
        = { 7.784695709041462e-03, 3.224671290700398e-01, 2.445134137142996e+00, 3.754408661907416e+00 };
    const double low = 0.02425;
    // p must lie strictly between 0 and 1, as the logarithm of 0 is not finite.
    if (p < low) {
        const double q = std::sqrt(-2 * std::log(p));
        return (((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5])
            / ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1);
    }
    // The distribution is symmetric, so the upper tail is the lower one with its sign changed. The
    // call goes one level deep, since 1 - p is then below low.
    if (p > 1 - low)
        return -normalQuantile(1 - p);
    const double q = p - 0.5;
    const double r = q * q;
    return (((((a[0] * r + a[1]) * r + a[2]) * r + a[3]) * r + a[4]) * r + a[5]) * q
        / (((((b[0] * r + b[1]) * r + b[2]) * r + b[3]) * r + b[4]) * r + 1);
}

} // namespace

// Calls work with ranges [first, end) that cover all rows without overlap. Several ranges may run
// at once, so work must guard whatever it shares between them. Because the call blocks until the
// last is done, work may refer to the caller's local variables.
void EffectKernels::forEachBand(int rows, const std::function<void(int first, int end)>& work)
{
    if (rows <= 0)
        return;
    const int step = bandRows(rows);
    // A single band runs on the calling thread, without the cost of scheduling.
    if (rows <= step) {
        work(0, rows);
        return;
    }
    std::vector<std::pair<int, int>> bands;
    for (int first = 0; first < rows; first += step)
        bands.emplace_back(first, std::min(rows, first + step));
    QtConcurrent::blockingMap(bands, [&work](const std::pair<int, int>& band) { work(band.first, band.second); });
}

std::uint8_t EffectKernels::clampRound(double v)
{
    // Written as a negation so that NaN also gives 0; v <= 0.0 would let it through.
    if (!(v > 0.0))
        return 0;
    if (v >= 255.0)
        return 255;
    // v is below 255 here, so the sum stays below 255.5 and fits the byte. 127.5 becomes 128.
    return std::uint8_t(v + 0.5);
}

// Calls f once for each of the 256 levels, so a costly curve is paid for once and not per pixel. f
// may leave the range 0 to 255, as clampRound limits its result.
EffectKernels::Lut EffectKernels::lutOf(const std::function<double(double level)>& f)
{
    Lut table {};
    for (int i = 0; i < 256; ++i)
        table[std::size_t(i)] = clampRound(f(double(i)));
    return table;
}

EffectKernels::Lut EffectKernels::identityLut()
{
    Lut table {};
    for (int i = 0; i < 256; ++i)
        table[std::size_t(i)] = std::uint8_t(i);
    return table;
}

void EffectKernels::applyLuts(QImage& image, const Lut& red, const Lut& green, const Lut& blue)
{
    makeWritable(image);
    const int width = image.width();
    forEachBand(image.height(), [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            // The rows are read as QRgb, so the picture has to be in a 32-bit format with that
            // layout.
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                const QRgb p = row[x];
                row[x] = qRgba(
                    red[std::size_t(qRed(p))], green[std::size_t(qGreen(p))], blue[std::size_t(qBlue(p))], qAlpha(p));
            }
        }
    });
}

// Makes a new one-byte picture and leaves the source alone. Throws std::bad_alloc when there is no
// memory.
QImage EffectKernels::greyCopy(const QImage& image)
{
    QImage grey = EffectBuffers::image(image.size(), QImage::Format_Grayscale8);
    if (grey.isNull())
        throw std::bad_alloc();
    const int width = image.width();
    forEachBand(image.height(), [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            const auto* from = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            uchar* to = grey.scanLine(y);
            for (int x = 0; x < width; ++x)
                to[x] = clampRound(luma(qRed(from[x]), qGreen(from[x]), qBlue(from[x])));
        }
    });
    return grey;
}

void EffectKernels::gaussianBlur(QImage& image, double sigma)
{
    // Below 0.05 the nearest neighbour's weight is under e to the power of -199, so nothing would
    // change. The negated test turns NaN away too.
    if (!(sigma >= 0.05) || image.isNull())
        return;
    // Every format other than 8-bit grey is handled as four bytes per pixel.
    if (image.format() == QImage::Format_Grayscale8)
        blurImage<1>(image, sigma);
    else
        blurImage<4>(image, sigma);
}

// Delivers the mask row by row as floats on the scale 0 to 255, not 0 to 1, without storing it as
// a picture. emit is called from several threads and in no fixed order, and the row is valid only
// during the call.
void EffectKernels::forEachSoftMaskRow(
    const QImage& grey, const Lut& shape, double sigma, const std::function<void(int y, const float* mask)>& emit)
{
    if (sigma >= 0.05) {
        gaussianRows<1>(
            grey, sigma, [&](int y, const float* sums) { emit(y, sums); }, &shape);
        return;
    }
    // Without a blur the shaped levels go out directly, on the same scale and under the same rules
    // for emit.
    const int width = grey.width();
    forEachBand(grey.height(), [&](int first, int end) {
        thread_local std::vector<float> mask;
        mask.resize(std::size_t(width));
        for (int y = first; y < end; ++y) {
            const uchar* row = grey.constScanLine(y);
            for (int x = 0; x < width; ++x)
                mask[std::size_t(x)] = shape[row[x]];
            emit(y, mask.data());
        }
    });
}

// Mixes adjusted into target, weighted by a grey mask of 0 to 255. Both must be at least as large
// as target, since only its size is looked at.
void EffectKernels::blendThroughMask(QImage& target, const QImage& adjusted, const QImage& mask)
{
    makeWritable(target);
    const int width = target.width();
    forEachBand(target.height(), [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            auto* to = reinterpret_cast<QRgb*>(target.scanLine(y));
            const auto* from = reinterpret_cast<const QRgb*>(adjusted.constScanLine(y));
            const uchar* weight = mask.constScanLine(y);
            for (int x = 0; x < width; ++x) {
                const int m = weight[x];
                // Weight 0 would give the old pixel back, so the pixel is skipped.
                if (m == 0)
                    continue;
                const QRgb t = to[x];
                const QRgb a = from[x];
                // The 127 rounds the division to the nearest level. Base 100, over 200 and weight
                // 128 give 38427 / 255 = 150, and weight 255 gives exactly over.
                const auto mix = [m](int base, int over) { return (base * (255 - m) + over * m + 127) / 255; };
                to[x] = qRgba(mix(qRed(t), qRed(a)), mix(qGreen(t), qGreen(a)), mix(qBlue(t), qBlue(a)), qAlpha(t));
            }
        }
    });
}

// Both arguments are percentages in which 100 means no change. A saturation of 0 gives grey.
void EffectKernels::modulate(QImage& image, double saturationPercent, double huePercent)
{
    const double saturationFactor = 0.01 * saturationPercent;
    // The hue range of 0 to 200 percent is one turn: 150 gives 0.25, or 90 degrees, and 300 is the
    // same as 100.
    const double hueTurn = std::fmod(huePercent - 100.0, 200.0) / 200.0;
    makeWritable(image);
    const int width = image.width();
    if (hueTurn == 0.0) {
        // With hue and lightness kept, every channel moves away from the lightness (the mean of the
        // largest and smallest channel) by the saturation factor: the HSL round trip in one step.
        const float k = float(saturationFactor);
        forEachBand(image.height(), [&](int first, int end) {
            for (int y = first; y < end; ++y) {
                auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = 0; x < width; ++x) {
                    const QRgb p = row[x];
                    const int r = qRed(p), g = qGreen(p), b = qBlue(p);
                    const float lightness = float(std::max({ r, g, b }) + std::min({ r, g, b })) * 0.5f;
                    const auto move = [&](int v) {
                        // With k = 0.5 the pixel (200, 100, 50) has a lightness of 125 and becomes
                        // (163, 113, 88). A k above 1 can push a channel out of range, so the
                        // result is limited.
                        const float moved = lightness + k * (float(v) - lightness);
                        return moved <= 0.0f ? 0 : moved >= 255.0f ? 255 : int(moved + 0.5f);
                    };
                    row[x] = qRgba(move(r), move(g), move(b), qAlpha(p));
                }
            }
        });
        return;
    }
    forEachBand(image.height(), [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x) {
                const QRgb p = row[x];
                double hue = 0, saturation = 0, lightness = 0;
                rgbToHsl(qRed(p) / 255.0, qGreen(p) / 255.0, qBlue(p) / 255.0, hue, saturation, lightness);
                hue += hueTurn;
                // A factor above 1 can take the saturation past 1. The channels then leave 0 to 1,
                // and clampRound limits them.
                saturation *= saturationFactor;
                double r = 0, g = 0, b = 0;
                hslToRgb(hue, saturation, lightness, r, g, b);
                row[x] = qRgba(clampRound(r * 255.0), clampRound(g * 255.0), clampRound(b * 255.0), qAlpha(p));
            }
        }
    });
}

// Finds the levels that cut off a share of the pixels at the dark and light ends, then stretches
// what lies between to 0 to 255. The shares are fractions of all pixels, so 0.01 means one
// percent. The same table serves all three channels, though the levels are found from the luma.
void EffectKernels::contrastStretch(QImage& image, double blackShare, double whiteShare)
{
    const int width = image.width();
    const int height = image.height();
    std::array<qint64, 256> histogram {};
    std::mutex merge;
    forEachBand(height, [&](int first, int end) {
        // Each band counts on its own and takes the lock once at the end, instead of for each
        // pixel.
        std::array<qint64, 256> local {};
        for (int y = first; y < end; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < width; ++x)
                ++local[clampRound(luma(qRed(row[x]), qGreen(row[x]), qBlue(row[x])))];
        }
        const std::lock_guard lock(merge);
        for (std::size_t i = 0; i < 256; ++i)
            histogram[i] += local[i];
    });
    const double pixels = double(width) * double(height);
    int black = 0;
    double count = 0;
    for (; black < 256; ++black) {
        count += double(histogram[std::size_t(black)]);
        // Stops at the first level where the running count is greater than the share. With 1000
        // pixels and a share of 0.01, that is the level that brings the count above 10.
        if (count > blackShare * pixels)
            break;
    }
    int white = 255;
    count = 0;
    for (; white > 0; --white) {
        count += double(histogram[std::size_t(white)]);
        if (count > whiteShare * pixels)
            break;
    }
    // With black 20 and white 220, level 120 becomes 255 x 100 / 200 = 127.5, stored as 128. When
    // both ends fall on the same level, the test for equality avoids a division by zero.
    const Lut stretch = lutOf([black, white](double level) {
        if (level < black)
            return 0.0;
        if (level > white)
            return 255.0;
        if (black == white)
            return 0.0;
        return 255.0 * (level - black) / double(white - black);
    });
    applyLut(image, stretch);
}

// Moves each channel away from its blurred value by gain times the difference. Differences below
// the threshold are left alone, so faint noise is not sharpened.
void EffectKernels::unsharpMask(QImage& image, double sigma, double gain, double threshold)
{
    if (!(sigma >= 0.05))
        return;
    // The move for every difference to the blurred value, -255..255: none below the threshold.
    const double limit = threshold * 255.0;
    std::array<int, 511> move {};
    // The difference is doubled for the test: a threshold of 0.05 gives a limit of 12.75, so a
    // difference of 6 stays and one of 7 moves.
    for (int d = -255; d <= 255; ++d)
        move[std::size_t(d + 255)] = std::fabs(2.0 * d) < limit ? 0 : int(std::lround(gain * d));
    const auto sharpen = [&move](int value, int smooth) {
        // The 255 shifts the difference to a table index from 0 to 510. With gain 0.5, value 120
        // over a blurred 100 moves by 10 to 130.
        return std::clamp(value + move[std::size_t(std::clamp(value - smooth, -255, 255) + 255)], 0, 255);
    };
    const int width = image.width();
    if (sigma <= 4.0) {
        // The blur and the sharpening in one pass over a copy of the picture.
        const QImage source = EffectBuffers::copyOf(image);
        if (source.isNull())
            throw std::bad_alloc();
        makeWritable(image);
        gaussianRows<4>(source, sigma, [&](int y, const float* sums) {
            const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
            auto* to = reinterpret_cast<QRgb*>(image.scanLine(y));
            // The three planes follow each other in the order of channelBytes: red, green, blue.
            const float* red = sums;
            const float* green = sums + width;
            const float* blue = sums + 2 * std::size_t(width);
            for (int x = 0; x < width; ++x) {
                const QRgb p = from[x];
                to[x] = qRgba(sharpen(qRed(p), int(red[x] + 0.5f)), sharpen(qGreen(p), int(green[x] + 0.5f)),
                    sharpen(qBlue(p), int(blue[x] + 0.5f)), qAlpha(p));
            }
        });
        return;
    }
    // A large sigma goes through the box passes, which need a whole picture to work in. Afterwards
    // each pixel depends only on itself and its blurred partner, so image can be changed in place.
    QImage blurred = EffectBuffers::copyOf(image);
    if (blurred.isNull())
        throw std::bad_alloc();
    gaussianBlur(blurred, sigma);
    makeWritable(image);
    forEachBand(image.height(), [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            const auto* soft = reinterpret_cast<const QRgb*>(blurred.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                const QRgb p = row[x];
                const QRgb b = soft[x];
                row[x] = qRgba(
                    sharpen(qRed(p), qRed(b)), sharpen(qGreen(p), qGreen(b)), sharpen(qBlue(p), qBlue(b)), qAlpha(p));
            }
        }
    });
}

// Turns 16 random bits into a sample with mean 0 and deviation 1 by table lookup. Higher bits are
// ignored.
float EffectKernels::normalSample(std::uint32_t bits16)
{
    // Built once, on the first call; C++ makes other threads wait until a static local is ready.
    static const std::vector<float> table = [] {
        std::vector<float> values(65536);
        // The half step puts each probability in the middle of its slot, so 0 and 1, where the
        // quantile is infinite, never occur. The lowest is 0.5 / 65536, and the samples stay
        // within about 4.3 on either side of 0.
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = float(normalQuantile((double(i) + 0.5) / 65536.0));
        return values;
    }();
    return table[bits16 & 0xFFFFu];
}

} // namespace mervane::core
