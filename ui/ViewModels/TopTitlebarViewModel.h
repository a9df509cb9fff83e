// What the title bar shows while its main menu is open or closed.
#pragma once

#include "core/Infrastructure/Property.h"
#include "ui/ViewModels/CommandProperty.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

class MainViewModel;

class TopTitlebarViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application creates the title-bar view model.")

    MERVANE_PROPERTY(bool, IsMainMenuVisible, false)
    MERVANE_PROPERTY(bool, IsEditableTitlebarVisible, true)
    MERVANE_PROPERTY(bool, IsGalleryButtonVisible, true)
    MERVANE_PROPERTY(bool, IsMenuButtonVisible, true)
    MERVANE_PROPERTY(bool, IsBtnPanelVisible, true)
    // Runs OpenMenu().
    MERVANE_COMMAND(OpenMenuCommand)

public:
    explicit TopTitlebarViewModel(QObject* parent = nullptr);

    // The root whose current image decides the crop and optimise entries; without one the menu still
    // opens and those flags stay as they are.
    void setRoot(MainViewModel* root) { m_root = root; }

    // Opens the menu: hides the editable title, the gallery and menu buttons, and brings the crop and
    // optimise flags of the current image up to date.
    Q_INVOKABLE void OpenMenu();
    // Called by the title bar after it has closed its menu control.
    Q_INVOKABLE void CloseMenu();

Q_SIGNALS:
    void CommandsChanged();

private:
    QPointer<MainViewModel> m_root;
};

} // namespace mervane::ui
