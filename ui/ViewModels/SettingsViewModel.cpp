#include "ui/ViewModels/SettingsViewModel.h"

#include "core/Infrastructure/Async.h"
#include "core/Localization/TranslationManager.h"
#include "ui/ViewModels/CurrentSettings.h"

#include <cmath>

namespace mervane::ui {
namespace {

void startSettingsSave()
{
    // The store runs saves one after another, each with the record as it is when its turn comes.
    core::runContained(core::SettingsManager::SaveSettingsAsync(), {}, QString());
}

} // namespace

SettingsViewModel::SettingsViewModel(QObject* parent)
    : QObject(parent)
{
    readSettings();
    m_MouseDoubleClickBehaviors = { core::TranslationManager::GetTranslation(QStringLiteral("None")),
        core::TranslationManager::GetTranslation(QStringLiteral("ResetZoom")),
        core::TranslationManager::GetTranslation(QStringLiteral("ToggleFullscreen")) };

    m_goBack = new core::Command(QStringLiteral("GoBack"), core::Command::sync([this](const QVariant&) {
        if (!m_disposed && m_IsBackEnabled && m_goBackStep)
            m_goBackStep();
    }),
        this);
    m_goForward = new core::Command(QStringLiteral("GoForward"), core::Command::sync([this](const QVariant&) {
        if (!m_disposed && m_IsForwardEnabled && m_goForwardStep)
            m_goForwardStep();
    }),
        this);
}

SettingsViewModel::~SettingsViewModel()
{
    Dispose();
}

void SettingsViewModel::InitializeNavigation(std::function<void()> goBack, std::function<void()> goForward)
{
    if (m_disposed)
        return;
    m_goBackStep = std::move(goBack);
    m_goForwardStep = std::move(goForward);
}

template <typename Signal, typename Slot> void SettingsViewModel::watch(Signal signal, Slot deliver)
{
    // The current value first, then every change.
    deliver();
    m_subscriptions << connect(this, signal, this, deliver);
}

void SettingsViewModel::SubscriptionSettingsUpdate()
{
    if (m_disposed || !m_subscriptions.isEmpty())
        return;
    watch(&SettingsViewModel::NavSpeedChanged, [this] {
        settings::ui().NavSpeed = m_NavSpeed;
        setGetNavSpeed(roundToTwoDecimals(m_NavSpeed));
    });
    watch(&SettingsViewModel::ZoomSpeedChanged, [this] {
        settings::zoom().ZoomSpeed = m_ZoomSpeed;
        setGetZoomSpeed(roundToTwoDecimals(m_ZoomSpeed));
    });
    watch(&SettingsViewModel::SlideshowSpeedChanged, [this] {
        const double rounded = roundToTwoDecimals(m_SlideshowSpeed);
        settings::ui().SlideShowTimer = rounded;
        setGetSlideshowSpeed(rounded);
    });
    watch(&SettingsViewModel::IsShowingPermanentDeletionDialogChanged, [this] {
        settings::ui().ShowPermanentDeletionConfirmation = m_IsShowingPermanentDeletionDialog;
        startSettingsSave();
    });
    watch(&SettingsViewModel::IsShowingRecycleDialogChanged, [this] {
        settings::ui().ShowRecycleConfirmation = m_IsShowingRecycleDialog;
        startSettingsSave();
    });
    watch(&SettingsViewModel::IsResettingZoomOnImageChangeChanged,
        [this] { settings::zoom().ResetZoomOnChange = m_IsResettingZoomOnImageChange; });
    watch(&SettingsViewModel::IsAvoidingZoomingOutChanged,
        [this] { settings::zoom().AvoidZoomingOut = m_IsAvoidingZoomingOut; });
    watch(&SettingsViewModel::IsZoomAnimatedChanged, [this] { settings::zoom().IsZoomAnimated = m_IsZoomAnimated; });
    watch(&SettingsViewModel::IsShowingZoomPercentagePopupChanged,
        [this] { settings::zoom().IsShowingZoomPercentagePopup = m_IsShowingZoomPercentagePopup; });
    watch(&SettingsViewModel::IsShowingZoomPreviewerChanged,
        [this] { settings::zoom().IsShowingZoomPreviewer = m_IsShowingZoomPreviewer; });
    watch(&SettingsViewModel::IsUsingTouchpadChanged, [this] { settings::zoom().IsUsingTouchPad = m_IsUsingTouchpad; });
    watch(&SettingsViewModel::IsStayingCenteredChanged,
        [this] { settings::window().KeepCentered = m_IsStayingCentered; });
    watch(&SettingsViewModel::IsShowingConfirmationOnEscChanged,
        [this] { settings::ui().ShowConfirmationOnEsc = m_IsShowingConfirmationOnEsc; });
    watch(&SettingsViewModel::IsOpeningInSameWindowChanged,
        [this] { settings::ui().OpenInSameWindow = m_IsOpeningInSameWindow; });
    watch(&SettingsViewModel::WindowMarginChanged, [this] { settings::window().Margin = m_WindowMargin; });
    watch(&SettingsViewModel::MouseDoubleClickBehaviorIndexChanged,
        [this] { settings::ui().DoubleClickBehavior = m_MouseDoubleClickBehaviorIndex; });
}

void SettingsViewModel::readSettings()
{
    const core::UIProperties& ui = settings::ui();
    const core::WindowProperties& window = settings::window();
    const core::Zoom& zoom = settings::zoom();
    setIsShowingRecycleDialog(ui.ShowRecycleConfirmation);
    setIsShowingPermanentDeletionDialog(ui.ShowPermanentDeletionConfirmation);
    setIsBottomGalleryShownInHiddenUI(settings::gallery().ShowBottomGalleryInHiddenUI);
    setIsOpeningInSameWindow(ui.OpenInSameWindow);
    setIsShowingConfirmationOnEsc(ui.ShowConfirmationOnEsc);
    setIsStayingCentered(window.KeepCentered);
    setIsUsingTouchpad(zoom.IsUsingTouchPad);
    setIsConstrainingBackgroundColor(ui.IsConstrainBackgroundColorEnabled);
    setIsAvoidingZoomingOut(zoom.AvoidZoomingOut);
    setIsResettingZoomOnImageChange(zoom.ResetZoomOnChange);
    setIsZoomAnimated(zoom.IsZoomAnimated);
    setIsShowingZoomPercentagePopup(zoom.IsShowingZoomPercentagePopup);
    setIsShowingZoomPreviewer(zoom.IsShowingZoomPreviewer);
    setWindowMargin(window.Margin);
    setNavSpeed(ui.NavSpeed);
    setZoomSpeed(zoom.ZoomSpeed);
    setSlideshowSpeed(ui.SlideShowTimer);
    setMouseDoubleClickBehaviorIndex(ui.DoubleClickBehavior);
}

void SettingsViewModel::refreshFromSettings()
{
    if (m_disposed)
        return;
    readSettings();
    Q_EMIT refreshed();
}

void SettingsViewModel::Dispose()
{
    for (const QMetaObject::Connection& subscription : std::as_const(m_subscriptions))
        disconnect(subscription);
    m_subscriptions.clear();
    m_goBackStep = nullptr;
    m_goForwardStep = nullptr;
    m_disposed = true;
}

double SettingsViewModel::roundToTwoDecimals(double x)
{
    if (!(std::abs(x) < 1e16))
        return x;
    // nearbyint rounds halves to even in the default rounding mode.
    return std::nearbyint(x * 100) / 100;
}

} // namespace mervane::ui
