// Which file shows after the file on screen disappeared from its list (the folder watch reported it
// deleted), from IsNavigatingBackwardsWhenDeleting and Looping.
#pragma once

#include <optional>

namespace mervane::core {

// `removedIndex` is the position the removed file had; `countAfterRemoval` the list's size without it.
// Backwards: the previous position; before the first, the last file with looping, else the first.
// Forwards: the file that now holds the same position; nothing when the removed file was the last one.
// Nothing for an empty list or a position that was not in the list.
std::optional<int> indexAfterCurrentFileRemoved(
    int removedIndex, int countAfterRemoval, bool navigatingBackwards, bool looping);

} // namespace mervane::core
