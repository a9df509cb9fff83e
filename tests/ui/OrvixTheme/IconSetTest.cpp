/*
 * Pins down the icon registry, the path parser and the item that paints icons. Table rows hold
 * expected extents, and the IconSet tests look icons up in the shared Icons instance and compare
 * bounds, fill rules and pen roles with them. The IconPathParser tests feed short path strings
 * straight to the parser, both good and malformed. The VectorIcon tests load an icon by key, give
 * the item a colour and a size, paint it into an image and probe single pixels. Icons keeps what
 * it has built from one test to the next, so no test may assume an entry is still unbuilt.
 */
#include "ui/OrvixTheme/Icons/IconPathParser.h"
#include "ui/OrvixTheme/Icons/Icons.h"
#include "ui/OrvixTheme/Icons/VectorIcon.h"

#include <QImage>
#include <QPainter>
#include <QSet>

#include <gtest/gtest.h>

using namespace mervane::ui;

namespace {

struct GeometryRow
{
    const char* key;
    // Edges, not an origin and a size, with both x values before both y values: 0, 24, 10, 14 is a
    // shape 24 wide and 4 high.
    double x0, x1, y0, y1;
    // True expects Qt::WindingFill, false Qt::OddEvenFill.
    bool nonZero;
};

// Bounds and fill rule each geometry's users rely on.
const GeometryRow kGeometries[] = {
    { "DuplicateGeometry", 0, 512, 0, 512, false },
    { "CopyGeometry", 0, 448, 0, 512, false },
    { "AltFolderGeometry", 0, 30.725, 0, 24.58, false },
    { "WrenchGeometry", 47.787, 463.995, 48.024, 464.213, false },
    { "CogGeometry", 47.998, 464.003, 48.001, 463.999, false },
    { "CloseGeometry", 63.95, 447.95, 64.2, 448.4, false },
    { "PanoramaGeometry", 0, 639.9, 32, 480, false },
    { "KeyboardCapsGeometry", 6, 18, 5.58, 18, false },
    { "MinimizeGeometry", 0, 24, 10, 14, false },
    { "ReloadGeometry", 64, 512, 64, 448, false },
    { "PrintGeometry", 64, 1728, 128, 1664, false },
    { "FullscreenGeometry", 64, 448, 64, 448, false },
    { "RestoreGeometry", 0, 512, 0, 512, false },
    { "FolderGeometry", 0, 575.963, 32, 480, false },
    { "ShowInFolderGeometry", 1, 23, 2, 23, false },
    { "CutGeometry", -0.009, 20, 1.995, 17.996, false },
    { "RecycleGeometry", 16, 1775.787, 3.917, 1706, false },
    { "ArrowLeftGeometry", 160, 800, -800, -160, false },
    { "ArrowRightGeometry", 160, 800, -800, -160, false },
    { "FilledArrowLeftGeometry", 0, 27.01, 0, 31.062, true },
    { "FilledArrowRightGeometry", 0, 27.01, 0, 31.062, true },
    { "FilledArrowDownGeometry", 0, 512, 0, 512, true },
    { "FilledArrowUpGeometry", 0, 512, 0, 512, true },
    { "ChevronUpGeometry", 112, 400, 184, 328, false },
    { "ChevronDownGeometry", 92.152, 419.822, 150.44, 361.558, false },
    { "BrushGeometry", 0, 512.004, -0.005, 512, false },
    { "ImageInfoGeometry", 0, 512, 32, 480, false },
    { "PasteGeometry", 0, 1792, 0, 1792, false },
    { "RotateLeftGeometry", 31.975, 496, 31.975, 480.025, false },
    { "RotateRightGeometry", 8, 504, 8, 504, false },
    { "FlipGeometry", 64, 448, 96, 416, false },
    { "CropGeometry", 0, 512, 0, 512, false },
    { "SaveGeometry", 128, 1664, 128, 1664, false },
    { "GalleryGeometry", 2, 22, 2, 22, true },
    { "CrossMarkGeometry", 31.925, 352.075, 95.925, 416.075, false },
    { "HammerGeometry", 0.612, 55.696, 3.747, 55.435, false },
    { "SortFilesGeometry", 0, 1792, 32, 1632, false },
    { "RecentFilesGeometry", 8, 504, 8, 503.999, false },
    { "GpsGeometry", 0, 384, 0, 512, false },
    { "AtGeometry", 8, 504, 8, 504, false },
    { "GoogleGeometry", 36.25, 475.75, 32, 480, false },
    { "BingGeometry", 31.87, 479.7, 30.58, 478.41, false },
    { "SearchGeometry", 48, 464, 48, 464, false },
};

// Parses the text and hands back its bounds. The check on validity is an EXPECT because a
// GoogleTest ASSERT returns without a value and cannot stand in a function that returns one; after
// a failed parse the caller still compares whatever bounds came back.
QRectF boundsOf(const char* data)
{
    const IconPath parsed = IconPathParser::parse(QString::fromLatin1(data));
    EXPECT_TRUE(parsed.valid) << data;
    return parsed.bounds;
}

// Compares the four edges one by one, so a failure tells which side moved. The default tolerance
// leaves room for table values rounded to three decimals.
void expectRect(const QRectF& r, double x0, double x1, double y0, double y1, double tolerance = 0.01)
{
    EXPECT_NEAR(r.left(), x0, tolerance);
    EXPECT_NEAR(r.right(), x1, tolerance);
    EXPECT_NEAR(r.top(), y0, tolerance);
    EXPECT_NEAR(r.bottom(), y1, tolerance);
}

} // namespace

