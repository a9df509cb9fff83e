// Burn-in pixel probes on tiny pictures made in the test: boxes and their clamping, stroke widths,
// arrow heads, texts, colours, mosaic regions and brush strokes, and the reads of real files
// (upright, first frame only, failures).
#include "core/Annotation/ImageAnnotationRenderer.h"
#include "core/Annotation/AnnotationBurnIn.h"
#include "core/Annotation/AnnotationFont.h"
#include "core/Annotation/AnnotationFootprint.h"
#include "core/Imaging/MagickImageConverter.h"
#include "core/Imaging/MagickSetup.h"
#include "core/Saving/MagickImageConversion.h"
#include "tests/core/Imaging/ImageFixtures.h"
#include "tests/support/TestFolders.h"

#include <Magick++.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

using namespace mervane;
using namespace mervane::core;

namespace {

Magick::Image canvas(int width = 40, int height = 30, const char* colour = "#FFFFFF")
{
    ensureMagickInitialized();
    Magick::Image image { Magick::Geometry(std::size_t(width), std::size_t(height)), Magick::Color(colour) };
    image.quiet(true);
    return image;
}

// A picture whose every pixel differs from its neighbours.
Magick::Image gradient(int width, int height)
{
    Magick::Image image = canvas(width, height);
    image.modifyImage();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.pixelColor(std::size_t(x), std::size_t(y),
                Magick::ColorRGB((x * 37 % 255) / 255.0, (y * 53 % 255) / 255.0, ((x + y) * 11 % 255) / 255.0));
    }
    return image;
}

QColor at(const Magick::Image& image, int x, int y)
{
    const Magick::ColorRGB c = image.pixelColor(std::size_t(x), std::size_t(y));
    return QColor::fromRgbF(float(c.red()), float(c.green()), float(c.blue()));
}

bool samePixels(const Magick::Image& a, const Magick::Image& b)
{
    if (a.columns() != b.columns() || a.rows() != b.rows())
        return false;
    for (std::size_t y = 0; y < a.rows(); ++y) {
        for (std::size_t x = 0; x < a.columns(); ++x) {
            if (at(a, int(x), int(y)) != at(b, int(x), int(y)))
                return false;
        }
    }
    return true;
}

bool isWhite(QColor c)
{
    return c.red() > 245 && c.green() > 245 && c.blue() > 245;
}

ImageAnnotation mark(AnnotationTool tool, double x1, double y1, double x2, double y2, double width = 2)
{
    ImageAnnotation a;
    a.Id = QUuid::createUuid();
    a.Tool = tool;
    a.X1 = x1;
    a.Y1 = y1;
    a.X2 = x2;
    a.Y2 = y2;
    a.StrokeColor = QStringLiteral("#FFFF0000");
    a.StrokeWidth = width;
    a.Text = QStringLiteral("Text");
    a.FontSize = 32;
    a.TextBackgroundColor = QStringLiteral("#99000000");
    a.MosaicBlockSize = 4;
    a.MosaicStyle = MosaicStyle::Pixelate;
    a.MosaicColor = QStringLiteral("#FF0000FF");
    return a;
}

Magick::Image drawn(const ImageAnnotation& a, Magick::Image image = canvas())
{
    ImageAnnotationRenderer::Apply(image, a);
    return image;
}

} // namespace

