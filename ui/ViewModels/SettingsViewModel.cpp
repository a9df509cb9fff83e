/*
 * Puts the settings window's properties on top of the one shared settings record. A setter here
 * writes the record and emits nothing itself; the record's change signal, relayed by the
 * constructor's connections, is what tells the bindings. The back and forward commands exist from
 * construction, but their steps come later through InitializeNavigation and are dropped by
 * Dispose.
 */
#include "ui/ViewModels/SettingsViewModel.h"

#include "core/Config/SettingsManager.h"
#include "core/Infrastructure/Async.h"
#include "core/Localization/TranslationManager.h"

#include <cmath>

namespace mervane::ui {
namespace {

core::UserSettings& stored()
{
    return core::UserSettings::instance();
}

void startSettingsSave()
{
    // The store runs saves one after another, each with the record as it is when its turn comes.
    core::runContained(core::SettingsManager::SaveSettingsAsync(), {}, QString());
}

} // namespace

SettingsViewModel::SettingsViewModel(QObject* parent)
    : QObject(parent)
{
    refreshTexts();
    connect(&stored(), &core::UserSettings::ShowRecycleConfirmationChanged, this,
        &SettingsViewModel::IsShowingRecycleDialogChanged);
    connect(&stored(), &core::UserSettings::ShowPermanentDeletionConfirmationChanged, this,
        &SettingsViewModel::IsShowingPermanentDeletionDialogChanged);
    connect(&stored(), &core::UserSettings::SlideShowTimerChanged, this, &SettingsViewModel::SlideshowSpeedChanged);

    // The flag and the step are tested on each run, not when the command is made, so the view can
    // supply or change them afterwards.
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

void SettingsViewModel::refreshTexts()
{
    setMouseDoubleClickBehaviors({ core::TranslationManager::GetTranslation(QStringLiteral("None")),
        core::TranslationManager::GetTranslation(QStringLiteral("ResetZoom")),
        core::TranslationManager::GetTranslation(QStringLiteral("ToggleFullscreen")) });
}

bool SettingsViewModel::IsShowingRecycleDialog() const
{
    return stored().ShowRecycleConfirmation();
}

void SettingsViewModel::setIsShowingRecycleDialog(bool on)
{
    // Writing back the value already held starts no save.
    if (on == IsShowingRecycleDialog())
        return;
    // The record must change before the save is started, since the save writes what the record
    // holds.
    stored().setShowRecycleConfirmation(on);
    startSettingsSave();
}

bool SettingsViewModel::IsShowingPermanentDeletionDialog() const
{
    return stored().ShowPermanentDeletionConfirmation();
}

void SettingsViewModel::setIsShowingPermanentDeletionDialog(bool on)
{
    if (on == IsShowingPermanentDeletionDialog())
        return;
    stored().setShowPermanentDeletionConfirmation(on);
    startSettingsSave();
}

double SettingsViewModel::SlideshowSpeed() const
{
    return stored().SlideShowTimer();
}

void SettingsViewModel::setSlideshowSpeed(double seconds)
{
    stored().setSlideShowTimer(roundToTwoDecimals(seconds));
}

double SettingsViewModel::GetNavSpeed() const
{
    return roundToTwoDecimals(stored().NavSpeed());
}

double SettingsViewModel::GetZoomSpeed() const
{
    return roundToTwoDecimals(stored().ZoomSpeed());
}

double SettingsViewModel::GetSlideshowSpeed() const
{
    // Rounded again on reading, because a value that did not come through setSlideshowSpeed may
    // have more decimals.
    return roundToTwoDecimals(stored().SlideShowTimer());
}

void SettingsViewModel::InitializeNavigation(std::function<void()> goBack, std::function<void()> goForward)
{
    // After Dispose new steps are refused, so nothing they capture is kept here.
    if (m_disposed)
        return;
    m_goBackStep = std::move(goBack);
    m_goForwardStep = std::move(goForward);
}

void SettingsViewModel::Dispose()
{
    // Releases whatever the steps captured. A second call changes nothing, so the destructor can
    // repeat the view's call.
    m_goBackStep = nullptr;
    m_goForwardStep = nullptr;
    m_disposed = true;
}

// 0.125 becomes 12.5, then 12, and gives 0.12; 0.375 becomes 37.5, then 38, and gives 0.38.
double SettingsViewModel::roundToTwoDecimals(double x)
{
    // The negated test also catches NaN, which compares false with everything. Doubles this large
    // have no fraction left to round.
    if (!(std::abs(x) < 1e16))
        return x;
    // nearbyint rounds halves to even in the default rounding mode.
    return std::nearbyint(x * 100) / 100;
}

} // namespace mervane::ui