TEST(IconSet, GeometriesKeepTheirBoundsAndFillRuleInRegistrationOrder)
{
    const QStringList keys = Icons::instance().keys();
    // The registry may hold more keys than the table, but the table's keys must come first and in
    // this order. Stopping here also keeps the indexing below within the list.
    ASSERT_GE(keys.size(), static_cast<qsizetype>(std::size(kGeometries)));
    for (size_t i = 0; i < std::size(kGeometries); ++i) {
        const GeometryRow& row = kGeometries[i];
        SCOPED_TRACE(row.key);
        EXPECT_EQ(keys[static_cast<qsizetype>(i)], QLatin1String(row.key));
        const auto icon = Icons::instance().find(QLatin1String(row.key));
        // An ASSERT, since the lines below dereference the icon; it ends the whole test, so the
        // rows after a missing icon go unread. The check for exactly one drawing guards
        // drawings[0] in the same way.
        ASSERT_TRUE(icon);
        EXPECT_TRUE(icon->isGeometry);
        ASSERT_EQ(icon->drawings.size(), 1u);
        EXPECT_FALSE(icon->drawings[0].path.isEmpty());
        expectRect(icon->bounds, row.x0, row.x1, row.y0, row.y1);
        EXPECT_EQ(icon->drawings[0].path.fillRule(), row.nonZero ? Qt::WindingFill : Qt::OddEvenFill);
    }
}

TEST(IconSet, EntriesAreBuiltOnFirstLookupAndShared)
{
    auto& icons = Icons::instance();
    const auto first = icons.find(QStringLiteral("MenuImage"));
    // Counted after the first lookup, not before it: an earlier test may already have built this
    // entry, so only the second lookup has a known effect on the count, which is none.
    const int built = icons.builtCount();
    const auto second = icons.find(QStringLiteral("MenuImage"));
    // Compares addresses, so an equal but separately built copy would fail.
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(icons.builtCount(), built);
    EXPECT_EQ(icons.find(QStringLiteral("menuimage")), nullptr) << "keys compare exactly";
    EXPECT_EQ(icons.find(QStringLiteral("NoSuchIcon")), nullptr);
    EXPECT_FALSE(icons.contains(QStringLiteral("NoSuchIcon")));
    EXPECT_LE(icons.builtCount(), icons.keys().size());
}

