/*
 * Works out how large an image, or a pair side by side, is drawn and how wide the title may be.
 * GetImageSize() first finds the room that the screen leaves, then the largest image size allowed
 * there or in the container, then one scale factor that fits the possibly rotated image; scroll
 * mode also sizes the viewer. GetSideBySideImageSize() runs this for both images, brings them to
 * one height and shrinks the pair together if it is too wide. Sizes that cannot be laid out end
 * early in ErrorImageSize().
 */
#include "core/Sizing/ImageSizeCalculationHelper.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

namespace mervane::core {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The width a vertical scroll bar takes, and the extra width of the scroll viewer around the image.
constexpr double kScrollBarWidth = 22;
constexpr double kMinimumTitleWidth = 250;

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

// A size that cannot be laid out: a side that is not a positive number, or an angle outside 0..360.
bool isUnusable(double width, double height, double angle)
{
    // The side checks are negated so that not-a-number counts as unusable. The angle needs
    // isfinite() for that, because both of its range checks are false for not-a-number.
    return !(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height) || !std::isfinite(angle)
        || angle > 360 || angle < 0;
}

} // namespace

ImageSize ImageSizeCalculationHelper::GetImageSize(
    double width, double height, const SizingInputs& in, const SizingSettings& settings)
{
    if (isUnusable(width, height, in.RotationAngle))
        return ErrorImageSize(in.MinWindowWidth, in.MinWindowHeight, in.TitleButtonsWidth, in.ContainerWidth, settings);

    const double screenMargin = in.Screen.Margin(settings.Margin);
    double availableWidth = 0;
    double availableHeight = 0;
    if (settings.Fullscreen) {
        availableWidth = in.Screen.Width;
        availableHeight = in.Screen.Height;
    } else {
        // Outside full screen the bars and the gallery come off the working area here. The margin
        // comes off the height only later, through windowMargin, and only in auto-fit without
        // scrolling.
        availableWidth = in.Screen.WorkingAreaWidth - screenMargin;
        availableHeight = in.Screen.WorkingAreaHeight - (in.TitlebarHeight + in.BottombarHeight + in.GalleryHeight);
    }
    const double windowMargin = settings.Maximized || settings.Fullscreen ? 0 : screenMargin;

    // In scroll mode the returned ContainerWidth is already reduced by the scroll bar, and
    // CalculateScrolledImageSize() below counts on that reduced value.
    const MaxImageSize max = CalculateMaxImageSize(settings.ScrollEnabled, settings.StretchImage, settings.AutoFit,
        in.RotationAngle, availableWidth, availableHeight, windowMargin, width, height, in.Scaling, in.GalleryHeight,
        in.ContainerWidth, in.ContainerHeight);

    const bool previewMode = settings.PreviewMode;
    // Preview mode clears both flags, so no room is kept for the gallery.
    const double galleryMargin = CalculateGalleryMargin(settings.IsBottomGalleryShown && !previewMode,
        settings.ShowInterface && !previewMode, settings.ShowBottomGalleryInHiddenUI, in.GalleryHeight);

    // Takes the sides unrotated: the swap for a quarter turn inside CalculateMaxImageSize()
    // changes only its own copies.
    const double factor = CalculateAspectRatio(in.RotationAngle, max.MaxWidth, max.MaxHeight, width, height);

    ImageSize result;
    if (settings.ScrollEnabled) {
        const ScrolledImageSize scrolled = CalculateScrolledImageSize(settings.Fullscreen, settings.AutoFit, in.Screen,
            screenMargin, width, height, factor, max.ContainerWidth, max.ContainerHeight, galleryMargin);
        result.Width = scrolled.Width;
        result.Height = scrolled.Height;
        result.ScrollViewerWidth = scrolled.ScrollViewerWidth;
        result.ScrollViewerHeight = scrolled.ScrollViewerHeight;
    } else {
        result.Width = width * factor;
        result.Height = height * factor;
        result.ScrollViewerWidth = kNaN;
        result.ScrollViewerHeight = kNaN;
    }
    result.TitleMaxWidth = GetTitleMaxWidth(in.RotationAngle, result.Width, result.Height, in.MinWindowWidth,
        in.MinWindowHeight, in.TitleButtonsWidth, in.ContainerWidth, settings);
    result.SecondaryWidth = 0;
    result.Margin = galleryMargin;
    result.AspectRatio = factor;
    return result;
}

