/*
 * Builds the description of each tool window and registers it with the launcher, which later calls
 * the functions stored in it: LoadRecord first, Prepare when a window has to be built, and Closed
 * once the window has gone. Prepare and Closed work as a pair on view models held by the main view
 * model: one puts them there, the other takes them away and writes the record. The settings and
 * image-information records stay with the window view model between openings, so their files are
 * not read again. The launcher also runs Closed when a window could not be built.
 */
#include "ui/ToolWindows/ToolWindowKinds.h"

#include "core/Config/ImageInfoWindowConfig.h"
#include "core/Config/SettingsManager.h"
#include "core/Config/SettingsWindowConfig.h"
#include "core/Effects/EffectBuffers.h"
#include "core/Localization/TranslationManager.h"
#include "core/Localization/TranslationViewModel.h"
#include "core/Platform/IPlatformSpecificService.h"
#include "core/Platform/IPlatformWindowService.h"
#include "core/ViewModels/BatchResizeViewModel.h"
#include "core/ViewModels/ExifViewModel.h"
#include "core/ViewModels/ImageInfoWindowViewModel.h"
#include "ui/Navigation/NavigationManager.h"
#include "ui/ToolWindows/BatchResizeWindowRecord.h"
#include "ui/ToolWindows/KeybindingsWindowKind.h"
#include "ui/ToolWindows/PrintPreviewWindowKind.h"
#include "ui/ToolWindows/WindowInitializer.h"
#include "ui/ViewModels/CurrentSettings.h"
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
    // The main view model can be destroyed while the load below is suspended; this pointer then
    // turns null.
    QPointer<MainViewModel> root(vm);
    std::shared_ptr<core::SettingsWindowConfig> config = vm->Window()->SettingsWindowConfig();
    // A config that exists but has no WindowProperties counts as not loaded and is replaced.
    if (!config || !config->WindowProperties) {
        config = std::make_shared<core::SettingsWindowConfig>();
        vm->Window()->setSettingsWindowConfig(config);
        // The task is a named local rather than a temporary inside the co_await expression,
        // because GCC 12 destroys such temporaries too early.
        QCoro::Task<void> loading = config->LoadAsync();
        co_await std::move(loading);
    }
    // The returned pointer is raw. The window view model's shared_ptr, set above, keeps the record
    // alive once this local copy goes, so without the main view model there is no owner to rely on
    // and null is returned.
    co_return root ? config->WindowProperties.get() : nullptr;
}

// Closed: the window's placement and tab, then the settings the pages changed; the view model goes,
// so that the next opening reads the settings afresh.
QCoro::Task<void> closeSettings(MainViewModel* vm)
{
    QPointer<MainViewModel> root(vm);
    // The main view model lets go of the object before its deletion is queued, so later readers
    // get null. deleteLater() puts the destruction off until control is back in the event loop.
    if (SettingsViewModel* settings = vm->SettingsViewModel()) {
        settings->Dispose();
        vm->setSettingsViewModel(nullptr);
        settings->deleteLater();
    }
    // The shared_ptr copy keeps the config alive during the save. From the first await on, nothing
    // here touches vm, so the main view model may go meanwhile.
    if (const std::shared_ptr<core::SettingsWindowConfig> config = vm->Window()->SettingsWindowConfig()) {
        QCoro::Task<void> saving = config->SaveAsync();
        co_await std::move(saving);
    }
    QCoro::Task<bool> savingSettings = core::SettingsManager::SaveSettingsAsync();
    co_await std::move(savingSettings);
}

// TracksSize keeps its default of false, so only the position of this window is recorded.
ToolWindowKind settingsWindow()
{
    ToolWindowKind kind;
    kind.Name = QStringLiteral("Settings");
    kind.Source = ToolWindowKind::viewUrl(QStringLiteral("SettingsWindow.qml"));
    kind.LoadRecord = [](MainViewModel& vm) { return loadSettingsRecord(&vm); };
    kind.Prepare = [](MainViewModel& vm) {
        // A view model that is already there is kept; making another would leave the first one
        // alive as a child of the main view model with its language connection still active.
        if (!vm.SettingsViewModel()) {
            // The connection below has this object as its receiver, so it ends by itself when
            // closeSettings() deletes the object.
            auto* settings = new SettingsViewModel(&vm);
            // The window's own language page switches the language while it is open.
            QObject::connect(vm.Translation(), &core::TranslationViewModel::LanguageApplied, settings,
                &SettingsViewModel::refreshTexts);
            vm.setSettingsViewModel(settings);
        }
        // Outside the check above, so it runs at each preparation, also when the settings view
        // model was kept.
        FileAssociationsViewModel::ensureFor(&vm);
    };
    kind.Closed = [](MainViewModel& vm) { return closeSettings(&vm); };
    return kind;
}

