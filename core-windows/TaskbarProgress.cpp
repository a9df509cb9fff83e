/*
 * Holds one COM reference to the shell's taskbar list from constructor to destructor. COM must be
 * initialised on the thread before construction and stay so until the object is gone.
 */
#include "TaskbarProgress.h"

namespace mervane::windows {

TaskbarProgress::TaskbarProgress(HWND window)
    : m_window(window)
{
    const HRESULT created = CoCreateInstance(
        CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskbarList3, reinterpret_cast<void**>(&m_list));
    if (FAILED(created) || !m_list)
        throw std::runtime_error("Failed to create TaskbarList COM object.");
    // The interface requires HrInit before its other methods are used.
    m_list->HrInit();
}

TaskbarProgress::~TaskbarProgress()
{
    if (m_list)
        m_list->Release();
}

void TaskbarProgress::SetProgress(std::uint64_t completed, std::uint64_t total)
{
    m_list->SetProgressState(m_window, TBPF_NORMAL);
    m_list->SetProgressValue(m_window, completed, total);
}

void TaskbarProgress::StopProgress()
{
    // The value is reset first because SetProgressValue itself switches to the normal state; in
    // the other order the bar would be turned on again.
    m_list->SetProgressValue(m_window, 0, 0);
    m_list->SetProgressState(m_window, TBPF_NOPROGRESS);
}

} // namespace mervane::windows
