/*
 * Builds the navigation commands and turns each into a call on the navigation service, which is
 * looked up through the root when the command runs, not when it is built. Most commands pass
 * through runStep with a small lambda that picks the service call. Next and Previous go through
 * the public coroutines Next and Prev instead, so direct callers and the commands share one path.
 * Those two hand out tokens of m_stop, which the destructor triggers.
 */
#include "ui/ViewModels/NavigationViewModel.h"

#include "ui/ViewModels/CommandFactory.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/Services/INavigationService.h"

namespace mervane::ui {
namespace {

using Step = std::function<QCoro::Task<void>(INavigationService& navigation, QVariant parameter)>;

// Takes step and parameter by value so that the coroutine frame owns them while the step is
// suspended; references could dangle by then.
QCoro::Task<void> runStep(MainViewModel* vm, Step step, QVariant parameter)
{
    INavigationService* navigation = vm->navigationService();
    if (!navigation)
        co_return;
    QCoro::Task<void> run = step(*navigation, std::move(parameter));
    co_await std::move(run);
}

} // namespace

NavigationViewModel::NavigationViewModel(QObject* parent)
    : QObject(parent)
{
    // Passes the address of m_root because the root is still null during construction; setRoot
    // fills it in later.
    auto command = [this](const char* name, Step step) {
        return CommandFactory::forRoot(
            QString::fromLatin1(name), &m_root,
            [step](MainViewModel* vm, QVariant parameter) { return runStep(vm, step, std::move(parameter)); }, this);
    };
    m_ReloadCommand = command("Reload", [](INavigationService& n, QVariant) { return n.ReloadAsync(); });
    // Bypasses the command helper because the step needs the stop token, which runStep doesn't
    // supply.
    m_NextCommand = new core::Command(
        QStringLiteral("Next"), [this](QVariant) { return Next(); }, this);
    m_NextFolderCommand
        = command("NextFolder", [](INavigationService& n, QVariant) { return n.NavigateBetweenDirectories(true); });
    m_NextArchiveCommand
        = command("NextArchive", [](INavigationService& n, QVariant) { return n.NavigateBetweenArchives(true); });
    m_PreviousCommand = new core::Command(
        QStringLiteral("Previous"), [this](QVariant) { return Prev(); }, this);
    m_PreviousFolderCommand = command(
        "PreviousFolder", [](INavigationService& n, QVariant) { return n.NavigateBetweenDirectories(false); });
    m_PreviousArchiveCommand
        = command("PreviousArchive", [](INavigationService& n, QVariant) { return n.NavigateBetweenArchives(false); });
    // The flag means "last": false goes to the first image, true to the last.
    m_FirstCommand = command("First", [](INavigationService& n, QVariant) { return n.NavigateFirstOrLast(false); });
    m_LastCommand = command("Last", [](INavigationService& n, QVariant) { return n.NavigateFirstOrLast(true); });
    // The first flag is the direction, the other two choose a step of ten or of a hundred: Prev100
    // passes false, false, true.
    m_Skip10Command
        = command("Skip10", [](INavigationService& n, QVariant) { return n.NavigateIncrements(true, true, false); });
    m_Skip100Command
        = command("Skip100", [](INavigationService& n, QVariant) { return n.NavigateIncrements(true, false, true); });
    m_Prev10Command
        = command("Prev10", [](INavigationService& n, QVariant) { return n.NavigateIncrements(false, true, false); });
    m_Prev100Command
        = command("Prev100", [](INavigationService& n, QVariant) { return n.NavigateIncrements(false, false, true); });
    m_LoadFileFromStringCommand = command("LoadFileFromString",
        [](INavigationService& n, QVariant parameter) { return n.LoadPicFromFile(parameter.toString()); });
}

NavigationViewModel::~NavigationViewModel()
{
    // Reaches every token handed out by Next and Prev. A token shares the stop state, so a running
    // step can still query it after m_stop is destroyed.
    m_stop.request_stop();
}

INavigationService* NavigationViewModel::service() const
{
    MainViewModel* vm = m_root;
    return vm ? vm->navigationService() : nullptr;
}

QCoro::Task<void> NavigationViewModel::Next()
{
    if (INavigationService* navigation = service()) {
        // The token is fetched before the suspension and no member is used after it. Keep it so,
        // since the view model can be destroyed while the step is suspended.
        QCoro::Task<void> run = navigation->Iterate(true, m_stop.get_token());
        co_await std::move(run);
    }
}

QCoro::Task<void> NavigationViewModel::Prev()
{
    if (INavigationService* navigation = service()) {
        QCoro::Task<void> run = navigation->Iterate(false, m_stop.get_token());
        co_await std::move(run);
    }
}

} // namespace mervane::ui
