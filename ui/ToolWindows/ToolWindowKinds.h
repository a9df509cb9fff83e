// The one place where the program's kinds of tool window are registered with the launcher: each kind
// adds its ToolWindowKind here (see ToolWindowKind.h), and the application calls registerAll once.
#pragma once

namespace mervane::ui {

class WindowInitializer;

class ToolWindowKinds
{
public:
    static void registerAll(WindowInitializer& launcher);
};

} // namespace mervane::ui
