/*
 * Holds the integer Lanczos code to three standards. The whole resample must stay within one step
 * of a version computed in doubles from the same LanczosResampler::axis weights; the vector
 * kernels must give exactly the integers of the plain ones; and LanczosRowResampler, fed row by
 * row, must equal the whole resample. Between these, the fixed-point weights themselves are
 * checked for their sum and for windows that stay inside the source. Random pictures and rows come
 * from fixed seeds, so a failure repeats.
 */
#include "core/Imaging/LanczosKernels.h"
#include "core/Imaging/LanczosResampler.h"
#include "core/Imaging/LanczosRowResampler.h"

#include <QImage>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

using mervane::core::LanczosKernels;
using mervane::core::LanczosResampler;
using mervane::core::LanczosRowResampler;

namespace {

QImage kernelsTestPicture(QSize size, QImage::Format format, quint32 seed)
{
    QRandomGenerator random(seed);
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // Hard edges beside noise: the filter's overshoot must clamp, not wrap.
            const int edge = (x / 3 + y / 2) % 2 ? 255 : 0;
            // Only the premultiplied format gets random alpha; elsewhere it is 255, so the
            // conversion below does not alter the colours by it.
            line[x] = qRgba(edge, int(random.bounded(256)), (x * 37 + y * 11) % 256,
                format == QImage::Format_ARGB32_Premultiplied ? int(random.bounded(256)) : 255);
        }
    }
    return image.convertToFormat(format);
}

// The resample in doubles from the same weights, rounded once at the end.
QImage kernelsTestReference(const QImage& source, QSize size)
{
    const int channels = source.format() == QImage::Format_Grayscale8 ? 1 : 4;
    // Weights come from the same axis function as the tested code, so the comparison measures only
    // the fixed-point arithmetic. An error in the weights themselves would show in
    // LanczosResamplerTest, not here.
    const LanczosResampler::Axis across = LanczosResampler::axis(source.width(), size.width());
    const LanczosResampler::Axis down = LanczosResampler::axis(source.height(), size.height());
    const std::size_t rowValues = std::size_t(size.width()) * std::size_t(channels);
    // The first pass narrows or widens the rows but keeps the source's height: 6000 x 9 to 1920 x
    // 3 gives 9 rows of 1920 pixels here. Values stay unrounded and unclamped, so overshoot
    // reaches the second pass whole.
    std::vector<double> filtered(rowValues * std::size_t(source.height()));
    for (int y = 0; y < source.height(); ++y) {
        const uchar* row = source.constScanLine(y);
        for (int x = 0; x < size.width(); ++x) {
            for (int c = 0; c < channels; ++c) {
                double sum = 0;
                // Taps is the stride between the weights of two outputs, Count the number in use
                // for this one. First counts pixels, so it is multiplied by channels to reach a
                // byte.
                for (int k = 0; k < across.Count[std::size_t(x)]; ++k)
                    sum += double(across.Weights[std::size_t(x) * std::size_t(across.Taps) + std::size_t(k)])
                        * row[(across.First[std::size_t(x)] + k) * channels + c];
                filtered[rowValues * std::size_t(y) + std::size_t(x * channels + c)] = sum;
            }
        }
    }
    QImage target(size, source.format());
    for (int y = 0; y < size.height(); ++y) {
        uchar* out = target.scanLine(y);
        for (std::size_t i = 0; i < rowValues; ++i) {
            double sum = 0;
            for (int k = 0; k < down.Count[std::size_t(y)]; ++k)
                sum += double(down.Weights[std::size_t(y) * std::size_t(down.Taps) + std::size_t(k)])
                    * filtered[rowValues * std::size_t(down.First[std::size_t(y)] + k) + i];
            // Round first, then clamp: overshoot such as 262.4 becomes 255 and -3.2 becomes 0,
            // where a bare cast to uchar would wrap.
            out[i] = uchar(std::clamp(std::lround(sum), 0L, 255L));
        }
    }
    // The comparison looks at all four bytes of a pixel, so the unused one is set to 0xff rather
    // than left to the rounding of its weighted sum.
    if (target.format() == QImage::Format_RGB32) {
        for (int y = 0; y < size.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(target.scanLine(y));
            for (int x = 0; x < size.width(); ++x)
                line[x] |= 0xff000000u;
        }
    }
    return target;
}

