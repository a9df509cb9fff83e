// Diagnostics of EXIF reading and writing ("mervane.exif"), silent by default.
#pragma once

#include <QLoggingCategory>

namespace mervane::core {

Q_DECLARE_LOGGING_CATEGORY(lcExif)

} // namespace mervane::core
