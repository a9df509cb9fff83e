#include "ui/ToolWindows/ToolWindowKinds.h"

#include "core/Config/ImageInfoWindowConfig.h"
#include "core/Config/SettingsManager.h"
#include "core/Config/SettingsWindowConfig.h"
#include "core/ViewModels/ExifViewModel.h"
#include "core/ViewModels/ImageInfoWindowViewModel.h"
#include "ui/ToolWindows/KeybindingsWindowKind.h"
#include "ui/ToolWindows/PrintPreviewWindowKind.h"
#include "ui/ToolWindows/WindowInitializer.h"
#include "ui/ViewModels/FileAssociationsViewModel.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/SettingsViewModel.h"

#include <QPointer>

#include <memory>

namespace mervane::ui {
namespace {

// The settings window's record: SettingsWindow.json, read on the first opening of the run.
QCoro::Task<core::IWindowProperties*> loadSettingsRecord(MainViewModel* vm)
{
    QPointer<MainViewModel> root(vm);
    std::shared_ptr<core::SettingsWindowConfig> config = vm->Window()->SettingsWindowConfig();
    if (!config || !config->WindowProperties) {
        config = std::make_shared<core::SettingsWindowConfig>();
        vm->Window()->setSettingsWindowConfig(config);
        QCoro::Task<void> loading = config->LoadAsync();
        co_await std::move(loading);
    }
    co_return root ? config->WindowProperties.get() : nullptr;
}

// Closed: the window's placement and tab, then the settings the pages changed; the view model goes,
// so that the next opening reads the settings afresh.
QCoro::Task<void> closeSettings(MainViewModel* vm)
{
    QPointer<MainViewModel> root(vm);
    if (SettingsViewModel* settings = vm->SettingsViewModel()) {
        settings->Dispose();
        vm->setSettingsViewModel(nullptr);
        settings->deleteLater();
    }
    if (const std::shared_ptr<core::SettingsWindowConfig> config = vm->Window()->SettingsWindowConfig()) {
        QCoro::Task<void> saving = config->SaveAsync();
        co_await std::move(saving);
    }
    QCoro::Task<bool> savingSettings = core::SettingsManager::SaveSettingsAsync();
    co_await std::move(savingSettings);
}

ToolWindowKind settingsWindow()
{
    ToolWindowKind kind;
    kind.Name = QStringLiteral("Settings");
    kind.Source = ToolWindowKind::viewUrl(QStringLiteral("SettingsWindow.qml"));
    kind.LoadRecord = [](MainViewModel& vm) { return loadSettingsRecord(&vm); };
    kind.Prepare = [](MainViewModel& vm) {
        if (!vm.SettingsViewModel())
            vm.setSettingsViewModel(new SettingsViewModel(&vm));
        FileAssociationsViewModel::ensureFor(&vm);
    };
    kind.Closed = [](MainViewModel& vm) { return closeSettings(&vm); };
    return kind;
}

// The image-information window's record: ImageInfoWindow.json, read on the first opening of the run.
QCoro::Task<core::IWindowProperties*> loadImageInfoRecord(MainViewModel* vm)
{
    QPointer<MainViewModel> root(vm);
    std::shared_ptr<core::ImageInfoWindowConfig> config = vm->Window()->ImageInfoWindowConfig();
    if (!config || !config->WindowProperties) {
        config = std::make_shared<core::ImageInfoWindowConfig>();
        vm->Window()->setImageInfoWindowConfig(config);
        QCoro::Task<void> loading = config->LoadAsync();
        co_await std::move(loading);
    }
    co_return root ? config->WindowProperties.get() : nullptr;
}

// Closed: the placement is written; the window's view models go (the next opening reads afresh).
QCoro::Task<void> closeImageInfo(MainViewModel* vm)
{
    for (QObject* model : { vm->Exif(), vm->InfoWindow() }) {
        if (model)
            model->deleteLater();
    }
    vm->setExif(nullptr);
    vm->setInfoWindow(nullptr);
    if (const std::shared_ptr<core::ImageInfoWindowConfig> config = vm->Window()->ImageInfoWindowConfig()) {
        QCoro::Task<void> saving = config->SaveAsync();
        co_await std::move(saving);
    }
}

ToolWindowKind aboutWindow()
{
    ToolWindowKind kind;
    kind.Name = QStringLiteral("About");
    kind.Source = ToolWindowKind::viewUrl(QStringLiteral("AboutWindow.qml"));
    return kind;
}

ToolWindowKind imageInfoWindow()
{
    ToolWindowKind kind;
    kind.Name = QStringLiteral("ImageInfo");
    kind.Source = ToolWindowKind::viewUrl(QStringLiteral("ImageInfoWindow.qml"));
    kind.LoadRecord = [](MainViewModel& vm) { return loadImageInfoRecord(&vm); };
    kind.TracksSize = true;
    kind.Prepare = [](MainViewModel& vm) {
        if (!vm.Exif())
            vm.setExif(new core::ExifViewModel(&vm));
        vm.setInfoWindow(new core::ImageInfoWindowViewModel(&vm));
    };
    kind.Closed = [](MainViewModel& vm) { return closeImageInfo(&vm); };
    return kind;
}

} // namespace

void ToolWindowKinds::registerAll(WindowInitializer& launcher)
{
    launcher.registerKind(settingsWindow());
    launcher.registerKind(imageInfoWindow());
    launcher.registerKind(KeybindingsWindowKind::make());
    launcher.registerKind(PrintPreviewWindowKind::make());
    launcher.registerKind(aboutWindow());
}

} // namespace mervane::ui
