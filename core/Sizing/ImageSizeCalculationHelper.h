// From the pixel size of the current image (or of two images side by side), the screen, the
// heights of the interface bars and the gallery, the container size and the window settings,
// works out how large the image is drawn and what the layout around it needs. Stateless; the
// settings come in as a copy, so it runs on any thread.
//
// Sizes are device-independent units except the image's own width and height (pixels); angles
// are degrees. The right-angle case is an angle of exactly 90 or 270, the straight case exactly 0
// or 180; any other angle is a free angle and sizes by the rotated bounding box.
#pragma once

#include "core/Sizing/ImageSize.h"
#include "core/Sizing/ScreenSize.h"
#include "core/Sizing/SizingSettings.h"

namespace mervane::core {

// Everything but the image's pixel size.
struct SizingInputs
{
    ScreenSize Screen;
    double MinWindowWidth = 0;
    double MinWindowHeight = 0;
    double TitleButtonsWidth = 0;
    double RotationAngle = 0;
    double Scaling = 1;
    double TitlebarHeight = 0;
    double BottombarHeight = 0;
    double GalleryHeight = 0;
    // The size of the area that holds the image.
    double ContainerWidth = 0;
    double ContainerHeight = 0;
};

class ImageSizeCalculationHelper
{
public:
    // The largest display size an image may take, and the container size (narrowed by the scroll
    // bar in scroll mode).
    struct MaxImageSize
    {
        double MaxWidth = 0;
        double MaxHeight = 0;
        double ContainerWidth = 0;
        double ContainerHeight = 0;
    };

    struct ScrolledImageSize
    {
        double Width = 0;
        double Height = 0;
        double ScrollViewerWidth = 0;
        double ScrollViewerHeight = 0;
    };

    // The size for one image; ErrorImageSize for a size that is not positive or an angle outside 0..360.
    static ImageSize GetImageSize(
        double width, double height, const SizingInputs& inputs, const SizingSettings& settings);

    // The size for two images next to each other at a common height.
    static ImageSize GetSideBySideImageSize(double width, double height, double secondWidth, double secondHeight,
        const SizingInputs& inputs, const SizingSettings& settings);

    static double GetTitleMaxWidth(double angle, double width, double height, double minWidth, double minHeight,
        double titleButtonsWidth, double containerWidth, const SizingSettings& settings);

    // Every field 0 except TitleMaxWidth.
    static ImageSize ErrorImageSize(double minWidth, double minHeight, double titleButtonsWidth, double containerWidth,
        const SizingSettings& settings);

    static MaxImageSize CalculateMaxImageSize(bool scrollMode, bool stretch, bool autoFit, double angle,
        double availableWidth, double availableHeight, double windowMargin, double width, double height, double scaling,
        double galleryHeight, double containerWidth, double containerHeight);

    // width and height are the image's unswapped pixel sizes.
    static double CalculateAspectRatio(double angle, double maxWidth, double maxHeight, double width, double height);

    static double CalculateGalleryMargin(
        bool galleryShown, bool interfaceShown, bool galleryShownInHiddenInterface, double galleryHeight);

    static ScrolledImageSize CalculateScrolledImageSize(bool fullScreen, bool autoFit, const ScreenSize& screen,
        double screenMargin, double width, double height, double factor, double containerWidth, double containerHeight,
        double galleryMargin);

    static bool isRightAngle(double angle) { return angle == 90 || angle == 270; }
    static bool isStraightAngle(double angle) { return angle == 0 || angle == 180; }
};

} // namespace mervane::core
