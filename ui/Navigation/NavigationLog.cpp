/*
 * Defines navigation's log category, with critical as its lowest default level.
 */
#include "ui/Navigation/NavigationLog.h"

Q_LOGGING_CATEGORY(lcNavigation, "mervane.nav", QtCriticalMsg)
