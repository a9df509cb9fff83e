// What showing a photo in its file's colours costs: the decode of a 24-megapixel JPEG (6000 x 4000)
// that carries an Adobe RGB profile, converted to sRGB on the decoding worker, next to the same photo
// marked sRGB (nothing to convert); and the conversion of the decoded pixels alone.
#include "core/Imaging/DisplayColours.h"
#include "core/Imaging/GetImageModel.h"
#include "core/Imaging/MagickSafety.h"

#include <QColorSpace>
#include <QImage>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr QSize PhotoSize(6000, 4000);

// Smooth gradients with some noise, as a photo has.
QImage photo(const QColorSpace& space)
{
    QImage image(PhotoSize, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int noise = random.bounded(-8, 9);
            const auto channel = [noise](double value) { return std::clamp(int(value) + noise, 0, 255); };
            line[x] = qRgb(channel(128 + 100 * std::sin(x * 0.002)), channel(128 + 100 * std::cos(y * 0.003)),
                channel((x + y) / 40.0));
        }
    }
    image.setColorSpace(space);
    return image;
}

// The photo written once per run as a JPEG with its profile.
class PhotoFile
{
public:
    explicit PhotoFile(const QColorSpace& space)
    {
        m_path = m_folder.filePath(QStringLiteral("photo.jpg"));
        QImageWriter writer(m_path, "jpeg");
        writer.setQuality(90);
        m_ok = writer.write(photo(space));
    }
    bool ok() const { return m_ok; }
    const QString& path() const { return m_path; }

private:
    QTemporaryDir m_folder;
    QString m_path;
    bool m_ok = false;
};

void decode(benchmark::State& state, const QColorSpace& space)
{
    mervane::core::configureImageMagickLimits();
    const PhotoFile file(space);
    if (!file.ok()) {
        state.SkipWithError("the photo could not be written");
        return;
    }
    for (auto _ : state) {
        const mervane::core::ImageModelPtr model = mervane::core::GetImageModel::getImageModel(
            QFileInfo(file.path()), std::nullopt, mervane::core::ImageTrust::Trusted, mervane::core::ViewerDecode {});
        if (!model || model->Image.isNull())
            state.SkipWithError("the photo could not be decoded");
        benchmark::DoNotOptimize(model);
    }
    state.SetItemsProcessed(state.iterations() * PhotoSize.width() * PhotoSize.height());
}

void BM_Decode24MpJpegSrgb(benchmark::State& state)
{
    decode(state, QColorSpace(QColorSpace::SRgb));
}
BENCHMARK(BM_Decode24MpJpegSrgb)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Decode24MpJpegAdobeRgbToSrgb(benchmark::State& state)
{
    decode(state, QColorSpace(QColorSpace::AdobeRgb));
}
BENCHMARK(BM_Decode24MpJpegAdobeRgbToSrgb)->Unit(benchmark::kMillisecond)->UseRealTime();

// The conversion alone, on pixels already decoded.
void BM_Convert24MpAdobeRgbToSrgb(benchmark::State& state)
{
    const QImage source = photo(QColorSpace(QColorSpace::AdobeRgb));
    for (auto _ : state) {
        state.PauseTiming();
        QImage image = source.copy();
        state.ResumeTiming();
        mervane::core::DisplayColours::toSrgb(image);
        benchmark::DoNotOptimize(image);
    }
    state.SetItemsProcessed(state.iterations() * PhotoSize.width() * PhotoSize.height());
}
BENCHMARK(BM_Convert24MpAdobeRgbToSrgb)->Unit(benchmark::kMillisecond);

} // namespace