TEST(IconSet, KeysAreUnique)
{
    const QStringList keys = Icons::instance().keys();
    // A set drops repeated keys, so the sizes agree only when no key occurs twice. The list is
    // held in a local because both iterators must come from the same object.
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
}

TEST(IconSet, EveryDrawnIconParsesAndIsSizedByItsPen)
{
    for (const IconDefinition& definition : drawnIconDefinitions()) {
        SCOPED_TRACE(definition.key);
        const auto icon = Icons::instance().find(QLatin1String(definition.key));
        ASSERT_TRUE(icon);
        EXPECT_FALSE(icon->isGeometry);
        // Each drawing in the definition must yield one drawing in the built icon. The loop below
        // then parses the definition's own text again, which shows a malformed path directly and
        // not through its effect on the bounds.
        ASSERT_EQ(icon->drawings.size(), definition.drawings.size());
        for (size_t i = 0; i < definition.drawings.size(); ++i)
            EXPECT_TRUE(IconPathParser::parse(QString::fromLatin1(definition.drawings[i].path)).valid);
        EXPECT_GT(icon->bounds.width(), 0);
        // A few icons are drawn on a 512-unit grid, every other on a 24-unit one (scaled icons by
        // their scale).
        static const QSet<QString> onLargeGrid { QStringLiteral("ChevronDownImage"),
            QStringLiteral("StarFilledDrawingImage"), QStringLiteral("StarOutlineDrawingImage"),
            QStringLiteral("GalleryImage"), QStringLiteral("PortalImage"), QStringLiteral("DisplayImage"),
            QStringLiteral("CheckmarkImage") };
        // The right edge may pass the grid by half a unit: up to 24.5 at scale 1, 48.5 at scale 2
        // and 512.5 for the icons named above, whose scale is not counted.
        const double grid = onLargeGrid.contains(QLatin1String(definition.key)) ? 512 : 24 * definition.scale;
        EXPECT_LE(icon->bounds.right(), grid + 0.5);
    }
    // Three lines from x 4 to 20 at y 6, 12 and 18, widened by half the pen (1) on every side.
    expectRect(Icons::instance().find(QStringLiteral("MenuImage"))->bounds, 3, 21, 5, 19);
    // The zoom icons use a 2.5 pen.
    const auto zoom = Icons::instance().find(QStringLiteral("ZoomOutImage"));
    // Half of this pen is 1.25, which gives the bounds below: 11 - 8 - 1.25 = 1.75 on the near
    // sides and 21 + 1.25 = 22.25 on the far ones.
    EXPECT_DOUBLE_EQ(zoom->drawings[0].thickness, 2.5);
    // The lens of radius 8 about (11, 11) and the handle to (21, 21), widened by half the pen.
    expectRect(zoom->bounds, 1.75, 22.25, 1.75, 22.25);
}

TEST(IconSet, CheckBoxGlyphsShareTheSquareAndTheAltOnesTakeTheSecondaryColour)
{
    // The rounded square 3..21 widened by half the pen; the tick of the checked glyph reaches x 22.
    expectRect(Icons::instance().find(QStringLiteral("SquareImage"))->bounds, 2, 22, 2, 22);
    expectRect(Icons::instance().find(QStringLiteral("SquareXImage"))->bounds, 2, 22, 2, 22);
    // Only the right edge differs from the plain square: the tick's 22 plus half a pen of 2 makes
    // 23.
    expectRect(Icons::instance().find(QStringLiteral("SquareCheckImage"))->bounds, 2, 23, 2, 22);
    EXPECT_EQ(Icons::instance().find(QStringLiteral("SquareXImage"))->drawings.size(), 3u);
    // The chevron is no check box glyph; it is listed because its strokes take the same secondary
    // role. Its pen adds 24 on each side, so the bounds 88 to 424 at the end of this test stand
    // for a path from 112 to 400.
    for (const char* key : { "SquareAltImage", "SquareXAltImage", "SquareCheckAltImage", "ChevronDownImage" }) {
        SCOPED_TRACE(key);
        for (const auto& d : Icons::instance().find(QLatin1String(key))->drawings)
            EXPECT_EQ(d.pen, IconBrush::SecondaryText);
    }
    // The chevron's pen of 48 on its 512-unit grid.
    expectRect(Icons::instance().find(QStringLiteral("ChevronDownImage"))->bounds, 88, 424, 160, 352);
}

