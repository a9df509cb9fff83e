// The adjusted picture at full resolution, for the work that needs every pixel while an adjusted
// preview is on show: saving (the effects view's Save and Save as, and the main Save and Save as),
// copying and the wallpaper (both through UpdateImage::FullPictureAsync). The file on show is
// decoded upright and adjusted with the values of the preview (OrvixerModel.EffectConfig) on a
// worker, the loading indicator on meanwhile; nothing here runs for a picture without adjustments.
// A result is used only while the same file and the same values are on show, so one file's
// adjusted pixels never reach another. GUI thread.
#pragma once

#include "core/Effects/ImageEffectConfig.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include <optional>

namespace mervane::ui {

class MainViewModel;

class EffectsRendering
{
public:
    // The adjustments of the picture on show, when it is an adjusted preview of a file.
    static std::optional<core::ImageEffectConfig> adjustmentsOf(MainViewModel* vm);

    // The file on show adjusted at full size; null when it cannot be made (a message says so) or
    // another picture or other values are on show by the time it is ready.
    static QCoro::Task<QImage> FullPictureAsync(MainViewModel* vm);

    // The adjusted picture of `source` (the file on show) written to `destination` by the safe
    // writer, with the view's turn and mirror and the source's metadata. A failure says so in the
    // window. True when the destination now holds it.
    static QCoro::Task<bool> SaveAsync(QString source, QString destination, MainViewModel* vm);

    // Save in place: the question before the file on show is replaced (in the window of `context`;
    // for a file with several frames or pages, one that offers Save as), the save, then the saved
    // file shown. Without a save-target service nothing is saved.
    static QCoro::Task<bool> SaveOverAsync(MainViewModel* vm, QPointer<QObject> context);
    // Save as: the save dialog in the window of `context`, then the save.
    static QCoro::Task<bool> SaveAsAsync(MainViewModel* vm, QPointer<QObject> context);

private:
    // After the file on show was written: shown as saved.
    static QCoro::Task<void> showSaved(MainViewModel* vm, QString path);
};

} // namespace mervane::ui
