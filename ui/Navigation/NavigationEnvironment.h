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

namespace mervane::ui {

class INavigationHistory;

struct NavigationEnvironment
{
    // Decodes one file on whatever thread calls it; never fails (a failed decode is the error model).
    using Decoder = std::function<core::ImageModelPtr(const QFileInfo& file, std::stop_token stop)>;

    Decoder decode;
    core::FolderWatcherFactory makeFolderWatcher;
    const core::IInstanceService* instances = nullptr;
    INavigationHistory* history = nullptr;
    // True while a navigation key repeats because it is held down (the keyboard's state when unset).
    std::function<bool()> isKeyHeldDown;

    // The environment in force (decode is the program's decoder until one is set).
    static NavigationEnvironment& current();
    // The program's decoder: files from downloads and extracted archives are decoded as untrusted.
    static core::ImageModelPtr defaultDecode(const QFileInfo& file, std::stop_token stop);
    // Back to the program's decoder and nothing else (tests).
    static void reset();

    bool keyHeld() const;
};

} // namespace mervane::ui
