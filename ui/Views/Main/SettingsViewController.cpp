/*
 * Keeps a browser-like tab history in m_current and two stacks, and mirrors it to the settings
 * view model and the stored window record. Changes of tab go through show, which announces and
 * records the tab, and then updateNavigation, which refreshes the back and forward flags. The view
 * model and the tab count have to be set before start, which reads both; until it has run,
 * selectTab ignores its calls. A separate timer gathers margin changes before the main window is
 * resized.
 */
#include "ui/Views/Main/SettingsViewController.h"

#include "core/Config/SettingsManager.h"
#include "core/Infrastructure/Async.h"
#include "core/Keybindings/KeybindingFunctions.h"
#include "core/Keybindings/KeybindingManager.h"
#include "core/Platform/IPlatformWindowService.h"
#include "ui/ViewModels/InterfaceState/ScreenHelper.h"
#include "ui/ViewModels/InterfaceState/ServiceCalls.h"
#include "ui/ViewModels/MainViewModel.h"

namespace mervane::ui {

SettingsViewController::SettingsViewController(QObject* parent)
    : QObject(parent)
{
    // A dragged margin slider resizes the main window at most once per frame.
    m_marginFrame.setSingleShot(true);
    m_marginFrame.setInterval(16);
    // The timer lets a burst of changes end in one applyMargin call, which reads the state current
    // at that moment.
    connect(&m_marginFrame, &QTimer::timeout, this, &SettingsViewController::applyMargin);
}

MainViewModel* SettingsViewController::vm() const
{
    return m_vm.data();
}

void SettingsViewController::setVm(MainViewModel* vm)
{
    if (m_vm == vm)
        return;
    m_vm = vm;
    Q_EMIT vmChanged();
}

void SettingsViewController::setTabCount(int count)
{
    if (m_tabCount == count)
        return;
    m_tabCount = count;
    Q_EMIT tabCountChanged();
}

int SettingsViewController::viewHeight()
{
    // No screen recorded yet counts as the usual 1050-high working area.
    const double working = ScreenHelper::screenSize().WorkingAreaHeight;
    return ScreenHelper::windowMaxHeightFor(working > 0 ? working : ScreenSize::fallback().WorkingAreaHeight) - 28;
}

void SettingsViewController::start()
{
    // Without a view model the call leaves m_started false, so a later start() can still do the
    // work; after one success, further calls return here.
    if (m_started || !m_vm)
        return;
    m_started = true;
    const int opening = lastTab();
    // Uses show rather than selectTab, so the opening tab leaves no entry on the back stack. With
    // 13 tabs a recorded 20 opens tab 0, and show then records 0.
    show(opening >= 0 && opening < m_tabCount ? opening : 0);

    if (SettingsViewModel* settings = m_vm->SettingsViewModel()) {
        // The callbacks hold a QPointer, so a call after this controller is destroyed does
        // nothing.
        QPointer<SettingsViewController> self(this);
        settings->InitializeNavigation(
            [self] {
                if (self)
                    self->goBack();
            },
            [self] {
                if (self)
                    self->goForward();
            });
        // Starting a running QTimer restarts it, so each new margin puts the resize off until 16
        // ms pass without another.
        connect(settings, &SettingsViewModel::WindowMarginChanged, this, [this] { m_marginFrame.start(); });
        updateNavigation();
    }

    // The menu's two file entries open the files this run saved: save them now if it has not yet.
    if (!core::SettingsManager::configFile().ResolvedPath
        || core::SettingsManager::configFile().ResolvedPath->isEmpty())
        core::runContained(core::SettingsManager::SaveSettingsAsync(), {}, QString());
    if (core::KeybindingFunctions::CurrentKeybindingsPath().isEmpty())
        core::runContained(core::KeybindingManager::UpdateKeyBindingsFile(), {}, QString());
}

void SettingsViewController::selectTab(int index)
{
    if (!m_started || index < 0 || index >= m_tabCount || index == m_current)
        return;
    if (m_current >= 0) {
        // Starting on 0 and choosing 3, then 5, leaves 0 and 3 on the back stack. One step back
        // shows 3 with 5 on the forward stack; choosing 1 then drops the 5.
        m_back.push_back(m_current);
        m_forward.clear();
    }
    show(index);
    updateNavigation();
}

void SettingsViewController::goBack()
{
    if (m_back.isEmpty())
        return;
    // The target is taken from its stack before the shown tab goes on the other one, so a tab is
    // never on a stack because of its own step.
    const int target = m_back.takeLast();
    m_forward.push_back(m_current);
    show(target);
    // Comes after both stacks have changed, because the flags are read from whether they are
    // empty.
    updateNavigation();
}

void SettingsViewController::goForward()
{
    if (m_forward.isEmpty())
        return;
    const int target = m_forward.takeLast();
    m_back.push_back(m_current);
    show(target);
    updateNavigation();
}

void SettingsViewController::show(int index)
{
    if (m_current != index) {
        m_current = index;
        Q_EMIT currentIndexChanged();
    }
    setLastTab(index);
}

void SettingsViewController::updateNavigation()
{
    if (!m_vm)
        return;
    if (SettingsViewModel* settings = m_vm->SettingsViewModel()) {
        settings->setIsBackEnabled(canGoBack());
        settings->setIsForwardEnabled(canGoForward());
    }
}

int SettingsViewController::lastTab() const
{
    if (!m_vm)
        return 0;
    const auto& config = m_vm->Window()->SettingsWindowConfig();
    // A missing record or missing window properties read as tab 0, the same as having no view
    // model.
    return config && config->WindowProperties ? config->WindowProperties->LastTab : 0;
}

void SettingsViewController::setLastTab(int index)
{
    if (!m_vm)
        return;
    const auto& config = m_vm->Window()->SettingsWindowConfig();
    if (config && config->WindowProperties)
        config->WindowProperties->LastTab = index;
}

void SettingsViewController::applyMargin()
{
    if (!m_vm)
        return;
    // The view model has stored the margin; the main window follows it for the current image.
    ServiceCalls::SetSize(m_vm);
    // Centring follows SetSize, so that it works on the resized window.
    if (core::IPlatformWindowService* window = m_vm->PlatformWindowService())
        window->CenterWindowOnScreen();
}

} // namespace mervane::ui
