// The root of the view-model tree and the data context of the main window. Every view binds through
// it, and every service that reaches the interface state goes through it. One instance lives for the
// process: the application creates it after the settings are loaded and hands it to the main window.
//
// Members, in order: the two platform services (C++ only), then the view models. Those the
// constructor creates never change; the late ones (ToolTip, SettingsViewModel, Crop, Exif, InfoWindow,
// AssociationsViewModel, PrintPreview, BatchResizeViewModel, Keybindings, ImageViewer) stay null until
// their window, mode or control fills them in, and views that bind to them accept null.
//
// The services of other layers (navigation, image display, gallery, crop, theme, command table) are
// handed over by the composition root after construction; logic that finds one missing skips the step
// that needs it.
#pragma once

#include "core/Config/UserSettings.h"
#include "core/Infrastructure/Property.h"
#include "core/Localization/TranslationViewModel.h"
#include "ui/ViewModels/FileSortingViewModel.h"
#include "ui/ViewModels/GalleryViewModel.h"
#include "ui/ViewModels/GlobalSettingsViewModel.h"
#include "ui/ViewModels/HoverbarViewModel.h"
#include "ui/ViewModels/MainWindowViewModel.h"
#include "ui/ViewModels/NavigationViewModel.h"
#include "ui/ViewModels/OrvixerModel.h"
#include "ui/ViewModels/SettingsViewModel.h"
#include "ui/ViewModels/ToolTipViewModel.h"
#include "ui/ViewModels/ToolsViewModel.h"
#include "ui/ViewModels/WindowViewModel.h"

#include <QObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace mervane::core {
class BatchResizeViewModel;
class ExifViewModel;
class IPlatformSpecificService;
class IPlatformWindowService;
class ImageInfoWindowViewModel;
} // namespace mervane::core

namespace mervane::ui {

class ICommandTable;
class IAdjustedPictureService;
class ICropService;
class IGalleryService;
class IImageDisplayService;
class INavigationService;
class IThemeService;
class IPrintService;
class ISaveTargetService;
class AnnotationEditorViewModel;
class FileAssociationsViewModel;
class ImageCropperViewModel;
class KeybindingsViewModel;
class PrintPreviewViewModel;

class MainViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application creates the one main view model.")
    // The late view models are declared ahead; the meta-object (and so QML) sees their full types.
    Q_MOC_INCLUDE("core/ViewModels/BatchResizeViewModel.h")
    Q_MOC_INCLUDE("core/ViewModels/ExifViewModel.h")
    Q_MOC_INCLUDE("core/ViewModels/ImageInfoWindowViewModel.h")
    Q_MOC_INCLUDE("ui/ViewModels/AnnotationEditorViewModel.h")
    Q_MOC_INCLUDE("ui/ViewModels/FileAssociationsViewModel.h")
    Q_MOC_INCLUDE("ui/ViewModels/ImageCropperViewModel.h")
    Q_MOC_INCLUDE("ui/ViewModels/KeybindingsViewModel.h")
    Q_MOC_INCLUDE("ui/ViewModels/PrintPreviewViewModel.h")

    Q_PROPERTY(mervane::core::TranslationViewModel* Translation READ Translation CONSTANT FINAL)
    // The settings of the interface, one notifying property each (the process's one UserSettings).
    Q_PROPERTY(mervane::core::UserSettings* Settings READ Settings CONSTANT FINAL)
    Q_PROPERTY(mervane::ui::MainWindowViewModel* MainWindow READ MainWindow CONSTANT FINAL)
    MERVANE_PROPERTY(mervane::ui::ToolTipViewModel*, ToolTip, nullptr)
    Q_PROPERTY(mervane::ui::WindowViewModel* Window READ Window CONSTANT FINAL)
    Q_PROPERTY(mervane::ui::GlobalSettingsViewModel* GlobalSettings READ GlobalSettings CONSTANT FINAL)
    MERVANE_PROPERTY(mervane::ui::SettingsViewModel*, SettingsViewModel, nullptr)
    MERVANE_PROPERTY(mervane::ui::ImageCropperViewModel*, Crop, nullptr)
    // The annotation editor while it is open over the main view.
    MERVANE_PROPERTY(mervane::ui::AnnotationEditorViewModel*, AnnotationEditor, nullptr)
    Q_PROPERTY(mervane::ui::NavigationViewModel* Navigation READ Navigation CONSTANT FINAL)
    Q_PROPERTY(mervane::ui::FileSortingViewModel* Sorting READ Sorting CONSTANT FINAL)
    Q_PROPERTY(mervane::ui::OrvixerModel* Orvixer READ Orvixer CONSTANT FINAL)
    Q_PROPERTY(mervane::ui::HoverbarViewModel* HoverbarViewModel READ HoverbarViewModel CONSTANT FINAL)
    Q_PROPERTY(mervane::ui::GalleryViewModel* Gallery READ Gallery CONSTANT FINAL)
    Q_PROPERTY(mervane::ui::ToolsViewModel* Tools READ Tools CONSTANT FINAL)
    MERVANE_PROPERTY(mervane::core::ExifViewModel*, Exif, nullptr)
    MERVANE_PROPERTY(mervane::core::ImageInfoWindowViewModel*, InfoWindow, nullptr)
    MERVANE_PROPERTY(mervane::ui::FileAssociationsViewModel*, AssociationsViewModel, nullptr)
    MERVANE_PROPERTY(mervane::ui::PrintPreviewViewModel*, PrintPreview, nullptr)
    MERVANE_PROPERTY(mervane::core::BatchResizeViewModel*, BatchResizeViewModel, nullptr)
    MERVANE_PROPERTY(mervane::ui::KeybindingsViewModel*, Keybindings, nullptr)
    // The central image control; filled in once, when the first image or the start screen is prepared.
    MERVANE_PROPERTY(QQuickItem*, ImageViewer, nullptr)

public:
    // Builds the tree: Translation, MainWindow, Window, GlobalSettings, Navigation, Sorting, Orvixer,
    // HoverbarViewModel, Gallery, Tools; then becomes instance(); then stores the services. The
    // services are not owned and must outlive the view model. The settings must be loaded.
    MainViewModel(core::IPlatformSpecificService* platformService, core::IPlatformWindowService* windowService,
        QObject* parent = nullptr);
    ~MainViewModel() override;

