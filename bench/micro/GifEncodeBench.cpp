// Writing a full-HD picture as a GIF through the imaging library (its quantiser reduces it to 256
// colours), next to a tiny picture, whose time is the quantiser's fixed cost, and a PNG for scale;
// then the whole save of a full-HD JPEG as a GIF (read, encode, write, read back).
#include "core/Imaging/MagickSafety.h"
#include "core/Saving/ImageFileEncoder.h"
#include "core/Saving/SaveImageFileHelper.h"

#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

namespace {

// Smooth gradients with some noise, as a photo has: far more than 256 colours.
QImage gifBenchPicture(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random(5);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int noise = random.bounded(-12, 13);
            const auto channel = [noise](double value) { return std::clamp(int(value) + noise, 0, 255); };
            line[x] = qRgb(channel(128 + 100 * std::sin(x * 0.01)), channel(128 + 100 * std::cos(y * 0.013)),
                channel((x + y) / 12.0));
        }
    }
    return image;
}

void encodeAs(benchmark::State& state, QSize size, const QString& extension)
{
    mervane::core::configureImageMagickLimits();
    const QImage picture = gifBenchPicture(size);
    for (auto _ : state) {
        const std::optional<QByteArray> bytes = mervane::core::ImageFileEncoder::encode(picture, extension);
        if (!bytes)
            state.SkipWithError("encoding failed");
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * size.width() * size.height());
}

void BM_GifEncodeFullHd(benchmark::State& state)
{
    encodeAs(state, QSize(1920, 1080), QStringLiteral(".gif"));
}
void BM_GifEncodeTiny(benchmark::State& state)
{
    encodeAs(state, QSize(8, 8), QStringLiteral(".gif"));
}
void BM_PngEncodeFullHd(benchmark::State& state)
{
    encodeAs(state, QSize(1920, 1080), QStringLiteral(".png"));
}

void BM_SaveJpegAsGifFullHd(benchmark::State& state)
{
    mervane::core::configureImageMagickLimits();
    const QTemporaryDir folder;
    const QString source = folder.filePath(QStringLiteral("photo.jpg"));
    if (!gifBenchPicture(QSize(1920, 1080)).save(source, "JPEG", 90)) {
        state.SkipWithError("cannot write the source");
        return;
    }
    mervane::core::SaveImageRequest request;
    request.SourcePath = source;
    request.DestinationPath = folder.filePath(QStringLiteral("photo.gif"));
    request.Extension = QStringLiteral(".gif");
    for (auto _ : state) {
        if (!mervane::core::SaveImageFileHelper::SaveImage(request))
            state.SkipWithError("saving failed");
    }
}

} // namespace

BENCHMARK(BM_SaveJpegAsGifFullHd)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GifEncodeFullHd)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GifEncodeTiny)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PngEncodeFullHd)->Unit(benchmark::kMillisecond)->Iterations(5);
