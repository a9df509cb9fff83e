// The effect engine's kernels on a preview-sized picture (1620 x 1080, the display copy of a 6000 x
// 4000 photo on a 1920 x 1080 screen), each step as the presets use it.
#include "core/Effects/DetailEffects.h"
#include "core/Effects/EffectKernels.h"
#include "core/Effects/ToneAdjustments.h"

#include <QImage>
#include <QRandomGenerator>
#include <QThreadPool>

#include <benchmark/benchmark.h>

#include <functional>

namespace {

using namespace mervane::core;

// MERVANE_BENCH_THREADS=N limits the pool the kernels share (1: the work of one core).
const bool effectsBenchThreads = [] {
    // An unset or non-numeric variable reads as 0, which leaves the pool at its default size.
    const int threads = qEnvironmentVariableIntValue("MERVANE_BENCH_THREADS");
    if (threads > 0)
        QThreadPool::globalInstance()->setMaxThreadCount(threads);
    // The value only gives the constant an initialiser; the lambda's effect on the pool is what
    // counts, and it comes at static initialisation, before the benchmarks run.
    return true;
}();

// The picture is built on the first call and shared by all the benchmarks after that, so callers
// copy it before changing pixels.
const QImage& effectsBenchPicture()
{
    static const QImage picture = [] {
        QImage image(1620, 1080, QImage::Format_RGB32);
        // The fixed seed gives the same blue noise in each run, so timings of different runs
        // compare like with like.
        QRandomGenerator random(5);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            // Red and green are wrapping ramps and blue is noise: at x = 700, y = 200 red is (100
            // + 200) % 256 = 44 and green is 66.
            for (int x = 0; x < image.width(); ++x)
                line[x] = qRgb((x / 7 + y) % 256, (y / 3) % 256, int(random.bounded(256)));
        }
        return image;
    }();
    return picture;
}

void effectsKernel(benchmark::State& state, const std::function<void(QImage&)>& kernel)
{
    for (auto _ : state) {
        state.PauseTiming();
        // The kernel changes its image in place, so each iteration starts from a fresh deep copy;
        // otherwise the second would work on the first one's result. Copying while the clock is
        // paused also keeps the first building of the picture out of the timing.
        QImage image = effectsBenchPicture().copy();
        state.ResumeTiming();
        kernel(image);
        benchmark::DoNotOptimize(image.constBits());
    }
    // Items are pixels, 1,749,600 per iteration. The 64-bit iteration count comes first, so the
    // product does not overflow an int, as it would from 1228 iterations on.
    state.SetItemsProcessed(state.iterations() * effectsBenchPicture().width() * effectsBenchPicture().height());
}

// Comes to 0.27, preview width over photo width; with integer operands the division would give 0.
constexpr double previewScale = 1620.0 / 6000.0;

void BM_EffectsVibrance(benchmark::State& state)
{
    effectsKernel(state, [](QImage& image) { ToneAdjustments::ApplyVibrance(image, 25); });
}
void BM_EffectsHueTurn(benchmark::State& state)
{
    effectsKernel(state, [](QImage& image) { ToneAdjustments::ApplyHueSaturation(image, 40, 10); });
}
void BM_EffectsShadowsHighlights(benchmark::State& state)
{
    effectsKernel(state, [](QImage& image) { ToneAdjustments::ApplyShadowsHighlights(image, 12, -10, previewScale); });
}
void BM_EffectsColorBalance(benchmark::State& state)
{
    effectsKernel(state, [](QImage& image) {
        // Each triple sets a different one of its three components, and the last is negative, so
        // both signs are exercised.
        ToneAdjustments::ApplyColorBalance(image, { 10, 0, 0 }, { 0, 20, 0 }, { 0, 0, -30 }, previewScale);
    });
}
void BM_EffectsDehaze(benchmark::State& state)
{
    effectsKernel(state, [](QImage& image) { DetailEffects::ApplyDehaze(image, 12); });
}
void BM_EffectsClarity(benchmark::State& state)
{
    effectsKernel(state, [](QImage& image) { DetailEffects::ApplyClarity(image, 18, previewScale); });
}
void BM_EffectsSharpenFullScale(benchmark::State& state)
{
    // The scale is 1.0 here instead of previewScale, though the picture is still the 1620 x 1080
    // one.
    effectsKernel(state, [](QImage& image) { DetailEffects::ApplySharpen(image, 14, 1.0); });
}
void BM_EffectsFilmGrain(benchmark::State& state)
{
    effectsKernel(state, [](QImage& image) { DetailEffects::ApplyFilmGrain(image, 25, previewScale); });
}
void BM_EffectsOldMovie(benchmark::State& state)
{
    effectsKernel(state, [](QImage& image) { DetailEffects::ApplyOldMovieEffect(image); });
}
void BM_EffectsVignette(benchmark::State& state)
{
    effectsKernel(state, [](QImage& image) { DetailEffects::ApplySafeVignette(image, 15); });
}
void BM_EffectsBlurLarge(benchmark::State& state)
{
    effectsKernel(state, [](QImage& image) { DetailEffects::ApplyBlur(image, 30, previewScale); });
}
void BM_EffectsPencilSketch(benchmark::State& state)
{
    effectsKernel(state, [](QImage& image) { DetailEffects::ApplyPencilSketch(image, 6, previewScale); });
}

} // namespace

// Wall-clock time is measured because the kernels share a thread pool: the calling thread's CPU
// time would leave out the work done on the pool's threads.
BENCHMARK(BM_EffectsVibrance)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EffectsHueTurn)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EffectsShadowsHighlights)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EffectsColorBalance)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EffectsDehaze)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EffectsClarity)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EffectsSharpenFullScale)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EffectsFilmGrain)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EffectsOldMovie)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EffectsVignette)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EffectsBlurLarge)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EffectsPencilSketch)->Unit(benchmark::kMillisecond)->UseRealTime();
