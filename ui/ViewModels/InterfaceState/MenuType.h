// The four main menus.
#pragma once

namespace mervane::ui {

enum class MenuType { File = 0, Image = 1, Settings = 2, Tools = 3 };

} // namespace mervane::ui
