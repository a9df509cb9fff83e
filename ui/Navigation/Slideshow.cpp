/*
 * Runs the slideshow from one process-wide timer whose ticks ask NavigationManager for a step
 * forward. A start has two stages: InitiateAndStart checks that navigation is possible and makes
 * the timer, then Start sets the interval, starts the timer and changes the window. StopSlideshow
 * drops the timer first, then undoes the window mode, gallery and screensaver changes. Both ends
 * use the record behind state(), so the window mode noted at the start is at hand for the stop.
 */
#include "ui/Navigation/Slideshow.h"

#include "core/Infrastructure/Async.h"
#include "core/Navigation/SlideshowInterval.h"
#include "core/Platform/IPlatformSpecificService.h"
#include "core/Platform/IPlatformWindowService.h"
#include "ui/Navigation/NavigationEnvironment.h"
#include "ui/Navigation/NavigationManager.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/InterfaceState/MenuManager.h"
#include "ui/ViewModels/InterfaceState/PreviewModeLogic.h"
#include "ui/ViewModels/MainViewModel.h"

#include <QPointer>
#include <QTimer>

#include <memory>

namespace mervane::ui {
namespace {

// The window mode a slideshow started from, restored when it ends.
enum class WindowMode { Normal, Maximized, Fullscreen };

struct State
{
    std::unique_ptr<QTimer> timer;
    WindowMode startedFrom = WindowMode::Normal;
    QPointer<MainViewModel> vm;
};

// Created at the first call and kept until the process ends, so the static methods share one
// slideshow.
State& state()
{
    static State s;
    return s;
}

// Makes the timer; false when the caller should not go on to start.
bool InitiateAndStart(MainViewModel* vm)
{
    if (!NavigationManager::CanNavigate(vm))
        return false;
    State& s = state();
    if (s.timer && !s.timer->isActive())
        return true;
    // A stopped timer has already returned true above, so this timer is running. Both outcomes
    // return false: a start while running never goes on to Start.
    if (s.timer) {
        // A second request ends the slideshow; a held key's repeats do not.
        if (!NavigationEnvironment::current().keyHeld())
            Slideshow::StopSlideshow(vm);
        return false;
    }
    s.timer = std::make_unique<QTimer>();
    s.vm = vm;
    // The lambda captures nothing and looks the view model up at each tick; once that is destroyed
    // the QPointer is null and the tick does nothing.
    QObject::connect(s.timer.get(), &QTimer::timeout, [] {
        // Each tick is an ordinary step; a step that fails ends only that step.
        if (MainViewModel* target = state().vm)
            core::runContained(NavigationManager::Navigate(true, target), {}, QString());
    });
    return true;
}

// Needs the timer made by InitiateAndStart, so it is called only after that returned true.
QCoro::Task<void> Start(MainViewModel* vm, std::chrono::milliseconds interval)
{
    State& s = state();
    QPointer<MainViewModel> alive(vm);
    s.timer->setInterval(interval);
    // The timer repeats and fires first after one full interval, so the current image keeps its
    // whole turn.
    s.timer->start();
    if (core::IPlatformSpecificService* platform = vm->PlatformService())
        platform->DisableScreensaver();
    MenuManager::CloseMenus(vm);
    const core::WindowProperties& window = settings::window();
    // Read before full screen is requested below, or the show's own full screen would be taken for
    // the user's mode. Full screen is tested first and wins when the window is flagged as
    // maximized too.
    s.startedFrom = window.Fullscreen ? WindowMode::Fullscreen
        : window.Maximized            ? WindowMode::Maximized
                                      : WindowMode::Normal;
    if (PreviewModeLogic::IsBottomGalleryVisible() || vm->Gallery()->IsFullGalleryOpen())
        vm->Gallery()->setGalleryMode(GalleryMode::BottomToClosed);
    // Full screen for the show, without making it the saved window mode.
    if (s.startedFrom != WindowMode::Fullscreen) {
        if (core::IPlatformWindowService* service = vm->PlatformWindowService()) {
            auto fullscreenTask = service->Fullscreen(false);
            co_await std::move(fullscreenTask);
        }
    }
    Q_UNUSED(alive);
}

} // namespace

bool Slideshow::IsRunning()
{
    return state().timer && state().timer->isActive();
}

QCoro::Task<void> Slideshow::StartSlideshow(MainViewModel* vm)
{
    // 0 stands for no interval of the caller's own, so the setting decides.
    auto startSlideshowTask = StartSlideshow(vm, 0);
    co_await std::move(startSlideshowTask);
}

QCoro::Task<void> Slideshow::StartSlideshow(MainViewModel* vm, int milliseconds)
{
    if (!InitiateAndStart(vm))
        co_return;
    auto startTask = Start(vm, core::SlideshowInterval::choose(milliseconds, settings::ui().SlideShowTimer));
    co_await std::move(startTask);
}

void Slideshow::StopSlideshow(MainViewModel* vm)
{
    State& s = state();
    if (!s.timer)
        return;
    // Must come before s.vm is cleared below; a caller without a view model gets the one the
    // slideshow was started with.
    if (!vm)
        vm = s.vm;
    // The record is emptied before the window calls, so IsRunning() is already false while they
    // run and a nested stop returns at the check above.
    s.timer->stop();
    s.timer.reset();
    s.vm = nullptr;
    if (!vm)
        return;
    // Back to the window mode the slideshow started from.
    if (core::IPlatformWindowService* service = vm->PlatformWindowService()) {
        // A show started from full screen matches neither branch, and the window stays full
        // screen.
        if (s.startedFrom == WindowMode::Normal) {
            core::runContained(service->Restore(), {}, QString());
            if (settings::window().AutoFit)
                service->CenterWindowOnScreen();
        } else if (s.startedFrom == WindowMode::Maximized) {
            core::runContained(service->Maximize(false), {}, QString());
        }
    }
    if (PreviewModeLogic::IsBottomGalleryVisible())
        vm->Gallery()->setGalleryMode(GalleryMode::ClosedToBottom);
    if (core::IPlatformSpecificService* platform = vm->PlatformService())
        platform->EnableScreensaver();
}

std::chrono::milliseconds Slideshow::interval()
{
    return state().timer ? std::chrono::milliseconds(state().timer->interval()) : std::chrono::milliseconds(0);
}

QTimer* Slideshow::timer()
{
    return state().timer.get();
}

} // namespace mervane::ui
