// The layout rules of the main view's parts, for QML: the start screen's regular and compact
// layouts and the hover bar's layouts.
#pragma once

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

class MainViewLayouts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // compact, logoSize, titleFontSize, taglineVisible, cardPaddingX, cardPaddingY, buttonsVertical,
    // buttonSpacing
    Q_INVOKABLE static QVariantMap startUpMenu(double width, double height);
    // fits, navigationButtonWidth, editModeButtonWidth, fileMenuButton, zoomButtons, rotateLeftButton,
    // rotateRightButton, flipButton, imageMenuButton, settingsMenuButton, editModeButton,
    // imageCountPanel, height (-1: natural height)
    Q_INVOKABLE static QVariantMap hoverBar(double width, double height, bool previewMode, bool bottomGalleryVisible);
};

} // namespace mervane::ui
