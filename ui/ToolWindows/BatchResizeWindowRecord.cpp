/*
 * Keeps the batch resize window's choices in a configuration object held by the main view model's
 * Window(). load must have filled that object before attach can use it; attach copies the stored
 * choices into the batch view model and then writes each later change back into the record. Those
 * writes stay in memory until save puts them in the file.
 */
#include "ui/ToolWindows/BatchResizeWindowRecord.h"

#include "core/Config/BatchResizeWindowConfig.h"
#include "core/ViewModels/BatchResizeViewModel.h"
#include "ui/ViewModels/MainViewModel.h"

#include <QPointer>

#include <algorithm>

namespace mervane::ui {

QCoro::Task<core::IWindowProperties*> BatchResizeWindowRecord::load(MainViewModel* vm)
{
    // The view model can be destroyed while the file is being read; root then turns null and the
    // caller gets null.
    QPointer<MainViewModel> root(vm);
    std::shared_ptr<core::BatchResizeWindowConfig> config = vm->Window()->BatchResizeWindowConfig();
    // A configuration that already has its properties is used again without reading the file, so
    // changes not yet saved survive reopening the window.
    if (!config || !config->WindowProperties) {
        config = std::make_shared<core::BatchResizeWindowConfig>();
        vm->Window()->setBatchResizeWindowConfig(config);
        QCoro::Task<void> loading = config->LoadAsync();
        co_await std::move(loading);
    }
    // The pointer is not owned by the caller: it is good only while the configuration object
    // lives.
    co_return root ? config->WindowProperties.get() : nullptr;
}

void BatchResizeWindowRecord::attach(
    const std::shared_ptr<core::BatchResizeWindowConfig>& config, core::BatchResizeViewModel& batch)
{
    if (!config || !config->WindowProperties)
        return;
    // With a list of four entries, 0 to 3 are applied, while -1 and 4 are skipped.
    const core::BatchResizeWindowProperties& record = *config->WindowProperties;
    // A hand-edited file may hold indices past the lists: those keep the view model's own choice.
    const auto fits = [](int index, const QStringList& list) { return index >= 0 && index < list.size(); };
    if (fits(record.ConvertToIndex, batch.ConversionTargets()))
        batch.setSelectedConversionTarget(record.ConvertToIndex);
    if (fits(record.CompressionIndex, batch.CompressionModes()))
        batch.setSelectedCompressionMode(record.CompressionIndex);
    if (fits(record.ResizeIndex, batch.ResizeModes()))
        batch.SelectResizeMode(record.ResizeIndex);
    if (fits(record.GenerateThumbnailsIndex, batch.ThumbnailAmounts()))
        batch.setThumbnailCount(record.GenerateThumbnailsIndex);
    batch.setIsQualityEnabled(record.IsQualityEnabled);

    // The record lives as long as the configuration object, which the lambdas keep.
    using Batch = core::BatchResizeViewModel;
    // Connected only after the stored values are applied, so restoring does not write back, and a
    // skipped index stays in the record until the user changes that choice. The model is also the
    // context object, so the connections end with it. Each call to attach adds a new set of
    // connections.
    core::BatchResizeViewModel* model = &batch;
    QObject::connect(model, &Batch::SelectedConversionTargetChanged, model,
        [config, model] { config->WindowProperties->ConvertToIndex = model->SelectedConversionTarget(); });
    QObject::connect(model, &Batch::SelectedCompressionModeChanged, model,
        [config, model] { config->WindowProperties->CompressionIndex = model->SelectedCompressionMode(); });
    QObject::connect(model, &Batch::SelectedResizeModeChanged, model,
        [config, model] { config->WindowProperties->ResizeIndex = model->SelectedResizeMode(); });
    QObject::connect(model, &Batch::ThumbnailCountChanged, model,
        [config, model] { config->WindowProperties->GenerateThumbnailsIndex = model->ThumbnailCount(); });
    QObject::connect(model, &Batch::IsQualityEnabledChanged, model,
        [config, model] { config->WindowProperties->IsQualityEnabled = model->IsQualityEnabled(); });
}

QCoro::Task<void> BatchResizeWindowRecord::save(MainViewModel* vm)
{
    // Without a configuration there is nothing to write. The local shared pointer keeps the object
    // alive until the save has finished, even if the view model lets go of it.
    if (const std::shared_ptr<core::BatchResizeWindowConfig> config = vm->Window()->BatchResizeWindowConfig()) {
        QCoro::Task<void> saving = config->SaveAsync();
        co_await std::move(saving);
    }
}

} // namespace mervane::ui
