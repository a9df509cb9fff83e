// What the navigation layer works with beyond the view models: the decoder, the folder watcher, the
// process information of the single-instance pipe, the history that another layer supplies, and
// whether a navigation key is being held. The composition root fills it in once at
// start-up; tests replace parts of it. Anything left empty is a step that is skipped. GUI thread.
#pragma once

#include "core/Imaging/ImageModel.h"
#include "core/Platform/IFolderWatcher.h"
#include "core/Platform/IInstanceService.h"

#include <QFileInfo>

#include <functional>
#include <stop_token>

// moc cannot parse the coroutine library's concepts.
#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

namespace mervane::ui {

class INavigationHistory;

struct NavigationEnvironment
{
    // Decodes one file on whatever thread calls it; never fails (a failed decode is the error model).
    // A picture larger than the screen gets its display copy, and keeps its full-resolution pixels
    // only as far as `keepFullResolution` allows (unset: always).
    using Decoder = std::function<core::ImageModelPtr(
        const QFileInfo& file, std::stop_token stop, const core::FullResolutionAllowance& keepFullResolution)>;

    Decoder decode;
    core::FolderWatcherFactory makeFolderWatcher;
    const core::IInstanceService* instances = nullptr;
    INavigationHistory* history = nullptr;
    // True while a navigation key repeats because it is held down (the keyboard's state when unset).
    std::function<bool()> isKeyHeldDown;

    // The environment in force (decode is the program's decoder until one is set).
    static NavigationEnvironment& current();
    // The program's decoder: files from downloads and extracted archives are decoded as untrusted;
    // display copies are made for the screen DisplayCopies knows.
    static core::ImageModelPtr defaultDecode(
        const QFileInfo& file, std::stop_token stop, const core::FullResolutionAllowance& keepFullResolution);
    // Back to the program's decoder and nothing else (tests).
    static void reset();

    // The decoder in force: the one set, else the program's.
    static Decoder decoderInForce();
    // Decodes one file with the decoder in force (the program's when none is set), on the calling
    // thread: what the preloader's workers run.
    static core::ImageModelPtr decodeNow(
        const QFileInfo& file, std::stop_token stop, const core::FullResolutionAllowance& keepFullResolution);
    // The same on the thread pool, with the decoder in force when it is called and a private copy
    // of the file record: the one way a navigation decodes a file itself. Without an allowance the
    // full picture is kept when it fits the preload cache's whole budget.
    static QCoro::Task<core::ImageModelPtr> decodeOnPool(
        const QFileInfo& file, std::stop_token stop = {}, core::FullResolutionAllowance keepFullResolution = {});
    // Keeps every full picture (work that needs every pixel).
    static core::FullResolutionAllowance alwaysFullResolution();
    // Keeps no full picture that has a display copy: the picture is drawn from its copy (a JPEG
    // decoded reduced, straight to it) and read in full when the view is zoomed past it.
    static core::FullResolutionAllowance displayCopyOnly();
    // Keeps a full picture that fits the preload cache's whole budget (a picture shown first).
    static core::FullResolutionAllowance withinFullResolutionBudget();

    bool keyHeld() const;
};

} // namespace mervane::ui
