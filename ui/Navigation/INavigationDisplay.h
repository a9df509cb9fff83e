// What navigation asks of the image display beyond IImageDisplayService (sizes, the folder and
// side-by-side titles): the titles of the other forms and the zoom reset of a new image. The image
// display implements it; without one these steps are skipped. GUI thread.
#pragma once

#include "ui/ViewModels/MainViewModel.h"

#include <QFileInfo>
#include <QString>

namespace mervane::ui {

class INavigationDisplay
{
public:
    virtual ~INavigationDisplay() = default;

    // The three titles while an image is being loaded, found or searched for.
    virtual void SetLoadingTitle(MainViewModel* vm) = 0;
    // The titles with nothing shown (the start-up menu).
    virtual void SetNoImageTitle(MainViewModel* vm) = 0;
    // The titles of an image without a folder list (a download, a base64 text), named `name`.
    virtual void SetSingleImageTitle(MainViewModel* vm, int width, int height, const QString& name) = 0;
    // The titles of page `page` (from 0) of `pageCount` of a multi-page TIFF at `index` of the list.
    virtual void SetTiffTitle(
        MainViewModel* vm, int page, int pageCount, int width, int height, int index, const QFileInfo& file)
        = 0;
    // Back to the fitted size without animation (a new image is shown).
    virtual void ResetZoom(MainViewModel* vm) = 0;
};

} // namespace mervane::ui
