/*
 * Holds the one notifier object, made at the first call.
 */
#include "core/FileHistory/FileHistoryChanges.h"

namespace mervane::core {

FileHistoryChanges& FileHistoryChanges::instance()
{
    static FileHistoryChanges changes;
    return changes;
}

} // namespace mervane::core
