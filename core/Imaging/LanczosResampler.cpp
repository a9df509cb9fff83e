#include "core/Imaging/LanczosResampler.h"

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
    if (x <= -lanczosLobes || x >= lanczosLobes)
        return 0.0;
    return lanczosSinc(x) * lanczosSinc(x / lanczosLobes);
}

// One source row, widened to floats and filtered across into out (targetWidth * Channels floats).
template <int Channels>
void lanczosFilterRow(const uchar* row, int sourceWidth, const LanczosResampler::Axis& across, float* wide, float* out)
{
    for (int i = 0; i < sourceWidth * Channels; ++i)
        wide[i] = float(row[i]);
    const int targetWidth = int(across.First.size());
    for (int x = 0; x < targetWidth; ++x) {
        const float* weights = across.Weights.data() + std::size_t(x) * std::size_t(across.Taps);
        const float* source = wide + std::size_t(across.First[std::size_t(x)]) * Channels;
        const int count = across.Count[std::size_t(x)];
        float sum[Channels] {};
        for (int k = 0; k < count; ++k) {
            const float w = weights[k];
            for (int c = 0; c < Channels; ++c)
                sum[c] += w * source[k * Channels + c];
        }
        for (int c = 0; c < Channels; ++c)
            out[x * Channels + c] = sum[c];
    }
}

// Blocks of eight lanes keep the column loop in vector registers even where the compiler only
// vectorises straight-line code.
void lanczosFilterColumn(const float* const* rows, const float* weights, int count, int length, uchar* out)
{
    constexpr int block = 8;
    int i = 0;
    for (; i + block <= length; i += block) {
        float sum[block] {};
        for (int k = 0; k < count; ++k) {
            const float w = weights[k];
            const float* row = rows[k] + i;
            for (int lane = 0; lane < block; ++lane)
                sum[lane] += w * row[lane];
        }
        for (int lane = 0; lane < block; ++lane)
            out[i + lane] = uchar(std::clamp(sum[lane] + 0.5f, 0.0f, 255.0f));
    }
    for (; i < length; ++i) {
        float sum = 0;
        for (int k = 0; k < count; ++k)
            sum += weights[k] * rows[k][i];
        out[i] = uchar(std::clamp(sum + 0.5f, 0.0f, 255.0f));
    }
}

template <int Channels> void lanczosResample(const QImage& source, QImage& target)
{
    const int sourceWidth = source.width();
    const int targetWidth = target.width();
    const LanczosResampler::Axis across = LanczosResampler::axis(sourceWidth, targetWidth);
    const LanczosResampler::Axis down = LanczosResampler::axis(source.height(), target.height());
    const std::size_t rowFloats = std::size_t(targetWidth) * Channels;

    // Output rows start at non-decreasing source rows and span at most down.Taps of them, so a ring
    // of that many filtered rows holds every row an output row needs.
    const int ringRows = std::max(down.Taps, 1);
    std::vector<float> ring(rowFloats * std::size_t(ringRows));
    std::vector<float> wide(std::size_t(sourceWidth) * Channels);
    std::vector<const float*> rows(std::size_t(ringRows), nullptr);
    int filtered = 0; // source rows filtered so far
    for (int y = 0; y < target.height(); ++y) {
        const int first = down.First[std::size_t(y)];
        const int count = down.Count[std::size_t(y)];
        for (; filtered < first + count; ++filtered) {
            float* slot = ring.data() + rowFloats * std::size_t(filtered % ringRows);
            lanczosFilterRow<Channels>(source.constScanLine(filtered), sourceWidth, across, wide.data(), slot);
        }
        for (int k = 0; k < count; ++k)
            rows[std::size_t(k)] = ring.data() + rowFloats * std::size_t((first + k) % ringRows);
        lanczosFilterColumn(rows.data(), down.Weights.data() + std::size_t(y) * std::size_t(down.Taps), count,
            int(rowFloats), target.scanLine(y));
    }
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
    result.Taps = int(std::ceil(2.0 * support)) + 1;
    result.First.resize(std::size_t(targetLength));
    result.Count.resize(std::size_t(targetLength));
    result.Weights.assign(std::size_t(targetLength) * std::size_t(result.Taps), 0.0f);
    std::vector<double> weights(std::size_t(result.Taps));
    for (int i = 0; i < targetLength; ++i) {
        // Pixel centres sit at half-pixel positions on both axes.
        const double centre = (double(i) + 0.5) / factor;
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
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied
        && format != QImage::Format_Grayscale8)
        return resample(source.convertToFormat(
                            source.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32),
            size);
    QImage target(size, source.format());
    if (target.isNull())
        return {};
    if (source.format() == QImage::Format_Grayscale8) {
        lanczosResample<1>(source, target);
    } else if (source.format() == QImage::Format_RGB32) {
        lanczosResample<4>(source, target);
        // The padding byte went through the filter too; RGB32 wants it opaque.
        for (int y = 0; y < target.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(target.scanLine(y));
            for (int x = 0; x < target.width(); ++x)
                line[x] |= 0xff000000u;
        }
    } else {
        lanczosResample<4>(source, target);
        // The filter's overshoot may leave a colour above its alpha, which premultiplied pixels cannot hold.
        for (int y = 0; y < target.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(target.scanLine(y));
            for (int x = 0; x < target.width(); ++x) {
                const int alpha = qAlpha(line[x]);
                line[x] = qRgba(std::min(qRed(line[x]), alpha), std::min(qGreen(line[x]), alpha),
                    std::min(qBlue(line[x]), alpha), alpha);
            }
        }
    }
    target.setDotsPerMeterX(source.dotsPerMeterX());
    target.setDotsPerMeterY(source.dotsPerMeterY());
    return target;
}

} // namespace mervane::core
