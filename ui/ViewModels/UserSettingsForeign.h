// Makes the settings of core known to QML as "UserSettings": views bind a setting as
// `vm.Settings.<key>` and switches write it there.
#pragma once

#include "core/Config/UserSettings.h"

#include <QObject>
#include <QtQml/qqml.h>

namespace mervane::ui {

struct UserSettingsForeign
{
    Q_GADGET
    QML_FOREIGN(mervane::core::UserSettings)
    QML_NAMED_ELEMENT(UserSettings)
    QML_UNCREATABLE("The settings store owns the one UserSettings.")
};

} // namespace mervane::ui
