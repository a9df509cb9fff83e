// The layout rules of the main window's parts, for QML: the start screen's regular and compact
// layouts, the hover bar's layouts and the title bar's rules.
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
    // Whether the title bar's window buttons show beside the main menu (TitlebarRules).
    Q_INVOKABLE static bool titleButtonPanelVisible(bool mainMenuOpen, double titleMaxWidth);
    // Whether a press on the title bar may move or maximise the window (TitlebarRules).
    Q_INVOKABLE static bool titleBarCanDrag(bool renameBoxOpen, bool mainMenuOpen);
};

} // namespace mervane::ui
