/*
 * Compares LanczosResampler with ImageMagick's own Lanczos resize, using the peak signal-to-noise
 * ratio in decibels over a noisy texture. A point-sampled picture is measured too, to show that
 * the texture tells a poor resample from a good one. The other tests check properties that need no
 * reference: flat colours stay exact, the weights of an output sum to one inside the picture,
 * transparent pixels lend no colour, and unusable input gives a null image.
 */
#include "core/Imaging/LanczosResampler.h"

#include <Magick++.h>

#include <QImage>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

using mervane::core::LanczosResampler;

namespace {

// Fine texture with noise and no blur: what tells a proper resample from a cheap one.
QImage lanczosTestTexture(QSize size, QImage::Format format)
{
    // A fixed seed, so the measured ratios are the same on each run.
    QRandomGenerator random(7);
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const double wave = 60.0 * std::sin(x * 0.9) * std::cos(y * 0.7) + 40.0 * std::sin((x + y) * 0.21);
            // The waves add up to 100 either way and the noise up to 50, so a base of 160 can
            // reach 310 and one of 100 can fall to -50; both are clamped. Each channel draws its
            // own noise.
            const auto channel
                = [&](int base) { return std::clamp(int(base + wave + random.bounded(-50, 51)), 0, 255); };
            line[x] = qRgb(channel(128), channel(100), channel(160));
        }
    }
    return format == QImage::Format_RGB32 ? image : image.convertToFormat(format);
}

// The imaging library's Lanczos resize of the same picture: the reference a batch output is held to.
QImage lanczosTestReference(const QImage& source, QSize size)
{
    const QImage rgb = source.convertToFormat(QImage::Format_RGB32);
    // BGRP is the byte order of RGB32 in little-endian memory, with P as padding. At four bytes a
    // pixel the lines have no gaps, so the whole picture can be read from constBits() in one
    // piece.
    Magick::Image image(
        std::size_t(rgb.width()), std::size_t(rgb.height()), "BGRP", Magick::CharPixel, rgb.constBits());
    image.filterType(Magick::LanczosFilter);
    Magick::Geometry geometry(std::size_t(size.width()), std::size_t(size.height()));
    // In Magick++ aspect(true) means the size is taken as given. Without it the proportions would
    // be kept, and 300 x 200 asked to become 173 x 300 would end up about 173 x 115.
    geometry.aspect(true);
    image.resize(geometry);
    QImage result(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        image.write(0, y, std::size_t(size.width()), 1, "BGRP", Magick::CharPixel, result.scanLine(y));
    return source.format() == QImage::Format_Grayscale8 ? result.convertToFormat(QImage::Format_Grayscale8) : result;
}

double lanczosTestPsnr(const QImage& a, const QImage& b)
{
    // Both go to RGB32 so that grey pictures are measured by the same loop; their difference then
    // counts three times and is divided by three again.
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    double squares = 0;
    for (int y = 0; y < left.height(); ++y) {
        for (int x = 0; x < left.width(); ++x) {
            const QRgb p = left.pixel(x, y);
            const QRgb q = right.pixel(x, y);
            for (const int d : { qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q) })
                squares += double(d) * d;
        }
    }
    const double mean = squares / (3.0 * left.width() * left.height());
    // Equal pictures would divide by zero, so they get 99. A mean square of 1, every channel off
    // by one, gives about 48 dB; 40 dB is an error of about 2.6 levels, 30 dB about 8.
    return mean == 0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mean);
}

