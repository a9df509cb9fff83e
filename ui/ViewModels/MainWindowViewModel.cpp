/*
 * Keeps the state of the main window: its commands, the four menus, the minimum sizes, the
 * caption-button flags and the hover bar's visibility. Much of it reaches the rest of the program
 * through m_root, a QPointer that turns null when the main view model is destroyed. A root has to
 * be set, by setRoot or LayoutButtonSubscription, before HoverBarSubscription can install
 * anything. The constructor leaves Maximize, Restore and ToggleFullscreen unset until
 * bindCommandTable supplies them.
 */
#include "ui/ViewModels/MainWindowViewModel.h"

#include "core/Infrastructure/DialogState.h"
#include "core/Platform/IPlatformWindowService.h"
#include "ui/ViewModels/CommandFactory.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/InterfaceState/DialogManager.h"
#include "ui/ViewModels/InterfaceState/MenuManager.h"
#include "ui/ViewModels/MainViewModel.h"

namespace mervane::ui {
namespace {

QCoro::Task<void> minimize(MainViewModel* vm)
{
    if (core::IPlatformWindowService* window = vm->PlatformWindowService()) {
        QCoro::Task<void> run = window->Minimize();
        co_await std::move(run);
    }
}

} // namespace

MainWindowViewModel::MainWindowViewModel(QObject* parent)
    : QObject(parent)
{
    // Copied once at construction; a later change of the setting doesn't arrive through this line.
    m_IsZoomPreviewerVisible = settings::zoom().IsShowingZoomPreviewer;

    // Wraps an action without arguments as a command and drops the command's parameter. The inner
    // lambda copies action, because the std::function argument is gone once sync returns.
    auto sync = [this](const char* name, std::function<void()> action) {
        return new core::Command(
            QString::fromLatin1(name), core::Command::sync([action](const QVariant&) { action(); }), this);
    };
    m_ExitCommand = sync("Exit", [this] { DialogManager::Close(m_root); });
    // Takes the address of m_root, not its value: the root is still null here and is set after
    // construction.
    m_MinimizeCommand = CommandFactory::forRoot(
        QStringLiteral("Minimize"), &m_root, [](MainViewModel* vm, QVariant) { return minimize(vm); }, this);
    m_CloseMenuCommand = sync("CloseMenu", [this] { CloseMenus(); });
    m_ToggleFileMenuCommand = sync("ToggleFileMenu", [this] { ToggleFileMenu(); });
    m_ToggleImageMenuCommand = sync("ToggleImageMenu", [this] { ToggleImageMenu(); });
    m_ToggleSettingsMenuCommand = sync("ToggleSettingsMenu", [this] { ToggleSettingsMenu(); });
    m_ToggleToolsMenuCommand = sync("ToggleToolsMenu", [this] { ToggleToolsMenu(); });
}

void MainWindowViewModel::claimEditorRoom(const QObject* claimant, QSizeF size)
{
    if (!claimant)
        return;
    // QSizeF::isEmpty is true when either side is zero or less, so a claim of 300 x 0 gives the
    // room back too.
    if (size.isEmpty()) {
        releaseEditorRoom(claimant);
        return;
    }
    // A repeated claim finds its existing entry, so only the size changes and the claimant keeps a
    // single destroyed connection.
    auto [place, added] = m_editorRooms.try_emplace(claimant);
    if (added)
        place->second.watch = connect(claimant, &QObject::destroyed, this, [this, claimant] {
            // Only the key is used: the claimant is going.
            m_editorRooms.erase(claimant);
            updateEditorViewMinSize();
        });
    place->second.size = size;
    updateEditorViewMinSize();
}

void MainWindowViewModel::releaseEditorRoom(const QObject* claimant)
{
    const auto place = m_editorRooms.find(claimant);
    if (place == m_editorRooms.end())
        return;
    // The connection is stored in the entry, so it must be dropped before the erase. Left
    // connected, a claimant that releases and claims again would be watched twice.
    disconnect(place->second.watch);
    m_editorRooms.erase(place);
    updateEditorViewMinSize();
}

void MainWindowViewModel::updateEditorViewMinSize()
{
    // Starts as an invalid size (-1 x -1), so the first claim is taken as it is and later ones
    // widen each side separately: 600 x 300 and 400 x 500 give 600 x 500. Without claims it stays
    // invalid, which is also the initial value of m_editorViewMinSize.
    QSizeF room;
    for (const auto& [claimant, claim] : m_editorRooms)
        room = room.isEmpty() ? claim.size : room.expandedTo(claim.size);
    // Giving back a claim that was smaller than another on both sides changes nothing, so no
    // signal goes out.
    if (room == m_editorViewMinSize)
        return;
    m_editorViewMinSize = room;
    Q_EMIT EditorViewMinSizeChanged();
}

void MainWindowViewModel::bindCommandTable(const ICommandTable& table)
{
    m_MaximizeCommand = CommandFactory::fromTable(table, QStringLiteral("Maximize"), this);
    m_RestoreCommand = CommandFactory::fromTable(table, QStringLiteral("Restore"), this);
    m_ToggleFullscreenCommand = CommandFactory::fromTable(table, QStringLiteral("ToggleFullscreen"), this);
    // Emitted once, after all three commands are in place, so a listener never sees a half-filled
    // set.
    Q_EMIT CommandsChanged();
}

QSize MainWindowViewModel::GetAndSetWindowMinSize(MainViewModel* vm)
{
    if (settings::ui().ShowBottomNavBar && !settings::ui().PreviewMode) {
        setWindowMinWidth(450);
        setWindowMinHeight(450);
        return { 450, 450 };
    }
    core::IPlatformWindowService* window = vm ? vm->PlatformWindowService() : nullptr;
    // Without a view model or a window service the minimum width drops to 0, while the height
    // stays 100.
    const int buttonsWidth = window ? window->CombinedTitleButtonsWidth() : 0;
    setWindowMinWidth(buttonsWidth);
    setWindowMinHeight(100);
    return { buttonsWidth, 100 };
}

void MainWindowViewModel::SetButtonValues()
{
    // The two flags are exact opposites: a maximised window that is not full screen gets
    // ShouldRestore true and ShouldMaximizeBeShown false.
    setShouldRestore(IsFullscreen() || IsMaximized());
    setShouldMaximizeBeShown(!IsFullscreen() && !IsMaximized());
}

void MainWindowViewModel::CloseMenus()
{
    MenuManager::CloseMenus(*this);
}

void MainWindowViewModel::OpenNavigationDialog()
{
    DialogManager::AddNavigationDialog(m_root);
}

void MainWindowViewModel::OpenQuickSettingsDialog()
{
    setIsQuickSettingsDialogOpen(true);
}

void MainWindowViewModel::OpenQuickEditingDialog()
{
    setIsQuickEditingDialogOpen(true);
}

void MainWindowViewModel::ToggleFileMenu()
{
    toggleMenu(static_cast<int>(MenuType::File));
}

void MainWindowViewModel::ToggleImageMenu()
{
    toggleMenu(static_cast<int>(MenuType::Image));
}

void MainWindowViewModel::ToggleSettingsMenu()
{
    toggleMenu(static_cast<int>(MenuType::Settings));
}

void MainWindowViewModel::ToggleToolsMenu()
{
    toggleMenu(static_cast<int>(MenuType::Tools));
}

void MainWindowViewModel::toggleMenu(int menuType)
{
    if (core::DialogState::instance().IsDialogOpen())
        return;
    // Must be read before CloseMenus, which closes this menu as well. With File open, toggling
    // File finds it open and leaves all closed; toggling Image finds Image closed, closes File and
    // opens Image.
    const bool wasOpen = MenuManager::GetMenuState(*this, menuType);
    MenuManager::CloseMenus(*this);
    if (wasOpen)
        return;
    switch (static_cast<MenuType>(menuType)) {
    case MenuType::File:
        setIsFileMenuVisible(true);
        break;
    case MenuType::Image:
        setIsImageMenuVisible(true);
        break;
    case MenuType::Settings:
        setIsSettingsMenuVisible(true);
        break;
    case MenuType::Tools:
        setIsToolsMenuVisible(true);
        break;
    }
}

void MainWindowViewModel::LayoutButtonSubscription(MainViewModel* root)
{
    // Runs on every call, so a later call can still replace the root although the connections are
    // made only once. A null root keeps the earlier one.
    if (root)
        m_root = root;
    if (m_layoutSubscribed)
        return;
    m_layoutSubscribed = true;
    connect(this, &MainWindowViewModel::IsMaximizedChanged, this, &MainWindowViewModel::SetButtonValues);
    connect(this, &MainWindowViewModel::IsFullscreenChanged, this, [this] {
        SetButtonValues();
        applyFullscreenToHoverBar();
    });
    // A watch reports the current value when it is installed.
    SetButtonValues();
    applyFullscreenToHoverBar();
}

void MainWindowViewModel::applyFullscreenToHoverBar()
{
    MainViewModel* vm = m_root;
    // Acts only while IsFullscreen is true, so leaving full screen doesn't touch the hover bar
    // here. The value applied is the stored window setting, not the IsFullscreen property.
    if (vm && IsFullscreen() && CurrentView() == ViewKind::ImageViewer)
        vm->HoverbarViewModel()->setIsHoverbarVisible(settings::window().Fullscreen);
}

void MainWindowViewModel::HoverBarSubscription()
{
    // Returning without a root leaves the flag unset, so a later call can still install the watch.
    if (!m_root || m_hoverBarSubscribed)
        return;
    m_hoverBarSubscribed = true;
    connect(this, &MainWindowViewModel::CurrentViewChanged, this, &MainWindowViewModel::applyCurrentViewToHoverBar);
    applyCurrentViewToHoverBar();
}

void MainWindowViewModel::applyCurrentViewToHoverBar()
{
    MainViewModel* vm = m_root;
    if (!vm)
        return;
    const core::UIProperties& ui = settings::ui();
    // Stays false for every view other than the image viewer, and there too when both preview mode
    // and the hover bar setting are off.
    bool visible = false;
    if (CurrentView() == ViewKind::ImageViewer) {
        if (ui.PreviewMode)
            visible = true;
        else if (ui.ShowHoverNavigationBar) {
            // In full screen ShowAltInterfaceButtons alone decides. Otherwise, with the bottom bar
            // off and those buttons on, the bar shows; any other mix shows it only while the
            // interface is hidden. Bottom bar on and ShowInterface on therefore gives false.
            if (settings::window().Fullscreen)
                visible = ui.ShowAltInterfaceButtons;
            else if (!ui.ShowBottomNavBar && ui.ShowAltInterfaceButtons)
                visible = true;
            else
                visible = !ui.ShowInterface;
        }
    }
    vm->HoverbarViewModel()->setIsHoverbarVisible(visible);
}

} // namespace mervane::ui
