#include "core/Config/Rules/SortPreference.h"

namespace mervane::core {

int interpretSortPreference(int sortPreference)
{
    return sortPreference >= 1 && sortPreference <= 6 ? sortPreference : 0;
}

} // namespace mervane::core
