// Creates the view-model tree and connects it to the services: the main view model (after the
// settings are loaded), the title-bar view model, the command error handler, and the view-model
// side of the start-up once the main window exists.
#pragma once

#include <memory>

namespace mervane::core {
class IPlatformSpecificService;
class IPlatformWindowService;
} // namespace mervane::core
namespace mervane::ui {
class MainViewModel;
}
class QWindow;

namespace mervane::app {

class CompositionRoot
{
public:
    // The settings must be loaded. The services are not owned and must outlive this object.
    CompositionRoot(core::IPlatformSpecificService* platformService, core::IPlatformWindowService* windowService);
    ~CompositionRoot();

    ui::MainViewModel* mainViewModel() const { return m_mainViewModel.get(); }

    // Puts the settings into the view models once the main window exists: the interface state,
    // the tooltip overlay, the caption buttons, the hover bar, the scroll bars and the gallery sizes;
    // records the window's screen and records it again when the window moves to another screen.
    void initializeAfterMainWindow(bool settingsFileRead, QWindow* mainWindow);

private:
    std::unique_ptr<ui::MainViewModel> m_mainViewModel;
};

} // namespace mervane::app