TEST(ImageAnnotationRendererTest, BoxesAreOrderedAndClampedToThePicture)
{
    // Drawn from bottom-right to top-left: the same pixels.
    EXPECT_TRUE(samePixels(
        drawn(mark(AnnotationTool::Rectangle, 5, 5, 30, 20)), drawn(mark(AnnotationTool::Rectangle, 30, 20, 5, 5))));
    EXPECT_TRUE(samePixels(
        drawn(mark(AnnotationTool::Ellipse, 5, 5, 30, 20)), drawn(mark(AnnotationTool::Ellipse, 30, 20, 5, 5))));

    // Wholly outside on the right: a one-pixel box at the edge.
    const Magick::Image outside = drawn(mark(AnnotationTool::Rectangle, 100, 10, 120, 20));
    EXPECT_FALSE(isWhite(at(outside, 39, 15)));
    EXPECT_TRUE(isWhite(at(outside, 20, 15)));
    EXPECT_TRUE(isWhite(at(outside, 39, 2)));

    // A stroke width of 0 or below draws as 1.
    EXPECT_TRUE(samePixels(
        drawn(mark(AnnotationTool::Line, 2, 2, 35, 25, 0)), drawn(mark(AnnotationTool::Line, 2, 2, 35, 25, 1))));
    EXPECT_TRUE(samePixels(drawn(mark(AnnotationTool::Rectangle, 2, 2, 35, 25, -3)),
        drawn(mark(AnnotationTool::Rectangle, 2, 2, 35, 25, 1))));

    // The inside of a rectangle stays untouched.
    const Magick::Image box = drawn(mark(AnnotationTool::Rectangle, 5, 5, 30, 25, 2));
    EXPECT_TRUE(isWhite(at(box, 17, 15)));
    EXPECT_FALSE(isWhite(at(box, 5, 15)));

    // A Select record draws nothing.
    EXPECT_TRUE(samePixels(drawn(mark(AnnotationTool::Select, 5, 5, 30, 25)), canvas()));
}

TEST(ImageAnnotationRendererTest, ArrowHeads)
{
    // A zero-length arrow points right: its head lies to the left of the point.
    const Magick::Image still = drawn(mark(AnnotationTool::Arrow, 20, 15, 20, 15, 1));
    EXPECT_FALSE(isWhite(at(still, 14, 15)));
    EXPECT_TRUE(isWhite(at(still, 26, 15)));

    // An arrow's head is filled; a line of the same ends has none.
    const Magick::Image arrow = drawn(mark(AnnotationTool::Arrow, 2, 15, 35, 15, 1));
    const Magick::Image line = drawn(mark(AnnotationTool::Line, 2, 15, 35, 15, 1));
    EXPECT_FALSE(isWhite(at(arrow, 31, 13)));
    EXPECT_TRUE(isWhite(at(line, 31, 13)));
}

TEST(ImageAnnotationRendererTest, ColoursAndTheirErrors)
{
    // Nine characters are alpha first: a half-transparent red outline over white.
    ImageAnnotation half = mark(AnnotationTool::Rectangle, 5, 5, 30, 25, 6);
    half.StrokeColor = QStringLiteral("#80FF0000");
    const QColor blended = at(drawn(half), 5, 15);
    EXPECT_GT(blended.red(), 240);
    EXPECT_NEAR(blended.green(), 127, 12);
    ImageAnnotation opaque = half;
    opaque.StrokeColor = QStringLiteral("#FF0000");
    EXPECT_LT(at(drawn(opaque), 5, 15).green(), 10);

    struct Case
    {
        const char* name;
        void (*change)(ImageAnnotation&);
    };
    const Case failures[] = {
        { "unreadable stroke colour", [](ImageAnnotation& a) { a.StrokeColor = QStringLiteral("nonsense"); } },
        { "absent stroke colour", [](ImageAnnotation& a) { a.StrokeColor = QString(); } },
        { "select with an unreadable colour",
            [](ImageAnnotation& a) {
                a.Tool = AnnotationTool::Select;
                a.StrokeColor = QStringLiteral("#XYZ");
            } },
        { "text background",
            [](ImageAnnotation& a) {
                a.Tool = AnnotationTool::Text;
                a.TextBackgroundColor = QStringLiteral("nonsense");
            } },
        { "a mosaic colour name",
            [](ImageAnnotation& a) {
                a.Tool = AnnotationTool::Mosaic;
                a.MosaicStyle = MosaicStyle::SolidColor;
                a.MosaicColor = QStringLiteral("red");
                a.MosaicColorStrength = 50;
            } },
        { "a mosaic colour whose alpha is no hex",
            [](ImageAnnotation& a) {
                a.Tool = AnnotationTool::Mosaic;
                a.MosaicColor = QStringLiteral("#ZZFF0000");
                a.MosaicColorStrength = 50;
            } },
    };
    for (const Case& c : failures) {
        ImageAnnotation a = mark(AnnotationTool::Rectangle, 5, 5, 30, 25);
        c.change(a);
        Magick::Image image = canvas();
        EXPECT_THROW(ImageAnnotationRenderer::Apply(image, a), std::runtime_error) << c.name;
    }
}