ImageSize ImageSizeCalculationHelper::GetSideBySideImageSize(double width, double height, double secondWidth,
    double secondHeight, const SizingInputs& in, const SizingSettings& settings)
{
    // Both images are checked before anything is computed: an error size has height 0, and the
    // divisions by height below would turn it into not-a-number.
    if (isUnusable(width, height, in.RotationAngle) || isUnusable(secondWidth, secondHeight, in.RotationAngle))
        return ErrorImageSize(in.MinWindowWidth, in.MinWindowHeight, in.TitleButtonsWidth, in.ContainerWidth, settings);

    const ImageSize first = GetImageSize(width, height, in, settings);
    const ImageSize second = GetImageSize(secondWidth, secondHeight, in, settings);
    // The lower image is scaled up to the higher one. Displayed at 800 x 600 and 400 x 400, the
    // second becomes 600 x 600 and the pair is 1400 wide.
    double commonHeight = std::max(first.Height, second.Height);
    double firstWidth = first.Width / first.Height * commonHeight;
    double secondDisplayWidth = second.Width / second.Height * commonHeight;
    double combined = firstWidth + secondDisplayWidth;

    const bool straight = isStraightAngle(in.RotationAngle);
    const auto fitInto = [&](double limit) {
        if (combined > limit) {
            // One factor for both widths and the height keeps each image's proportions: 1400 in a
            // limit of 700 gives 0.5, so 400 and 300 wide at a height of 300.
            const double k = limit / combined;
            firstWidth *= k;
            secondDisplayWidth *= k;
            commonHeight *= k;
        }
    };
    const double screenMargin = in.Screen.Margin(settings.Margin);
    if (!settings.AutoFit) {
        // At a quarter turn the pair's combined width runs down the screen, so the height is the
        // limit; slanted angles use the height as well.
        fitInto(straight ? in.ContainerWidth : in.ContainerHeight);
    } else {
        const double gap = settings.StretchImage ? 4 : screenMargin;
        const double availableWidth = in.Screen.WorkingAreaWidth - gap;
        const double availableHeight = in.Screen.WorkingAreaHeight - (gap + in.BottombarHeight + in.TitlebarHeight);
        fitInto(straight ? availableWidth : availableHeight);
    }
    // fitInto() changes the two widths but not their sum, so it is taken again.
    combined = firstWidth + secondDisplayWidth;

    ImageSize result;
    result.ScrollViewerWidth = kNaN;
    result.ScrollViewerHeight = kNaN;
    if (!settings.ScrollEnabled) {
        result.Width = combined;
    } else if (!settings.AutoFit) {
        result.Width = combined - 30;
    } else {
        result.Width = combined - kScrollBarWidth;
        // A pair 1000 wide is reported as 978, in a viewer of 1008.
        result.ScrollViewerWidth = result.Width + kScrollBarWidth + 8;
        const double bars
            = settings.Maximized || settings.Fullscreen ? 0 : in.TitlebarHeight + in.BottombarHeight + in.GalleryHeight;
        // Stretching leaves the margin out. The viewer is never higher than the images, and images
        // higher than the room left are scrolled.
        const double margin = settings.StretchImage ? 0 : screenMargin;
        // Working-area heights are device-independent like every other size here.
        result.ScrollViewerHeight = std::min(commonHeight, in.Screen.WorkingAreaHeight - bars - margin);
    }
    result.Height = commonHeight;
    result.TitleMaxWidth = GetTitleMaxWidth(in.RotationAngle, result.Width, commonHeight, in.MinWindowWidth,
        in.MinWindowHeight, in.TitleButtonsWidth, in.ContainerWidth, settings);
    result.SecondaryWidth = secondDisplayWidth;
    // The gallery margin does not depend on the image, so the second result holds the same one.
    // The factor below is that of the first image fitted on its own.
    result.Margin = first.Margin;
    result.AspectRatio = first.AspectRatio;
    return result;
}

double ImageSizeCalculationHelper::GetTitleMaxWidth(double angle, double width, double height, double minWidth,
    double minHeight, double titleButtonsWidth, double containerWidth, const SizingSettings& settings)
{
    double result = 0;
    // Here the title is measured against the container instead of the image, and the minimum title
    // width does not apply.
    if (!settings.AutoFit || settings.Maximized) {
        result = containerWidth - titleButtonsWidth;
    } else {
        double windowWidth = 0;
        if (isStraightAngle(angle)) {
            windowWidth = std::max(width, minWidth);
        } else if (isRightAngle(angle)) {
            windowWidth = std::max(height, minHeight);
        } else {
            const double r = radians(angle);
            // This is the width of the upright box around the turned image: 400 x 200 at 45
            // degrees needs about 424.
            windowWidth = std::max(std::abs(std::cos(r)) * width + std::abs(std::sin(r)) * height, minWidth);
        }
        // A window 400 wide with 215 of buttons leaves 185, which is raised to 250.
        result = std::max(windowWidth - titleButtonsWidth, kMinimumTitleWidth);
    }
    if (settings.ScrollEnabled)
        result += settings.ShowImageSideBySide ? 32 : kScrollBarWidth;
    return result;
}

ImageSize ImageSizeCalculationHelper::ErrorImageSize(
    double minWidth, double minHeight, double titleButtonsWidth, double containerWidth, const SizingSettings& settings)
{
    // Width and height stay 0, so an unusable image takes no space while the title still gets a
    // width.
    ImageSize result;
    result.TitleMaxWidth = GetTitleMaxWidth(0, 0, 0, minWidth, minHeight, titleButtonsWidth, containerWidth, settings);
    return result;
}

