// Diagnostics of key bindings, keyboard and mouse input ("mervane.keys"), silent by default.
#pragma once

#include <QLoggingCategory>

namespace mervane::core {

Q_DECLARE_LOGGING_CATEGORY(lcKeys)

} // namespace mervane::core