// The largest difference of any byte (of the pixels, not the rows' padding).
int kernelsTestLargestDifference(const QImage& a, const QImage& b)
{
    const int bytes = a.width() * (a.depth() / 8);
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int i = 0; i < bytes; ++i)
            largest = std::max(largest, std::abs(int(a.constScanLine(y)[i]) - int(b.constScanLine(y)[i])));
    return largest;
}

struct KernelsSizeCase
{
    const char* name;
    QSize from;
    QSize to;
    QImage::Format format;
};

// The sizes aim at the edges of the kernels: sources smaller than a filter window, widths that
// leave a remainder after the last full vector, and both directions of scaling, also mixed in one
// picture.
const KernelsSizeCase kernelsSizeCases[] = {
    { "one pixel to many", { 1, 1 }, { 5, 3 }, QImage::Format_RGB32 },
    { "one pixel wide", { 1, 40 }, { 1, 13 }, QImage::Format_RGB32 },
    { "one pixel high", { 40, 1 }, { 7, 1 }, QImage::Format_Grayscale8 },
    { "narrower than a vector window", { 9, 11 }, { 4, 5 }, QImage::Format_RGB32 },
    { "odd sizes, grey", { 37, 23 }, { 11, 7 }, QImage::Format_Grayscale8 },
    { "odd sizes, colour", { 101, 67 }, { 33, 29 }, QImage::Format_RGB32 },
    { "enlargement, colour", { 13, 9 }, { 40, 27 }, QImage::Format_RGB32 },
    { "enlargement, grey", { 17, 6 }, { 51, 23 }, QImage::Format_Grayscale8 },
    { "a slight reduction", { 97, 61 }, { 96, 60 }, QImage::Format_RGB32 },
    { "a photo's reduction", { 6000, 9 }, { 1920, 3 }, QImage::Format_RGB32 },
    { "a photo's reduction, grey", { 6000, 9 }, { 1920, 3 }, QImage::Format_Grayscale8 },
    { "alpha", { 200, 150 }, { 64, 47 }, QImage::Format_ARGB32_Premultiplied },
    { "one way larger, the other smaller", { 30, 200 }, { 71, 19 }, QImage::Format_RGB32 },
};

TEST(LanczosKernelsTest, TheFixedPointResampleStaysWithinOneStepOfTheExactOne)
{
    for (const KernelsSizeCase& c : kernelsSizeCases) {
        const QImage source = kernelsTestPicture(c.from, c.format, 5);
        const QImage ours = LanczosResampler::resample(source, c.to);
        ASSERT_EQ(ours.size(), c.to) << c.name;
        ASSERT_EQ(ours.format(), c.format) << c.name;
        QImage reference = kernelsTestReference(source, c.to);
        if (c.format == QImage::Format_ARGB32_Premultiplied) {
            // Premultiplied colours are clamped to their alpha, as the resampler does.
            for (int y = 0; y < c.to.height(); ++y)
                for (int x = 0; x < c.to.width(); ++x) {
                    // Colour and alpha are filtered and clamped apart, so overshoot can lift a
                    // colour above its alpha, which a premultiplied pixel may not have: red 104 at
                    // alpha 100 becomes 100. For this format pixel and setPixel pass the stored
                    // values through without converting them.
                    const QRgb p = reference.pixel(x, y);
                    const int a = qAlpha(p);
                    reference.setPixel(
                        x, y, qRgba(std::min(qRed(p), a), std::min(qGreen(p), a), std::min(qBlue(p), a), a));
                }
        }
        // One step is allowed because the fixed-point weights and the values between the passes
        // are rounded, while the reference rounds once at the end.
        EXPECT_LE(kernelsTestLargestDifference(ours, reference), 1) << c.name;
    }
}

