// The settings window's view model: the settings its pages edit through plain two-way bindings
// (switches, sliders, the double-click list), copied back into the settings record as they change,
// the rounded values the slider pages show, and the back and forward commands of the window's tab
// history.
//
// Lifetime: the launcher creates it when the settings window opens (reading the settings as they are
// then) and puts it into MainViewModel.SettingsViewModel; the window's view starts it
// (InitializeNavigation, then SubscriptionSettingsUpdate) once it has loaded, and disposes it and
// clears the member when the window closes, so every opening starts from the current settings.
//
// Writing back (SubscriptionSettingsUpdate): each watched property delivers its current value at once
// and then every change, on the GUI thread. Most only change the settings record (the file follows
// with the next save, at the latest when the window closes); the two delete confirmations also save
// the file, one save after another. NavSpeed and ZoomSpeed are stored as given and shown rounded to
// two decimals (GetNavSpeed, GetZoomSpeed); SlideshowSpeed is stored rounded (GetSlideshowSpeed).
// IsBottomGalleryShownInHiddenUI and IsConstrainingBackgroundColor are only shown: their switches run
// settings toggles, which change and save the setting themselves (and keep these mirrors in step).
#pragma once

#include "core/Infrastructure/Command.h"
#include "core/Infrastructure/Property.h"

#include <QList>
#include <QMetaObject>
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

    MERVANE_PROPERTY(bool, IsShowingRecycleDialog, false)
    MERVANE_PROPERTY(bool, IsShowingPermanentDeletionDialog, false)
    MERVANE_PROPERTY(bool, IsBottomGalleryShownInHiddenUI, false)
    MERVANE_PROPERTY(bool, IsOpeningInSameWindow, false)
    MERVANE_PROPERTY(bool, IsShowingConfirmationOnEsc, false)
    MERVANE_PROPERTY(bool, IsStayingCentered, false)
    MERVANE_PROPERTY(bool, IsUsingTouchpad, false)
    MERVANE_PROPERTY(bool, IsConstrainingBackgroundColor, false)
    MERVANE_PROPERTY(bool, IsAvoidingZoomingOut, false)
    MERVANE_PROPERTY(bool, IsResettingZoomOnImageChange, false)
    MERVANE_PROPERTY(bool, IsZoomAnimated, false)
    MERVANE_PROPERTY(bool, IsShowingZoomPercentagePopup, false)
    MERVANE_PROPERTY(bool, IsShowingZoomPreviewer, false)
    MERVANE_PROPERTY(double, WindowMargin, 0)
    MERVANE_PROPERTY(double, NavSpeed, 0)
    MERVANE_READONLY_PROPERTY(double, GetNavSpeed, 0)
    MERVANE_PROPERTY(double, ZoomSpeed, 0)
    MERVANE_READONLY_PROPERTY(double, GetZoomSpeed, 0)
    MERVANE_PROPERTY(double, SlideshowSpeed, 0)
    MERVANE_READONLY_PROPERTY(double, GetSlideshowSpeed, 0)
    // The texts of the double-click actions (nothing, reset the zoom, toggle full screen) in the
    // language of the moment the view model was made.
    MERVANE_READONLY_PROPERTY(QStringList, MouseDoubleClickBehaviors)
    MERVANE_PROPERTY(int, MouseDoubleClickBehaviorIndex, 0)
    // Whether the tab history has a tab to go back or forward to (the settings view writes them).
    MERVANE_READONLY_PROPERTY(bool, IsBackEnabled, false)
    MERVANE_READONLY_PROPERTY(bool, IsForwardEnabled, false)
    // Run the view's go-back and go-forward steps; they do nothing while their flag is false or before
    // InitializeNavigation.
    Q_PROPERTY(mervane::core::Command* GoBackCommand READ GoBackCommand CONSTANT)
    Q_PROPERTY(mervane::core::Command* GoForwardCommand READ GoForwardCommand CONSTANT)

public:
    // Reads the current settings record and language.
    explicit SettingsViewModel(QObject* parent = nullptr);
    ~SettingsViewModel() override;

    core::Command* GoBackCommand() const { return m_goBack; }
    core::Command* GoForwardCommand() const { return m_goForward; }

    // The view's history steps, run by the two commands.
    void InitializeNavigation(std::function<void()> goBack, std::function<void()> goForward);
    // Starts copying the properties into the settings record (see the header comment).
    void SubscriptionSettingsUpdate();
    // Ends the copying and the commands' steps; the record keeps what was written.
    void Dispose();
    // Takes every value from the settings record again (after a reset) and tells the pages.
    void refreshFromSettings();
    bool isDisposed() const { return m_disposed; }

    // x rounded to two decimals, halves to the even neighbour; |x| >= 1e16 unchanged.
    static double roundToTwoDecimals(double x);

Q_SIGNALS:
    // The settings were put back to their defaults: the pages show them again.
    void refreshed();

private:
    void readSettings();
    template <typename Signal, typename Slot> void watch(Signal signal, Slot deliver);

    core::Command* m_goBack = nullptr;
    core::Command* m_goForward = nullptr;
    std::function<void()> m_goBackStep;
    std::function<void()> m_goForwardStep;
    QList<QMetaObject::Connection> m_subscriptions;
    bool m_disposed = false;
};

} // namespace mervane::ui
