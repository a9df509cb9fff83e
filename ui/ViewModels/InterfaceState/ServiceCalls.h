// The interface logic's calls into the services of other layers, each skipped when the root has no
// such service (the layer is not part of the program): nothing to navigate, size, load or scroll then.
#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

namespace mervane::ui {

class MainViewModel;

class ServiceCalls
{
public:
    static bool CanNavigate(MainViewModel* vm);
    static int GetCount(MainViewModel* vm);
    static int GetCurrentIndex(MainViewModel* vm);
    static void SetSize(MainViewModel* vm);
    static QCoro::Task<void> SetSizeAsync(MainViewModel* vm);
    static void SetTitle(MainViewModel* vm);
    static bool IsFullGalleryOpen(MainViewModel* vm);
    // Starts loading the gallery for the folder of the current file without waiting for it; its
    // failures are logged and go no further.
    static void StartGalleryLoad(MainViewModel* vm);
    static QCoro::Task<void> SaveSettingsAsync();
    // The loaded language's text for a key (empty when no language is loaded).
    static QString Text(const char* key);
};

} // namespace mervane::ui
