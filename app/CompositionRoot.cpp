/*
 * Builds the main view model, creates the services around it and lends several of them to the view
 * models as raw pointers, while ownership stays here. Calls come in a fixed order: construction,
 * then chooseTheme before the main window is created, then initializeAfterMainWindow, which ends
 * by starting the navigation. The destructor withdraws each lent pointer before its service is
 * destroyed. The callbacks set here hold the view model through a QPointer, which turns null when
 * the view model is destroyed instead of dangling.
 */
#include "app/CompositionRoot.h"

#include "app/NavigationWiring.h"

#include "core/Infrastructure/Async.h"
#include "core/Infrastructure/Command.h"
#include "core/Localization/TranslationManager.h"
#include "ui/Crop/CropFunctions.h"
#include "ui/CustomControls/AnimationsHelper.h"
#include "ui/Effects/AdjustedPictureService.h"
#include "ui/FileOperations/SaveTargetService.h"
#include "ui/Gallery/GalleryService.h"
#include "ui/ImageViewing/ImageDisplayService.h"
#include "ui/Input/FileCommandService.h"
#include "ui/Input/KeybindTextBoxHelper.h"
#include "ui/Navigation/SvgTextColorFollower.h"
#include "ui/OrvixTheme/ThemeService.h"
#include "ui/Printing/PrintService.h"
#include "ui/StartUp/ProgramProcessService.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/InterfaceState/ScreenHelper.h"
#include "ui/ViewModels/InterfaceState/SettingsUpdater.h"
#include "ui/ViewModels/InterfaceState/TooltipHelper.h"
#include "ui/ViewModels/InterfaceState/UIHelper.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/ToolsViewModel.h"
#include "ui/ViewModels/TopTitlebarViewModel.h"
#include "ui/ViewModels/WindowViewModel.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QWindow>

Q_LOGGING_CATEGORY(lcStartUp, "mervane.startup", QtCriticalMsg)

