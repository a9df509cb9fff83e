// The pixel kernels of the effect engine. They work on 8-bit pictures in the engine's working form
// (ARGB32 or RGB32: one 32-bit word 0xAARRGGBB per pixel, alpha not premultiplied) and on grey
// masks (Grayscale8). Colour kernels change red, green and blue and keep alpha. Every kernel spreads
// its rows over the global thread pool; the caller's thread takes part, so a kernel may run on a
// pool thread itself.
#pragma once

#include <QImage>

#include <array>
#include <cstdint>
#include <functional>

namespace mervane::core {

class EffectKernels
{
public:
    using Lut = std::array<std::uint8_t, 256>;

    // Calls work(first, end) for bands of rows covering 0..rows, spread over the pool.
    static void forEachBand(int rows, const std::function<void(int first, int end)>& work);
    // Gives the picture pixels of its own before bands write to it (a picture that shares its
    // pixels would otherwise be copied by whichever band writes first, on several threads at once).
    static void makeWritable(QImage& image)
    {
        if (!image.isNull())
            (void)image.bits();
    }

    // v rounded to the nearest whole level and held within 0..255.
    static std::uint8_t clampRound(double v);
    // A table of f(level) for the 256 levels, rounded and held within 0..255.
    static Lut lutOf(const std::function<double(double level)>& f);
    static Lut identityLut();
    // Each colour channel through its own table.
    static void applyLuts(QImage& image, const Lut& red, const Lut& green, const Lut& blue);
    static void applyLut(QImage& image, const Lut& all) { applyLuts(image, all, all, all); }

    // The grey intensity of a colour (Rec. 709 luma of the stored values), 0..255.
    static double luma(double red, double green, double blue)
    {
        return 0.212656 * red + 0.715158 * green + 0.072186 * blue;
    }
    // The picture's intensity as a Grayscale8 picture.
    static QImage greyCopy(const QImage& image);

    // Gaussian blur of the colour channels (working form) or of the grey level (Grayscale8), with
    // the edges repeated. A sigma below 0.05 changes nothing; large sigmas use three box passes.
    static void gaussianBlur(QImage& image, double sigma);

    // A soft mask, row by row: the grey picture through `shape`, blurred with sigma; emit(y, mask)
    // gets row y's mask values (0..255), on a pool thread. Rows are emitted once each, any order.
    static void forEachSoftMaskRow(
        const QImage& grey, const Lut& shape, double sigma, const std::function<void(int y, const float* mask)>& emit);

    // target = adjusted where the mask is white, target where it is black, a mix between
    // (colour channels only; target's alpha stays). All three the same size.
    static void blendThroughMask(QImage& target, const QImage& adjusted, const QImage& mask);

    // Modulation in the HSL model with brightness 100 %: saturation multiplied by
    // saturationPercent / 100, the hue turned by (huePercent - 100) / 200 of a full turn.
    static void modulate(QImage& image, double saturationPercent, double huePercent);

    // Linear stretch of all colour channels between the intensity levels below which blackShare
    // and above which whiteShare of the pixels lie (shares 0..1): those pixels become black and white.
    static void contrastStretch(QImage& image, double blackShare, double whiteShare);

    // Unsharp mask: p + gain * (p - blurred) where |2 (p - blurred)| reaches threshold * 255.
    static void unsharpMask(QImage& image, double sigma, double gain, double threshold);

    // A standard normal value for 16 random bits (a table of the distribution's quantiles).
    static float normalSample(std::uint32_t bits16);

    // A small, fast random source; each band of rows seeds its own from the run's seed.
    struct Random
    {
        std::uint64_t state;
        explicit Random(std::uint64_t seed)
            : state(seed * 0x9E3779B97F4A7C15ull + 0xD1B54A32D192ED03ull)
        { }
        // 64 random bits (four samples of 16).
        std::uint64_t next64()
        {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            return state;
        }
        std::uint32_t next() { return std::uint32_t(next64() >> 16); }
        float normal() { return normalSample(next() & 0xFFFFu); }
    };

    // The byte offsets of red, green, blue and alpha inside a 32-bit pixel in memory.
    static constexpr int RedByte = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? 2 : 1;
    static constexpr int GreenByte = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? 1 : 2;
    static constexpr int BlueByte = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? 0 : 3;
    static constexpr int AlphaByte = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? 3 : 0;
};

} // namespace mervane::core
