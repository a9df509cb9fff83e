// Puts a decoded image on screen: the current-image model that the image view draws from, then the
// sizes and titles through the image display. An image of the folder list is shown only while its
// index is still the current one, so a result overtaken by a newer navigation never reaches the view.
// GUI thread.
#pragma once

#include "core/FileHandling/TiffNavigationInfo.h"
#include "core/Imaging/ImageModel.h"
#include "core/Imaging/ImageType.h"
#include "core/Preloading/PreLoadValue.h"

#include <QFileInfo>
#include <QString>
#include <QVariant>

#include <memory>
#include <stop_token>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace mervane::ui {

class ImageIterator;
class MainViewModel;

class UpdateImage
{
public:
    // An image of the list of `iterator` (the current one of NavigationManager) at `index`. Decodes
    // what is still missing, drops the result when the index is no longer current, else shows it,
    // hides the loading indicator and sets sizes, statistics and titles. A missing entry that cannot
    // be loaded falls back to ErrorHandling::ReloadAsync.
    static QCoro::Task<void> UpdateSource(MainViewModel* vm, ImageIterator* iterator, int index,
        core::PreLoadValuePtr entry, core::PreLoadValuePtr second);

    // An image without a folder list (a download, a base64 text, a file its folder does not list):
    // shows it under `name`, closes the gallery, stops the taskbar progress and empties the list.
    static QCoro::Task<void> SetSingleImageAsync(core::ImageModelPtr model, QString name, MainViewModel* vm);

    // The page CurrentPage of a multi-page TIFF at `index` of the list. The page is converted on a
    // worker; when `stop` is requested meanwhile (a later page or image was asked for), it is not shown.
    static QCoro::Task<void> SetTiffImageAsync(std::shared_ptr<core::TiffNavigationInfo> pages, int index,
        QFileInfo file, MainViewModel* vm, std::stop_token stop = {});

    // The statistics of a newly shown image: pixel size, position, file, orientation, and the resets
    // every new image gets.
    static void SetStats(MainViewModel* vm, const core::ImageModel& model);
    // A decoded model of a file that gave no picture (a failed decode).
    static bool isUnreadable(const core::ImageModel& model);
    // The model as it can be shown: an SVG is drawn by its module, opened now (on a worker); when the
    // module cannot be used, the SVG is an unreadable picture, as it is when the module is missing;
    // one prepared under another theme is prepared again with the text colour in force.
    static QCoro::Task<core::ImageModelPtr> DrawableAsync(core::ImageModelPtr model);

    // The display step on the GUI thread (public for the side-by-side loader): resets the zoom when
    // the settings say so, writes the picture(s) and sizes the window. False when nothing was shown.
    static bool Show(MainViewModel* vm, const core::ImageModelPtr& model, const core::ImageModelPtr& second);

    // The bitmap on show at full resolution: ImageSource itself, unless it is a display copy; then the
    // preload cache's full picture, else the file decoded again. Null when there is no bitmap on show,
    // or another image is shown by the time it is decoded. For work that needs every pixel.
    static QCoro::Task<QImage> FullPictureAsync(MainViewModel* vm);
    // Puts the full picture in place of the display copy on show (the view was zoomed past it);
    // nothing when the image on show changed meanwhile.
    static QCoro::Task<void> ShowFullPictureAsync(MainViewModel* vm);
};

} // namespace mervane::ui
