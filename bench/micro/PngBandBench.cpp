// The kernels of the PNG encoder on one band of about 2 MiB of filtered rows (one thread): the
// run-length coder alone, the band compressor (run-length coding, the samples that judge whether a
// search pays, and the search where it does), and libdeflate's search alone at levels 6 and 7 (the
// band compressor's for zlib's usual level), each on a photograph's band (noise on smooth shading),
// a tiled texture's and a palette picture's; then counting the colours of a picture of few colours
// and of a photograph (which stops early), packing a row's samples into 1, 2 and 4 bits, and the
// whole encode of a full-HD picture of each kind on all threads. Bytes per second are the band's
// bytes; the "bytes" counter is what each writes.
#include "core/Saving/Png/ParallelPngEncoder.h"
#include "core/Saving/Png/PngBandCompressor.h"
#include "core/Saving/Png/PngPalette.h"
#include "core/Saving/Png/PngRowFilter.h"
#include "core/Saving/Png/PngSamplePacker.h"
#include "core/Saving/Png/RunLengthDeflater.h"

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <libdeflate.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

using mervane::core::PngBandCompressor;
using mervane::core::PngPalette;
using mervane::core::PngRowFilter;
using mervane::core::RunLengthDeflater;

enum class BandKind { Photo, Tiled, Palette };

QImage bandBenchPicture(BandKind kind, QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    QRandomGenerator random(7);
    if (kind == BandKind::Tiled) {
        QImage tile(48, 48, QImage::Format_RGB32);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x)
                tile.setPixel(x, y, random.generate() | 0xFF000000u);
        QPainter(&picture).fillRect(picture.rect(), QBrush(tile));
        return picture;
    }
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const double shade = 128 + 100 * std::sin(x * 0.004 + y * 0.002);
            if (kind == BandKind::Palette) {
                const int index = std::clamp(int(shade) / 4, 0, 63);
                line[x] = qRgb(index * 4, 255 - index * 3, (index * 37) % 256);
                continue;
            }
            const int noise = random.bounded(-10, 11);
            const auto channel = [noise](double value) { return std::clamp(int(value) + noise, 0, 255); };
            line[x] = qRgb(channel(shade), channel(255 - shade * 0.8), channel(90 + shade * 0.3));
        }
    }
    return picture;
}

// One band as the encoder makes it: RGB rows filtered, or palette entries unfiltered.
std::vector<std::uint8_t> filteredBand(BandKind kind)
{
    constexpr int width = 2000;
    const QImage picture = bandBenchPicture(kind, QSize(width, 340));
    std::vector<std::uint8_t> band;
    if (kind == BandKind::Palette) {
        const std::optional<PngPalette> palette = PngPalette::of(picture, true, 1);
        band.resize(std::size_t(picture.height()) * (width + 1));
        for (int y = 0; y < picture.height(); ++y) {
            std::uint8_t* line = band.data() + std::size_t(y) * (width + 1);
            line[0] = 0;
            palette->indexRow(reinterpret_cast<const QRgb*>(picture.constScanLine(y)), width, line + 1);
        }
        return band;
    }
    const std::size_t rowBytes = std::size_t(width) * 3;
    band.resize(std::size_t(picture.height()) * (rowBytes + 1));
    std::vector<std::uint8_t> current(PngRowFilter::LeadingZeros + rowBytes), prior(current.size());
    for (int y = 0; y < picture.height(); ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        std::uint8_t* raw = current.data() + PngRowFilter::LeadingZeros;
        for (int x = 0; x < width; ++x) {
            raw[x * 3] = std::uint8_t(qRed(pixels[x]));
            raw[x * 3 + 1] = std::uint8_t(qGreen(pixels[x]));
            raw[x * 3 + 2] = std::uint8_t(qBlue(pixels[x]));
        }
        PngRowFilter::filter(
            raw, prior.data() + PngRowFilter::LeadingZeros, rowBytes, 3, band.data() + std::size_t(y) * (rowBytes + 1));
        std::swap(current, prior);
    }
    return band;
}