TEST(IconSet, PaletteRolesOfDrawnIcons)
{
    EXPECT_EQ(Icons::instance().find(QStringLiteral("ZoomAltImage"))->drawings[0].pen, IconBrush::SecondaryText);
    EXPECT_EQ(Icons::instance().find(QStringLiteral("ZoomInImage"))->drawings[0].pen, IconBrush::MainText);
    for (const auto& d : Icons::instance().find(QStringLiteral("RefreshCcwDot"))->drawings)
        EXPECT_EQ(d.pen, IconBrush::Foreground);
}

TEST(IconPathParser, CommandTable)
{
    struct Row
    {
        const char* data;
        double x0, x1, y0, y1;
    };
    // Each row isolates one rule of the path syntax. In the T row the control point (5, 10) is
    // mirrored about (10, 0) to (15, -10), so the second curve dips to y -5. In the compact arc,
    // "0110" reads as the flags 0 and 1 followed by x 10. In the last row the line after Z runs
    // from (0, 0) to (5, 5); starting from (10, 10) instead, it would push the right edge to 15.
    const Row rows[] = {
        { "M1 2L3 4", 1, 3, 2, 4 }, { "m1 2l3 4", 1, 4, 2, 6 }, // relative
        { "M10 10h5v5H0V0", 0, 15, 0, 15 }, { "M0 0 10 0 10 10", 0, 10, 0, 10 }, // pairs after a move are lines
        { "m5 5 1 1", 5, 6, 5, 6 },
        { "M0,0C0,10 10,10 10,0", 0, 10, 0, 7.5 }, // curve by its true extent, not its control points
        { "M0 0Q5 10 10 0", 0, 10, 0, 5 },
        { "M0 0Q5 10 10 0T20 0", 0, 20, -5, 5 }, // smooth quadratic reflects the control point
        { "M0 0C0 10 10 10 10 0S20-10 20 0", 0, 20, -7.5, 7.5 },
        { "M0 10A10 10 0 0 1 20 10", 0, 20, 0, 10 }, // upper half circle
        { "M0 10A10 10 0 0 0 20 10", 0, 20, 10, 20 }, // lower half circle
        { "M0 10a10 10 0 1 1 20 0a10 10 0 1 1-20 0z", 0, 20, 0, 20 }, // full circle
        { "M0 0a5 5 0 0110 0", 0, 10, -5, 0 }, // flags written without separators
        { "M.5.5L1.5.5", 0.5, 1.5, 0.5, 0.5 }, // compact numbers
        { "M1e1 0L2E1 1", 10, 20, 0, 1 },
        { "F1 M512,512z M0,0z M100 100L200 200", 0, 512, 0, 512 }, // empty figures count
        { "M0 0L10 0L10 10Z l5 5", 0, 10, 0, 10 }, // after Z the figure start is the current point
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.data);
        // Ten times stricter than the default, as these expected values are exact and not rounded.
        expectRect(boundsOf(row.data), row.x0, row.x1, row.y0, row.y1, 0.001);
    }
}

TEST(IconPathParser, FillRulePrefix)
{
    EXPECT_EQ(IconPathParser::parse(u"M0 0L1 1").path.fillRule(), Qt::OddEvenFill);
    EXPECT_EQ(IconPathParser::parse(u"F0 M0 0L1 1").path.fillRule(), Qt::OddEvenFill);
    // The prefix needs no space before the first command.
    EXPECT_EQ(IconPathParser::parse(u"F1M0 0L1 1").path.fillRule(), Qt::WindingFill);
}