TEST(ImageAnnotationRendererTest, Texts)
{
    // Only spaces: nothing, not even the background box.
    ImageAnnotation spaces = mark(AnnotationTool::Text, 2, 2, 38, 28);
    spaces.Text = QStringLiteral("   ");
    spaces.TextBackgroundColor = QStringLiteral("#FF000000");
    EXPECT_TRUE(samePixels(drawn(spaces), canvas()));

    // The default Chinese text renders with the annotation font (dark glyph pixels on white).
    ASSERT_FALSE(AnnotationFont::filePath().isEmpty()) << "no font with Chinese glyphs is installed";
    ImageAnnotation chinese = mark(AnnotationTool::Text, 4, 4, 150, 60);
    chinese.Text = QStringLiteral("文字");
    chinese.FontSize = 40;
    chinese.StrokeColor = QStringLiteral("#FF000000");
    chinese.TextBackgroundColor = QStringLiteral("#00000000");
    const Magick::Image text = drawn(chinese, canvas(160, 70));
    int dark = 0;
    for (int y = 4; y < 60; ++y) {
        for (int x = 4; x < 100; ++x)
            dark += at(text, x, y).lightness() < 80 ? 1 : 0;
    }
    EXPECT_GT(dark, 150);

    // A tiny font size is drawn at 8 points with its baseline the stored size below the top.
    ImageAnnotation small = mark(AnnotationTool::Text, 2, 10, 38, 28);
    small.FontSize = 4;
    small.Text = QStringLiteral("XXXX");
    small.StrokeColor = QStringLiteral("#FF000000");
    small.TextBackgroundColor = QStringLiteral("#00000000");
    const Magick::Image tiny = drawn(small);
    bool inkAbove = false;
    bool inkBelow = false;
    for (int x = 2; x < 38; ++x) {
        inkAbove = inkAbove || !isWhite(at(tiny, x, 11));
        inkBelow = inkBelow || !isWhite(at(tiny, x, 17));
    }
    EXPECT_TRUE(inkAbove);
    EXPECT_FALSE(inkBelow);
}

TEST(ImageAnnotationRendererTest, MosaicRegions)
{
    // A 7 × 5 region with block size 4 shrinks to 2 × 2 and returns as blocks covering all of it: the
    // corners of one block share its colour, the two far corners differ, and nothing outside changes.
    const Magick::Image original = gradient(20, 12);
    Magick::Image picture = gradient(20, 12);
    ImageAnnotationRenderer::ApplyMosaic(picture, 3, 4, 7, 5, 4, MosaicStyle::Pixelate, QStringLiteral("#FF000000"), 0);
    EXPECT_EQ(at(picture, 3, 4).rgb(), at(picture, 4, 5).rgb());
    EXPECT_EQ(at(picture, 9, 8).rgb(), at(picture, 8, 7).rgb());
    EXPECT_NE(at(picture, 3, 4).rgb(), at(picture, 9, 8).rgb());
    EXPECT_NE(at(picture, 3, 4).rgb(), at(original, 3, 4).rgb());
    EXPECT_EQ(at(picture, 2, 6).rgb(), at(original, 2, 6).rgb());
    EXPECT_EQ(at(picture, 10, 6).rgb(), at(original, 10, 6).rgb());

    // Block sizes 0 and 1 act as 2.
    for (int small : { 0, 1 }) {
        Magick::Image a = gradient(20, 12);
        Magick::Image b = gradient(20, 12);
        ImageAnnotationRenderer::ApplyMosaic(
            a, 0, 0, 20, 12, small, MosaicStyle::Pixelate, QStringLiteral("#FF000000"), 0);
        ImageAnnotationRenderer::ApplyMosaic(b, 0, 0, 20, 12, 2, MosaicStyle::Pixelate, QStringLiteral("#FF000000"), 0);
        EXPECT_TRUE(samePixels(a, b)) << small;
    }

    // Strength: 0 leaves a cover transparent and a pixelation untinted; 150 acts as 100; below 0 as 0.
    struct Case
    {
        MosaicStyle style;
        int strength;
        bool red;
    };
    const Case cases[] = {
        { MosaicStyle::SolidColor, 0, false },
        { MosaicStyle::SolidColor, -5, false },
        { MosaicStyle::SolidColor, 150, true },
        { MosaicStyle::SolidColor, 100, true },
        { MosaicStyle::Pixelate, 0, false },
        { MosaicStyle::Pixelate, 100, true },
        { MosaicStyle::Blur, 150, true },
    };
    for (const Case& c : cases) {
        Magick::Image image = canvas();
        ImageAnnotation region = mark(AnnotationTool::Mosaic, 5, 5, 25, 20);
        region.MosaicStyle = c.style;
        region.MosaicColor = QStringLiteral("#FFFF0000");
        region.MosaicColorStrength = c.strength;
        ImageAnnotationRenderer::Apply(image, region);
        const QColor inside = at(image, 15, 12);
        EXPECT_EQ(inside.green() < 10 && inside.red() > 245, c.red) << int(c.style) << " " << c.strength;
        EXPECT_TRUE(isWhite(at(image, 30, 25)));
    }
}

