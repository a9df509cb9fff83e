// The clockwise turn that each EXIF orientation calls for.
#include "core/Imaging/ImageModel.h"

#include <gtest/gtest.h>

using namespace mervane::core;

// Sets each orientation on a fresh model and compares the clockwise degrees it answers with a
// table, including absent and out-of-range values; a second test pins down the state of a model
// that nothing has filled.
TEST(RotationTest, followsTheOrientationTable)
{
    struct Row
    {
        std::optional<ExifOrientation> orientation;
        int rotation;
    };
    // Only the turn is expected here, not the mirroring: MirrorVertical gives 180 because it
    // equals a left-right mirror plus a half turn. Numbers outside the enumeration, 9 and -1,
    // count as no turn.
    const Row rows[] = {
        { std::nullopt, 0 },
        { ExifOrientation::Undefined, 0 },
        { ExifOrientation::Horizontal, 0 },
        { ExifOrientation::MirrorHorizontal, 0 },
        { ExifOrientation::Rotate180, 180 },
        { ExifOrientation::MirrorVertical, 180 },
        { ExifOrientation::MirrorHorizontalRotate270Cw, 90 },
        { ExifOrientation::Rotate90Cw, 90 },
        { ExifOrientation::MirrorHorizontalRotate90Cw, 270 },
        { ExifOrientation::Rotated270Cw, 270 },
        { static_cast<ExifOrientation>(9), 0 },
        { static_cast<ExifOrientation>(-1), 0 },
    };
    for (const Row& row : rows) {
        ImageModel model;
        model.ExifOrientation = row.orientation;
        // In a failure message -100 stands for no orientation, distinct from the -1 of the last
        // row.
        EXPECT_EQ(model.Rotation(), row.rotation) << (row.orientation ? static_cast<int>(*row.orientation) : -100);
    }
}

TEST(RotationTest, newModelIsEmpty)
{
    const ImageModel model;
    EXPECT_TRUE(model.Image.isNull());
    EXPECT_FALSE(model.FileInfo.has_value());
    EXPECT_EQ(model.PixelWidth, 0);
    EXPECT_EQ(model.Type, ImageType::Invalid);
    EXPECT_FALSE(model.ExifOrientation.has_value());
    EXPECT_FALSE(model.Format.has_value());
    EXPECT_EQ(model.Rotation(), 0);
}
