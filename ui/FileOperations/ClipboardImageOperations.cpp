/*
 * Carries pictures between the window and the clipboard: the shown one goes out as PNG bytes or
 * Base64 text, and an offered one comes in as an ImageModel. The coroutines hand encoding,
 * decoding and file reading to workers through QtConcurrent, then continue with the clipboard or
 * the view model. encodePng and decodeOffered touch nothing but their arguments, which is why
 * workers can call them, and they signal failure by an empty result.
 */
#include "ui/FileOperations/ClipboardImageOperations.h"

#include "core/Imaging/GetImage.h"
#include "core/Imaging/ImageModel.h"
#include "core/Infrastructure/Async.h"
#include "core/Infrastructure/InputLimits.h"
#include "ui/FileOperations/ClipboardPayload.h"
#include "ui/FileOperations/ClipboardService.h"
#include "ui/Navigation/UpdateImage.h"
#include "ui/ViewModels/InterfaceState/ServiceCalls.h"
#include "ui/ViewModels/InterfaceState/TooltipHelper.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/OrvixerModel.h"

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

namespace mervane::ui {

namespace {

// Gates the methods that export the shown picture. Animated types pass as well, but a QImage holds
// one frame, so what leaves is a still picture.
bool showsBitmap(MainViewModel* vm)
{
    const core::ImageType type = vm->Orvixer()->ImageType();
    return type == core::ImageType::Bitmap || type == core::ImageType::AnimatedGif
        || type == core::ImageType::AnimatedWebp;
}

} // namespace

QByteArray ClipboardImageOperations::encodePng(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // A save that fails midway may leave part of a PNG in the buffer, so a fresh empty array is
    // returned instead.
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return {};
    return bytes;
}

QImage ClipboardImageOperations::decodeOffered(const QByteArray& encoded)
{
    // The size is checked before the decoder sees a byte; data of exactly the cap still passes.
    if (encoded.isEmpty() || encoded.size() > core::InputLimits::ImageFileMaxBytes)
        return {};
    // Turns an exception from the decoder into a null image, so callers have one failure to test
    // and none travels through the future.
    try {
        return core::GetImage::decodeUntrustedBytes(encoded);
    } catch (...) {
        return {};
    }
}

QCoro::Task<bool> ClipboardImageOperations::CopyImageToClipboard(MainViewModel* vm)
{
    if (!vm || !ClipboardService::GetClipboard() || !showsBitmap(vm))
        co_return false;
    QPointer<MainViewModel> alive(vm);
    QCoro::Task<QImage> picture = UpdateImage::FullPictureAsync(vm);
    const QImage image = co_await std::move(picture);
    // The view model may have been destroyed during the wait, and a null picture has nothing to
    // encode.
    if (!alive || image.isNull())
        co_return false;
    // Encoded once here, so a program that reads the clipboard gets bytes at once.
    // Named: GCC 12 destroys temporaries of a co_await expression twice.
    QFuture<QByteArray> encoding = QtConcurrent::run([image] { return encodePng(image); });
    auto encodingDone = core::awaitFuture(std::move(encoding));
    const QByteArray png = co_await std::move(encodingDone);
    if (png.isEmpty())
        co_return false;
    // The bytes are captured by value, and an operation that places nothing makes the result
    // false.
    QCoro::Task<bool> copying = ClipboardService::ExecuteClipboardOperation([png] {
        auto data = std::make_unique<QMimeData>();
        data->setData(QStringLiteral("image/png"), png);
        return ClipboardService::setContent(std::move(data));
    });
    co_return co_await std::move(copying);
}

QCoro::Task<QString> ClipboardImageOperations::GetBase64String(QString path, MainViewModel* vm)
{
    // A path that is not blank settles the answer: if its file cannot be read or is too large, the
    // text is empty and the shown picture is not used instead.
    if (!path.trimmed().isEmpty()) {
        QFuture<QString> reading = QtConcurrent::run([path] {
            QFile file(path);
            // Base64 turns 3 bytes into 4 characters, so a file at half the cap becomes a text of
            // about two thirds of the cap. The size is tested before the file is read into memory.
            if (!file.open(QIODevice::ReadOnly) || file.size() > core::InputLimits::ImageFileMaxBytes / 2)
                return QString();
            return QString::fromLatin1(file.readAll().toBase64());
        });
        auto readingDone = core::awaitFuture(std::move(reading));
        const QString text = co_await std::move(readingDone);
        co_return text;
    }
    if (!vm || !showsBitmap(vm))
        co_return QString();
    QCoro::Task<QImage> picture = UpdateImage::FullPictureAsync(vm);
    const QImage image = co_await std::move(picture);
    if (image.isNull())
        co_return QString();
    // Both the PNG and the Base64 step run on the worker. A failed encoding gives no bytes and
    // therefore an empty text, the same sign as the refusals above.
    QFuture<QString> encoding = QtConcurrent::run([image] { return QString::fromLatin1(encodePng(image).toBase64()); });
    auto encodingDone = core::awaitFuture(std::move(encoding));
    const QString text = co_await std::move(encodingDone);
    co_return text;
}

QCoro::Task<bool> ClipboardImageOperations::CopyBase64ToClipboard(QString path, MainViewModel* vm)
{
    // Asked first, so no file is read and no picture encoded when the result could not be placed.
    if (!ClipboardService::GetClipboard())
        co_return false;
    QCoro::Task<QString> encoding = GetBase64String(path, vm);
    const QString text = co_await std::move(encoding);
    // Covers each way GetBase64String can come back with nothing, and leaves the clipboard as it
    // was.
    if (text.isEmpty())
        co_return false;
    QCoro::Task<bool> copying = ClipboardService::ExecuteClipboardOperation([text] {
        auto data = std::make_unique<QMimeData>();
        data->setText(text);
        return ClipboardService::setContent(std::move(data));
    });
    co_return co_await std::move(copying);
}

QCoro::Task<void> ClipboardImageOperations::PasteClipboardImage(MainViewModel* vm)
{
    QClipboard* clipboard = ClipboardService::GetClipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
    if (!vm || !data)
        co_return;
    // The mime data belongs to the clipboard and may be replaced once the event loop runs. The
    // bytes are therefore taken out before the first wait, and the pointer is not used after it.
    const QByteArray encoded = ClipboardPayload::encodedImage(*data);
    // No picture on offer is silent; only one that is offered and fails to decode gets a message.
    if (encoded.isEmpty())
        co_return;
    QPointer<MainViewModel> alive(vm);
    const QString name = ServiceCalls::Text("ClipboardImage");
    QFuture<QImage> decoding = QtConcurrent::run([encoded] { return decodeOffered(encoded); });
    auto decodingDone = core::awaitFuture(std::move(decoding));
    const QImage image = co_await std::move(decodingDone);
    if (!alive)
        co_return;
    if (image.isNull()) {
        // Too large, not an allowed format, or junk: said, never a crash or a blank picture.
        TooltipHelper::ShowTooltipMessage(alive, ServiceCalls::Text("UnableToRender"), true);
        co_return;
    }
    // The model is filled from the decoded picture alone. Type and format are fixed, so a pasted
    // JPEG is also recorded as a PNG bitmap.
    auto model = std::make_shared<core::ImageModel>();
    model->Image = image;
    model->PixelWidth = image.width();
    model->PixelHeight = image.height();
    model->Type = core::ImageType::Bitmap;
    model->Format = QStringLiteral("PNG");
    QCoro::Task<void> showing = UpdateImage::SetSingleImageAsync(model, name, alive);
    co_await std::move(showing);
}

} // namespace mervane::ui
