// Makes the command object of core known to QML as "Command": views call `execute()` on the
// command properties of the view models.
#pragma once

#include "core/Infrastructure/Command.h"

#include <QObject>
#include <QtQml/qqml.h>

namespace mervane::ui {

struct CommandForeign
{
    Q_GADGET
    QML_FOREIGN(mervane::core::Command)
    QML_NAMED_ELEMENT(Command)
    QML_UNCREATABLE("View models create their commands.")
};

} // namespace mervane::ui
