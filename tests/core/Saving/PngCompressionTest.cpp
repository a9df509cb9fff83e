// How small the PNG encoder's files are, over a corpus of pictures made here (tiled noise, a tall
// strip whose rows repeat, pictures of few colours with and without transparency, grey, photo-like,
// text, a drawing of widgets, flat colour): each file is valid (our read-back and Qt's libpng reader
// take it), decodes to the same pixels, has a palette where the picture has at most 256 colours,
// and is at most a tenth larger than libpng's file of the same pixels at zlib's level 6 (Qt's
// writer, with its adaptive filters; a palette for pictures of few colours).
#include "core/Saving/Png/ParallelPngEncoder.h"
#include "core/Saving/Png/PngReadBack.h"
#include "tests/core/Saving/SavingFixtures.h"

#include <QLinearGradient>
#include <QRandomGenerator>
#include <QSet>

#include <gtest/gtest.h>

#include <cmath>

namespace mervane::test {
namespace {

using core::ParallelPngEncoder;

// 3 × 65535, 300 rows of noise over and over.
QImage tallStrip()
{
    QImage picture(3, 65535, QImage::Format_RGB32);
    QRandomGenerator random(9);
    std::vector<QRgb> rows(900);
    for (QRgb& pixel : rows)
        pixel = random.generate() | 0xFF000000u;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < 3; ++x)
            picture.setPixel(x, y, rows[std::size_t(y % 300) * 3 + std::size_t(x)]);
    return picture;
}

// 128 colours scattered as a dithered picture scatters them.
QImage dithered()
{
    QImage picture(900, 700, QImage::Format_RGB32);
    QRandomGenerator random(33);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const int index = std::clamp((x + y) * 128 / 1600 + int(random.bounded(5)) - 2, 0, 127);
            picture.setPixel(x, y, qRgb(index * 2, 255 - index, (index * 53) % 256));
        }
    }
    return picture;
}

QImage textPage(bool colour)
{
    QImage picture(1600, 1000, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
    const QColor colours[] = { QColor(0x1A237E), QColor(0xB71C1C), QColor(0x1B5E20) };
    for (int line = 0; line < 45; ++line) {
        painter.setPen(colour ? colours[line % 3] : QColor(Qt::black));
        painter.drawText(12, 20 + line * 21,
            QStringLiteral("%1. The quick brown fox jumps over the lazy dog; sphinx of black quartz, judge my vow "
                           "(%2) and pack my box with five dozen liquor jugs.")
                .arg(line + 1)
                .arg(line * 7919));
    }
    return picture;
}

// Buttons, striped list rows with labels and a gradient panel, as a screenshot shows them.
QImage widgets()
{
    QImage picture(1280, 800, QImage::Format_RGB32);
    picture.fill(QColor(0xF3F3F3));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    for (int i = 0; i < 9; ++i) {
        painter.setPen(QColor(0xC8C8C8));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(QRectF(10 + i * 130, 10, 118, 34), 6, 6);
        painter.setPen(QColor(0x1F1F1F));
        painter.drawText(QRectF(10 + i * 130, 10, 118, 34), Qt::AlignCenter, QStringLiteral("Action %1").arg(i));
    }
    for (int row = 0; row < 26; ++row) {
        const QRectF line(10, 56 + row * 28, 760, 28);
        painter.fillRect(line, row % 2 ? QColor(0xF7F9FC) : QColor(Qt::white));
        painter.setPen(QColor(0x1F1F1F));
        painter.drawText(line.adjusted(12, 0, 0, 0), Qt::AlignVCenter,
            QStringLiteral("IMG_%1.jpg        2024-05-%2 14:%3:07        %4 MB")
                .arg(2040 + row * 7)
                .arg(10 + row % 19)
                .arg(10 + row)
                .arg(1 + row % 9));
    }
    QLinearGradient gradient(0, 56, 0, 400);
    gradient.setColorAt(0, QColor(0x4F8EDC));
    gradient.setColorAt(1, QColor(0x1E3C72));
    painter.fillRect(QRectF(790, 56, 480, 344), gradient);
    return picture;
}

QImage flatColour()
{
    QImage picture(3000, 2000, QImage::Format_RGB32);
    picture.fill(QColor(0x3A6EA5));
    return picture;
}

// The colours of an 8-bit picture, up to one more than a palette holds.
QList<QRgb> coloursOf(const QImage& picture)
{
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height() && colours.size() <= 256; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width() && colours.size() <= 256; ++x)
            colours.insert(picture.format() == QImage::Format_RGB32 ? line[x] | 0xFF000000u : line[x]);
    }
    return QList<QRgb>(colours.begin(), colours.end());
}

bool greyAndOpaque(const QImage& picture)
{
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            if (qAlpha(pixel) != 255 || qRed(pixel) != qGreen(pixel) || qGreen(pixel) != qBlue(pixel))
                return false;
        }
    }
    return true;
}

struct CorpusCase
{
    const char* name;
    QImage (*picture)();
    // The colour type the file must have.
    int colourType;
};

class PngCorpus : public ::testing::TestWithParam<CorpusCase>
{ };

TEST_P(PngCorpus, IsValidExactAndAtMostATenthLargerThanZlibsUsualLevel)
{
    const CorpusCase& row = GetParam();
    const QImage picture = row.picture();
    const std::optional<QByteArray> png = ParallelPngEncoder::encode(picture);
    ASSERT_TRUE(png);
    EXPECT_EQ(core::PngReadBack::decodes(*png), std::optional<bool>(true));
    EXPECT_EQ(int(png->at(24)), 8);
    EXPECT_EQ(int(png->at(25)), row.colourType);
    const QImage decoded = decodedPng(*png);
    ASSERT_FALSE(decoded.isNull());
    EXPECT_TRUE(samePixels(decoded, picture));

    const QList<QRgb> colours = coloursOf(picture);
    QImage reference;
    if (greyAndOpaque(picture))
        reference = picture.convertToFormat(QImage::Format_Grayscale8);
    else if (colours.size() <= 256)
        reference = picture.convertToFormat(QImage::Format_Indexed8, colours, Qt::ThresholdDither | Qt::AvoidDither);
    else
        reference = picture;
    const QByteArray libpng = encoded(reference, "png");
    ASSERT_TRUE(samePixels(decodedPng(libpng), picture));
    EXPECT_LE(double(png->size()), 1.1 * double(libpng.size())) << "libpng's file: " << libpng.size();
}

const CorpusCase corpusCases[] = {
    { "TiledNoise", [] { return tiledNoiseImage(2000, 1500); }, 2 },
    { "TallStripOfRepeatedRows", tallStrip, 2 },
    { "PhotoLike", [] { return photoLikeImage(1600, 1200, false); }, 2 },
    { "GreyPhotoLike", [] { return photoLikeImage(1600, 1200, true); }, 0 },
    { "SixtyFourColours", [] { return fewColoursImage(1200, 900, 64, false); }, 3 },
    { "FewColoursWithTransparency", [] { return fewColoursImage(1200, 900, 62, true); }, 3 },
    { "DitheredColours", dithered, 3 },
    { "Text", [] { return textPage(false); }, 0 },
    { "ColouredText", [] { return textPage(true); }, 2 },
    { "Widgets", widgets, 2 },
    { "FlatColour", flatColour, 3 },
};

INSTANTIATE_TEST_SUITE_P(PngCompression, PngCorpus, ::testing::ValuesIn(corpusCases),
    [](const ::testing::TestParamInfo<CorpusCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace mervane::test
