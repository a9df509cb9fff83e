/*
 * Takes arguments sent by later starts of the program and opens them in the running window.
 * StartListeningForArguments gives the pipe's listener two ways to handle an argument,
 * openArgument or StartNewProcess, together with the current environment's instances.
 */
#include "ui/StartUp/InstanceHandOff.h"

#include "core/Platform/IPlatformWindowService.h"
#include "core/SingleInstance/IPC.h"
#include "ui/Navigation/NavigationEnvironment.h"
#include "ui/Navigation/NavigationManager.h"
#include "ui/ViewModels/MainViewModel.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QWindow>

namespace mervane::ui {

namespace {

// Both parameters are taken by value, so the coroutine owns them across its suspension.
QCoro::Task<void> openArgument(QPointer<MainViewModel> vm, QString argument)
{
    // The view model may be gone by the time an argument arrives; the argument is then dropped.
    if (!vm)
        co_return;
    if (core::IPlatformWindowService* window = vm->PlatformWindowService())
        window->StopTaskbarProgress();
    InstanceHandOff::RaiseMainWindow();
    auto loadTask = NavigationManager::LoadPicFromStringAsync(argument, vm);
    co_await std::move(loadTask);
}

} // namespace

bool InstanceHandOff::StartListeningForArguments(MainViewModel* vm)
{
    if (!vm)
        return false;
    QPointer<MainViewModel> alive(vm);
    const auto open = [alive](QString argument) { return openArgument(alive, std::move(argument)); };
    return core::IPC::StartListeningForArguments(open, &StartNewProcess, NavigationEnvironment::current().instances);
}

void InstanceHandOff::RaiseMainWindow()
{
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        // Skips hidden windows and those with a transient parent, such as dialogs; the first one
        // left is raised and the loop ends.
        if (!window->isVisible() || window->transientParent())
            continue;
        // Clears only the minimized flag, so a window that was also maximized comes back
        // maximized.
        if (window->windowState() & Qt::WindowMinimized)
            window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
        window->raise();
        window->requestActivate();
        return;
    }
}

void InstanceHandOff::StartNewProcess(const QString& argument)
{
    // The argument goes as one argument, never through a shell.
    QProcess::startDetached(QCoreApplication::applicationFilePath(), { argument });
}

} // namespace mervane::ui
