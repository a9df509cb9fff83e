// Connects the navigation layer to the running program: the Linux folder watcher and process
// information, the navigation service of the main view model, the start-up of the first content and
// the single-instance pipe, the recent-files history, and the temporary files that must go when the program ends.
#pragma once

#include <QStringList>

#include <memory>

namespace mervane::platform {
class LinuxInstanceService;
}
namespace mervane::ui {
class DisplayNavigation;
class FileHistoryNavigation;
class MainViewModel;
class MainWindowController;
class NavigationService;
} // namespace mervane::ui

namespace mervane::app {

class NavigationWiring
{
public:
    explicit NavigationWiring(ui::MainViewModel* vm);
    // Stops the pipe, empties the list and deletes the extraction and download folders.
    ~NavigationWiring();

    // Once the main window exists: the start-up sequence (the argument, the window's size mode, the
    // first content, the pipe).
    void start(const QStringList& arguments, ui::MainWindowController* window);

private:
    ui::MainViewModel* m_vm;
    std::unique_ptr<platform::LinuxInstanceService> m_instances;
    std::unique_ptr<ui::NavigationService> m_service;
    std::unique_ptr<ui::DisplayNavigation> m_display;
    std::unique_ptr<ui::FileHistoryNavigation> m_history;
};

} // namespace mervane::app
