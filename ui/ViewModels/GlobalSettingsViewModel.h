// Bindable mirrors of settings toggles that menus and views show as ticked items. Each starts from
// the loaded settings (IsScrollingEnabled always starts false: start-up turns it on when scrolling
// is enabled); afterwards the settings toggles change a setting and its mirror together.
#pragma once

#include "core/Infrastructure/Property.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

class GlobalSettingsViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main view model owns the global settings view model.")

    MERVANE_PROPERTY(bool, IsTopMost, false)
    MERVANE_PROPERTY(bool, IsIncludingSubdirectories, false)
    MERVANE_PROPERTY(bool, IsScrollingEnabled, false)
    MERVANE_PROPERTY(bool, IsStretched, false)
    MERVANE_PROPERTY(bool, IsLooping, false)
    MERVANE_PROPERTY(bool, IsAutoFit, false)
    MERVANE_PROPERTY(bool, IsFileHistoryEnabled, false)
    MERVANE_PROPERTY(bool, IsShowingTaskbarProgress, false)
    MERVANE_PROPERTY(bool, ShowSetAsWallpaper, false)

public:
    // Reads the loaded settings record.
    explicit GlobalSettingsViewModel(QObject* parent = nullptr);

    // Every mirror except IsScrollingEnabled from the current settings (after a reset).
    void refreshFromSettings();
};

} // namespace mervane::ui
