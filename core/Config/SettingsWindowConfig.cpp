/*
 * Ties the settings window's record type to its default file name.
 */
#include "core/Config/SettingsWindowConfig.h"

namespace mervane::core {

SettingsWindowConfig::SettingsWindowConfig()
    : WindowConfigFile(QString::fromLatin1(DefaultFileName))
{ }

} // namespace mervane::core
