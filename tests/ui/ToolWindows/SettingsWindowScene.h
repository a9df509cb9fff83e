// The settings window as the program opens it, on the offscreen platform, for the tests of its pages:
// the main view model after the start-up steps that read the settings, a window service whose
// top-most and auto-fit toggles reach a real main window's controller (as the application's do), a
// navigation stand-in, the tool-window launcher, and helpers that find the pages' items and press
// them as a user does.
//
// The settings come fresh (defaults) or from UserSettings.json of the folder MERVANE_CONFIG_ROOT names
// (as at a start of the program); the caller owns that folder and its guard, so that a second scene
// can start again from what the first one saved.
#pragma once

#include "core/Config/SettingsManager.h"
#include "core/Localization/LanguageSettingsBridge.h"
#include "core/Localization/TranslationManager.h"
#include "tests/support/TestTimeouts.h"
#include "tests/ui/ItemSearch.h"
#include "tests/ui/ViewModels/ViewModelFakes.h"
#include "ui/Input/FunctionsMapper.h"
#include "ui/ToolWindows/QuickToolWindow.h"
#include "ui/ToolWindows/ToolWindowKinds.h"
#include "ui/ToolWindows/WindowInitializer.h"
#include "ui/ViewModels/InterfaceState/SettingsUpdater.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/Views/Main/Window/MainWindowController.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

namespace mervane::test {

// The fake window service, except that staying on top and auto-fit are toggled by the main window's
// controller, which changes and saves the settings.
class ControllerWindowService : public FakeWindowService
{
public:
    using FakeWindowService::FakeWindowService;

    ui::MainWindowController* controller = nullptr;

    QCoro::Task<void> ToggleTopMost() override
    {
        if (!controller)
            co_return;
        QCoro::Task<void> toggle = controller->ToggleTopMost();
        co_await std::move(toggle);
    }
    QCoro::Task<void> ToggleAutoFit() override
    {
        if (!controller)
            co_return;
        QCoro::Task<void> toggle = controller->ToggleAutoFit();
        co_await std::move(toggle);
    }
};

class SettingsWindowScene
{
public:
    enum class Start { Fresh, FromFile };

    // `prepare` runs once the settings are in place, before any view model reads them.
    explicit SettingsWindowScene(Start start = Start::Fresh, const std::function<void()>& prepare = {})
        : m_settings(start, prepare)
    {
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        vm.setThemeService(&theme);
        vm.setNavigationService(&navigation);
        vm.setCommandTable(&ui::FunctionsMapper::instance());
        ui::ToolWindowKinds::registerAll(launcher);
        vm.Window()->setLauncher(&launcher);
        // As in the program: a loaded language is stored in the settings, which say what to load.
        core::LanguageSettingsBridge::connectToSettings();
        mainWindow.resize(700, 500);
        controller.attach(&mainWindow);
        windowService.controller = &controller;
        // The start-up step that lays the main window's state out from the settings.
        ui::SettingsUpdater::InitializeSettings(&vm);
    }
    ~SettingsWindowScene()
    {
        windowService.controller = nullptr;
        core::TranslationManager::setLanguagesDirectory(QString());
        core::SettingsManager::SetDefaults();
        core::SettingsManager::configFile().ResolvedPath.reset();
    }
    SettingsWindowScene(const SettingsWindowScene&) = delete;
    SettingsWindowScene& operator=(const SettingsWindowScene&) = delete;

    QQuickWindow* openSettings()
    {
        // Spies, not lambdas on locals: the signals come again after these functions return.
        QSignalSpy shown(&launcher, &ui::WindowInitializer::windowShown);
        (void)ui::FunctionsMapper::run(QStringLiteral("SettingsWindow"));
        if (!mervane::test::waitFor([&] { return !shown.isEmpty(); }))
            return nullptr;
        auto* host = qobject_cast<ui::QuickToolWindow*>(launcher.openWindow(QStringLiteral("Settings")));
        return host ? host->window() : nullptr;
    }
    bool closeSettings()
    {
        QSignalSpy closed(&launcher, &ui::WindowInitializer::windowClosed);
        launcher.closeWindow(QStringLiteral("Settings"));
        return mervane::test::waitFor([&] { return !closed.isEmpty(); });
    }

private:
    // The settings, before every other member reads them.
    struct Settings
    {
        Settings(Start start, const std::function<void()>& prepare)
        {
            core::SettingsManager::configFile().ResolvedPath.reset();
            if (start == Start::Fresh)
                core::SettingsManager::SetDefaults();
            else
                core::SettingsManager::LoadSettings();
            // Without a language file every text is its key.
            core::TranslationManager::InstallEmptyTranslation();
            if (prepare)
                prepare();
        }
    };
    Settings m_settings;

public:
    CallLog log;
    ControllerWindowService windowService { log };
    FakeTheme theme { log };
    FakeNavigation navigation { log };
    ui::MainViewModel vm { nullptr, &windowService };
    QQmlEngine engine;
    ui::WindowInitializer launcher { &vm, ui::QuickToolWindow::factory(engine, [] { return nullptr; }) };
    QQuickWindow mainWindow;
    ui::MainWindowController controller { &vm };
};

template <typename T = QQuickItem> T* findInWindow(QQuickWindow* window, const char* name)
{
    if (T* found = window->findChild<T*>(QString::fromLatin1(name)))
        return found;
    return qobject_cast<T*>(findItem(window->contentItem(), QString::fromLatin1(name)));
}

// The item of that name on the page on show (two pages may hold items of the same name).
inline QQuickItem* findShown(QQuickItem* item, const QString& name)
{
    if (!item->isVisible())
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = findShown(child, name))
            return found;
    return nullptr;
}

} // namespace mervane::test
