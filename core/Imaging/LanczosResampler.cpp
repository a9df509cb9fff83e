/*
 * Works out, for each output pixel along one axis, which source pixels it draws on and how much
 * each weighs, then resizes whole pictures with such weights. The axis function only does
 * arithmetic and keeps no state; resample settles the pixel format, feeds the source rows in order
 * to a LanczosRowResampler, which asks for the weights of both axes itself, and collects the
 * result.
 */
#include "core/Imaging/LanczosResampler.h"

#include "core/Imaging/LanczosRowResampler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mervane::core {
namespace {

constexpr double lanczosLobes = 3.0;

double lanczosSinc(double x)
{
    if (x == 0.0)
        return 1.0;
    const double px = std::numbers::pi * x;
    return std::sin(px) / px;
}

double lanczosWeight(double x)
{
    // The product of sincs keeps rippling beyond three lobes, so the window has to be cut off
    // here.
    if (x <= -lanczosLobes || x >= lanczosLobes)
        return 0.0;
    return lanczosSinc(x) * lanczosSinc(x / lanczosLobes);
}

} // namespace

LanczosResampler::Axis LanczosResampler::axis(int sourceLength, int targetLength)
{
    Axis result;
    if (sourceLength <= 0 || targetLength <= 0)
        return result;
    const double factor = double(targetLength) / double(sourceLength);
    // Shrinking stretches the filter over 1/factor source pixels per output pixel.
    const double stretch = std::max(1.0, 1.0 / factor);
    const double support = lanczosLobes * stretch;
    // Halving 100 pixels to 50 gives a stretch of 2, a support of 6 and 13 taps.
    result.Taps = int(std::ceil(2.0 * support)) + 1;
    result.First.resize(std::size_t(targetLength));
    result.Count.resize(std::size_t(targetLength));
    result.Weights.assign(std::size_t(targetLength) * std::size_t(result.Taps), 0.0f);
    std::vector<double> weights(std::size_t(result.Taps));
    for (int i = 0; i < targetLength; ++i) {
        // Pixel centres sit at half-pixel positions on both axes.
        const double centre = (double(i) + 0.5) / factor;
        // In that example output 10 has its centre at 21 and takes sources 15 to 26, while output
        // 0 has its centre at 1 and its first index, -5, is clamped to 0, leaving sources 0 to 6.
        const int first = std::max(int(std::floor(centre - support + 0.5)), 0);
        const int last = std::min(int(std::floor(centre + support + 0.5)), sourceLength); // exclusive
        int count = std::min(std::max(last - first, 1), result.Taps);
        const int start = std::min(first, sourceLength - 1);
        double total = 0;
        for (int k = 0; k < count; ++k) {
            weights[std::size_t(k)] = lanczosWeight((double(start + k) + 0.5 - centre) / stretch);
            total += weights[std::size_t(k)];
        }
        // At the borders the taps outside the picture are dropped and the rest renormalised.
        if (total == 0.0) {
            count = 1;
            weights[0] = 1.0;
            total = 1.0;
        }
        result.First[std::size_t(i)] = start;
        result.Count[std::size_t(i)] = count;
        for (int k = 0; k < count; ++k)
            result.Weights[std::size_t(i) * std::size_t(result.Taps) + std::size_t(k)]
                = float(weights[std::size_t(k)] / total);
    }
    return result;
}

QImage LanczosResampler::resample(const QImage& source, QSize size)
{
    if (source.isNull() || size.isEmpty())
        return {};
    const QImage::Format format = source.format();
    // The converted picture has an accepted format, so the call goes one level deep at most.
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied
        && format != QImage::Format_Grayscale8)
        return resample(source.convertToFormat(
                            source.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32),
            size);
    LanczosRowResampler resampler(source.size(), format, size);
    if (resampler.isNull())
        return {};
    for (int y = 0; y < source.height(); ++y)
        resampler.addRow(source.constScanLine(y));
    QImage target = resampler.take();
    // The target is a new image that knows nothing of the source's resolution.
    target.setDotsPerMeterX(source.dotsPerMeterX());
    target.setDotsPerMeterY(source.dotsPerMeterY());
    return target;
}

} // namespace mervane::core
