// How small the PNG encoder's files are, over a corpus of pictures made here (tiled noise, a tall
// strip whose rows repeat, pictures of 2 to 256 colours with and without transparency, a ramp of
// 256 colours, a black-and-white scan, sprite sheets with alpha, grey, photo-like, text, a drawing of
// widgets, flat colour): each file is valid (our read-back and Qt's libpng reader take it), decodes
// to the same pixels, has the colour type and depth expected, the same as a plain libpng writer
// chooses on its own, and is at most a tenth larger than that writer's file of the same pixels at
// zlib's level 6 (tests/support/ReferencePngWriter.h).
#include "core/Saving/Png/ParallelPngEncoder.h"
#include "core/Saving/Png/PngReadBack.h"
#include "tests/core/Saving/SavingFixtures.h"
#include "tests/support/ReferencePngWriter.h"

#include <QLinearGradient>
#include <QRandomGenerator>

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

// `colours` colours scattered as a dithered picture scatters them (every one of them present).
QImage dithered(int colours)
{
    QImage picture(900, 700, QImage::Format_RGB32);
    QRandomGenerator random(33);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const int index = std::clamp((x + y) * colours / 1597 + int(random.bounded(5)) - 2, 0, colours - 1);
            picture.setPixel(x, y, qRgb(index * 255 / (colours - 1), 255 - index * 200 / colours, (index * 53) % 256));
        }
    }
    return picture;
}

// 256 bands of colour across the picture at 30 degrees, as a gradient reduced to a palette is: the
// repeats of the row above lie at distances that vary from band to band.
QImage ramp()
{
    QImage picture(1500, 1000, QImage::Format_RGB32);
    const double across = std::cos(M_PI / 6), down = std::sin(M_PI / 6);
    const double length = picture.width() * across + picture.height() * down;
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const int index = int((x * across + y * down) / length * 255.99);
            line[x] = qRgb(16 + index * 15 / 16, 32 + index * 5 / 8, 64 + index / 2);
        }
    }
    return picture;
}

QImage textPage(bool colour, bool smooth = true)
{
    QImage picture(1600, 1000, QImage::Format_RGB32);
    picture.fill(smooth ? QColor(Qt::white) : QColor(0xFFF8E1));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::TextAntialiasing, smooth);
    QFont font(QStringLiteral("DejaVu Sans"), 12);
    if (!smooth)
        font.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(font);
    const QColor colours[] = { QColor(0x1A237E), QColor(0xB71C1C), QColor(0x1B5E20) };
    for (int line = 0; line < 45; ++line) {
        painter.setPen(!smooth ? QColor(0x1A237E) : colour ? colours[line % 3] : QColor(Qt::black));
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

// A page of text as a scanner in black and white gives it: large letters, noise and blur, and a
// threshold.
QImage blackAndWhiteScan()
{
    QImage page(1700, 1100, QImage::Format_Grayscale8);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 22));
        for (int line = 0; line < 24; ++line)
            painter.drawText(
                40, 60 + line * 42, QStringLiteral("Scanned page, line %1, with a few words on it").arg(line));
    }
    QImage scan(page.size(), QImage::Format_RGB32);
    QRandomGenerator random(44);
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const int level = page.constScanLine(y)[x] + int(random.bounded(161)) - 80;
            scan.setPixel(x, y, level > 140 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        }
    }
    return scan;
}

