/*
 * Builds the fixed part of the view-model tree, registers the root as the process-wide instance
 * and spreads the command table to the sub-models that need it. The table is bound in a separate
 * step after construction, because it needs the finished tree.
 */
#include "ui/ViewModels/MainViewModel.h"

#include "ui/ViewModels/Services/ICommandTable.h"

#include <QPointer>

namespace mervane::ui {
namespace {

// A QPointer turns null by itself when its object is destroyed, so a lookup cannot return a
// dangling root.
QPointer<MainViewModel>& currentInstance()
{
    static QPointer<MainViewModel> instance;
    return instance;
}

} // namespace

MainViewModel::MainViewModel(
    core::IPlatformSpecificService* platformService, core::IPlatformWindowService* windowService, QObject* parent)
    : QObject(parent)
{
    // Each sub-model gets this object as its QObject parent, which deletes it along with the root.
    m_translation = new core::TranslationViewModel(this);
    m_mainWindow = new mervane::ui::MainWindowViewModel(this);
    m_window = new mervane::ui::WindowViewModel(this);
    m_globalSettings = new mervane::ui::GlobalSettingsViewModel(this);
    m_navigation = new mervane::ui::NavigationViewModel(this);
    m_sorting = new mervane::ui::FileSortingViewModel(this);
    m_orvixer = new mervane::ui::OrvixerModel(this);
    m_hoverbar = new mervane::ui::HoverbarViewModel(this);
    m_gallery = new mervane::ui::GalleryViewModel(this);
    m_tools = new mervane::ui::ToolsViewModel(this);

    // The sub-models find the root through these references, never through their constructors.
    m_mainWindow->setRoot(this);
    m_navigation->setRoot(this);
    m_tools->setRoot(this);
    m_gallery->setRoot(this);
    currentInstance() = this;

    // Until here both services are null, even for code that reached this object through setRoot or
    // instance().
    m_platformService = platformService;
    m_platformWindowService = windowService;
}

MainViewModel::~MainViewModel()
{
    // If a second root was built after this one, it is the current instance and must stay
    // registered.
    if (currentInstance() == this)
        currentInstance() = nullptr;
}

MainViewModel* MainViewModel::instance()
{
    return currentInstance();
}

void MainViewModel::setCommandTable(ICommandTable* table)
{
    // Null is stored too, so commandTable() reports it; the bindings below are skipped because
    // they dereference the table.
    m_commandTable = table;
    if (!table)
        return;
    // The table learns its root before any sub-model binds to it.
    table->bindRoot(this);
    m_mainWindow->bindCommandTable(*table);
    m_sorting->bindCommandTable(*table);
    m_tools->bindCommandTable(*table);
    m_gallery->bindCommandTable(*table);
}

} // namespace mervane::ui
