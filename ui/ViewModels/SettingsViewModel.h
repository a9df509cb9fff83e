// The settings window's view model: the settings its pages show under the names the pages bind
// (each the setting itself, see SettingAlias), the rounded values the slider pages show, the texts of
// the double-click list, and the back and forward commands of the window's tab history.
//
// A write through a property is a write of the setting: the pages' switches and sliders change the
// settings record at once, and every other view of the setting follows. Most changes reach the file
// with the next save, at the latest when the window closes; the two delete confirmations save at
// once. The slideshow interval is stored rounded to two decimals; the navigation and zoom speeds are
// stored as given and shown rounded (GetNavSpeed, GetZoomSpeed, GetSlideshowSpeed). The settings that
// a command applies to the running program (same window, touchpad, background constrained to the
// image, the bottom gallery in the hidden interface) are written by that command; their switches run
// it instead of writing the property.
//
// Lifetime: the launcher creates it when the settings window opens and puts it into
// MainViewModel.SettingsViewModel; the window's view starts its history (InitializeNavigation) and
// disposes it when the window closes.
#pragma once

#include "core/Infrastructure/Command.h"
#include "core/Infrastructure/Property.h"
#include "ui/ViewModels/SettingAlias.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace mervane::ui {

class SettingsViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The tool-window launcher creates the settings view model.")

    // Write and save at once.
    Q_PROPERTY(bool IsShowingRecycleDialog READ IsShowingRecycleDialog WRITE setIsShowingRecycleDialog NOTIFY
            IsShowingRecycleDialogChanged FINAL)
    Q_PROPERTY(bool IsShowingPermanentDeletionDialog READ IsShowingPermanentDeletionDialog WRITE
            setIsShowingPermanentDeletionDialog NOTIFY IsShowingPermanentDeletionDialogChanged FINAL)
    MERVANE_SETTING_ALIAS(bool, IsBottomGalleryShownInHiddenUI, ShowBottomGalleryInHiddenUI)
    MERVANE_SETTING_ALIAS(bool, IsOpeningInSameWindow, OpenInSameWindow)
    MERVANE_SETTING_ALIAS(bool, IsShowingConfirmationOnEsc, ShowConfirmationOnEsc)
    MERVANE_SETTING_ALIAS(bool, IsStayingCentered, KeepCentered)
    MERVANE_SETTING_ALIAS(bool, IsUsingTouchpad, IsUsingTouchPad)
    MERVANE_SETTING_ALIAS(bool, IsConstrainingBackgroundColor, IsConstrainBackgroundColorEnabled)
    MERVANE_SETTING_ALIAS(bool, IsAvoidingZoomingOut, AvoidZoomingOut)
    MERVANE_SETTING_ALIAS(bool, IsResettingZoomOnImageChange, ResetZoomOnChange)
    MERVANE_SETTING_ALIAS(bool, IsZoomAnimated, IsZoomAnimated)
    MERVANE_SETTING_ALIAS(bool, IsShowingZoomPercentagePopup, IsShowingZoomPercentagePopup)
    MERVANE_SETTING_ALIAS(bool, IsShowingZoomPreviewer, IsShowingZoomPreviewer)
    MERVANE_SETTING_ALIAS(double, WindowMargin, Margin)
    MERVANE_SETTING_ALIAS(double, NavSpeed, NavSpeed)
    MERVANE_SETTING_ALIAS(double, ZoomSpeed, ZoomSpeed)
    MERVANE_SETTING_ALIAS(int, MouseDoubleClickBehaviorIndex, DoubleClickBehavior)
    // Stored rounded to two decimals.
    Q_PROPERTY(double SlideshowSpeed READ SlideshowSpeed WRITE setSlideshowSpeed NOTIFY SlideshowSpeedChanged FINAL)
    // The speeds rounded to two decimals, for the pages' value texts.
    Q_PROPERTY(double GetNavSpeed READ GetNavSpeed NOTIFY NavSpeedChanged FINAL)
    Q_PROPERTY(double GetZoomSpeed READ GetZoomSpeed NOTIFY ZoomSpeedChanged FINAL)
    Q_PROPERTY(double GetSlideshowSpeed READ GetSlideshowSpeed NOTIFY SlideshowSpeedChanged FINAL)
    // The texts of the double-click actions (nothing, reset the zoom, toggle full screen) in the
    // interface language: read when the view model is made and again on each language switch.
    MERVANE_READONLY_PROPERTY(QStringList, MouseDoubleClickBehaviors)
    // Whether the tab history has a tab to go back or forward to (the settings view writes them).
    MERVANE_READONLY_PROPERTY(bool, IsBackEnabled, false)
    MERVANE_READONLY_PROPERTY(bool, IsForwardEnabled, false)
    // Run the view's go-back and go-forward steps; they do nothing while their flag is false, before
    // InitializeNavigation or after Dispose.
    Q_PROPERTY(mervane::core::Command* GoBackCommand READ GoBackCommand CONSTANT FINAL)
    Q_PROPERTY(mervane::core::Command* GoForwardCommand READ GoForwardCommand CONSTANT FINAL)

public:
    // Reads the current language for the double-click texts.
    explicit SettingsViewModel(QObject* parent = nullptr);
    ~SettingsViewModel() override;

    // A language came into effect (the settings window's own language page switches it while the
    // window is open): the double-click texts are read again.
    void refreshTexts();

    bool IsShowingRecycleDialog() const;
    void setIsShowingRecycleDialog(bool on);
    bool IsShowingPermanentDeletionDialog() const;
    void setIsShowingPermanentDeletionDialog(bool on);
    double SlideshowSpeed() const;
    void setSlideshowSpeed(double seconds);
    double GetNavSpeed() const;
    double GetZoomSpeed() const;
    double GetSlideshowSpeed() const;

    core::Command* GoBackCommand() const { return m_goBack; }
    core::Command* GoForwardCommand() const { return m_goForward; }

    // The view's history steps, run by the two commands.
    void InitializeNavigation(std::function<void()> goBack, std::function<void()> goForward);
    // Ends the commands' steps.
    void Dispose();
    bool isDisposed() const { return m_disposed; }

    // x rounded to two decimals, halves to the even neighbour; |x| >= 1e16 unchanged.
    static double roundToTwoDecimals(double x);

Q_SIGNALS:
    void IsShowingRecycleDialogChanged();
    void IsShowingPermanentDeletionDialogChanged();
    void SlideshowSpeedChanged();

private:
    core::Command* m_goBack = nullptr;
    core::Command* m_goForward = nullptr;
    std::function<void()> m_goBackStep;
    std::function<void()> m_goForwardStep;
    bool m_disposed = false;
};

} // namespace mervane::ui
