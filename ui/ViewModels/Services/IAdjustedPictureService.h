// The picture on show with its effects applied, at full size, for the work that needs every pixel
// (copying, printing, converting, saving, the wallpaper) while an adjusted preview is on show. The
// effects layer implements it; the composition root hands it to the main view model, and the
// navigation's full picture asks it first. GUI thread only.
#pragma once

#include <QImage>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace mervane::ui {

class MainViewModel;

class IAdjustedPictureService
{
public:
    virtual ~IAdjustedPictureService() = default;

    // Whether the picture on show is an adjusted preview of a file.
    virtual bool IsAdjusted(MainViewModel* vm) const = 0;
    // The file on show adjusted at full size; null when it cannot be made (a message says so) or
    // another picture or other values are on show by the time it is ready.
    virtual QCoro::Task<QImage> FullAdjustedPictureAsync(MainViewModel* vm) = 0;
};

} // namespace mervane::ui
