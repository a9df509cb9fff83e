// Settings section "UIProperties": language, visible interface parts, timings and confirmations.
// A plain record; the members are the JSON keys, in the order the file writes them. NavSpeed and
// SlideShowTimer are seconds. A null UserLanguage is read and written as null.
#pragma once

#include <QString>

#include <boost/describe/class.hpp>

namespace mervane::core {

struct UIProperties
{
    QString UserLanguage = QStringLiteral("en");
    bool ShowInterface = true;
    bool PreviewMode = true;
    bool ShowAltInterfaceButtons = true;
    bool ShowBottomNavBar = true;
    bool ShowHoverNavigationBar = true;
    bool IsTaskbarProgressEnabled = true;
    double NavSpeed = 0.3;
    bool Looping = false;
    int BgColorChoice = 0;
    double SlideShowTimer = 5;
    bool OpenInSameWindow = false;
    bool ShowConfirmationOnEsc = false;
    bool ShowRecycleConfirmation = false;
    bool ShowPermanentDeletionConfirmation = true;
    bool IsConstrainBackgroundColorEnabled = false;
    bool ShowPrintPreview = true;
    bool ShowSetAsWallpaper = true;
    int DoubleClickBehavior = 1;
};

BOOST_DESCRIBE_STRUCT(UIProperties, (),
    (UserLanguage, ShowInterface, PreviewMode, ShowAltInterfaceButtons, ShowBottomNavBar, ShowHoverNavigationBar,
        IsTaskbarProgressEnabled, NavSpeed, Looping, BgColorChoice, SlideShowTimer, OpenInSameWindow,
        ShowConfirmationOnEsc, ShowRecycleConfirmation, ShowPermanentDeletionConfirmation,
        IsConstrainBackgroundColorEnabled, ShowPrintPreview, ShowSetAsWallpaper, DoubleClickBehavior))

} // namespace mervane::core
