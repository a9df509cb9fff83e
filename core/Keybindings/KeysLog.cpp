#include "core/Keybindings/KeysLog.h"

namespace mervane::core {

// Warnings too stay silent unless the category is switched on.
Q_LOGGING_CATEGORY(lcKeys, "mervane.keys", QtCriticalMsg)

} // namespace mervane::core
