// How the stored SortPreference number becomes the sort key of file lists.
#pragma once

namespace mervane::core {

// The SortFilesBy value to sort by: 1 to 6 stand for themselves (1 size, 2 creation time, 3 extension,
// 4 last access time, 5 last write time, 6 random); every other number, 0 included, means 0 (name).
// The stored number itself is never corrected.
int interpretSortPreference(int sortPreference);

} // namespace mervane::core
