// The direction of one navigation step through a file list.
#pragma once

namespace mervane::core {

enum class NavigateTo { Next = 0, Previous = 1, First = 2, Last = 3 };

} // namespace mervane::core