QImage lanczosTestPointSampled(const QImage& source, QSize size)
{
    return source.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

struct LanczosSizeCase
{
    QSize from;
    QSize to;
    QImage::Format format;
};

TEST(LanczosResamplerTest, MatchesTheImagingLibrarysLanczosOnADetailedPicture)
{
    const LanczosSizeCase cases[] = {
        { { 1000, 640 }, { 320, 205 }, QImage::Format_RGB32 }, // a large reduction, as 6000 to 1920
        { { 600, 400 }, { 451, 300 }, QImage::Format_RGB32 }, // a slight one
        { { 300, 200 }, { 173, 300 }, QImage::Format_RGB32 }, // narrower and taller at once
        { { 500, 300 }, { 160, 96 }, QImage::Format_Grayscale8 },
        { { 123, 77 }, { 61, 1 }, QImage::Format_RGB32 }, // down to a single row
    };
    for (const LanczosSizeCase& c : cases) {
        const QImage source = lanczosTestTexture(c.from, c.format);
        const QImage ours = LanczosResampler::resample(source, c.to);
        ASSERT_EQ(ours.size(), c.to);
        EXPECT_EQ(ours.format(), c.format);
        const QImage reference = lanczosTestReference(source, c.to);
        EXPECT_GE(lanczosTestPsnr(ours, reference), 40.0) << c.from.width() << " to " << c.to.width();
    }
    // The picture is demanding enough: point sampling stays far from the reference.
    const QImage source = lanczosTestTexture({ 1000, 640 }, QImage::Format_RGB32);
    // Guards the threshold above: were the texture too smooth, point sampling would pass as well
    // and 40 dB would prove nothing.
    EXPECT_LT(
        lanczosTestPsnr(lanczosTestPointSampled(source, { 320, 205 }), lanczosTestReference(source, { 320, 205 })),
        30.0);
}

TEST(LanczosResamplerTest, EnlargingAndFlatAreasKeepTheirValues)
{
    QImage flat(40, 30, QImage::Format_RGB32);
    flat.fill(QColor(10, 200, 250));
    for (const QSize size : { QSize(13, 7), QSize(40, 30), QSize(97, 61), QSize(1, 1) }) {
        const QImage result = LanczosResampler::resample(flat, size);
        ASSERT_EQ(result.size(), size);
        // At the corners the filter window is cut off by the picture's edge, so the colour
        // survives only if the remaining weights are scaled back to a sum of one. The centre
        // covers the uncut case.
        for (const QPoint p :
            { QPoint(0, 0), QPoint(size.width() - 1, size.height() - 1), QPoint(size.width() / 2, size.height() / 2) })
            EXPECT_EQ(result.pixel(p), qRgb(10, 200, 250)) << size.width() << "x" << size.height();
    }
    const QImage source = lanczosTestTexture({ 80, 60 }, QImage::Format_RGB32);
    EXPECT_GE(
        lanczosTestPsnr(LanczosResampler::resample(source, { 200, 150 }), lanczosTestReference(source, { 200, 150 })),
        25.0); // the imaging library enlarges with the same filter only when told to, as here
}

TEST(LanczosResamplerTest, WeightsOfEveryOutputSumToOneWithinThePicture)
{
    for (const auto& [from, to] :
        { std::pair { 6000, 1920 }, std::pair { 7, 3 }, std::pair { 5, 17 }, std::pair { 1, 9 } }) {
        const LanczosResampler::Axis axis = LanczosResampler::axis(from, to);
        ASSERT_EQ(int(axis.First.size()), to);
        for (int i = 0; i < to; ++i) {
            EXPECT_GE(axis.First[std::size_t(i)], 0);
            EXPECT_LE(axis.First[std::size_t(i)] + axis.Count[std::size_t(i)], from);
            // Weights is one flat array with Taps entries for each output; only the first Count of
            // them belong to the window and are summed.
            const float* weights = axis.Weights.data() + std::size_t(i) * std::size_t(axis.Taps);
            EXPECT_NEAR(std::accumulate(weights, weights + axis.Count[std::size_t(i)], 0.0), 1.0, 1e-5);
        }
    }
}

TEST(LanczosResamplerTest, TransparencyIsKeptWithoutColourBleedingFromInvisiblePixels)
{
    // Left half opaque red, right half fully transparent green.
    QImage argb(40, 20, QImage::Format_ARGB32);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x)
            argb.setPixel(x, y, x < 20 ? qRgba(255, 0, 0, 255) : qRgba(0, 255, 0, 0));
    // Halving puts the border between red and transparent at x = 10 of the result. Premultiplying
    // turns the invisible green into 0 before filtering; filtered as it stands, its 255 would tint
    // the edge.
    const QImage result = LanczosResampler::resample(argb, { 20, 10 });
    ASSERT_EQ(result.format(), QImage::Format_ARGB32_Premultiplied);
    // Pixels 2 and 18 lie well away from the border, so they must come out fully opaque red and
    // fully transparent.
    EXPECT_EQ(result.pixel(2, 5), qRgba(255, 0, 0, 255));
    EXPECT_EQ(qAlpha(result.pixel(18, 5)), 0);
    // At the edge the colour that shows is the visible one, at partial coverage.
    const QColor edge = QColor::fromRgba(result.pixel(10, 5));
    EXPECT_GT(edge.alpha(), 0);
    EXPECT_LT(edge.alpha(), 255);
    EXPECT_LT(edge.green(), 10);

    QImage rgb888(20, 20, QImage::Format_RGB888);
    rgb888.fill(QColor(0, 0, 255));
    // A format the filter does not take directly comes back as RGB32, so callers must not expect
    // the source's format in the result.
    EXPECT_EQ(LanczosResampler::resample(rgb888, { 10, 10 }).format(), QImage::Format_RGB32);
    EXPECT_TRUE(LanczosResampler::resample(argb, { 0, 10 }).isNull());
    EXPECT_TRUE(LanczosResampler::resample(QImage(), { 10, 10 }).isNull());
}

} // namespace
