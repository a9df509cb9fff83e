/*
 * Defines the saving category; only warnings and worse print by default.
 */
#include "core/Saving/SaveLogging.h"

Q_LOGGING_CATEGORY(lcSave, "mervane.save", QtWarningMsg)
