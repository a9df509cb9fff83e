// The gallery's rules that need no view: posting priorities by folder size, the list's wheel step,
// centring formula and visibility test, the nearest-tile rule of the full gallery's keys, the picture
// height asked for, the placing of a tile's picture on whole pixels, and the tooltip texts.
#include "core/Localization/TranslationManager.h"
#include "tests/support/TestFolders.h"
#include "ui/Gallery/GalleryListBox.h"
#include "ui/Gallery/GalleryLoad.h"
#include "ui/Gallery/GalleryNavigation.h"
#include "ui/Gallery/GalleryThumbInfo.h"
#include "ui/Gallery/GalleryThumbnailLoader.h"
#include "ui/Gallery/GalleryTileFace.h"
#include "ui/Gallery/ThumbImage.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace mervane::test {
namespace {

using ui::GalleryNavigation;
using Position = GalleryNavigation::GalleryItemPosition;

TEST(GalleryRulesTest, tilesOfLargerFoldersArePostedAtLowerPriorities)
{
    struct Case
    {
        int count;
        core::DispatcherPriority expected;
    };
    const Case cases[] = {
        { -1, core::DispatcherPriority::Render },
        { 0, core::DispatcherPriority::Render },
        { 999, core::DispatcherPriority::Render },
        { 1000, core::DispatcherPriority::Default },
        { 1999, core::DispatcherPriority::Default },
        { 2000, core::DispatcherPriority::Background },
        { 100000, core::DispatcherPriority::Background },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::GalleryLoad::GetDispatcherPriority(c.count), c.expected) << c.count;
}

TEST(GalleryRulesTest, aTilesPictureIsPlacedOnWholePixelsAtItsTexturesSize)
{
    struct Case
    {
        QSizeF box;
        QSizeF picture; // device-independent pixels
        int stretch;
        QPointF origin;
        double ratio;
    };
    const Case cases[] = {
        { { 219.6, 150.4 }, { 300, 200 }, 2, { 10.3, 20.7 }, 1.0 }, // uniform, letterboxed
        { { 150, 150 }, { 300, 200 }, 3, { 0, 0 }, 1.0 }, // uniform to fill: cut at the sides
        { { 150.25, 100.5 }, { 120, 90 }, 1, { 33.5, 0.25 }, 1.0 }, // fill: stretched both ways
        { { 219.6, 150.4 }, { 150, 100 }, 2, { 10.3, 20.7 }, 2.0 }, // a picture of 300x200 pixels at ratio 2
        { { 90.7, 61.3 }, { 200, 133 }, 0, { 5.5, 7.25 }, 1.5 }, // none: the picture at its own size, cut
    };
    for (const Case& c : cases) {
        const auto [source, shown] = ui::ThumbImage::drawnParts(c.box, c.picture, c.stretch);
        ASSERT_FALSE(shown.isEmpty());
        // The texture holds the whole picture at the size it is drawn at, as ThumbImage makes it.
        const QSize texture(qRound(c.picture.width() * c.ratio * shown.width() / source.width()),
            qRound(c.picture.height() * c.ratio * shown.height() / source.height()));
        const auto [part, rect] = ui::ThumbImage::alignedParts(source, shown, c.picture, texture, c.origin, c.ratio);
        ASSERT_FALSE(part.isEmpty()) << c.stretch;
        // Whole texture pixels, drawn one to one onto whole device pixels of the window.
        EXPECT_EQ(part, QRectF(part.toRect())) << c.stretch;
        EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(texture)).contains(part)) << c.stretch;
        EXPECT_DOUBLE_EQ(rect.width() * c.ratio, part.width()) << c.stretch;
        EXPECT_DOUBLE_EQ(rect.height() * c.ratio, part.height()) << c.stretch;
        const QPointF device = (c.origin + rect.topLeft()) * c.ratio;
        EXPECT_NEAR(device.x(), std::round(device.x()), 1e-9) << c.stretch;
        EXPECT_NEAR(device.y(), std::round(device.y()), 1e-9) << c.stretch;
        // Within a device pixel of where the stretch mode puts it.
        EXPECT_LE(std::abs(rect.left() - shown.left()) * c.ratio, 0.5 + 1e-9) << c.stretch;
        EXPECT_LE(std::abs(rect.top() - shown.top()) * c.ratio, 0.5 + 1e-9) << c.stretch;
        EXPECT_LE(std::abs(rect.right() - shown.right()) * c.ratio, 1.5) << c.stretch;
        EXPECT_LE(std::abs(rect.bottom() - shown.bottom()) * c.ratio, 1.5) << c.stretch;
    }
    // Nothing for an empty picture or texture.
    EXPECT_TRUE(ui::ThumbImage::alignedParts({ 0, 0, 1, 1 }, { 0, 0, 1, 1 }, {}, { 4, 4 }, {}, 1.0).first.isEmpty());
    EXPECT_TRUE(ui::ThumbImage::alignedParts({ 0, 0, 1, 1 }, { 0, 0, 1, 1 }, { 4, 4 }, {}, {}, 1.0).first.isEmpty());
}

