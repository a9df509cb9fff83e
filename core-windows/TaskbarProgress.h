// The progress bar on one window's taskbar button, through the shell's ITaskbarList3. Each object
// drives its own window's button. Create and use it on the thread that owns the window (an STA).
#pragma once

#include <windows.h>

#include <shobjidl.h>

#include <cstdint>
#include <stdexcept>

namespace mervane::windows {

class TaskbarProgress
{
public:
    // Throws std::runtime_error("Failed to create TaskbarList COM object.") when the shell object
    // cannot be made.
    explicit TaskbarProgress(HWND window);
    ~TaskbarProgress();
    TaskbarProgress(const TaskbarProgress&) = delete;
    TaskbarProgress& operator=(const TaskbarProgress&) = delete;

    // Normal state with completed of total.
    void SetProgress(std::uint64_t completed, std::uint64_t total);
    // Removes the bar.
    void StopProgress();

private:
    HWND m_window;
    ITaskbarList3* m_list = nullptr;
};

} // namespace mervane::windows