// The image-information window's record: ImageInfoWindow.json, read on the first opening of the run.
QCoro::Task<core::IWindowProperties*> loadImageInfoRecord(MainViewModel* vm)
{
    // Works as loadSettingsRecord() does: the guarded pointer tells after the load whether the
    // record still has an owner.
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
    // The list copies both pointers before the setters below clear them. Either may be null.
    for (QObject* model : std::initializer_list<QObject*> { vm->Exif(), vm->InfoWindow() }) {
        if (model)
            model->deleteLater();
    }
    vm->setExif(nullptr);
    vm->setInfoWindow(nullptr);
    // The config is fetched before the await and held by this copy; vm is not used after it.
    if (const std::shared_ptr<core::ImageInfoWindowConfig> config = vm->Window()->ImageInfoWindowConfig()) {
        QCoro::Task<void> saving = config->SaveAsync();
        co_await std::move(saving);
    }
}

// With no functions set, the launcher skips the record, the preparation and the closing step, and
// centres the window on its owner.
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
        // An EXIF view model that already exists is reused, but closeImageInfo() deletes it all
        // the same.
        if (!vm.Exif())
            vm.setExif(new core::ExifViewModel(&vm));
        vm.setInfoWindow(new core::ImageInfoWindowViewModel(&vm));
    };
    kind.Closed = [](MainViewModel& vm) { return closeImageInfo(&vm); };
    return kind;
}

// A window without a placement record or view models of its own (the resize and convert windows).
ToolWindowKind plainWindow(const QString& name, const QString& markup)
{
    ToolWindowKind kind;
    kind.Name = name;
    kind.Source = ToolWindowKind::viewUrl(markup);
    return kind;
}

// The batch window's view model: the current folder's files, an output folder inside it named after
// the batch, the current image's size; its progress goes to the launcher's progress indicator.
void prepareBatchResize(MainViewModel& vm)
{
    // A batch view model still in place keeps its files, its output folder and its connections.
    if (vm.BatchResizeViewModel())
        return;
    core::IPlatformSpecificService* platform = vm.PlatformService();
    core::BatchResizeViewModel::FolderListing listing;
    if (platform) {
        // The sorting is copied once, here: a sort order changed later does not affect the
        // listings of this batch. The platform service is captured as a raw pointer and must
        // outlive the view model.
        const core::Sorting sorting = settings::sorting();
        listing = [platform, sorting](const QString& folder) {
            core::FileListOptions options;
            options.SortPreference = sorting.SortPreference;
            options.Ascending = sorting.Ascending;
            QStringList files;
            for (const QFileInfo& file : platform->GetFiles(QFileInfo(folder), options))
                files << file.absoluteFilePath();
            return files;
        };
    }
    auto* batch = new core::BatchResizeViewModel(listing, &vm);
    // Without a collection to navigate, the view model is left unfilled and the window opens with
    // no files from here.
    if (NavigationManager::CanNavigate(&vm)) {
        QStringList files;
        for (const QFileInfo& file : NavigationManager::GetCollection())
            files << file.absoluteFilePath();
        const QFileInfo current = vm.Orvixer()->FileInfo();
        QString output;
        // For a picture /photos/a.jpg and no translation loaded, the output is "/photos/Batch
        // resize". With no current file it stays empty.
        if (!current.filePath().isEmpty()) {
            const auto translation = core::TranslationManager::Translation();
            output = current.absolutePath() + u'/'
                + (translation ? translation->textOrEmpty(core::LanguageKey::BatchResize)
                               : QStringLiteral("Batch resize"));
        }
        batch->fill(files, output, vm.Orvixer()->PixelWidth(), vm.Orvixer()->PixelHeight());
    }
    const QPointer<MainViewModel> root(&vm);
    // The batch is also the context object, so the connection ends with it and the raw pointer in
    // the lambda stays valid. The main view model needs its own guard.
    QObject::connect(batch, &core::BatchResizeViewModel::ProgressChanged, batch, [root, batch] {
        if (!root || !root->PlatformWindowService())
            return;
        // 3 of 10 shows the bar at 3/10. 10 of 10, a maximum of 0 or a batch that is not running
        // removes it.
        if (batch->IsRunning() && batch->ProgressMaximum() > 0 && batch->Progress() < batch->ProgressMaximum())
            root->PlatformWindowService()->SetTaskbarProgress(int(batch->Progress()), int(batch->ProgressMaximum()));
        else
            root->PlatformWindowService()->StopTaskbarProgress();
    });
    // Covers a batch that ends short of its maximum, at 4 of 10 for example, where the last
    // progress change may have left the bar showing.
    QObject::connect(batch, &core::BatchResizeViewModel::batchEnded, batch, [root] {
        if (root && root->PlatformWindowService())
            root->PlatformWindowService()->StopTaskbarProgress();
    });
    // The record is attached before the view model is published, so whoever reads it from the main
    // view model finds it complete.
    BatchResizeWindowRecord::attach(vm.Window()->BatchResizeWindowConfig(), *batch);
    vm.setBatchResizeViewModel(batch);
}