TEST(IconPathParser, RefusesMalformedData)
{
    // In order: a move with one coordinate, a line with none, an unknown command, a fill rule
    // other than 0 or 1, an arc flag of 2, a number after Z, and a doubled sign.
    for (const char* data : { "M0", "M0 0L", "X0 0", "F2 M0 0", "M0 0A1 1 0 2 0 5 5", "M0 0Z 5", "M0 0L1 --2" }) {
        SCOPED_TRACE(data);
        const IconPath parsed = IconPathParser::parse(QString::fromLatin1(data));
        EXPECT_FALSE(parsed.valid);
        // Several of these strings begin with a good move, so this also checks that the part read
        // before the error is not handed out.
        EXPECT_TRUE(parsed.path.isEmpty());
    }
    EXPECT_TRUE(IconPathParser::parse(u"").valid);
}

TEST(VectorIcon, FillsAGeometryUniformlyAndCentred)
{
    VectorIcon item;
    item.setIcon(QStringLiteral("FilledArrowRightGeometry"));
    ASSERT_TRUE(item.valid());
    EXPECT_FALSE(item.drawn());
    EXPECT_EQ(item.implicitWidth(), 0) << "a geometry is sized by whoever shows it";
    item.setColor(Qt::red);
    // Twice as wide as high, so that height limits the scale: 31 / 31.062 is about 0.998, against
    // 62 / 27.01 or about 2.3 for the width.
    item.setSize(QSizeF(62, 31));
    QImage image(62, 31, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; without this fill the alpha checks below would mean
    // nothing.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    item.paint(&painter);
    painter.end();
    // 27 x 31 stretched into 62 x 31 keeps its aspect: about 27 wide, centred (x 17.5 to 44.5).
    EXPECT_EQ(image.pixelColor(20, 15), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(10, 15).alpha(), 0);
    EXPECT_EQ(image.pixelColor(50, 15).alpha(), 0);
    // This pixel lies inside the scaled bounds but outside the triangle, so filling the bounding
    // box would fail here.
    EXPECT_EQ(image.pixelColor(43, 2).alpha(), 0) << "the triangle narrows to the right";
}

TEST(VectorIcon, DrawnIconStrokesInItsPaletteColours)
{
    VectorIcon item;
    item.setIcon(QStringLiteral("MenuImage"));
    EXPECT_TRUE(item.drawn());
    // A drawn icon offers its pen-widened bounds as its implicit size: 21 - 3 = 18 wide and 19 - 5
    // = 14 high.
    EXPECT_EQ(item.implicitWidth(), 18);
    EXPECT_EQ(item.implicitHeight(), 14);
    item.setColor(Qt::blue);
    // Exactly twice the implicit size, so the scale is 2 with no margins, and a path y maps to (y
    // - 5) * 2.
    item.setSize(QSizeF(36, 28));
    QImage image(36, 28, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    item.paint(&painter);
    painter.end();
    EXPECT_EQ(image.pixelColor(18, 2), QColor(Qt::blue)); // top line at y 6 -> 2
    // The 2-unit pen becomes 4 pixels: the top line covers y 0 to 4 and the middle one, centred on
    // 14, covers 12 to 16, which leaves row 8 empty.
    EXPECT_EQ(image.pixelColor(18, 8).alpha(), 0); // gap between the lines
    EXPECT_EQ(image.pixelColor(18, 14), QColor(Qt::blue));
}

TEST(VectorIcon, UnknownKeyDrawsNothing)
{
    VectorIcon item;
    item.setIcon(QStringLiteral("Nope"));
    EXPECT_FALSE(item.valid());
    item.setSize(QSizeF(10, 10));
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Painted although the item is not valid, since paint must cope with an unknown key and leave
    // the image untouched.
    item.paint(&painter);
    painter.end();
    // The ASSERT in the loop stops at the first painted pixel, where an EXPECT could report a
    // hundred.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(image.pixelColor(x, y).alpha(), 0);
}
