#include "ui/FileOperations/FileSaverHelper.h"

#include "core/FileHandling/SupportedFiles.h"
#include "core/Navigation/FilePaths.h"
#include "core/Saving/SaveImageFileHelper.h"
#include "ui/Effects/EffectsRendering.h"
#include "ui/FileOperations/ClipboardImageOperations.h"
#include "ui/FileOperations/FilePicker.h"
#include "ui/Navigation/NavigationManager.h"
#include "ui/Navigation/UpdateImage.h"
#include "ui/ViewModels/InterfaceState/ServiceCalls.h"
#include "ui/ViewModels/InterfaceState/TooltipHelper.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/OrvixerModel.h"

#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

namespace mervane::ui {

namespace {

QString extensionOf(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot);
}

core::SaveImageRequest requestFor(const QString& source, const QString& destination, MainViewModel* vm)
{
    core::SaveImageRequest request;
    request.SourcePath = source;
    request.DestinationPath = destination;
    if (const QString extension = extensionOf(destination); !extension.isEmpty())
        request.Extension = extension;
    request.RotationAngle = vm->Orvixer()->RotationAngle();
    request.Mirror = vm->Orvixer()->ScaleX() == -1;
    return request;
}

bool writePngSafely(const QString& destination, const QByteArray& png)
{
    QSaveFile file(destination);
    return !png.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(png) == png.size() && file.commit();
}

} // namespace

QCoro::Task<bool> FileSaverHelper::SaveFileAsync(QString source, QString destination, MainViewModel* vm)
{
    if (!vm || destination.trimmed().isEmpty())
        co_return false;
    // An adjusted preview of this file on show: the file adjusted at full size, upright, with its
    // metadata.
    if (EffectsRendering::adjustmentsOf(vm)
        && core::fullPathOf(QFileInfo(source)) == core::fullPathOf(vm->Orvixer()->FileInfo())) {
        QCoro::Task<bool> savingAdjusted = EffectsRendering::SaveAsync(source, destination, vm);
        co_return co_await std::move(savingAdjusted);
    }
    QPointer<MainViewModel> alive(vm);
    bool ok = false;
    if (!vm->Orvixer()->EffectConfig().isValid() && !source.trimmed().isEmpty() && QFileInfo(source).isFile()) {
        const core::SaveImageRequest request = requestFor(source, destination, vm);
        // Named: GCC 12 destroys temporaries of a co_await expression twice.
        QFuture<bool> saving = core::SaveImageFileHelper::SaveImageAsync(request);
        ok = co_await saving;
    } else {
        QCoro::Task<QImage> picture = UpdateImage::FullPictureAsync(vm);
        const QImage image = co_await std::move(picture);
        if (alive && !image.isNull()) {
            // The picture goes to a PNG beside the destination first; the writer then gives it the
            // destination's format with the view's rotation, replacing the destination only when
            // the result reads back.
            const QString extension = extensionOf(destination);
            const bool png = extension.compare(QLatin1String(".png"), Qt::CaseInsensitive) == 0;
            const QString staging = png ? destination : destination + QStringLiteral(".saving.png");
            QFuture<bool> staged = QtConcurrent::run(
                [image, staging] { return writePngSafely(staging, ClipboardImageOperations::encodePng(image)); });
            ok = co_await staged;
            if (ok && alive && core::SupportedFiles::IsSupported(destination)) {
                core::SaveImageRequest request = requestFor(staging, destination, alive);
                request.Mirror = false;
                request.Quality = 100;
                QFuture<bool> converting = core::SaveImageFileHelper::SaveImageAsync(request);
                ok = co_await converting;
            }
            if (!png)
                QFile::remove(staging);
        }
    }
    if (!ok && alive)
        TooltipHelper::ShowTooltipMessage(alive, ServiceCalls::Text("SavingFileFailed"), false);
    co_return ok;
}

QCoro::Task<bool> FileSaverHelper::SaveCurrentFile(MainViewModel* vm)
{
    if (!vm)
        co_return false;
    const QFileInfo file = vm->Orvixer()->FileInfo();
    if (file.filePath().isEmpty()) {
        QCoro::Task<bool> savingAs = SaveFileAs(vm);
        co_return co_await std::move(savingAs);
    }
    const QString path = file.absoluteFilePath();
    QCoro::Task<bool> saving = SaveFileAsync(path, path, vm);
    if (!co_await std::move(saving))
        co_return false;
    NavigationManager::RemoveItemFromPreLoader(path);
    QCoro::Task<void> reloading = NavigationManager::QuickReload();
    co_await std::move(reloading);
    co_return true;
}

QCoro::Task<bool> FileSaverHelper::SaveFileAs(MainViewModel* vm)
{
    if (!vm)
        co_return false;
    QPointer<MainViewModel> alive(vm);
    const QFileInfo file = vm->Orvixer()->FileInfo();
    const QString source = file.filePath().isEmpty() ? QString() : file.absoluteFilePath();
    QCoro::Task<std::optional<QString>> picking = FilePicker::PickFileForSavingAsync(source);
    const std::optional<QString> destination = co_await std::move(picking);
    if (!destination || !alive)
        co_return false;
    QCoro::Task<bool> saving = SaveFileAsync(source, *destination, alive);
    const bool ok = co_await std::move(saving);
    if (ok && !source.isEmpty())
        NavigationManager::RemoveItemFromPreLoader(source);
    co_return ok;
}

} // namespace mervane::ui
