/*
 * Checks two rules for saving a single resized image: which extension the output gets, with the
 * destination path adjusted to match, and when a chosen quality is passed on.
 */
#include "ui/Views/Main/SingleImageResizeController.h"

#include <gtest/gtest.h>

using mervane::ui::SingleImageResizeController;

namespace {

struct ResizeTargetCase
{
    int conversion;
    const char* destination;
    const char* expectedExtension;
    const char* expectedDestination;
};

TEST(SingleImageResizeRulesTest, TheTargetExtensionFollowsTheConversion)
{
    // Only the last suffix is replaced, so "x.y.tif" becomes "x.y.jpg", and a name without one has
    // it appended.
    const ResizeTargetCase cases[] = {
        { 0, "/p/a.jpg", ".jpg", "/p/a.jpg" },
        { 3, "/p/a.jpg", ".webp", "/p/a.webp" },
        { 1, "/p/b.png", ".png", "/p/b.png" },
        { 6, "/p/noext", ".jxl", "/p/noext.jxl" },
        { 2, "/p/x.y.tif", ".jpg", "/p/x.y.jpg" },
    };
    for (const ResizeTargetCase& c : cases) {
        // The call rewrites this variable in place, so it must run before the destination is
        // compared.
        QString destination = QString::fromUtf8(c.destination);
        EXPECT_EQ(SingleImageResizeController::targetExtension(c.conversion, QStringLiteral(".jpg"), destination),
            QString::fromUtf8(c.expectedExtension))
            << c.destination;
        EXPECT_EQ(destination, QString::fromUtf8(c.expectedDestination)) << c.destination;
    }
}

TEST(SingleImageResizeRulesTest, QualityReachesOnlyJpegTargets)
{
    // Either the extension or the path may mark a JPEG, in any letter case; otherwise the result
    // is empty.
    EXPECT_EQ(SingleImageResizeController::qualityFor(true, 80, ".jpg", "/p/a.webp"), 80u);
    EXPECT_EQ(SingleImageResizeController::qualityFor(true, 80, ".png", "/p/photo.JPEG"), 80u);
    EXPECT_EQ(SingleImageResizeController::qualityFor(true, 80, ".png", "/p/a.png"), std::nullopt);
    EXPECT_EQ(SingleImageResizeController::qualityFor(true, 80, ".webp", "/p/a.webp"), std::nullopt);
    EXPECT_EQ(SingleImageResizeController::qualityFor(false, 80, ".jpg", "/p/a.jpg"), std::nullopt);
}

} // namespace
