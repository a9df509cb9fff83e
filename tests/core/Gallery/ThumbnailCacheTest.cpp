/*
 * Checks a picture cache that is limited by bytes: which entry goes when the budget is passed, how
 * the count and the byte total follow changes, and what happens to a picture larger than the whole
 * budget.
 */
#include "core/Gallery/ThumbnailCache.h"

#include <gtest/gtest.h>

namespace mervane::test {
namespace {

// A picture of exactly `bytes` bytes (Format_Grayscale8, one row).
QImage pictureOf(int bytes)
{
    QImage image(bytes, 1, QImage::Format_Grayscale8);
    image.fill(0);
    return image;
}

TEST(ThumbnailCacheTest, theLeastRecentlyUsedGoFirstWhenTheBudgetIsPassed)
{
    // Stating the budget as a multiple of costOf keeps the test independent of how the cost of a
    // picture is worked out.
    const qint64 one = core::ThumbnailCache::costOf(pictureOf(100));
    core::ThumbnailCache cache(3 * one);
    cache.Insert(QStringLiteral("a"), pictureOf(100));
    cache.Insert(QStringLiteral("b"), pictureOf(100));
    cache.Insert(QStringLiteral("c"), pictureOf(100));
    // a is used again: b is now the oldest.
    EXPECT_FALSE(cache.Use(QStringLiteral("a")).isNull());
    cache.Insert(QStringLiteral("d"), pictureOf(100));
    EXPECT_EQ(cache.Count(), 3);
    EXPECT_TRUE(cache.Peek(QStringLiteral("b")).isNull());
    for (const char* kept : { "a", "c", "d" })
        EXPECT_FALSE(cache.Peek(QString::fromLatin1(kept)).isNull()) << kept;
    // Three equal pictures fill the budget exactly, which is still within it.
    EXPECT_EQ(cache.Bytes(), 3 * one);
}

TEST(ThumbnailCacheTest, replacingRenamingAndRemovingKeepTheByteCountRight)
{
    core::ThumbnailCache cache(1'000'000);
    cache.Insert(QStringLiteral("a"), pictureOf(100));
    // The same key replaces the picture, so the cost of the first one has to leave the total.
    cache.Insert(QStringLiteral("a"), pictureOf(300));
    EXPECT_EQ(cache.Count(), 1);
    EXPECT_EQ(cache.Bytes(), core::ThumbnailCache::costOf(pictureOf(300)));
    cache.Rename(QStringLiteral("a"), QStringLiteral("b"));
    EXPECT_TRUE(cache.Peek(QStringLiteral("a")).isNull());
    EXPECT_EQ(cache.Peek(QStringLiteral("b")).width(), 300);
    // Inserting a null image under a known key removes the entry and its bytes.
    cache.Insert(QStringLiteral("b"), QImage());
    EXPECT_EQ(cache.Count(), 0);
    EXPECT_EQ(cache.Bytes(), 0);
    cache.Insert(QStringLiteral("c"), pictureOf(10));
    cache.Remove(QStringLiteral("c"));
    cache.Remove(QStringLiteral("missing"));
    EXPECT_EQ(cache.Bytes(), 0);
}

TEST(ThumbnailCacheTest, aPictureLargerThanTheBudgetIsStillKeptAlone)
{
    core::ThumbnailCache cache(50);
    cache.Insert(QStringLiteral("small"), pictureOf(10));
    cache.Insert(QStringLiteral("large"), pictureOf(400));
    // Dropping the small picture does not bring the total under 50, but the newest entry stays all
    // the same.
    EXPECT_EQ(cache.Count(), 1);
    EXPECT_FALSE(cache.Peek(QStringLiteral("large")).isNull());
}

} // namespace
} // namespace mervane::test
