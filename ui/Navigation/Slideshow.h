// Advances the viewer to the next image at a fixed interval. Starting it goes full screen, closes the
// menus, hides the gallery and keeps the display awake; every tick is an ordinary step forward, so
// looping, TIFF pages and the navigation guards apply as they do to the next key. Stopping restores
// the window mode the slideshow started from and always releases the display. GUI thread.
#pragma once

#include <chrono>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

class QTimer;

namespace mervane::ui {

class MainViewModel;

class Slideshow
{
public:
    // A timer exists and runs.
    static bool IsRunning();
    // Starts with the interval of UIProperties.SlideShowTimer.
    static QCoro::Task<void> StartSlideshow(MainViewModel* vm);
    // Starts with `milliseconds` when above 0, else with the setting's interval. A second start while
    // running stops the slideshow, unless it comes from a key held down.
    static QCoro::Task<void> StartSlideshow(MainViewModel* vm, int milliseconds);
    static void StopSlideshow(MainViewModel* vm);

    // The interval of the running slideshow (tests).
    static std::chrono::milliseconds interval();
    // The timer of the running slideshow, or null (tests).
    static QTimer* timer();
};

} // namespace mervane::ui