// 24 × 16 cells of 48 × 48: four shapes in eight colours with an outline, a highlight and a
// translucent shadow, on a transparent sheet; smoothed (hundreds of colours) or not (a palette).
QImage spriteSheet(bool smooth)
{
    QImage sheet(24 * 48, 16 * 48, QImage::Format_ARGB32);
    sheet.fill(Qt::transparent);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing, smooth);
    const QColor colours[] = { QColor(0xE53935), QColor(0x8E24AA), QColor(0x3949AB), QColor(0x039BE5), QColor(0x00897B),
        QColor(0x7CB342), QColor(0xFDD835), QColor(0xFB8C00) };
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 24; ++column) {
            const QPointF centre(column * 48 + 24, row * 48 + 22);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0, 0, 0, 64));
            painter.drawEllipse(centre + QPointF(0, 18), 14, 3);
            painter.setPen(QPen(QColor(0x202020), 2));
            painter.setBrush(colours[(row + column) % 8]);
            switch ((row * 3 + column) % 4) {
            case 0:
                painter.drawEllipse(centre, 15, 15);
                break;
            case 1:
                painter.drawRoundedRect(QRectF(centre - QPointF(15, 15), QSizeF(30, 30)), 5, 5);
                break;
            case 2:
                painter.drawPolygon(
                    QPolygonF { centre + QPointF(0, -18), centre + QPointF(16, 13), centre + QPointF(-16, 13) });
                break;
            default:
                painter.drawEllipse(centre, 18, 9);
                break;
            }
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(255, 255, 255, 144));
            painter.drawEllipse(centre - QPointF(5, 6), 5, 3);
        }
    }
    return sheet;
}

QImage flatColour()
{
    QImage picture(3000, 2000, QImage::Format_RGB32);
    picture.fill(QColor(0x3A6EA5));
    return picture;
}

struct CorpusCase
{
    const char* name;
    QImage (*picture)();
    // The colour type and bits a sample the file must have.
    int colourType;
    int bitDepth = 8;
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
    EXPECT_EQ(int(png->at(25)), row.colourType);
    EXPECT_EQ(int(png->at(24)), row.bitDepth);
    const QImage decoded = decodedPng(*png);
    ASSERT_FALSE(decoded.isNull());
    EXPECT_TRUE(samePixels(decoded, picture));

    const ReferencePngWriter::Output libpng = ReferencePngWriter::write(picture);
    ASSERT_FALSE(libpng.bytes.isEmpty());
    EXPECT_EQ(libpng.colourType, row.colourType);
    EXPECT_EQ(libpng.bitDepth, row.bitDepth);
    ASSERT_TRUE(samePixels(decodedPng(libpng.bytes), picture));
    EXPECT_LE(double(png->size()), 1.1 * double(libpng.bytes.size())) << "libpng's file: " << libpng.bytes.size();
}

const CorpusCase corpusCases[] = {
    { "TiledNoise", [] { return tiledNoiseImage(2000, 1500); }, 2 },
    { "TallStripOfRepeatedRows", tallStrip, 2 },
    { "PhotoLike", [] { return photoLikeImage(1600, 1200, false); }, 2 },
    { "GreyPhotoLike", [] { return photoLikeImage(1600, 1200, true); }, 0 },
    { "TwoColours", [] { return textPage(true, false); }, 3, 1 },
    { "FourColours", [] { return fewColoursImage(1200, 900, 4, false); }, 3, 2 },
    { "TwelveColours", [] { return fewColoursImage(1200, 900, 12, false); }, 3, 4 },
    { "SixteenColoursDithered", [] { return dithered(16); }, 3, 4 },
    { "SixtyFourColours", [] { return fewColoursImage(1200, 900, 64, false); }, 3 },
    { "FewColoursWithTransparency", [] { return fewColoursImage(1200, 900, 62, true); }, 3 },
    { "DitheredColours", [] { return dithered(128); }, 3 },
    { "Exactly256ColoursDithered", [] { return dithered(256); }, 3 },
    { "RampOf256Colours", ramp, 3 },
    { "BlackAndWhiteScan", blackAndWhiteScan, 0, 1 },
    { "SpriteSheet", [] { return spriteSheet(true); }, 6 },
    { "SpriteSheetOfFewColours", [] { return spriteSheet(false); }, 3 },
    { "Text", [] { return textPage(false); }, 0 },
    { "ColouredText", [] { return textPage(true); }, 2 },
    { "Widgets", widgets, 2 },
    { "FlatColour", flatColour, 3, 1 },
};

INSTANTIATE_TEST_SUITE_P(PngCompression, PngCorpus, ::testing::ValuesIn(corpusCases),
    [](const ::testing::TestParamInfo<CorpusCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace mervane::test
