// The first image of a process (the command-line argument, or the last file of the previous run) and
// the open-last-file command. An existing image file takes the short road: its header is read without
// decoding the pixels (so the window can take its size and large images show the loading indicator at
// once), then the folder is listed and the image decoded side by side; the image is shown as soon as
// it is decoded, without waiting for the listing. Everything else goes to the loaders of
// NavigationManager. GUI thread.
#pragma once

#include "core/Imaging/ImageModel.h"

#include <QFileInfo>
#include <QFuture>
#include <QSize>
#include <QString>

#include <optional>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace mervane::ui {

class MainViewModel;

class QuickLoad
{
public:
    // lastFile: the text is StartUp.LastFile (start-up only); handed to the iterator, which then
    // keeps a remembered folder tree as the list. Failures end in the recovery, never in a stuck
    // loading indicator.
    static QCoro::Task<void> QuickLoadAsync(MainViewModel* vm, QString path, bool lastFile);

    // What the header read tells: pixel size (0 by 0 when it cannot be read) and orientation.
    struct Probe
    {
        QSize Size;
        std::optional<core::ExifOrientation> Orientation;
    };

    // Reads the file's header on the calling thread (a worker).
    static Probe readHeader(const QFileInfo& file);

    // Starts reading the header of, and decoding, the image file a process was started with while
    // its window is still being built; the next QuickLoadAsync takes the result when it is for the
    // same path, and drops it otherwise. Does nothing for anything but a plain image file, or while
    // images are shown side by side.
    static void Prefetch(const QString& path);

    // More than this many pixels (strictly) shows the loading indicator at once.
    static constexpr qint64 LargeImagePixels = 5'000'000;

private:
    using Decoded = std::optional<QFuture<core::ImageModelPtr>>;
    static QCoro::Task<void> SingeImageLoadingAsync(
        MainViewModel* vm, QFileInfo file, Probe probe, bool lastFile, Decoded decoded);
    static QCoro::Task<void> SideBySideLoadingAsync(MainViewModel* vm, QFileInfo file, Probe probe, bool lastFile);
    static QCoro::Task<core::ImageModelPtr> SetSingleImageAsync(
        MainViewModel* vm, QFileInfo file, Probe probe, Decoded decoded);
    static void SetOrvixerValues(MainViewModel* vm, const core::ImageModel& model, const QFileInfo& file);
    static QCoro::Task<void> StartPreloaderAndGalleryAsync(
        MainViewModel* vm, core::ImageModelPtr model, QFileInfo file);
    static QCoro::Task<void> EnsurePreviewWindowStateAfterShowAsync(MainViewModel* vm);
};

} // namespace mervane::ui
