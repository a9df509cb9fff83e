// One line per command property of a view model:
//
//     MERVANE_COMMAND(ZoomInCommand)
//
// declares Q_PROPERTY(mervane::core::Command* ZoomInCommand READ ZoomInCommand NOTIFY CommandsChanged FINAL),
// the getter and the member m_ZoomInCommand (null until the view model creates the command). The class
// declares the shared signal `void CommandsChanged();`, emitted when commands are created after
// construction. A null command is one the program does not offer (yet): QML disables or hides its
// control. Each macro leaves the access at `private:`.
#pragma once

#include "core/Infrastructure/Command.h"

#define MERVANE_COMMAND(Name)                                                                                          \
    Q_PROPERTY(mervane::core::Command* Name READ Name NOTIFY CommandsChanged FINAL)                                    \
public:                                                                                                                \
    mervane::core::Command* Name() const                                                                               \
    {                                                                                                                  \
        return m_##Name;                                                                                               \
    }                                                                                                                  \
                                                                                                                       \
private:                                                                                                               \
    mervane::core::Command* m_##Name = nullptr;
