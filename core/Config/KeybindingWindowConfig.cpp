#include "core/Config/KeybindingWindowConfig.h"

namespace mervane::core {

KeybindingWindowConfig::KeybindingWindowConfig()
    : WindowConfigFile(QString::fromLatin1(DefaultFileName))
{ }

} // namespace mervane::core
