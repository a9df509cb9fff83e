// Diagnostics of image saving ("mervane.save"), silent by default.
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcSave)
