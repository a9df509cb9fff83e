#include "core/Config/ConfigLog.h"

namespace mervane::core {

Q_LOGGING_CATEGORY(lcConfig, "mervane.config", QtWarningMsg)

} // namespace mervane::core