TEST(ImageAnnotationRendererTest, BrushStrokes)
{
    ImageAnnotation stroke = mark(AnnotationTool::Mosaic, 20, 15, 20, 15, 10);
    stroke.MosaicStyle = MosaicStyle::SolidColor;
    stroke.MosaicColor = QStringLiteral("#FFFF0000");
    stroke.MosaicColorStrength = 100;
    stroke.Points = std::make_shared<const std::vector<AnnotationPoint>>(std::vector<AnnotationPoint> { { 20, 15 } });
    // One point: a disc of the brush's diameter.
    const Magick::Image disc = drawn(stroke);
    EXPECT_LT(at(disc, 20, 15).green(), 20);
    EXPECT_LT(at(disc, 23, 15).green(), 40);
    EXPECT_TRUE(isWhite(at(disc, 27, 15)));
    EXPECT_TRUE(isWhite(at(disc, 20, 22)));

    // Two points: the segment between them is painted too.
    ImageAnnotation line = stroke;
    line.Points
        = std::make_shared<const std::vector<AnnotationPoint>>(std::vector<AnnotationPoint> { { 8, 15 }, { 32, 15 } });
    const Magick::Image painted = drawn(line);
    EXPECT_LT(at(painted, 20, 15).green(), 20);
    EXPECT_TRUE(isWhite(at(painted, 20, 25)));

    // Wholly outside the picture: nothing changes.
    ImageAnnotation away = stroke;
    away.Points = std::make_shared<const std::vector<AnnotationPoint>>(
        std::vector<AnnotationPoint> { { -100, -100 }, { -80, -90 } });
    EXPECT_TRUE(samePixels(drawn(away), canvas()));
}

TEST(ImageAnnotationRendererTest, RendersFromTheFileUprightAndFirstFrameOnly)
{
    test::TempFolder folder;
    test::ImageFixtures fixtures(folder);
    // Stored 40 × 20 with a quarter-turn tag: drawn on the upright 20 × 40 picture.
    const QString turned
        = fixtures.jpegWithExif(QStringLiteral("turned.jpg"), test::ImageFixtures::markedImage(40, 20), 6);
    ImageAnnotation box = mark(AnnotationTool::Rectangle, 2, 30, 18, 38, 2);
    const QImage upright = ImageAnnotationRenderer::Render(turned, { box }).Pixels;
    EXPECT_EQ(upright.size(), QSize(20, 40));
    EXPECT_GT(qRed(upright.pixel(2, 34)), 200);

    const QString animation
        = fixtures.magickFile(QStringLiteral("moving.gif"), test::ImageFixtures::markedImage(16, 16), "GIF", 3);
    EXPECT_EQ(ImageAnnotationRenderer::Render(animation, {}).Pixels.size(), QSize(16, 16));

    EXPECT_THROW(
        ImageAnnotationRenderer::Render(folder.filePath(QStringLiteral("missing.png")), {}), std::runtime_error);
    const QString junk = folder.write(QStringLiteral("junk.png"), QByteArray("not a picture at all"));
    EXPECT_THROW(ImageAnnotationRenderer::Render(junk, {}), std::runtime_error);
    std::stop_source stop;
    stop.request_stop();
    EXPECT_THROW(ImageAnnotationRenderer::Render(turned, { box }, stop.get_token()), std::runtime_error);
}

