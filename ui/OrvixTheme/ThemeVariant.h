// The look a theme lookup is made for. The application asks for Dark or Light; Default names the
// dictionary that answers every key a variant's own dictionary lacks (and every key for Dark).
#pragma once

namespace mervane::ui {

enum class ThemeVariant { Default, Dark, Light };

} // namespace mervane::ui
