// The batch's resampling kernel: a 24-megapixel-like row band shrunk as a 6000-pixel photo is for a
// 1920-pixel output, colour and grey; and the two kernels alone in each of their forms (plain, SSE2,
// AVX2; a form the processor lacks runs the next narrower one).
#include "core/Imaging/LanczosKernels.h"
#include "core/Imaging/LanczosResampler.h"

#include <QImage>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

QImage lanczosBenchPicture(QSize size, QImage::Format format)
{
    QImage image(size, format);
    QRandomGenerator random(3);
    for (int y = 0; y < size.height(); ++y) {
        uchar* line = image.scanLine(y);
        for (qsizetype i = 0; i < image.bytesPerLine(); ++i)
            line[i] = uchar(random.bounded(256));
    }
    return image;
}

void lanczosShrink(benchmark::State& state, QImage::Format format)
{
    // 6000 x 1000: a quarter of the photo's height keeps one run short.
    const QImage source = lanczosBenchPicture(QSize(6000, 1000), format);
    const QSize target(1920, 320);
    for (auto _ : state)
        benchmark::DoNotOptimize(mervane::core::LanczosResampler::resample(source, target));
    state.SetItemsProcessed(state.iterations() * source.width() * source.height());
}

void BM_LanczosShrinkRgb(benchmark::State& state)
{
    lanczosShrink(state, QImage::Format_RGB32);
}
void BM_LanczosShrinkGrey(benchmark::State& state)
{
    lanczosShrink(state, QImage::Format_Grayscale8);
}

void BM_LanczosAxisWeights(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(mervane::core::LanczosResampler::axis(6000, 1920));
}

using mervane::core::LanczosKernels;

// One 6000-pixel RGB32 row filtered across to 1920 pixels.
void BM_LanczosRowKernel(benchmark::State& state)
{
    const auto instructions = static_cast<LanczosKernels::Instructions>(state.range(0));
    const QImage source = lanczosBenchPicture(QSize(6000, 1), QImage::Format_RGB32);
    const mervane::core::LanczosResampler::Axis axis = mervane::core::LanczosResampler::axis(6000, 1920);
    const LanczosKernels::FixedAxis across = LanczosKernels::fixedAxis(
        6000, axis.Taps, axis.First, axis.Count, axis.Weights, LanczosKernels::rowMultiple(4));
    std::vector<std::int16_t> out(1920 * 4);
    for (auto _ : state) {
        LanczosKernels::filterRow(source.constScanLine(0), 4, across, out.data(), instructions);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 6000);
}

// One output row of 1920 RGB32 pixels filtered down from 19 rows, as for 4000 to 1280.
void BM_LanczosColumnKernel(benchmark::State& state)
{
    const auto instructions = static_cast<LanczosKernels::Instructions>(state.range(0));
    const int length = 1920 * 4;
    const int count = 19;
    std::vector<std::vector<std::int16_t>> rows(count, std::vector<std::int16_t>(std::size_t(length), 100 * 64));
    std::vector<const std::int16_t*> pointers;
    for (const auto& row : rows)
        pointers.push_back(row.data());
    const std::vector<std::int16_t> weights(count, std::int16_t((1 << LanczosKernels::WeightBits) / count));
    std::vector<uchar> out(static_cast<std::size_t>(length));
    for (auto _ : state) {
        LanczosKernels::filterColumn(pointers.data(), weights.data(), count, length, out.data(), instructions);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * length);
}

} // namespace

BENCHMARK(BM_LanczosRowKernel)->ArgName("plain0_sse1_avx2")->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LanczosColumnKernel)->ArgName("plain0_sse1_avx2")->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LanczosShrinkRgb)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanczosShrinkGrey)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanczosAxisWeights)->Unit(benchmark::kMicrosecond);
