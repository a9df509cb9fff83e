// Which buttons of the hover bar show, and how wide and high it is, for the width and height of
// the main view. Two layouts: the normal one and the preview-mode one.
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace mervane::ui {

struct HoverBarLayout
{
    Q_GADGET
    QML_VALUE_TYPE(hoverBarLayout)
    Q_PROPERTY(bool fits MEMBER fits FINAL)
    Q_PROPERTY(double navigationButtonWidth MEMBER navigationButtonWidth FINAL)
    Q_PROPERTY(double editModeButtonWidth MEMBER editModeButtonWidth FINAL)
    Q_PROPERTY(bool fileMenuButton MEMBER fileMenuButton FINAL)
    Q_PROPERTY(bool zoomButtons MEMBER zoomButtons FINAL)
    Q_PROPERTY(bool rotateLeftButton MEMBER rotateLeftButton FINAL)
    Q_PROPERTY(bool rotateRightButton MEMBER rotateRightButton FINAL)
    Q_PROPERTY(bool flipButton MEMBER flipButton FINAL)
    Q_PROPERTY(bool imageMenuButton MEMBER imageMenuButton FINAL)
    Q_PROPERTY(bool settingsMenuButton MEMBER settingsMenuButton FINAL)
    Q_PROPERTY(bool editModeButton MEMBER editModeButton FINAL)
    Q_PROPERTY(bool imageCountPanel MEMBER imageCountPanel FINAL)
    Q_PROPERTY(double height READ heightOrNatural FINAL)

public:
    // False only when the normal layout is too narrow for the bar; the bar also needs the view
    // model's wish to show it.
    bool fits = true;
    double navigationButtonWidth = 80;
    double editModeButtonWidth = 110;
    bool fileMenuButton = true;
    bool zoomButtons = true; // zoom out and zoom in
    bool rotateLeftButton = true;
    bool rotateRightButton = true;
    bool flipButton = true;
    bool imageMenuButton = true;
    bool settingsMenuButton = true;
    bool editModeButton = false;
    bool imageCountPanel = true;
    // None: the bar takes its natural height.
    std::optional<double> height;
    // The height for QML: -1 for the natural height.
    double heightOrNatural() const { return height.value_or(-1); }

    bool operator==(const HoverBarLayout&) const = default;

    static HoverBarLayout forView(double width, double height, bool previewMode, bool bottomGalleryVisible);
};

} // namespace mervane::ui
