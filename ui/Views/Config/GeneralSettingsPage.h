// The general page's two lists: what opens at start-up (0 nothing, 1 the last file:
// StartUp.OpenLastFile) and where deleting the current file moves (0 to the next image, 1 to the
// previous one: Navigation.IsNavigatingBackwardsWhenDeleting). A choice is saved at once.
#pragma once

#include "ui/Views/Config/SettingsPage.h"

#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

class GeneralSettingsPage : public mervane::ui::SettingsPage
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int startUpIndex READ startUpIndex NOTIFY startUpIndexChanged FINAL)
    Q_PROPERTY(int deletingIndex READ deletingIndex NOTIFY deletingIndexChanged FINAL)

public:
    explicit GeneralSettingsPage(QObject* parent = nullptr);

    int startUpIndex() const;
    int deletingIndex() const;

    Q_INVOKABLE void chooseStartUp(int index);
    Q_INVOKABLE void chooseDeleting(int index);

Q_SIGNALS:
    void startUpIndexChanged();
    void deletingIndexChanged();
};

} // namespace mervane::ui
