// The image page's resampling list: 0 smooth (high quality), 1 without smoothing
// (ImageScaling.IsScalingSetToNearestNeighbor). A choice is applied to the shown image at once and
// saved.
#pragma once

#include "ui/Views/Config/SettingsPage.h"

#include <QtQml/qqmlregistration.h>

namespace mervane::ui {

class ImageSettingsPage : public mervane::ui::SettingsPage
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int aliasingIndex READ aliasingIndex NOTIFY aliasingIndexChanged FINAL)

public:
    explicit ImageSettingsPage(QObject* parent = nullptr);

    int aliasingIndex() const;

    Q_INVOKABLE void chooseAliasing(int index);

Q_SIGNALS:
    void aliasingIndexChanged();
};

} // namespace mervane::ui
