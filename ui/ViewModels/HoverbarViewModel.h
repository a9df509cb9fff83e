// State of the hover navigation bar over the image.
//
// The four click flags hand over between the hover bar and window sizing: the bar sets a flag when
// the pointer uses that button; after the window was resized, sizing moves the pointer back over the
// button whose flag is set and clears every flag.
#pragma once

#include "core/Infrastructure/Property.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

class HoverbarViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The main view model owns the hover bar view model.")

    // Whether the bar is shown; written by the interface logic and the main window's watches.
    MERVANE_PROPERTY(bool, IsHoverbarVisible, false)
    MERVANE_PROPERTY(double, MaxWidth, 775)
    // True once the bar has been put over the main view (it is created when first needed).
    MERVANE_READONLY_PROPERTY(bool, IsHoverBarCreated, false)
    MERVANE_PROPERTY(bool, IsRotateLeftButtonClicked, false)
    MERVANE_PROPERTY(bool, IsRotateRightButtonClicked, false)
    MERVANE_PROPERTY(bool, IsNextButtonClicked, false)
    MERVANE_PROPERTY(bool, IsPreviousButtonClicked, false)

public:
    explicit HoverbarViewModel(QObject* parent = nullptr);
};

} // namespace mervane::ui
