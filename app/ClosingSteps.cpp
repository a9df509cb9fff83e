#include "app/ClosingSteps.h"

#include "core/Config/Rules/LastFileRules.h"
#include "core/Config/SettingsManager.h"
#include "core/FileHandling/ArchiveExtraction.h"
#include "core/FileHandling/LinkFinder.h"
#include "core/FileHandling/TempFileHelper.h"
#include "core/FileHandling/TemporaryFolders.h"
#include "core/FileHistory/FileHistoryManager.h"
#include "core/Keybindings/KeybindingManager.h"
#include "core/Localization/TranslationManager.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/MainWindowViewModel.h"
#include "ui/ViewModels/OrvixerModel.h"
#include "ui/ViewModels/WindowViewModel.h"
#include "ui/Views/Main/Window/MainWindowController.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPointer>

#include <cstdlib>

namespace mervane::app {

namespace {

// The configurations of the tool windows opened in this run (never the key-bindings window's).
QCoro::Task<bool> saveToolWindowConfigs(ui::MainViewModel* vm)
{
    if (!vm)
        co_return true;
    // Taken before the first save, by value: the view model may go while a file is written.
    ui::WindowViewModel* windows = vm->Window();
    const auto settingsWindow = windows->SettingsWindowConfig();
    const auto imageInfoWindow = windows->ImageInfoWindowConfig();
    const auto batchResizeWindow = windows->BatchResizeWindowConfig();
    // Tasks are named variables: GCC 12 destroys temporaries of a co_await expression twice.
    if (settingsWindow) {
        QCoro::Task<void> saving = settingsWindow->SaveAsync();
        co_await std::move(saving);
    }
    if (imageInfoWindow) {
        QCoro::Task<void> saving = imageInfoWindow->SaveAsync();
        co_await std::move(saving);
    }
    if (batchResizeWindow) {
        QCoro::Task<void> saving = batchResizeWindow->SaveAsync();
        co_await std::move(saving);
    }
    co_return true;
}

} // namespace

ui::ClosingSequence::Steps ClosingSteps::forMainWindow(ui::MainViewModel* vm, ui::MainWindowController* controller)
{
    ui::ClosingSequence::Steps steps;
    steps.saveWindowGeometry = [controller] { controller->SaveSize(); };
    steps.hideWindow = [controller] {
        if (controller->window())
            controller->window()->hide();
    };
    steps.storeLastFile = [vm, controller] {
        // Closed before the window was on screen (a signal early in the start): nothing was shown,
        // and the last file stays the one the settings hold.
        if (!controller->hasBeenOnScreen())
            return;
        core::LastFileAtClosing state;
        const QFileInfo& file = vm->Orvixer()->FileInfo();
        // Navigation is possible while a file is shown and the rename box is closed.
        state.CanNavigate = !file.filePath().isEmpty() && !vm->MainWindow()->IsEditableTitlebarOpen();
        if (const QString archive = core::ArchiveExtraction::ArchivePath(); !archive.isEmpty())
            state.ArchivePath = archive;
        if (!file.filePath().isEmpty())
            state.CurrentFilePath = file.absoluteFilePath();
        state.Title = vm->Orvixer()->Title();
        state.NewestHistoryEntry = core::FileHistoryManager::GetLastEntry();
        auto& settings = core::SettingsManager::Settings();
        if (!settings.StartUp)
            settings.StartUp.emplace();
        settings.StartUp->LastFile = core::LastFileRules::chooseAtClosing(state, [](const QString& text) {
            const QString url = core::LinkFinder::GetURL(text);
            return url.isEmpty() ? std::nullopt : std::optional<QString>(url);
        });
    };
    steps.saveSettings = [] { return core::SettingsManager::SaveSettingsAsync(); };
    steps.saveKeyBindings = [] { return core::KeybindingManager::UpdateKeyBindingsFile(); };
    steps.deleteTempFiles = [] { core::TempFileHelper::DeleteTempFiles(); };
    steps.saveHistory = [] { return core::FileHistoryManager::SaveToFileAsync(); };
    steps.cleanupArchive = [] {
        core::ArchiveExtraction::Cleanup();
        // And every other folder this run made: a download still running, say.
        core::TemporaryFolders::removeAllHeld();
    };
    // The view model as it is when the earlier saves have finished.
    steps.saveToolWindowConfigs = [root = QPointer<ui::MainViewModel>(vm)] { return saveToolWindowConfigs(root); };
    steps.reportFailure = [](const QString& failures) {
        QMessageBox::warning(nullptr, QStringLiteral("Mervane"),
            core::TranslationManager::GetTranslation(QStringLiteral("SavingFileFailed")) + QStringLiteral("\n\n")
                + failures);
    };
    steps.exit = [](int code) {
        // The process ends here: nothing after the sequence is waited for.
        QCoreApplication::exit(code);
    };
    return steps;
}

} // namespace mervane::app
