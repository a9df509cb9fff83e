/*
 * Passes the window's fixed JSON file name to the shared base.
 */
#include "core/Config/BatchResizeWindowConfig.h"

namespace mervane::core {

BatchResizeWindowConfig::BatchResizeWindowConfig()
    : WindowConfigFile(QString::fromLatin1(DefaultFileName))
{ }

} // namespace mervane::core
