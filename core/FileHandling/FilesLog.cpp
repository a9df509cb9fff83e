#include "core/FileHandling/FilesLog.h"

namespace mervane::core {

Q_LOGGING_CATEGORY(lcFiles, "mervane.files", QtWarningMsg)

} // namespace mervane::core
