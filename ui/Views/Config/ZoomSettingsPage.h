// The zoom page's wheel list (as the mouse page's: 0 Ctrl with the wheel zooms, 1 the wheel zooms;
// saved at once) and its zoom-previewer switch, which shows or hides the previewer at once.
#pragma once

#include "ui/Views/Config/SettingsPage.h"

#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

class ZoomSettingsPage : public mervane::ui::SettingsPage
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int wheelIndex READ wheelIndex NOTIFY wheelIndexChanged FINAL)

public:
    explicit ZoomSettingsPage(QObject* parent = nullptr);

    int wheelIndex() const;

    Q_INVOKABLE void chooseWheel(int index);
    // The previewer switch changed: the main window shows or hides the previewer now.
    Q_INVOKABLE void previewerSwitched(bool on);

Q_SIGNALS:
    void wheelIndexChanged();
};

} // namespace mervane::ui