QCoro::Task<void> closeBatchResize(MainViewModel* vm)
{
    // A null view model passes through the cast as null, so closing without one only clears the
    // bar and saves the record.
    if (auto* batch = qobject_cast<core::BatchResizeViewModel*>(vm->BatchResizeViewModel())) {
        // A batch under way starts no further file.
        batch->Dispose();
        vm->setBatchResizeViewModel(nullptr);
        batch->deleteLater();
    }
    // The bar is cleared directly, without counting on a last signal from the disposed batch.
    if (vm->PlatformWindowService())
        vm->PlatformWindowService()->StopTaskbarProgress();
    QCoro::Task<void> saving = BatchResizeWindowRecord::save(vm);
    co_await std::move(saving);
}

ToolWindowKind batchResizeWindow()
{
    ToolWindowKind kind;
    kind.Name = QStringLiteral("BatchResize");
    kind.Source = ToolWindowKind::viewUrl(QStringLiteral("BatchResizeWindow.qml"));
    kind.LoadRecord = [](MainViewModel& vm) { return BatchResizeWindowRecord::load(&vm); };
    kind.TracksSize = true;
    kind.Prepare = [](MainViewModel& vm) { prepareBatchResize(vm); };
    kind.Closed = [](MainViewModel& vm) { return closeBatchResize(&vm); };
    return kind;
}

// The effects window: its view keeps no record; what its runs kept goes with it.
ToolWindowKind effectsWindow()
{
    ToolWindowKind kind;
    kind.Name = QStringLiteral("Effects");
    kind.Source = ToolWindowKind::viewUrl(QStringLiteral("EffectsWindow.qml"));
    // Nothing is awaited; the co_return makes the lambda a coroutine, so that it returns the Task
    // that Closed requires.
    kind.Closed = [](MainViewModel&) -> QCoro::Task<void> {
        core::EffectBuffers::release();
        co_return;
    };
    return kind;
}

} // namespace

// The names given here are the keys that ShowWindow() looks up, so they must match what callers
// ask for. A second kind with the same name would replace the first; the order does not matter.
void ToolWindowKinds::registerAll(WindowInitializer& launcher)
{
    launcher.registerKind(settingsWindow());
    launcher.registerKind(imageInfoWindow());
    launcher.registerKind(KeybindingsWindowKind::make());
    launcher.registerKind(PrintPreviewWindowKind::make());
    launcher.registerKind(aboutWindow());
    // The kind's name and its markup file need not match: "SingleImageResize" opens
    // ResizeWindow.qml.
    launcher.registerKind(plainWindow(QStringLiteral("SingleImageResize"), QStringLiteral("ResizeWindow.qml")));
    launcher.registerKind(plainWindow(QStringLiteral("Convert"), QStringLiteral("ConvertWindow.qml")));
    launcher.registerKind(batchResizeWindow());
    launcher.registerKind(effectsWindow());
}

} // namespace mervane::ui
