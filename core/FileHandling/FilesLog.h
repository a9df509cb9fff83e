// Diagnostics of file listing, downloads and archive extraction ("mervane.files"), silent by default.
#pragma once

#include <QLoggingCategory>

namespace mervane::core {

Q_DECLARE_LOGGING_CATEGORY(lcFiles)

} // namespace mervane::core
