// Turns the current image into layout values and applies them: the display size of the image, the
// scroll viewer, the title's width and the gallery's width go into the view models. The main
// window's controller follows those values: it alone sizes and places the window (keeping it
// centred on itself under auto-fit and inside the working area) and, once the window system has
// answered, asks ReturnPointer to put the pointer back onto the button that caused the change.
//
// Sizes are computed and applied on the GUI thread (a call from elsewhere is posted there). The
// container size comes from the cache of the ImageDisplayService; pixel sizes come from the preload
// cache or the current-image model, so no header is read while the image on show has a size.
#pragma once

#include "core/Sizing/ImageSize.h"
#include "core/Sizing/ImageSizeCalculationHelper.h"

#include <QPointF>
#include <QSizeF>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include <functional>
#include <optional>

class QQuickItem;
class QFileInfo;
class QWindow;

namespace mervane::ui {

class MainViewModel;

class WindowResizing
{
public:
    // The size for the current state, or nothing (no image, no usable size).
    static std::optional<core::ImageSize> GetSize(MainViewModel* vm);
    // The size for given pixel sizes; a width or height of 0 is taken from the displayed size.
    static std::optional<core::ImageSize> GetSize(
        double width, double height, double secondWidth, double secondHeight, double rotationAngle, MainViewModel* vm);

    static void SetSize(MainViewModel* vm);
    static QCoro::Task<void> SetSizeAsync(MainViewModel* vm);
    static void SetSize(double width, double height, MainViewModel* vm);
    static void SetSize(
        double width, double height, double secondWidth, double secondHeight, double rotationAngle, MainViewModel* vm);
    // Writes a computed size into the view models (the window's controller follows them).
    static void SetSize(const core::ImageSize& size, MainViewModel* vm);

    // The auto-fitted main window has moved or changed size under the pointer: the pointer goes back
    // onto the button whose click caused it (the flags in the table's order); every flag is cleared.
    static void ReturnPointer(MainViewModel* vm);
    // One pointer-return flag: when it is set the pointer goes to `point` inside the found button;
    // the flag is cleared whether or not the button was found.
    static void RepositionCursorIfTriggered(MainViewModel* vm, bool flag, const std::function<void()>& clearFlag,
        const std::function<QQuickItem*()>& findButton, QPointF point);

    // Stores the window's position and size in the settings (not when maximised or in full screen).
    static void SaveSize(QWindow* window);

    // The upright size that a file's header gives, or nothing (an unreadable file or header).
    static std::optional<QSizeF> ReadHeaderSize(const QFileInfo& file);

    // The room the bottom gallery takes below the image.
    static double GetGalleryHeight(MainViewModel* vm);

    // The inputs of the size calculation other than the pixel sizes.
    static core::SizingInputs sizingInputs(MainViewModel* vm, double rotationAngle);

    // True while auto-fit is on but the normal window keeps a size of its own, one the window
    // manager gave it: the picture is then laid out for the window, as without auto-fit.
    static bool keepsWindowSize(MainViewModel* vm);
    // The settings the calculation reads: auto-fit counts as off while the window keeps its size.
    static core::SizingSettings sizingSettings(MainViewModel* vm);
};

} // namespace mervane::ui
