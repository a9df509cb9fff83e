#include "core/Config/Rules/DeletionStep.h"

namespace mervane::core {

std::optional<int> indexAfterCurrentFileRemoved(
    int removedIndex, int countAfterRemoval, bool navigatingBackwards, bool looping)
{
    if (countAfterRemoval <= 0 || removedIndex < 0 || removedIndex > countAfterRemoval)
        return std::nullopt;
    if (navigatingBackwards) {
        const int previous = removedIndex - 1;
        if (previous >= 0)
            return previous;
        return looping ? countAfterRemoval - 1 : 0;
    }
    if (removedIndex >= countAfterRemoval)
        return std::nullopt;
    return removedIndex;
}

} // namespace mervane::core
