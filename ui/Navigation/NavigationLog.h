// The diagnostics of navigation and loading ("mervane.nav"), silent by default.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcNavigation)
