// libFuzzer target for ParallelPngEncoder: the input makes a small picture (its format, size, threads,
// whether grey may be written, and pixels either straight from the bytes or drawn from a few colours
// or grey levels, so that palettes and grey of 1, 2 and 4 bits are written); the file must pass the
// read-back check and decode with Qt's reader to exactly the picture's pixels.
#include "core/Saving/Png/ParallelPngEncoder.h"
#include "core/Saving/Png/PngReadBack.h"

#include <QImage>
#include <QRgba64>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr QImage::Format fuzzedFormats[]
    = { QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_Grayscale8,
          QImage::Format_RGBA64, QImage::Format_RGBX64, QImage::Format_Grayscale16, QImage::Format_RGB888 };

class FuzzedBytes
{
public:
    FuzzedBytes(const std::uint8_t* data, std::size_t size)
        : m_data(data)
        , m_size(size)
    { }

    std::uint8_t next()
    {
        if (m_size == 0)
            return 0;
        const std::uint8_t value = m_data[m_at % m_size];
        ++m_at;
        return value;
    }
    std::uint16_t next16() { return std::uint16_t(next() << 8 | next()); }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

// The pixels as the file holds them: not premultiplied, 16 bits a sample or 8.
QImage fuzzedComparable(const QImage& picture, bool deep)
{
    return picture.convertToFormat(deep ? QImage::Format_RGBA64 : QImage::Format_ARGB32);
}

bool fuzzedSamePixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.format() != b.format())
        return false;
    const std::size_t bytes = std::size_t(a.width()) * std::size_t(a.depth() / 8);
    for (int y = 0; y < a.height(); ++y) {
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), bytes) != 0)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 8)
        return 0;
    const QImage::Format format = fuzzedFormats[data[0] % std::size(fuzzedFormats)];
    const int width = 1 + data[1] % 96;
    const int height = 1 + data[2] % 64;
    // 0: pixels from the bytes; otherwise drawn from this many colours (grey ones when bit 7 of
    // data[4] is set, opaque ones when bit 6 is).
    const int colours = data[3] % 20 == 0 ? 0 : 1 + data[3] % 20 + (data[3] >= 200 ? 240 : 0);
    const bool grey = (data[4] & 0x80) != 0;
    const bool opaque = (data[4] & 0x40) != 0;
    mervane::core::ParallelPngEncoder::Options options;
    options.threads = 1 + data[5] % 4;
    options.allowGrey = (data[6] & 1) == 0;
    options.level = 1 + data[7] % 9;
    FuzzedBytes bytes(data + 8, size - 8);

    const auto sample = [&] {
        QRgba64 colour = QRgba64::fromRgba64(bytes.next16(), bytes.next16(), bytes.next16(), bytes.next16());
        if (grey)
            colour.setGreen(colour.red()), colour.setBlue(colour.red());
        if (opaque)
            colour.setAlpha(65535);
        return colour;
    };
    std::vector<QRgba64> palette;
    for (int i = 0; i < colours; ++i)
        palette.push_back(sample());
    QImage picture(width, height, QImage::Format_RGBA64);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgba64*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = palette.empty() ? sample() : palette[bytes.next() % palette.size()];
    }
    // Samples of 8 bits are those of 16 bits scaled down (the colours stay apart as they are).
    if (format != QImage::Format_RGBA64 && format != QImage::Format_RGBX64 && format != QImage::Format_Grayscale16)
        picture = picture.convertToFormat(QImage::Format_ARGB32);
    picture = picture.convertToFormat(format);

    const std::optional<QByteArray> png = mervane::core::ParallelPngEncoder::encode(picture, options);
    if (!png)
        std::abort();
    if (mervane::core::PngReadBack::decodes(*png) != std::optional<bool>(true))
        std::abort();
    const bool deep = png->at(24) == 16;
    QImage decoded;
    if (!decoded.loadFromData(*png, "PNG"))
        std::abort();
    // A premultiplied picture is compared as it is stored.
    const bool premultiplied = format == QImage::Format_ARGB32_Premultiplied;
    const QImage expected = premultiplied ? picture.convertToFormat(QImage::Format_ARGB32_Premultiplied) : picture;
    const QImage got = premultiplied ? decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied) : decoded;
    if (premultiplied ? !fuzzedSamePixels(expected, got)
                      : !fuzzedSamePixels(fuzzedComparable(expected, deep), fuzzedComparable(got, deep)))
        std::abort();
    return 0;
}