namespace {

// A picture in memory whose every pixel differs from its neighbours, opaque or with varying alpha.
QImage gradientPicture(int width, int height, bool transparent)
{
    QImage picture(width, height, transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y,
                qRgba(x * 37 % 255, y * 53 % 255, (x + y) * 11 % 255, transparent ? 80 + (x * 7 + y) % 170 : 255));
    }
    return picture;
}

struct Differences
{
    int largest = 0;
    // Pixels that differ by more than 2 in a channel.
    int visible = 0;
};

Differences differences(const QImage& a, const QImage& b)
{
    Differences found;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int d = std::max({ std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q)) });
            found.largest = std::max(found.largest, d);
            found.visible += d > 2 ? 1 : 0;
        }
    }
    return found;
}

} // namespace

// Drawn piece by piece on the parts an annotation covers, a picture comes out as a draw on the whole
// of it makes it: across piece edges, for every tool, and with marks reaching past the picture. The
// imaging library's antialiasing may round a shade one level apart on a piece; a stroke, a piece or
// a region that is missing or extra, or a brush mask cut short at a tile's edge, differs more.
TEST(ImageAnnotationRendererTest, TilesGiveWhatAWholeDrawGives)
{
    ensureMagickInitialized();
    ImageAnnotation thin = mark(AnnotationTool::Line, -40, 30, 700, 490, 1);
    ImageAnnotation thick = mark(AnnotationTool::Line, 20, 480, 600, 10, 30);
    thick.StrokeColor = QStringLiteral("#8000FF00");
    ImageAnnotation rectangle = mark(AnnotationTool::Rectangle, 500, 400, 30, 20, 8);
    ImageAnnotation flat = mark(AnnotationTool::Ellipse, 10, 200, 650, 250, 5);
    ImageAnnotation round = mark(AnnotationTool::Ellipse, 200, 60, 460, 320, 14);
    round.StrokeColor = QStringLiteral("#CC3366FF");
    ImageAnnotation arrow = mark(AnnotationTool::Arrow, 600, 450, 140, 130, 12);
    ImageAnnotation still = mark(AnnotationTool::Arrow, 256, 256, 256, 256, 3);
    ImageAnnotation words = mark(AnnotationTool::Text, 120, 330, 125, 335);
    words.Text = QStringLiteral("文字 Annotation\nsecond line, longer than the first");
    words.FontSize = 40;
    ImageAnnotation pixels = mark(AnnotationTool::Mosaic, 100, 90, 380, 260);
    pixels.MosaicBlockSize = 16;
    pixels.MosaicColorStrength = 30;
    ImageAnnotation blur = mark(AnnotationTool::Mosaic, 300, 250, 690, 480);
    blur.MosaicStyle = MosaicStyle::Blur;
    blur.MosaicBlockSize = 12;
    ImageAnnotation stroke = mark(AnnotationTool::Mosaic, 0, 0, 0, 0, 40);
    stroke.MosaicBlockSize = 8;
    std::vector<AnnotationPoint> points;
    for (int i = 0; i <= 20; ++i)
        points.push_back({ 40.0 + i * 30, 300 + 80 * std::sin(i / 3.0) });
    stroke.Points = std::make_shared<const std::vector<AnnotationPoint>>(points);
    // A cover along a diagonal, drawn tile by tile too.
    ImageAnnotation cover = stroke;
    cover.MosaicStyle = MosaicStyle::SolidColor;
    cover.MosaicColorStrength = 60;
    cover.StrokeWidth = 17;
    std::vector<AnnotationPoint> diagonal;
    for (int i = 0; i <= 12; ++i)
        diagonal.push_back({ 690.0 - i * 55, 20.0 + i * 38 });
    cover.Points = std::make_shared<const std::vector<AnnotationPoint>>(diagonal);
    // A soft stroke across the others, its tiles blurred from the region as it was.
    ImageAnnotation soft = cover;
    soft.MosaicStyle = MosaicStyle::Blur;
    soft.MosaicBlockSize = 9;
    soft.MosaicColorStrength = 20;
    std::vector<AnnotationPoint> across;
    for (int i = 0; i <= 10; ++i)
        across.push_back({ 30.0 + i * 64, 460.0 - i * 30 });
    soft.Points = std::make_shared<const std::vector<AnnotationPoint>>(across);
    const std::vector<ImageAnnotation> marks { thin, thick, rectangle, flat, round, arrow, still, words, pixels, blur,
        stroke, cover, soft };

    for (const bool transparent : { false, true }) {
        SCOPED_TRACE(transparent ? "transparent" : "opaque");
        QImage tiled = gradientPicture(700, 500, transparent);
        // All marks at once: pieces of marks that lie apart are drawn together, those that overlap in
        // list order.
        QImage together = tiled;
        Magick::Image whole = MagickImageConversion::toMagick(tiled);
        for (const ImageAnnotation& a : marks) {
            ImageAnnotationRenderer::Apply(tiled, a);
            ImageAnnotationRenderer::Apply(whole, a);
        }
        AnnotationBurnIn::burn(together, marks);
        QImage expected = MagickImageConverter::toQImage(whole).convertToFormat(tiled.format());
        for (const QImage* drawn : { &tiled, &together }) {
            const Differences found = differences(*drawn, expected);
            EXPECT_LE(found.largest, 2);
            EXPECT_EQ(found.visible, 0);
        }
    }
}

