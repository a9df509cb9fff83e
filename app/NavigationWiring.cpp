/*
 * Builds the objects navigation needs and lends them out as raw pointers: to the shared navigation
 * environment, the view model and the view model's display service. The wiring keeps ownership, so
 * its destructor first stops what is running, then takes every lent pointer back before the
 * members are destroyed. The view model must outlive this object, since the destructor still calls
 * it.
 */
#include "app/NavigationWiring.h"

#include "core-linux/InotifyFolderWatcher.h"
#include "core-linux/LinuxInstanceService.h"
#include "core/FileHandling/ArchiveExtraction.h"
#include "core/FileHandling/TempFileHelper.h"
#include "core/FileHistory/FileHistoryManager.h"
#include "core/Infrastructure/Async.h"
#include "core/SingleInstance/IPC.h"
#include "ui/ImageViewing/DisplayCopies.h"
#include "ui/ImageViewing/ImageDisplayService.h"
#include "ui/Navigation/DisplayNavigation.h"
#include "ui/Navigation/FileHistoryNavigation.h"
#include "ui/Navigation/ImageLoader.h"
#include "ui/Navigation/NavigationEnvironment.h"
#include "ui/Navigation/NavigationManager.h"
#include "ui/Navigation/NavigationService.h"
#include "ui/Navigation/Slideshow.h"
#include "ui/StartUp/StartUpHelper.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/Views/Main/Window/MainWindowController.h"

namespace mervane::app {

NavigationWiring::NavigationWiring(ui::MainViewModel* vm)
    : m_vm(vm)
    , m_instances(std::make_unique<platform::LinuxInstanceService>())
    , m_service(std::make_unique<ui::NavigationService>(vm))
    , m_display(std::make_unique<ui::DisplayNavigation>(vm))
    , m_history(std::make_unique<ui::FileHistoryNavigation>())
{
    ui::NavigationEnvironment& environment = ui::NavigationEnvironment::current();
    // A factory, not an instance: each call makes a new watcher that belongs to the caller.
    environment.makeFolderWatcher = [] { return std::make_unique<platform::InotifyFolderWatcher>(); };
    environment.instances = m_instances.get();
    environment.history = m_history.get();
    // The lambda looks the setting up when it is called, so no value is fixed at construction.
    core::FileHistoryManager::setEnabledSource([] { return ui::settings::navigation().IsFileHistoryEnabled; });
    vm->setNavigationService(m_service.get());
    // A view model may have no display service; the display navigation is then connected to
    // nothing.
    if (ui::ImageDisplayService* display = ui::ImageDisplayService::of(vm))
        display->setNavigation(m_display.get());
}

NavigationWiring::~NavigationWiring()
{
    // The slideshow and the pipe stop first, while the view model still has its navigation
    // service.
    ui::Slideshow::StopSlideshow(m_vm);
    core::IPC::StopListening();
    ui::NavigationManager::reset();
    core::ArchiveExtraction::Cleanup();
    ui::ImageLoader::DeleteExtractionFoldersExcept(QString());
    core::TempFileHelper::DeleteTempFiles();
    // The members are destroyed only after this body ends, so the pointer is cleared while the
    // service still exists.
    m_vm->setNavigationService(nullptr);
    if (ui::ImageDisplayService* display = ui::ImageDisplayService::of(m_vm))
        display->setNavigation(nullptr);
    ui::NavigationEnvironment::reset();
    core::FileHistoryManager::setEnabledSource({});
    ui::DisplayCopies::clear();
}

void NavigationWiring::start(const QStringList& arguments, ui::MainWindowController* window)
{
    ui::StartUpHelper::StartWithArguments(m_vm, arguments, window);
    // The history file is read on the thread pool while the first image loads; what that load adds
    // meanwhile is kept.
    core::runContained(core::FileHistoryManager::InitializeAsync(), {}, QString());
}

} // namespace mervane::app
