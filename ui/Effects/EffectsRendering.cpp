#include "ui/Effects/EffectsRendering.h"

#include "core/Effects/EffectBuffers.h"
#include "core/Effects/EffectedImageWriter.h"
#include "core/Infrastructure/Async.h"
#include "core/Localization/TranslationManager.h"
#include "core/Navigation/FilePaths.h"
#include "ui/Navigation/NavigationManager.h"
#include "ui/ViewModels/InterfaceState/TooltipHelper.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/Services/ISaveTargetService.h"

#include <cmath>

namespace mervane::ui {
namespace {

QString text(const char* key)
{
    return core::TranslationManager::GetTranslation(QString::fromLatin1(key));
}

void say(MainViewModel* vm, const char* key)
{
    if (vm)
        TooltipHelper::ShowTooltipMessage(vm, text(key), false);
}

// The indicator on for the life of a full-size computation.
class BusyIndicator
{
public:
    explicit BusyIndicator(MainViewModel* vm)
        : m_vm(vm)
    {
        if (m_vm)
            m_vm->MainWindow()->setIsLoadingIndicatorShown(true);
    }
    ~BusyIndicator()
    {
        if (m_vm)
            m_vm->MainWindow()->setIsLoadingIndicatorShown(false);
        // Full-size pictures are not kept for the preview's next run.
        core::EffectBuffers::release();
    }
    BusyIndicator(const BusyIndicator&) = delete;
    BusyIndicator& operator=(const BusyIndicator&) = delete;

private:
    QPointer<MainViewModel> m_vm;
};

} // namespace

std::optional<core::ImageEffectConfig> EffectsRendering::adjustmentsOf(MainViewModel* vm)
{
    if (!vm || vm->Orvixer()->FileInfo().filePath().isEmpty())
        return std::nullopt;
    const QVariant values = vm->Orvixer()->EffectConfig();
    if (values.metaType() != QMetaType::fromType<core::ImageEffectConfig>())
        return std::nullopt;
    const core::ImageEffectConfig config = values.value<core::ImageEffectConfig>();
    return config.isNeutral() ? std::nullopt : std::optional(config);
}

QCoro::Task<QImage> EffectsRendering::FullPictureAsync(MainViewModel* vm)
{
    const std::optional<core::ImageEffectConfig> config = adjustmentsOf(vm);
    if (!config)
        co_return QImage();
    QPointer<MainViewModel> alive(vm);
    const QString path = core::fullPathOf(vm->Orvixer()->FileInfo());
    QImage picture;
    {
        const BusyIndicator busy(vm);
        auto rendering
            = core::runOnPool({}, [path, values = *config] { return core::EffectedImageWriter::render(path, values); });
        picture = co_await std::move(rendering);
    }
    if (!alive || core::fullPathOf(alive->Orvixer()->FileInfo()) != path || adjustmentsOf(alive) != config)
        co_return QImage();
    if (picture.isNull())
        say(alive, "UnableToRender");
    co_return picture;
}

QCoro::Task<bool> EffectsRendering::SaveAsync(QString source, QString destination, MainViewModel* vm)
{
    const std::optional<core::ImageEffectConfig> config = adjustmentsOf(vm);
    if (!config || source.isEmpty() || destination.trimmed().isEmpty())
        co_return false;
    QPointer<MainViewModel> alive(vm);
    // The view's turn in whole quarters, as every save writes it.
    const int rotation = int(std::lround(vm->Orvixer()->RotationAngle() / 90.0)) * 90;
    const bool mirror = vm->Orvixer()->ScaleX() == -1;
    bool saved = false;
    {
        const BusyIndicator busy(vm);
        auto saving = core::runOnPool({}, [source, destination, values = *config, rotation, mirror] {
            const QImage picture = core::EffectedImageWriter::render(source, values);
            return !picture.isNull()
                && core::EffectedImageWriter::write(picture, source, destination, rotation, mirror);
        });
        saved = co_await std::move(saving);
    }
    if (!saved)
        say(alive, "SavingFileFailed");
    co_return saved;
}

QCoro::Task<bool> EffectsRendering::SaveOverAsync(MainViewModel* vm, QPointer<QObject> context)
{
    if (!vm || !vm->saveTargetService() || !adjustmentsOf(vm))
        co_return false;
    QPointer<MainViewModel> alive(vm);
    const QString path = core::fullPathOf(vm->Orvixer()->FileInfo());
    QCoro::Task<bool> asking = vm->saveTargetService()->ConfirmReplace(path, QString(), context);
    if (!co_await std::move(asking) || !alive || core::fullPathOf(alive->Orvixer()->FileInfo()) != path)
        co_return false;
    QCoro::Task<bool> saving = SaveAsync(path, path, alive);
    if (!co_await std::move(saving))
        co_return false;
    // The file now holds the adjustments: it is shown as it is, and the view starts again from it.
    NavigationManager::RemoveItemFromPreLoader(path);
    QCoro::Task<void> reloading = NavigationManager::QuickReload();
    co_await std::move(reloading);
    co_return true;
}

QCoro::Task<bool> EffectsRendering::SaveAsAsync(MainViewModel* vm, QPointer<QObject> context)
{
    if (!vm || !vm->saveTargetService() || !adjustmentsOf(vm))
        co_return false;
    QPointer<MainViewModel> alive(vm);
    const QString path = core::fullPathOf(vm->Orvixer()->FileInfo());
    SaveTargetRequest request;
    request.suggestedPath = path;
    request.title = text("SaveAs");
    request.context = context;
    QCoro::Task<std::optional<QString>> choosing = vm->saveTargetService()->ChooseSaveTarget(request);
    const std::optional<QString> target = co_await std::move(choosing);
    if (!target || !alive || core::fullPathOf(alive->Orvixer()->FileInfo()) != path)
        co_return false;
    QCoro::Task<bool> saving = SaveAsync(path, *target, alive);
    const bool saved = co_await std::move(saving);
    if (saved && *target == path) {
        NavigationManager::RemoveItemFromPreLoader(path);
        QCoro::Task<void> reloading = NavigationManager::QuickReload();
        co_await std::move(reloading);
    }
    co_return saved;
}

} // namespace mervane::ui