// The tiles of an outline or a line follow it: inside the picture, apart, and not the parts it
// leaves alone.
TEST(ImageAnnotationRendererTest, TilesFollowTheMark)
{
    const QSize picture(2000, 1500);
    const auto area = [](const QList<QRect>& tiles) {
        qint64 pixels = 0;
        for (const QRect& t : tiles)
            pixels += qint64(t.width()) * t.height();
        return pixels;
    };
    const auto apart = [&](const QList<QRect>& tiles) {
        for (qsizetype i = 0; i < tiles.size(); ++i) {
            if (!QRect(QPoint(0, 0), picture).contains(tiles[i]))
                return false;
            for (qsizetype j = i + 1; j < tiles.size(); ++j) {
                if (tiles[i].intersects(tiles[j]))
                    return false;
            }
        }
        return true;
    };
    const QList<QRect> outline
        = AnnotationFootprint::of(mark(AnnotationTool::Rectangle, 100, 100, 1900, 1400, 8), picture);
    EXPECT_TRUE(apart(outline));
    EXPECT_LT(area(outline), qint64(picture.width()) * picture.height() / 3);
    // Nothing in the middle of the box.
    for (const QRect& t : outline)
        EXPECT_FALSE(t.contains(QPoint(1000, 750)));
    const QList<QRect> diagonal = AnnotationFootprint::of(mark(AnnotationTool::Line, 0, 0, 2000, 1500, 6), picture);
    EXPECT_TRUE(apart(diagonal));
    EXPECT_LT(area(diagonal), qint64(picture.width()) * picture.height() / 4);
    EXPECT_TRUE(apart(AnnotationFootprint::of(mark(AnnotationTool::Ellipse, 50, 60, 1950, 1000, 20), picture)));
    // Off the picture, or not a number: nothing to draw.
    EXPECT_TRUE(AnnotationFootprint::of(mark(AnnotationTool::Line, -500, -500, -10, -10, 4), picture).isEmpty());
    EXPECT_TRUE(AnnotationFootprint::of(mark(AnnotationTool::Line, std::nan(""), 0, 10, 10, 4), picture).isEmpty());
    // A brush stroke comes in tiles along the stroke, its pixel blocks on the region's block grid.
    ImageAnnotation brush = mark(AnnotationTool::Mosaic, 0, 0, 0, 0, 30);
    brush.MosaicBlockSize = 12;
    brush.Points = std::make_shared<const std::vector<AnnotationPoint>>(
        std::vector<AnnotationPoint> { { 100, 100 }, { 1000, 1200 }, { 1900, 100 } });
    for (const MosaicStyle style : { MosaicStyle::Pixelate, MosaicStyle::Blur, MosaicStyle::SolidColor }) {
        brush.MosaicStyle = style;
        const QRect region = AnnotationFootprint::brushRegion(brush, picture);
        const QList<QRect> tiles = AnnotationFootprint::of(brush, picture);
        EXPECT_GT(tiles.size(), 1);
        EXPECT_TRUE(apart(tiles));
        EXPECT_LT(area(tiles), qint64(region.width()) * region.height() / 2);
        for (const QRect& t : tiles) {
            EXPECT_TRUE(region.contains(t));
            if (style == MosaicStyle::Pixelate) {
                EXPECT_EQ((t.left() - region.left()) % 12, 0);
                EXPECT_EQ((t.top() - region.top()) % 12, 0);
            }
            EXPECT_FALSE(t.contains(QPoint(1000, 300))); // between the two legs
        }
    }
    // Blocks that do not fill the region stay in one piece.
    brush.MosaicStyle = MosaicStyle::Pixelate;
    brush.Points = std::make_shared<const std::vector<AnnotationPoint>>(
        std::vector<AnnotationPoint> { { 1800, 1400 }, { 1990, 1495 } });
    EXPECT_EQ(
        AnnotationFootprint::of(brush, picture), QList<QRect> { AnnotationFootprint::brushRegion(brush, picture) });
    // A blurred region comes in tiles that cover it, and it looks this far beyond each.
    ImageAnnotation blurred = mark(AnnotationTool::Mosaic, 10, 20, 700, 400);
    blurred.MosaicStyle = MosaicStyle::Blur;
    blurred.MosaicBlockSize = 24;
    const QList<QRect> blurTiles = AnnotationFootprint::of(blurred, picture);
    EXPECT_GT(blurTiles.size(), 1);
    EXPECT_TRUE(apart(blurTiles));
    EXPECT_EQ(area(blurTiles), qint64(690) * 380);
    EXPECT_GE(AnnotationFootprint::effectReach(blurred), 39); // sigma 8
    // A mosaic works on its one region.
    EXPECT_EQ(AnnotationFootprint::of(mark(AnnotationTool::Mosaic, 10, 20, 300, 200), picture),
        QList<QRect> { QRect(10, 20, 290, 180) });
}