TEST(GalleryRulesTest, wheelStepTable)
{
    struct Case
    {
        double delta;
        bool reverse;
        double expected;
    };
    const Case cases[] = {
        { 120, false, 64 },
        { 120, true, -64 },
        { -120, false, -64 },
        { -120, true, 64 },
        // A purely sideways turn counts as a turn down.
        { 0, false, -64 },
        { 0, true, 64 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::GalleryListBox::wheelStep(c.delta, c.reverse), c.expected) << c.delta << " " << c.reverse;
}

TEST(GalleryRulesTest, centringFormulaTable)
{
    struct Case
    {
        double itemX;
        int visible;
        double average;
        double expected;
    };
    const Case cases[] = {
        // Even counts put the item in the middle of the view.
        { 1000, 4, 100, 1000 - 2 * 100 + 50 },
        { 1000, 10, 60, 1000 - 5 * 60 + 30 },
        // Odd counts leave it half an item right of the middle.
        { 1000, 5, 100, 1000 - 3 * 100 + 50 },
        { 1000, 1, 100, 1000 - 100 + 50 },
        { 30, 6, 100, 30 - 300 + 50 },
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ui::GalleryListBox::centredOffset(c.itemX, c.visible, c.average), c.expected)
            << c.itemX << " " << c.visible << " " << c.average;
}

TEST(GalleryRulesTest, visibilityIsStrictOnEveryEdge)
{
    const QSizeF list(500, 100);
    struct Case
    {
        QRectF rect;
        bool expected;
    };
    const Case cases[] = {
        { { 0, 0, 50, 50 }, true },
        { { 500, 0, 50, 50 }, false },
        { { -50, 0, 50, 50 }, false },
        { { -49, 0, 50, 50 }, true },
        { { 499.5, 0, 50, 50 }, true },
        { { 10, 100, 50, 50 }, false },
        { { 10, -50, 50, 50 }, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::GalleryListBox::isVisibleIn(c.rect, list), c.expected) << c.rect.x() << "," << c.rect.y();
}

// A wrapped grid of 100 x 100 tiles in rows at Y 0, 100, 200, indexes row by row.
GalleryNavigation::Entries grid(const QList<QPointF>& corners)
{
    GalleryNavigation::Entries entries;
    for (int i = 0; i < corners.size(); ++i)
        entries.append({ i, corners.at(i), 100, 100 });
    return entries;
}

TEST(GalleryRulesTest, nearestTileTable)
{
    const GalleryNavigation::Entries full = grid({ { 0, 0 }, { 100, 0 }, { 200, 0 }, { 300, 0 }, { 0, 100 },
        { 100, 100 }, { 200, 100 }, { 300, 100 }, { 0, 200 }, { 100, 200 } });
    // Row 0 without a tile at X 200: tiles at 100 and 300 are equally near.
    const GalleryNavigation::Entries gap
        = grid({ { 0, 0 }, { 100, 0 }, { 300, 0 }, { 0, 100 }, { 100, 100 }, { 200, 100 }, { 300, 100 } });
    struct Case
    {
        const char* name;
        GalleryNavigation::Entries entries;
        int current;
        int direction;
        int expected; // -1: none
    };
    const Case cases[] = {
        { "up from (200,100) gives (200,0)", full, 6, GalleryNavigation::Up, 2 },
        { "up with no tile straight above: the nearer, lower index on a tie", gap, 5, GalleryNavigation::Up, 1 },
        { "down from (300,100) into a short last row: the nearest", full, 7, GalleryNavigation::Down, 9 },
        { "left from a row's first tile: none", full, 4, GalleryNavigation::Left, -1 },
        { "left within a row", full, 6, GalleryNavigation::Left, 5 },
        { "right within a row", full, 5, GalleryNavigation::Right, 6 },
        { "right from a row's last tile: none", full, 3, GalleryNavigation::Right, -1 },
        { "up from the top row: none", full, 1, GalleryNavigation::Up, -1 },
        { "an unknown direction: none", full, 5, 7, -1 },
    };
    for (const Case& c : cases) {
        const std::optional<Position> found
            = GalleryNavigation::GetClosestItem(c.direction, c.entries.at(c.current), c.entries);
        EXPECT_EQ(found ? found->Index : -1, c.expected) << c.name;
    }
}

TEST(GalleryRulesTest, columnsOfVaryingWidthFindTheSameRowBesideThem)
{
    // Two columns of three tiles: the first column's tiles are 150, 80 and 120 wide, so the second
    // column starts at 150.
    const GalleryNavigation::Entries entries { { 0, { 0, 0 }, 150, 100 }, { 1, { 0, 100 }, 80, 100 },
        { 2, { 0, 200 }, 120, 100 }, { 3, { 150, 0 }, 90, 100 }, { 4, { 150, 100 }, 90, 100 } };
    EXPECT_EQ(GalleryNavigation::GetClosestItemRight(entries.at(1), entries)->Index, 4);
    EXPECT_EQ(GalleryNavigation::GetClosestItemRight(entries.at(2), entries)->Index, 4);
    EXPECT_EQ(GalleryNavigation::GetClosestItemLeft(entries.at(3), entries)->Index, 0);
    EXPECT_EQ(GalleryNavigation::GetClosestItemBelow(entries.at(4), entries)->Index, 2);
}

TEST(GalleryRulesTest, requestedHeightIsTheInnerPictureInDevicePixelsInStepsOf32)
{
    struct Case
    {
        double itemHeight;
        double ratio;
        std::uint32_t expected;
    };
    const Case cases[] = {
        { 53, 1, 64 },
        { 150, 1, 160 },
        { 150, 2, 320 },
        { 36, 1, 32 },
        { 0, 1, 32 },
        { 350, 1.5, 544 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::GalleryThumbnailLoader::requestHeight(c.itemHeight, c.ratio), c.expected) << c.itemHeight;
}

TEST(GalleryRulesTest, tooltipTexts)
{
    core::TranslationManager::InstallEmptyTranslation();
    EXPECT_EQ(ui::GalleryThumbInfo::GetThumbData(std::nullopt), ui::GalleryThumbInfo::GalleryThumbHolder {});
    TempFolder folder;
    const QString path = folder.write(QStringLiteral("holiday.tar.jpg"), QByteArray());
    const auto holder = ui::GalleryThumbInfo::GetThumbData(QFileInfo(path));
    EXPECT_EQ(holder.FileLocation, path);
    EXPECT_EQ(holder.FileName, QStringLiteral("holiday.tar"));
    EXPECT_EQ(holder.FileSize, QStringLiteral("FileSize: 0 B"));
    EXPECT_TRUE(holder.FileDate.startsWith(QStringLiteral("Modified: "))) << holder.FileDate.toStdString();
    const auto missing = ui::GalleryThumbInfo::GetThumbData(QFileInfo(folder.filePath(QStringLiteral("gone.png"))));
    EXPECT_EQ(missing.FileName, QStringLiteral("gone"));
    EXPECT_TRUE(missing.FileSize.isNull());
    EXPECT_TRUE(missing.FileDate.isNull());
}

// A tile's face drawn over what lies behind the tile looks exactly as the list item's background, its
// frame and the picture drawn one over the other: the face changes how a tile is drawn, not its look.
TEST(GalleryRulesTest, aTileFaceLooksLikeItsPartsDrawnOneOverTheOther)
{
    struct Case
    {
        const char* name;
        QSizeF face;
        QColor fill;
        QColor border;
        double borderWidth;
        int stretch;
        QSize picture;
        bool pictureAlpha;
    };
    const QColor darkFill = QColor::fromRgba(0xCC252525);
    const QColor lightFill = QColor::fromRgba(0xE4FFFFFF);
    const Case cases[] = {
        { "dark, opaque picture filling the box", { 126, 86 }, darkFill, QColor::fromRgba(0xFF3A3A3A), 1, 2,
            { 240, 160 }, false },
        { "light, picture letterboxed in a square", { 86, 86 }, lightFill, QColor::fromRgba(0xFFDEDEDE), 1, 2,
            { 240, 160 }, false },
        { "see-through frame, picture cut by the box", { 86, 86 }, darkFill, QColor::fromRgba(0x80FF8000), 2, 3,
            { 240, 160 }, false },
        { "picture with see-through pixels", { 126, 86 }, darkFill, QColor::fromRgba(0xFF3A3A3A), 1, 2, { 240, 160 },
            true },
        { "no picture yet", { 126, 86 }, lightFill, QColor::fromRgba(0xFF3A3A3A), 1, 2, {}, false },
    };
    const double inset = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Behind the tile: a picture under the gallery's veil.
        QImage behind(160, 120, QImage::Format_RGB32);
        for (int y = 0; y < behind.height(); ++y) {
            for (int x = 0; x < behind.width(); ++x)
                behind.setPixel(x, y, qRgb((x * 7) % 256, (y * 5) % 256, ((x + y) * 3) % 256));
        }
        QImage picture;
        if (!c.picture.isEmpty()) {
            picture = QImage(c.picture, c.pictureAlpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    const int alpha = c.pictureAlpha ? (x * 255) / picture.width() : 255;
                    picture.setPixel(x, y, qPremultiply(qRgba((x * 3) % 256, 200, (y * 11) % 256, alpha)));
                }
            }
        }
        const ui::GalleryTileFace::Look look { c.fill, c.border, c.borderWidth, inset, c.stretch };
        const QPointF at(17, 13);

        // The parts as they are drawn one by one: the frame's four sides, the background inside them,
        // the picture in the picture box.
        QImage expected = behind.copy();
        {
            QPainter painter(&expected);
            painter.translate(at);
            const QRectF rect(QPointF(0, 0), c.face);
            const double b = c.borderWidth;
            painter.fillRect(QRectF(0, 0, rect.width(), b), c.border);
            painter.fillRect(QRectF(0, rect.height() - b, rect.width(), b), c.border);
            painter.fillRect(QRectF(0, b, b, rect.height() - 2 * b), c.border);
            painter.fillRect(QRectF(rect.width() - b, b, b, rect.height() - 2 * b), c.border);
            painter.fillRect(rect.adjusted(b, b, -b, -b), c.fill);
            if (!picture.isNull()) {
                const QSizeF box(c.face.width() - 2 * inset, c.face.height() - 2 * inset);
                const auto [source, shown] = ui::ThumbImage::drawnParts(box, QSizeF(picture.size()), c.stretch);
                painter.setClipRect(QRectF(QPointF(inset, inset), box));
                const QImage scaled = ui::GalleryTileFace::scaledPicture(picture, c.face, look, 1.0);
                const auto [part, placed] = ui::ThumbImage::alignedParts(
                    source, shown, QSizeF(picture.size()), scaled.size(), at + QPointF(inset, inset), 1.0);
                painter.drawImage(placed.translated(inset, inset), scaled, part);
            }
        }

        // The face: an opaque picture copied by itself, the face blended over it.
        const QImage scaled = ui::GalleryTileFace::scaledPicture(picture, c.face, look, 1.0);
        const bool apart = !scaled.isNull() && !scaled.hasAlphaChannel();
        const QImage face = ui::GalleryTileFace::compose(c.face, look, picture, scaled, at, 1.0, apart);
        ASSERT_EQ(face.size(), c.face.toSize());
        EXPECT_TRUE(face.hasAlphaChannel());
        QImage actual = behind.copy();
        {
            QPainter painter(&actual);
            if (apart) {
                const auto [part, placed] = ui::GalleryTileFace::picturePlace(picture, c.face, look, at, 1.0);
                ASSERT_FALSE(part.isEmpty());
                painter.drawImage(placed.translated(at), scaled, part);
            }
            painter.drawImage(at, face);
        }

        int worst = 0;
        for (int y = 0; y < behind.height(); ++y) {
            for (int x = 0; x < behind.width(); ++x) {
                const QRgb e = expected.pixel(x, y);
                const QRgb a = actual.pixel(x, y);
                worst = std::max({ worst, std::abs(qRed(e) - qRed(a)), std::abs(qGreen(e) - qGreen(a)),
                    std::abs(qBlue(e) - qBlue(a)) });
            }
        }
        // Blending a see-through picture over the background before the background is blended over
        // what lies behind rounds twice: a step more.
        EXPECT_LE(worst, c.pictureAlpha ? 2 : 1);
        // The face leaves the picture's place clear only where the picture is drawn by itself.
        if (apart) {
            const auto [part, placed] = ui::GalleryTileFace::picturePlace(picture, c.face, look, at, 1.0);
            const QPoint middle = placed.center().toPoint();
            EXPECT_EQ(qAlpha(face.pixel(middle)), 0);
        }
    }
}

} // namespace
} // namespace mervane::test
