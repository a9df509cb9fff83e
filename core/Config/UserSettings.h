// The settings that the interface shows and changes, one notifying property per setting, named after
// its key in UserSettings.json. The values live in the one AppSettings record of SettingsManager: a
// getter reads the record, a setter writes it and announces the change. Every switch, menu tick and
// command binds to and writes these properties; view models that show a setting under another name
// forward to them (SettingAlias), so there is one value and one change signal per setting.
//
// A write that goes around the setters (a reset or a load replacing the whole record) is announced by
// announceChanges(): every property whose value differs from the one last announced notifies. The
// settings store calls it after it replaces the record. Geometry, the last file and the version are
// no settings of the interface and are not listed.
//
// GUI thread only, as the record.
#pragma once

#include "core/Config/AppSettings.h"

#include <QObject>
#include <QString>

// The listed settings: type, section of the record, key.
#define MERVANE_USER_SETTINGS(X)                                                                                       \
    X(QString, UIProperties, UserLanguage)                                                                             \
    X(bool, UIProperties, ShowInterface)                                                                               \
    X(bool, UIProperties, PreviewMode)                                                                                 \
    X(bool, UIProperties, ShowAltInterfaceButtons)                                                                     \
    X(bool, UIProperties, ShowBottomNavBar)                                                                            \
    X(bool, UIProperties, ShowHoverNavigationBar)                                                                      \
    X(bool, UIProperties, IsTaskbarProgressEnabled)                                                                    \
    X(double, UIProperties, NavSpeed)                                                                                  \
    X(bool, UIProperties, Looping)                                                                                     \
    X(int, UIProperties, BgColorChoice)                                                                                \
    X(double, UIProperties, SlideShowTimer)                                                                            \
    X(bool, UIProperties, OpenInSameWindow)                                                                            \
    X(bool, UIProperties, ShowConfirmationOnEsc)                                                                       \
    X(bool, UIProperties, ShowRecycleConfirmation)                                                                     \
    X(bool, UIProperties, ShowPermanentDeletionConfirmation)                                                           \
    X(bool, UIProperties, IsConstrainBackgroundColorEnabled)                                                           \
    X(bool, UIProperties, ShowPrintPreview)                                                                            \
    X(bool, UIProperties, ShowSetAsWallpaper)                                                                          \
    X(int, UIProperties, DoubleClickBehavior)                                                                          \
    X(bool, WindowProperties, AutoFit)                                                                                 \
    X(bool, WindowProperties, TopMost)                                                                                 \
    X(bool, WindowProperties, KeepCentered)                                                                            \
    X(double, WindowProperties, Margin)                                                                                \
    X(bool, Theme, Dark)                                                                                               \
    X(int, Theme, ColorTheme)                                                                                          \
    X(bool, Theme, UseSystemTheme)                                                                                     \
    X(bool, Theme, GlassTheme)                                                                                         \
    X(bool, Gallery, IsBottomGalleryShown)                                                                             \
    X(bool, Gallery, ShowBottomGalleryInHiddenUI)                                                                      \
    X(double, Gallery, BottomGalleryItemSize)                                                                          \
    X(double, Gallery, ExpandedGalleryItemSize)                                                                        \
    X(QString, Gallery, FullGalleryStretchMode)                                                                        \
    X(QString, Gallery, BottomGalleryStretchMode)                                                                      \
    X(bool, ImageScaling, StretchImage)                                                                                \
    X(bool, ImageScaling, IsScalingSetToNearestNeighbor)                                                               \
    X(bool, ImageScaling, ShowImageSideBySide)                                                                         \
    X(int, Sorting, SortPreference)                                                                                    \
    X(bool, Sorting, Ascending)                                                                                        \
    X(bool, Sorting, IncludeSubDirectories)                                                                            \
    X(double, Zoom, ZoomSpeed)                                                                                         \
    X(bool, Zoom, AvoidZoomingOut)                                                                                     \
    X(bool, Zoom, ResetZoomOnChange)                                                                                   \
    X(bool, Zoom, IsZoomAnimated)                                                                                      \
    X(bool, Zoom, CtrlZoom)                                                                                            \
    X(bool, Zoom, IsShowingZoomPercentagePopup)                                                                        \
    X(bool, Zoom, IsShowingZoomPreviewer)                                                                              \
    X(bool, Zoom, HorizontalReverseScroll)                                                                             \
    X(bool, Zoom, ScrollEnabled)                                                                                       \
    X(bool, Zoom, IsUsingTouchPad)                                                                                     \
    X(bool, StartUp, OpenLastFile)                                                                                     \
    X(bool, Navigation, IsFileWatcherEnabled)                                                                          \
    X(bool, Navigation, IsNavigatingFileHistory)                                                                       \
    X(bool, Navigation, IsFileHistoryEnabled)                                                                          \
    X(bool, Navigation, IsNavigatingBetweenDirectories)                                                                \
    X(bool, Navigation, IsNavigatingBackwardsWhenDeleting)

#define MERVANE_USER_SETTING_(Type, Section, Key)                                                                      \
    Q_PROPERTY(Type Key READ Key WRITE set##Key NOTIFY Key##Changed FINAL)                                             \
public:                                                                                                                \
    Type Key() const                                                                                                   \
    {                                                                                                                  \
        return record().Section->Key;                                                                                  \
    }                                                                                                                  \
    void set##Key(const Type& value)                                                                                   \
    {                                                                                                                  \
        Type& stored = record().Section->Key;                                                                          \
        if (stored == value && m_announced.Section->Key == value)                                                      \
            return;                                                                                                    \
        stored = value;                                                                                                \
        m_announced.Section->Key = value;                                                                              \
        Q_EMIT Key##Changed();                                                                                         \
    }                                                                                                                  \
    Q_SIGNAL void Key##Changed();                                                                                      \
                                                                                                                       \
private:

namespace mervane::core {

class UserSettings : public QObject
{
    Q_OBJECT

    MERVANE_USER_SETTINGS(MERVANE_USER_SETTING_)

public:
    // The one instance, made on first use on the GUI thread.
    static UserSettings& instance();

    // Announces every listed setting whose value differs from the one last announced (after the
    // settings store replaced or repaired the record). Nothing happens before the first instance().
    static void announceChanges();

private:
    UserSettings();
    // The record, every section present.
    static AppSettings& record();

    void announce();

    // The values as last announced, every section present.
    AppSettings m_announced;
};

} // namespace mervane::core
