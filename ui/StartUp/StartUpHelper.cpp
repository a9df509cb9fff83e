#include "ui/StartUp/StartUpHelper.h"

#include "core/Config/Rules/LastFileRules.h"
#include "core/Infrastructure/Async.h"
#include "core/Infrastructure/Dispatcher.h"
#include "core/Platform/IPlatformWindowService.h"
#include "core/SingleInstance/IPC.h"
#include "ui/Navigation/ErrorHandling.h"
#include "ui/Navigation/NavigationEnvironment.h"
#include "ui/Navigation/NavigationLog.h"
#include "ui/StartUp/InstanceHandOff.h"
#include "ui/StartUp/QuickLoad.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/MainViewModel.h"

#include <QPointer>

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

void StartUpHelper::StartWithArguments(MainViewModel* vm, bool settingsFileRead, const QStringList& arguments)
{
    if (!vm)
        return;
    const NavigationEnvironment& environment = NavigationEnvironment::current();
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
        if (settingsFileRead && settings::ui().OpenInSameWindow && environment.instances)
            core::IPC::SendWithArgs(arguments, true, *environment.instances);
    }
    HandleStartUpMenuOrImage(vm, arguments);

    // The pipe of the running instance: only the first instance of the user listens.
    if (settings::ui().OpenInSameWindow
        && !(environment.instances && environment.instances->CheckIfAnotherInstanceIsRunning()))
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
