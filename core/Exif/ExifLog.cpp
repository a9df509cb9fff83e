#include "core/Exif/ExifLog.h"

namespace mervane::core {

// Warnings too stay silent unless the category is switched on.
Q_LOGGING_CATEGORY(lcExif, "mervane.exif", QtCriticalMsg)

} // namespace mervane::core