TEST(LanczosKernelsTest, VectorKernelsGiveTheSameIntegersAsThePlainOnes)
{
    using Instructions = LanczosKernels::Instructions;
    // Those this processor lacks give way to narrower ones, and so are compared too, to no harm.
    const Instructions vectors[] = { Instructions::Sse2, Instructions::Avx2 };
    QRandomGenerator random(9);
    for (const int channels : { 1, 4 }) {
        // The pairs range from long rows, where the vector loop does nearly all the work, to
        // sources of 9 and 3 pixels, where a window padded to full vectors can be wider than the
        // row.
        for (const auto& [from, to] : { std::pair { 6000, 1920 }, std::pair { 6000, 1921 }, std::pair { 64, 63 },
                 std::pair { 21, 50 }, std::pair { 9, 4 }, std::pair { 3, 2 } }) {
            const LanczosResampler::Axis axis = LanczosResampler::axis(from, to);
            // The window length is rounded up to the multiple the kernels ask for with this
            // channel count. Plain and vector runs share this one axis, so any difference comes
            // from the arithmetic alone.
            const LanczosKernels::FixedAxis across = LanczosKernels::fixedAxis(
                from, axis.Taps, axis.First, axis.Count, axis.Weights, LanczosKernels::rowMultiple(channels));
            std::vector<uchar> row(std::size_t(from) * std::size_t(channels));
            for (uchar& value : row)
                value = uchar(random.bounded(256));
            std::vector<std::int16_t> plain(std::size_t(to) * std::size_t(channels));
            LanczosKernels::filterRow(row.data(), channels, across, plain.data(), Instructions::Plain);
            for (const Instructions instructions : vectors) {
                std::vector<std::int16_t> vector(plain.size());
                LanczosKernels::filterRow(row.data(), channels, across, vector.data(), instructions);
                // Equality is exact, with no tolerance: the output must not depend on the
                // processor it runs on.
                EXPECT_EQ(vector, plain) << int(instructions) << ": " << channels << " channels, " << from << " to "
                                         << to;
            }
        }
    }
    // Rows as filtered ones are: values times 64 with the filter's overshoot past 0 and 255.
    for (const int count : { 1, 2, 7, 19 }) {
        // SSE2 holds 8 values of 16 bits and AVX2 16, so 3 is less than a vector, 8 exactly one,
        // and 17 and 61 leave a tail. 7680 is a row of 1920 pixels with four channels.
        for (const int length : { 3, 8, 17, 61, 7680 }) {
            const std::vector<std::int16_t> blank(std::size_t(length), 0);
            std::vector<std::vector<std::int16_t>> rows(std::size_t(count), blank);
            std::vector<const std::int16_t*> pointers;
            for (auto& row : rows) {
                for (std::int16_t& value : row)
                    value = std::int16_t(random.bounded(-40 * 64, 300 * 64));
                // The outer vector already has its full size and no row grows afterwards, so these
                // pointers stay valid through the calls below.
                pointers.push_back(row.data());
            }
            // Weights whose magnitudes add up to no more than a real axis's can.
            std::vector<std::int16_t> weights(static_cast<std::size_t>(count));
            // The upper bound is exclusive. For count 7 the weights run from -1170 to 2340, so
            // their magnitudes add up to at most 16380; for count 1 the largest is 16384, which
            // still fits 16 bits. With values below 19200 the sum stays under 16384 x 19200 =
            // 314,572,800, inside 32 bits.
            for (std::int16_t& weight : weights)
                weight = std::int16_t(random.bounded(-8192 / count, 16384 / count + 1));
            // The static_cast matters: written as std::size_t(length), this line would declare a
            // function instead of a vector.
            std::vector<uchar> plain(static_cast<std::size_t>(length));
            LanczosKernels::filterColumn(
                pointers.data(), weights.data(), count, length, plain.data(), Instructions::Plain);
            for (const Instructions instructions : vectors) {
                std::vector<uchar> vector(plain.size());
                LanczosKernels::filterColumn(
                    pointers.data(), weights.data(), count, length, vector.data(), instructions);
                EXPECT_EQ(vector, plain) << int(instructions) << ": " << count << " rows of " << length;
            }
        }
    }
}

