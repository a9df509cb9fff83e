// The layout rules of the main window's parts, for QML: the start screen's regular and compact
// layouts, the hover bar's layouts and the title bar's rules.
#pragma once

#include "ui/Views/Main/HoverBarLayout.h"
#include "ui/Views/Main/StartUpMenuLayout.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

class MainViewLayouts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static mervane::ui::StartUpMenuLayout startUpMenu(double width, double height);
    Q_INVOKABLE static mervane::ui::HoverBarLayout hoverBar(
        double width, double height, bool previewMode, bool bottomGalleryVisible);
    // Whether the title bar's window buttons show beside the main menu (TitlebarRules).
    Q_INVOKABLE static bool titleButtonPanelVisible(bool mainMenuOpen, double titleMaxWidth);
    // Whether a press on the title bar may move or maximise the window (TitlebarRules).
    Q_INVOKABLE static bool titleBarCanDrag(bool renameBoxOpen, bool mainMenuOpen);
};

} // namespace mervane::ui