namespace mervane::app {

// The initialisers run in the members' declaration order, not the order written here.
// m_mainViewModel is declared first, so the image display and theme services can take its pointer.
CompositionRoot::CompositionRoot(
    core::IPlatformSpecificService* platformService, core::IPlatformWindowService* windowService)
    : m_mainViewModel(std::make_unique<ui::MainViewModel>(platformService, windowService))
    , m_imageDisplay(std::make_unique<ui::ImageDisplayService>(m_mainViewModel.get()))
    , m_theme(std::make_unique<ui::ThemeService>(m_mainViewModel.get()))
{
    m_mainViewModel->setImageDisplayService(m_imageDisplay.get());
    m_mainViewModel->setThemeService(m_theme.get());
    // Made in the body, not the initialiser list, so the view model already has its image display
    // and theme services.
    m_gallery = std::make_unique<ui::GalleryService>(m_mainViewModel.get());
    auto* titlebar = new ui::TopTitlebarViewModel(m_mainViewModel.get());
    titlebar->setRoot(m_mainViewModel.get());
    m_mainViewModel->MainWindow()->setTopTitlebarViewModel(titlebar);
    m_navigation = std::make_unique<NavigationWiring>(m_mainViewModel.get());
    // SVG documents draw currentColor in the theme's text colour, and follow a theme switch.
    m_svgTextColor = std::make_unique<ui::SvgTextColorFollower>(m_mainViewModel.get());
    m_crop = std::make_unique<ui::CropFunctions>(m_mainViewModel.get());
    m_crop->setCopyFeedback(ui::AnimationsHelper::instance());
    m_mainViewModel->setCropService(m_crop.get());
    m_saveTarget = std::make_unique<ui::SaveTargetService>();
    m_mainViewModel->setSaveTargetService(m_saveTarget.get());
    // Copy, print, convert and the wallpaper take an adjusted preview's full picture from the effects.
    m_adjustedPicture = std::make_unique<ui::AdjustedPictureService>();
    m_mainViewModel->setAdjustedPictureService(m_adjustedPicture.get());
    // No member keeps this service: the shared pointer passes ownership on, so the destructor has
    // nothing to withdraw for printing.
    m_mainViewModel->setPrintService(std::make_shared<ui::PrintService>());
    m_process = std::make_unique<ui::ProgramProcessService>(ui::ProgramProcessService::Starter {},
        [vm = QPointer<ui::MainViewModel>(m_mainViewModel.get())](
            const QString& message) { ui::TooltipHelper::ShowTooltipMessage(vm, message, false); });
    m_mainViewModel->Window()->setProcessService(m_process.get());
    m_fileCommands = std::make_unique<ui::FileCommandService>();
    m_mainViewModel->Tools()->setFileCommandService(m_fileCommands.get());
    // A key bound in a key box: the key-bindings editor tells from which command the key was taken.
    ui::KeybindTextBoxHelper::instance()->attachTo(m_mainViewModel.get());

    // A failed command is logged and told to the user in the message overlay.
    core::Command::setErrorHandler(
        [vm = QPointer<ui::MainViewModel>(m_mainViewModel.get())](const QString& name, std::exception_ptr error) {
            // The fallback text is looked up when a command fails, not when the handler is set, so
            // a language loaded later is used.
            const QString message = core::errorMessageFor(
                error, core::TranslationManager::GetTranslation(QStringLiteral("UnexpectedError")));
            qCWarning(lcStartUp).noquote() << "Command" << name << "failed:" << message;
            if (!message.isEmpty())
                ui::TooltipHelper::ShowTooltipMessage(vm, message, false);
        });
}

// Each pair clears the lent pointer first and destroys the service second; the other order would
// leave a view model with a dangling pointer in between.
CompositionRoot::~CompositionRoot()
{
    m_mainViewModel->setCropService(nullptr);
    m_crop.reset();
    m_mainViewModel->setSaveTargetService(nullptr);
    m_saveTarget.reset();
    m_mainViewModel->setAdjustedPictureService(nullptr);
    m_adjustedPicture.reset();
    m_mainViewModel->Window()->setProcessService(nullptr);
    m_process.reset();
    m_mainViewModel->Tools()->setFileCommandService(nullptr);
    m_fileCommands.reset();
    m_navigation.reset();
    m_gallery.reset();
    // The handler is static state of Command and would outlive this object; an empty function
    // replaces it.
    core::Command::setErrorHandler({});
    // These two services are destroyed after the body, with the remaining members in reverse
    // declaration order: colour follower, theme, image display, and last the view model they were
    // built on.
    m_mainViewModel->setImageDisplayService(nullptr);
    m_mainViewModel->setThemeService(nullptr);
}

void CompositionRoot::chooseTheme(bool settingsFileRead)
{
    m_theme->DetermineTheme(settingsFileRead);
}

// mainWindow is null when the engine built no window; only the screen step takes it, and the other
// steps run either way.
void CompositionRoot::initializeAfterMainWindow(bool settingsFileRead, const QStringList& arguments,
    QWindow* mainWindow, ui::MainWindowController* windowController)
{
    ui::MainViewModel* vm = m_mainViewModel.get();
    // The window's controller follows its screen from here on.
    ui::ScreenHelper::UpdateScreenSize(mainWindow);
    ui::SettingsUpdater::InitializeSettings(vm);
    m_theme->HandleThemeUpdates();
    ui::TooltipHelper::StartTooltipSubscription(vm);
    vm->MainWindow()->LayoutButtonSubscription(vm);
    // Either setting is enough: preview mode adds the bar even with ShowHoverNavigationBar off.
    if (ui::settings::ui().PreviewMode || ui::settings::ui().ShowHoverNavigationBar)
        ui::UIHelper::AddHoverBar(vm);
    if (ui::settings::zoom().ScrollEnabled) {
        ui::SettingsUpdater::TurnOnScroll(vm);
    } else {
        vm->MainWindow()->setToggleScrollBarVisibility(ui::MainWindowViewModel::ScrollBarVisibility::Disabled);
    }
    ui::SettingsUpdater::ValidateGallerySettings(vm, settingsFileRead);
    vm->Gallery()->GalleryItemSizeUpdateSubscription(vm);
    // Last, so the first content meets view models that already hold the scroll and gallery
    // settings.
    m_navigation->start(arguments, windowController);
}

} // namespace mervane::app
