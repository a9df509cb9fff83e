// Diagnostics of reading and writing configuration files ("mervane.config"): refusals are warnings,
// everything else is debug output, silent by default.
#pragma once

#include <QLoggingCategory>

namespace mervane::core {

Q_DECLARE_LOGGING_CATEGORY(lcConfig)

} // namespace mervane::core