void reportBand(benchmark::State& state, std::size_t inBytes, std::size_t outBytes)
{
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(inBytes));
    state.counters["bytes"] = double(outBytes);
}

void BM_PngBandRunLength(benchmark::State& state)
{
    const std::vector<std::uint8_t> band = filteredBand(BandKind(state.range(0)));
    std::vector<std::uint8_t> out(RunLengthDeflater::bound(band.size()));
    std::size_t size = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            size = RunLengthDeflater::compress(band.data(), band.size(), false, out.data(), out.size()));
    reportBand(state, band.size(), size);
}

void BM_PngBandCompressor(benchmark::State& state)
{
    const std::vector<std::uint8_t> band = filteredBand(BandKind(state.range(0)));
    PngBandCompressor compressor(int(state.range(1)));
    std::vector<std::uint8_t> out(PngBandCompressor::bound(band.size()));
    std::size_t size = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(size = compressor.compress(band.data(), band.size(), false, out.data()));
    reportBand(state, band.size(), size);
}

void BM_PngBandLibdeflate(benchmark::State& state)
{
    const std::vector<std::uint8_t> band = filteredBand(BandKind(state.range(0)));
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(int(state.range(1)));
    std::vector<std::uint8_t> out(libdeflate_deflate_compress_bound(compressor, band.size()));
    std::size_t size = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            size = libdeflate_deflate_compress(compressor, band.data(), band.size(), out.data(), out.size()));
    libdeflate_free_compressor(compressor);
    reportBand(state, band.size(), size);
}

void BM_PngPaletteCount(benchmark::State& state)
{
    const QImage picture = bandBenchPicture(BandKind(state.range(0)), QSize(4000, 3000));
    for (auto _ : state)
        benchmark::DoNotOptimize(PngPalette::of(picture, true, 1));
    state.SetItemsProcessed(std::int64_t(state.iterations()) * picture.width() * picture.height());
}

// One row of 4000 samples packed in place, as the encoder packs palette entries and grey levels.
void BM_PngSamplePack(benchmark::State& state)
{
    const int depth = int(state.range(0));
    std::vector<std::uint8_t> values(4000);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = std::uint8_t((i * 7 + i / 13) % (1u << depth));
    std::vector<std::uint8_t> row(values.size());
    for (auto _ : state) {
        std::copy(values.begin(), values.end(), row.begin());
        mervane::core::PngSamplePacker::pack(row.data(), row.size(), depth, row.data());
        benchmark::DoNotOptimize(row.data());
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(values.size()));
}

void BM_PngEncoderFullHd(benchmark::State& state)
{
    const QImage picture = bandBenchPicture(BandKind(state.range(0)), QSize(1920, 1080));
    std::size_t size = 0;
    for (auto _ : state) {
        const std::optional<QByteArray> png = mervane::core::ParallelPngEncoder::encode(picture);
        if (!png)
            state.SkipWithError("encoding failed");
        size = png ? std::size_t(png->size()) : 0;
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * picture.width() * picture.height());
    state.counters["bytes"] = double(size);
}

// Kinds: 0 a photograph, 1 a tiled texture, 2 a palette picture; levels: zlib's usual and highest.
BENCHMARK(BM_PngBandRunLength)->ArgName("kind")->DenseRange(0, 2);
BENCHMARK(BM_PngBandCompressor)->ArgNames({ "kind", "level" })->ArgsProduct({ { 0, 1, 2 }, { 6, 9 } });
BENCHMARK(BM_PngBandLibdeflate)->ArgNames({ "kind", "level" })->ArgsProduct({ { 0, 1, 2 }, { 6, 7 } });
BENCHMARK(BM_PngPaletteCount)->ArgName("kind")->Arg(0)->Arg(2);
BENCHMARK(BM_PngSamplePack)->ArgName("bits")->Arg(1)->Arg(2)->Arg(4);
BENCHMARK(BM_PngEncoderFullHd)->ArgName("kind")->DenseRange(0, 2)->UseRealTime();

} // namespace