ImageSizeCalculationHelper::MaxImageSize ImageSizeCalculationHelper::CalculateMaxImageSize(bool scrollMode,
    bool stretch, bool autoFit, double angle, double availableWidth, double availableHeight, double windowMargin,
    double width, double height, double scaling, double galleryHeight, double containerWidth, double containerHeight)
{
    // A quarter turn puts the image's height across the screen, so the limits below must be
    // compared with the swapped sides.
    if (isRightAngle(angle))
        std::swap(width, height);
    MaxImageSize result;
    if (scrollMode) {
        availableWidth -= kScrollBarWidth * scaling;
        containerWidth -= kScrollBarWidth * scaling;
        result.MaxWidth = stretch ? availableWidth : std::min(availableWidth - windowMargin, width);
        result.MaxHeight = availableHeight;
    } else if (autoFit) {
        if (stretch) {
            result.MaxWidth = availableWidth - windowMargin;
            result.MaxHeight = availableHeight - windowMargin;
        } else {
            // Capping at the image's own size keeps the scale factor from going above 1, so a
            // small image is not enlarged; the stretch branches leave this cap out.
            result.MaxWidth = std::min(availableWidth - windowMargin, width);
            result.MaxHeight = std::min(availableHeight - windowMargin, height);
        }
    } else if (stretch) {
        result.MaxWidth = containerWidth;
        result.MaxHeight = containerHeight - galleryHeight;
    } else {
        result.MaxWidth = std::min(containerWidth, width);
        result.MaxHeight = std::min(containerHeight - galleryHeight, height);
    }
    result.ContainerWidth = containerWidth;
    result.ContainerHeight = containerHeight;
    return result;
}

double ImageSizeCalculationHelper::CalculateAspectRatio(
    double angle, double maxWidth, double maxHeight, double width, double height)
{
    // The tighter side decides: 4000 x 3000 in a room of 1920 x 1000 gives min(0.48, 0.333), so
    // the image is drawn about 1333 x 1000.
    if (isStraightAngle(angle))
        return std::min(maxWidth / width, maxHeight / height);
    // Turned by a quarter, the same image is 3000 across and 4000 down, which gives min(0.64,
    // 0.25) = 0.25.
    if (isRightAngle(angle))
        return std::min(maxWidth / height, maxHeight / width);
    const double r = radians(angle);
    // At other angles the upright box around the turned image has to fit: 1000 x 1000 at 45
    // degrees needs about 1414 each way, so a room of 707 x 707 gives 0.5.
    const double boxWidth = std::abs(width * std::cos(r)) + std::abs(height * std::sin(r));
    const double boxHeight = std::abs(width * std::sin(r)) + std::abs(height * std::cos(r));
    return std::min(maxWidth / boxWidth, maxHeight / boxHeight);
}

double ImageSizeCalculationHelper::CalculateGalleryMargin(
    bool galleryShown, bool interfaceShown, bool galleryShownInHiddenInterface, double galleryHeight)
{
    // With the interface hidden, the gallery takes room only when its separate setting keeps it
    // shown.
    if (galleryShown && (interfaceShown || galleryShownInHiddenInterface) && galleryHeight > 0)
        return galleryHeight;
    return 0;
}

ImageSizeCalculationHelper::ScrolledImageSize ImageSizeCalculationHelper::CalculateScrolledImageSize(bool fullScreen,
    bool autoFit, const ScreenSize& screen, double screenMargin, double width, double height, double factor,
    double containerWidth, double containerHeight, double galleryMargin)
{
    ScrolledImageSize result;
    if (fullScreen) {
        result.Width = width * factor;
        result.Height = height * factor;
        // The viewer covers the whole screen, so the gallery margin is not taken off here.
        result.ScrollViewerWidth = screen.Width;
        result.ScrollViewerHeight = screen.Height;
    } else if (autoFit) {
        result.Width = width * factor;
        result.Height = height * factor;
        // 488: the narrowest window in scroll mode (472) plus the window border.
        result.ScrollViewerWidth = std::max(result.Width + kScrollBarWidth, screenMargin + 488);
        result.ScrollViewerHeight = containerHeight - galleryMargin;
    } else {
        // The width follows the container here, not factor. A container of 1000 at scaling 1
        // arrives as 978, so the image becomes 966 wide and the viewer gets the full 1000 back.
        result.Width = containerWidth - kScrollBarWidth + 10;
        // The height follows from the new width to keep the proportions, with no limit: 1000 x
        // 3000 at a width of 966 becomes 2898 high.
        result.Height = height / width * result.Width;
        result.ScrollViewerWidth = containerWidth + kScrollBarWidth;
        result.ScrollViewerHeight = containerHeight - galleryMargin;
    }
    return result;
}

} // namespace mervane::core