    // The one main view model of the process (the latest constructed one still alive), or null.
    static MainViewModel* instance();

    core::IPlatformSpecificService* PlatformService() const { return m_platformService; }
    core::IPlatformWindowService* PlatformWindowService() const { return m_platformWindowService; }

    core::TranslationViewModel* Translation() const { return m_translation; }
    core::UserSettings* Settings() const { return &core::UserSettings::instance(); }
    mervane::ui::MainWindowViewModel* MainWindow() const { return m_mainWindow; }
    mervane::ui::WindowViewModel* Window() const { return m_window; }
    mervane::ui::GlobalSettingsViewModel* GlobalSettings() const { return m_globalSettings; }
    mervane::ui::NavigationViewModel* Navigation() const { return m_navigation; }
    mervane::ui::FileSortingViewModel* Sorting() const { return m_sorting; }
    mervane::ui::OrvixerModel* Orvixer() const { return m_orvixer; }
    mervane::ui::HoverbarViewModel* HoverbarViewModel() const { return m_hoverbar; }
    mervane::ui::GalleryViewModel* Gallery() const { return m_gallery; }
    mervane::ui::ToolsViewModel* Tools() const { return m_tools; }

    // Services of the other layers (not owned; null until handed over).
    INavigationService* navigationService() const { return m_navigationService; }
    void setNavigationService(INavigationService* service) { m_navigationService = service; }
    IImageDisplayService* imageDisplayService() const { return m_imageDisplayService; }
    void setImageDisplayService(IImageDisplayService* service) { m_imageDisplayService = service; }
    IGalleryService* galleryService() const { return m_galleryService; }
    void setGalleryService(IGalleryService* service) { m_galleryService = service; }
    ICropService* cropService() const { return m_cropService; }
    void setCropService(ICropService* service) { m_cropService = service; }
    IThemeService* themeService() const { return m_themeService; }
    void setThemeService(IThemeService* service) { m_themeService = service; }
    ISaveTargetService* saveTargetService() const { return m_saveTargetService; }
    void setSaveTargetService(ISaveTargetService* service) { m_saveTargetService = service; }
    IAdjustedPictureService* adjustedPictureService() const { return m_adjustedPictureService; }
    void setAdjustedPictureService(IAdjustedPictureService* service) { m_adjustedPictureService = service; }
    // Shared: a print dialog's jobs on the thread pool keep it.
    std::shared_ptr<const IPrintService> printService() const { return m_printService; }
    void setPrintService(std::shared_ptr<const IPrintService> service) { m_printService = std::move(service); }
    // The command table; binding it creates the view models' commands that run its entries.
    ICommandTable* commandTable() const { return m_commandTable; }
    void setCommandTable(ICommandTable* table);

private:
    core::IPlatformSpecificService* m_platformService = nullptr;
    core::IPlatformWindowService* m_platformWindowService = nullptr;
    core::TranslationViewModel* m_translation = nullptr;
    mervane::ui::MainWindowViewModel* m_mainWindow = nullptr;
    mervane::ui::WindowViewModel* m_window = nullptr;
    mervane::ui::GlobalSettingsViewModel* m_globalSettings = nullptr;
    mervane::ui::NavigationViewModel* m_navigation = nullptr;
    mervane::ui::FileSortingViewModel* m_sorting = nullptr;
    mervane::ui::OrvixerModel* m_orvixer = nullptr;
    mervane::ui::HoverbarViewModel* m_hoverbar = nullptr;
    mervane::ui::GalleryViewModel* m_gallery = nullptr;
    mervane::ui::ToolsViewModel* m_tools = nullptr;

    INavigationService* m_navigationService = nullptr;
    IImageDisplayService* m_imageDisplayService = nullptr;
    IGalleryService* m_galleryService = nullptr;
    ICropService* m_cropService = nullptr;
    IThemeService* m_themeService = nullptr;
    ISaveTargetService* m_saveTargetService = nullptr;
    IAdjustedPictureService* m_adjustedPictureService = nullptr;
    std::shared_ptr<const IPrintService> m_printService;
    ICommandTable* m_commandTable = nullptr;
};

} // namespace mervane::ui
