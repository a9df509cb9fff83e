#include "core/FileHandling/FilesLog.h"

namespace mervane::core {

// Warnings too stay silent unless the category is switched on.
Q_LOGGING_CATEGORY(lcFiles, "mervane.files", QtCriticalMsg)

} // namespace mervane::core
