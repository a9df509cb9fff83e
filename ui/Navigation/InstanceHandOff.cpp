/*
 * Receives arguments through the IPC listener and either opens them in the running window or
 * passes them to a new process. The listener gets one callback for each case. Both decode the raw
 * bytes first, and bytes that give no text end in a message instead of a load or a launch. The
 * callbacks hold the view model through a QPointer, because they may run after it is gone.
 */
#include "ui/Navigation/InstanceHandOff.h"

#include "core/Config/SettingsManager.h"
#include "core/Platform/IPlatformWindowService.h"
#include "core/SingleInstance/IPC.h"
#include "core/SingleInstance/StartArgument.h"
#include "ui/Navigation/ErrorHandling.h"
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

// Both parameters are taken by value so that the coroutine frame owns them across the suspension.
QCoro::Task<void> openArgument(QPointer<MainViewModel> vm, QByteArray argument)
{
    if (!vm)
        co_return;
    if (core::IPlatformWindowService* window = vm->PlatformWindowService())
        window->StopTaskbarProgress();
    // Raised before decoding, so the window also comes forward when only the error message
    // follows.
    InstanceHandOff::RaiseMainWindow();
    const std::optional<QString> text = core::StartArgument(argument).text();
    if (!text) {
        // Taken as text it would name another file (one with replacement characters), or none.
        ErrorHandling::ShowMessage(vm, InstanceHandOff::unreadableNameMessage());
        co_return;
    }
    auto loadTask = NavigationManager::LoadPicFromStringAsync(*text, vm);
    co_await std::move(loadTask);
}

} // namespace

core::ArgumentListener::StartResult InstanceHandOff::StartListeningForArguments(MainViewModel* vm)
{
    if (!vm)
        return core::ArgumentListener::StartResult::Unavailable;
    QPointer<MainViewModel> alive(vm);
    const auto open = [alive](QByteArray argument) { return openArgument(alive, std::move(argument)); };
    // A readable argument still starts a process once the view model is gone; only the message
    // needs it.
    const auto startNewProcess = [alive](const QByteArray& argument) {
        if (const std::optional<QString> text = core::StartArgument(argument).text())
            StartNewProcess(*text);
        else if (alive)
            ErrorHandling::ShowMessage(alive, unreadableNameMessage());
    };
    return core::IPC::StartListeningForArguments(open, startNewProcess, NavigationEnvironment::current().instances);
}

void InstanceHandOff::RaiseMainWindow()
{
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        // Skips hidden windows and those owned by another, such as dialogs; the first window left
        // is the only one raised.
        if (!window->isVisible() || window->transientParent())
            continue;
        // Clears just the minimized bit: minimized plus maximized comes back maximized.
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

QString InstanceHandOff::unreadableNameMessage()
{
    const auto& ui = core::SettingsManager::Settings().UIProperties;
    // Matches by prefix, so "zh-CN" and "ZH" both count; without UI settings the text is English.
    const bool chinese = ui && ui->UserLanguage.startsWith(u"zh", Qt::CaseInsensitive);
    return chinese ? QStringLiteral("无法打开此文件：它的名称不是 UTF-8 文本。")
                   : QStringLiteral("This file cannot be opened: its name is not UTF-8 text.");
}

} // namespace mervane::ui
