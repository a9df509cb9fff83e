#include "ui/StartUp/StartUpHelper.h"

#include "core/Config/Rules/LastFileRules.h"
#include "core/Infrastructure/Async.h"
#include "core/Infrastructure/Dispatcher.h"
#include "core/Platform/IPlatformWindowService.h"
#include "core/SingleInstance/IPC.h"
#include "ui/ImageViewing/DisplayCopies.h"
#include "ui/Navigation/ErrorHandling.h"
#include "ui/Navigation/InstanceHandOff.h"
#include "ui/Navigation/NavigationLog.h"
#include "ui/Navigation/QuickLoad.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/InterfaceState/ScreenHelper.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/Services/IWindowPlacement.h"

#include <QGuiApplication>
#include <QPointer>
#include <QQuickWindow>
#include <QScreen>

#include <cstdlib>

namespace mervane::ui {
namespace {

std::function<void(int)>& exitFunction()
{
    static std::function<void(int)> exit;
    return exit;
}

void startFirstLoad(MainViewModel* vm, const QString& text, bool lastFile)
{
    vm->MainWindow()->setCurrentView(MainWindowViewModel::ViewKind::ImageViewer);
    core::runContained(QuickLoad::QuickLoadAsync(vm, text, lastFile), {}, QString());
}

} // namespace

bool StartUpHelper::isAssociationRequest(const QString& argument)
{
    return argument.startsWith(QLatin1String("associate:"), Qt::CaseInsensitive);
}

void StartUpHelper::setExitFunction(std::function<void(int)> exit)
{
    exitFunction() = std::move(exit);
}

void StartUpHelper::StartWithArguments(MainViewModel* vm, const QStringList& arguments, IWindowPlacement* window)
{
    if (!vm)
        return;
    if (arguments.size() > 1) {
        const QString& argument = arguments.at(1);
        if (isAssociationRequest(argument)) {
            // File associations are requested of the desktop's own tools on this system; the elevated
            // request step has nothing to apply here, and the process ends as that step would.
            qCDebug(lcNavigation) << "ignored a file-association request";
            if (exitFunction())
                exitFunction()(0);
            else
                std::_Exit(0);
            return;
        }
    }
    HandleWindowScalingMode(vm, window);
    HandleStartUpMenuOrImage(vm, arguments);
    HandlePostWindowUpdates(vm, window);
}

bool StartUpHelper::HandOffArguments(MainViewModel* vm, bool settingsFileRead, const core::StartArgument& argument)
{
    if (!vm || !settings::ui().OpenInSameWindow || isAssociationRequest(QString::fromUtf8(argument.bytes())))
        return false;
    // Decided by this session's pipe: this window serves it from now on (a start a moment later
    // finds it answering), or another window of the session serves it already.
    if (InstanceHandOff::StartListeningForArguments(vm) != core::ArgumentListener::StartResult::AnotherListens)
        return false;
    // Without an argument this start runs as an ordinary window (that does not listen).
    if (!settingsFileRead || argument.isEmpty())
        return false;
    core::IPC::RetrySendingArgs(argument.forHandOff());
    return true;
}

void StartUpHelper::PrefetchFirstImage(const QStringList& arguments)
{
    if (arguments.size() < 2 || isAssociationRequest(arguments.at(1)))
        return;
    // Copies are made for the screen; the view corrects it once it knows the screen it is on.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        DisplayCopies::setShownSize(screen->size() * screen->devicePixelRatio());
    QuickLoad::Prefetch(arguments.at(1));
}

void StartUpHelper::HandleWindowScalingMode(MainViewModel* vm, IWindowPlacement* window)
{
    if (QQuickWindow* quickWindow = window ? window->window() : nullptr) {
        ScreenHelper::UpdateScreenSize(quickWindow);
        ScreenHelper::ApplyCurrentScreenConstraints(quickWindow);
    }
    if (settings::window().Margin < 0)
        settings::live().setMargin(45);
    if (settings::window().AutoFit)
        HandleAutoFit(vm, window);
    else
        HandleNormalWindow(vm, window);
}

namespace {

// The tool bars follow the interface setting, except in preview mode (left as they are).
void applyToolbars(MainViewModel* vm)
{
    const core::UIProperties& ui = settings::ui();
    if (ui.ShowInterface && !ui.PreviewMode) {
        vm->MainWindow()->setIsTopToolbarShown(true);
        vm->MainWindow()->setIsBottomToolbarShown(ui.ShowBottomNavBar);
    }
}

} // namespace

void StartUpHelper::HandleAutoFit(MainViewModel* vm, IWindowPlacement* window)
{
    MainWindowViewModel* mainWindow = vm->MainWindow();
    mainWindow->setSizeToContent(MainWindowViewModel::SizeToContentMode::WidthAndHeight);
    mainWindow->setCanResize(false);
    applyToolbars(vm);
    // The window starts in the middle of its screen, unless it is to be maximised or full screen.
    const core::WindowProperties& properties = settings::window();
    if (window && !properties.Maximized && !properties.Fullscreen)
        window->CenterWindowOnScreen();
}

void StartUpHelper::HandleNormalWindow(MainViewModel* vm, IWindowPlacement* window)
{
    vm->MainWindow()->setCanResize(true);
    applyToolbars(vm);
    if (window)
        window->InitializeWindowSizeAndPosition();
}

void StartUpHelper::HandlePostWindowUpdates(MainViewModel* vm, IWindowPlacement* window)
{
    QQuickWindow* quickWindow = window ? window->window() : nullptr;
    if (quickWindow && settings::window().TopMost)
        quickWindow->setFlag(Qt::WindowStaysOnTopHint, true);
    if (quickWindow && !settings::window().AutoFit)
        ScreenHelper::UpdateScreenSize(quickWindow);

    // A saved maximised or full-screen state, once the event loop runs; full screen wins.
    QPointer<MainViewModel> alive(vm);
    core::Dispatcher::post(
        [alive] {
            core::IPlatformWindowService* service = alive ? alive->PlatformWindowService() : nullptr;
            if (!service)
                return;
            const core::WindowProperties& properties = settings::window();
            if (properties.Fullscreen)
                core::runContained(service->Fullscreen(false), {}, QString());
            else if (properties.Maximized)
                core::runContained(service->Maximize(false), {}, QString());
        },
        core::DispatcherPriority::Background);

    // The pipe of this session: the window listens unless another one serves it already.
    if (settings::ui().OpenInSameWindow)
        InstanceHandOff::StartListeningForArguments(vm);
}

void StartUpHelper::HandleStartUpMenuOrImage(MainViewModel* vm, const QStringList& arguments)
{
    if (arguments.size() < 2 || arguments.at(1).trimmed().isEmpty()) {
        StartUpMenuOrLastFile(vm);
        return;
    }
    startFirstLoad(vm, arguments.at(1), false);
}

void StartUpHelper::StartUpMenuOrLastFile(MainViewModel* vm)
{
    const core::StartUp& startUp = *settings::record().StartUp;
    if (core::LastFileRules::opensAtStartUp(startUp.OpenLastFile, startUp.LastFile)) {
        startFirstLoad(vm, startUp.LastFile, true);
        return;
    }
    QPointer<MainViewModel> alive(vm);
    core::Dispatcher::post([alive] {
        if (alive)
            ErrorHandling::ShowStartUpMenu(alive);
    });
    core::Dispatcher::post(
        [alive] {
            if (alive && settings::window().AutoFit) {
                if (core::IPlatformWindowService* window = alive->PlatformWindowService())
                    window->CenterWindowOnScreen();
            }
        },
        core::DispatcherPriority::Background);
}

} // namespace mervane::ui
