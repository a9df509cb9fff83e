// The batch's resampling kernel: a 24-megapixel-like row band shrunk as a 6000-pixel photo is for a
// 1920-pixel output, colour and grey.
#include "core/Imaging/LanczosResampler.h"

#include <QImage>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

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

} // namespace

BENCHMARK(BM_LanczosShrinkRgb)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanczosShrinkGrey)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanczosAxisWeights)->Unit(benchmark::kMicrosecond);
