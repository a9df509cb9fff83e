/*
 * Gives QML and other view-model code small interface actions and decisions, worked out from the
 * current settings and the MainViewModel passed in; the class keeps no state of its own. The
 * static actions do nothing on a null view model and pass their work on to the gallery or window
 * service, if there is one. Hover-fade values and button visibility are delegated to
 * HoverFadeRules. The repeat interval has a strict half that throws on unusable input and a
 * wrapper that catches this and falls back to the default.
 */
#include "ui/ViewModels/InterfaceState/UIHelper.h"

#include "core/Platform/IPlatformWindowService.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/InterfaceState/HoverFadeRules.h"
#include "ui/ViewModels/InterfaceState/PreviewModeLogic.h"
#include "ui/ViewModels/InterfaceState/ServiceCalls.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/Services/IGalleryService.h"

#include <QLoggingCategory>

#include <cmath>
#include <limits>
#include <stdexcept>

Q_DECLARE_LOGGING_CATEGORY(lcInterface)

namespace mervane::ui {
namespace {

// A duration holds at most this many seconds (64-bit count of 100-nanosecond ticks).
constexpr double kMaxDurationSeconds = 922337203685.4775807;
constexpr double kTicksPerSecond = 1e7;
constexpr double kTicksPerMillisecond = 1e4;

} // namespace

UIHelper::UIHelper(QObject* parent)
    : QObject(parent)
{ }

int UIHelper::fadeInMs() const
{
    return HoverFadeRules::kFadeInMs;
}

int UIHelper::fadeOutMs() const
{
    return HoverFadeRules::kFadeOutMs;
}

int UIHelper::hideDelayMs() const
{
    return HoverFadeRules::kHideDelayMs;
}

double UIHelper::opacityTolerance() const
{
    return HoverFadeRules::kOpacityTolerance;
}

void UIHelper::AddHoverBar(MainViewModel* vm)
{
    if (!vm || vm->HoverbarViewModel()->IsHoverBarCreated())
        return;
    // Set before the subscription starts, so a nested call made from there ends at the check
    // above.
    vm->HoverbarViewModel()->setIsHoverBarCreated(true);
    vm->MainWindow()->HoverBarSubscription();
}

void UIHelper::Center(MainViewModel* vm)
{
    if (!vm)
        return;
    if (ServiceCalls::IsFullGalleryOpen(vm)) {
        if (IGalleryService* gallery = vm->galleryService())
            gallery->CenterGallery();
        // Returns even without a gallery service: while the full gallery is open, the window is
        // not moved in its place.
        return;
    }
    if (core::IPlatformWindowService* window = vm->PlatformWindowService())
        window->CenterWindowOnScreen();
}

QCoro::Task<void> UIHelper::CenterAsync(MainViewModel* vm)
{
    // Nothing is awaited: QCoro tasks start at once, so the centring call has been made before the
    // caller receives the task.
    Center(vm);
    co_return;
}

QCoro::Task<void> UIHelper::ScrollToEndIfNecessary(MainViewModel* vm, bool last)
{
    if (!vm || !PreviewModeLogic::IsBottomGalleryVisible())
        co_return;
    if (IGalleryService* gallery = vm->galleryService()) {
        if (last)
            gallery->ScrollToEnd();
        else
            gallery->ScrollToHome();
    }
}

int UIHelper::buttonIntervalFor(double navSpeedSeconds)
{
    // Has to come first: every ordered comparison with NaN is false, so it would pass all the
    // range checks below and reach the cast to int, which is undefined for it.
    if (std::isnan(navSpeedSeconds))
        throw std::invalid_argument("NavSpeed is not a number.");
    // The absolute value also rejects both infinities and huge negative numbers, which therefore
    // throw instead of giving 0.
    if (std::abs(navSpeedSeconds) > kMaxDurationSeconds)
        throw std::overflow_error("NavSpeed is too large for a duration.");
    // Whole ticks first, as a duration would hold it, so 0.3 s is 300 ms and not 299.
    const double ticks = std::round(navSpeedSeconds * kTicksPerSecond);
    // Part milliseconds are dropped: 0.0019 s is 19000 ticks, or 1.9 ms, and gives 1.
    const double milliseconds = std::trunc(ticks / kTicksPerMillisecond);
    // Catches positive values under one millisecond as well as zero and negatives: 0.0005 s is
    // 5000 ticks, 0.5 ms, and gives 0.
    if (milliseconds <= 0)
        return 0;
    // Must precede the cast, since converting a double outside the int range is undefined; 3000000
    // s would be 3000000000 ms, more than a 32-bit int holds.
    if (milliseconds >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(milliseconds);
}

int UIHelper::buttonInterval() const
{
    try {
        return buttonIntervalFor(settings::ui().NavSpeed);
    } catch (const std::exception& error) {
        qCWarning(lcInterface) << "Unusable NavSpeed:" << error.what();
        // A throw from inside this handler would leave the method, so the default itself must be a
        // usable value.
        return buttonIntervalFor(core::UIProperties {}.NavSpeed);
    }
}

bool UIHelper::shouldShowButton(
    MainViewModel* vm, bool showInPreviewMode, bool needsNavigation, bool hasSecondControl) const
{
    // The result is a snapshot with no change signal, so a QML binding on this call is evaluated
    // again only when something else it reads changes.
    HoverButtonInputs in;
    in.ShowAltInterfaceButtons = settings::ui().ShowAltInterfaceButtons;
    in.PreviewMode = settings::ui().PreviewMode;
    in.IsFullGalleryOpen = ServiceCalls::IsFullGalleryOpen(vm);
    in.CanNavigate = ServiceCalls::CanNavigate(vm);
    in.Count = ServiceCalls::GetCount(vm);
    return HoverFadeRules::ShouldShowButton(in, showInPreviewMode, needsNavigation, hasSecondControl);
}

bool UIHelper::isCommandAllowed(const QString& name, bool previewMode) const
{
    return PreviewModeLogic::IsShortcutFunctionAllowed(name, previewMode);
}

} // namespace mervane::ui
