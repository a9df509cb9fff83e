// Creates the view-model tree and connects it to the services: the main view model (after the
// settings are loaded), the title-bar view model, the command error handler, and the view-model
// side of the start-up once the main window exists.
#pragma once

#include <QStringList>

#include <memory>

namespace mervane::core {
class IPlatformSpecificService;
class IPlatformWindowService;
} // namespace mervane::core
namespace mervane::ui {
class AdjustedPictureService;
class CropFunctions;
class FileCommandService;
class GalleryService;
class ImageDisplayService;
class MainViewModel;
class MainWindowController;
class ProgramProcessService;
class SaveTargetService;
class SvgTextColorFollower;
class ThemeService;
} // namespace mervane::ui
class QWindow;

namespace mervane::app {

class NavigationWiring;

class CompositionRoot
{
public:
    // The settings must be loaded. The services are not owned and must outlive this object.
    CompositionRoot(core::IPlatformSpecificService* platformService, core::IPlatformWindowService* windowService);
    ~CompositionRoot();

    ui::MainViewModel* mainViewModel() const { return m_mainViewModel.get(); }
    // Sizing and titles of the image display (the navigation hands it its IDisplayNavigation).
    ui::ImageDisplayService* imageDisplayService() const { return m_imageDisplay.get(); }

    // Chooses the theme variant from the settings; before the main window is created.
    void chooseTheme(bool settingsFileRead);

    // Puts the settings into the view models once the main window exists: the interface state,
    // the tooltip overlay, the caption buttons, the hover bar, the scroll bars, the gallery sizes, the
    // glass colours, the image-area background and the accent colours;
    // records the window's screen and records it again when the window moves to another screen.
    // The start-up of the first content follows with the program's arguments (element 1 the
    // argument; windowController places the window).
    void initializeAfterMainWindow(bool settingsFileRead, const QStringList& arguments, QWindow* mainWindow,
        ui::MainWindowController* windowController = nullptr);

private:
    std::unique_ptr<ui::MainViewModel> m_mainViewModel;
    std::unique_ptr<ui::ImageDisplayService> m_imageDisplay;
    std::unique_ptr<ui::GalleryService> m_gallery;
    std::unique_ptr<ui::ThemeService> m_theme;
    std::unique_ptr<ui::CropFunctions> m_crop;
    std::unique_ptr<ui::SaveTargetService> m_saveTarget;
    std::unique_ptr<ui::AdjustedPictureService> m_adjustedPicture;
    std::unique_ptr<ui::ProgramProcessService> m_process;
    std::unique_ptr<ui::FileCommandService> m_fileCommands;
    std::unique_ptr<NavigationWiring> m_navigation;
    std::unique_ptr<ui::SvgTextColorFollower> m_svgTextColor;
};

} // namespace mervane::app