TEST(LanczosKernelsTest, FixedWeightsSumToOneAndWindowsStayInsideTheSource)
{
    for (const auto& [from, to] :
        { std::pair { 6000, 1920 }, std::pair { 7, 3 }, std::pair { 5, 17 }, std::pair { 1, 9 }, std::pair { 9, 4 } }) {
        const LanczosResampler::Axis axis = LanczosResampler::axis(from, to);
        for (const int multiple : { 1, 4, 8 }) {
            const LanczosKernels::FixedAxis fixed
                = LanczosKernels::fixedAxis(from, axis.Taps, axis.First, axis.Count, axis.Weights, multiple);
            EXPECT_EQ(fixed.Taps % multiple, 0);
            // Whole tells whether a full padded window fits into the source. When it is false,
            // reading Taps pixels would run past the row.
            EXPECT_EQ(fixed.Whole, from >= fixed.Taps);
            for (int i = 0; i < to; ++i) {
                const std::size_t at = std::size_t(i);
                EXPECT_GE(fixed.Start[at], 0);
                // Start may differ from the axis's First because of the padding, so the bounds are
                // checked again on the fixed windows.
                EXPECT_LE(fixed.Start[at] + fixed.Count[at], from) << from << " to " << to << ", output " << i;
                int sum = 0;
                for (int k = 0; k < fixed.Count[at]; ++k)
                    sum += fixed.Weights[at * std::size_t(fixed.Taps) + std::size_t(k)];
                // The sum must be exact, or flat areas would change value. Rounding each weight
                // alone does not ensure it: three thirds at a scale of 1024 give 341 + 341 + 341 =
                // 1023.
                EXPECT_EQ(sum, 1 << LanczosKernels::WeightBits) << from << " to " << to << ", output " << i;
                // Nothing outside the window weighs.
                for (int k = fixed.Count[at]; k < fixed.Taps; ++k)
                    EXPECT_EQ(fixed.Weights[at * std::size_t(fixed.Taps) + std::size_t(k)], 0);
            }
        }
    }
}

TEST(LanczosKernelsTest, RowsFedOneByOneGiveTheWholeResampleOnlyOnceAllAreThere)
{
    const QImage source = kernelsTestPicture({ 120, 90 }, QImage::Format_RGB32, 3);
    LanczosRowResampler resampler(source.size(), source.format(), { 41, 30 });
    ASSERT_FALSE(resampler.isNull());
    // Stops one short: 89 of the 90 rows go in.
    for (int y = 0; y + 1 < source.height(); ++y)
        resampler.addRow(source.constScanLine(y));
    // take() is tried on a copy, so the resampler that receives the last row is not touched by the
    // early attempt.
    LanczosRowResampler early = resampler;
    EXPECT_TRUE(early.take().isNull()); // a row is missing
    resampler.addRow(source.constScanLine(source.height() - 1));
    resampler.addRow(source.constScanLine(0)); // past the last: ignored
    // Exact equality again: feeding rows singly must not cost even one step of precision.
    EXPECT_EQ(resampler.take(), LanczosResampler::resample(source, { 41, 30 }));

    // RGB888 is refused here, whereas LanczosResampler::resample converts it to RGB32. A caller
    // has to check isNull() before feeding rows.
    EXPECT_TRUE(LanczosRowResampler({ 10, 10 }, QImage::Format_RGB888, { 5, 5 }).isNull());
    EXPECT_TRUE(LanczosRowResampler({ 10, 10 }, QImage::Format_RGB32, { 0, 5 }).isNull());
}

} // namespace