// Marks burnt in together fail as the first failing one in the list would alone, however their
// pieces are shared out; a stop asked for leaves with the cancellation.
TEST(ImageAnnotationRendererTest, TheFirstFailingMarkGivesTheError)
{
    ensureMagickInitialized();
    const auto badCover = [](double x, const char* colour) {
        ImageAnnotation a = mark(AnnotationTool::Mosaic, x, 10, x + 200, 300);
        a.MosaicStyle = MosaicStyle::SolidColor;
        a.MosaicColor = QString::fromLatin1(colour);
        a.MosaicColorStrength = 50;
        return a;
    };
    std::vector<ImageAnnotation> marks;
    for (int i = 0; i < 12; ++i)
        marks.push_back(mark(AnnotationTool::Line, 0, i * 40, 1200, 500 - i * 40, 5));
    marks.push_back(badCover(900, "first"));
    for (int i = 0; i < 12; ++i)
        marks.push_back(mark(AnnotationTool::Ellipse, i * 50, 20, 600 + i * 50, 480, 3));
    marks.push_back(badCover(50, "second"));
    QImage picture = gradientPicture(1200, 500, false);
    try {
        AnnotationBurnIn::burn(picture, marks);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("first"), std::string::npos) << error.what();
    }
    // An unreadable stroke colour stops it before a pixel changes.
    const QImage untouched = gradientPicture(300, 200, false);
    picture = untouched;
    marks = { mark(AnnotationTool::Rectangle, 5, 5, 100, 100), mark(AnnotationTool::Line, 0, 0, 300, 200) };
    marks[1].StrokeColor = QStringLiteral("nonsense");
    EXPECT_THROW(AnnotationBurnIn::burn(picture, marks), std::runtime_error);
    EXPECT_EQ(picture, untouched);

    std::stop_source stop;
    stop.request_stop();
    marks[1].StrokeColor = QStringLiteral("#FF00FF00");
    EXPECT_THROW(AnnotationBurnIn::burn(picture, marks, stop.get_token()), std::runtime_error);
    EXPECT_EQ(picture, untouched);
}
