/*
 * Opens the print dialog with a picture, or prints straight to the default printer when the
 * preview is off. Print and PrintFile both end in printPicture, which picks one of three routes:
 * the dialog already open, the direct job, or a new dialog. A picture meant for a new dialog
 * travels through a one-place slot, filled just before the launcher shows the window and emptied
 * by prepareDialog. View models are held by guarded pointers across waits, since they may go away
 * meanwhile.
 */
#include "ui/ToolWindows/PrintPreviewWindowKind.h"

#include "core/Infrastructure/Async.h"
#include "ui/Navigation/NavigationEnvironment.h"
#include "ui/Navigation/UpdateImage.h"
#include "ui/Printing/PrintEngine.h"
#include "ui/Printing/PrintSystem.h"
#include "ui/ToolWindows/WindowInitializer.h"
#include "ui/ViewModels/CurrentSettings.h"
#include "ui/ViewModels/InterfaceState/ServiceCalls.h"
#include "ui/ViewModels/InterfaceState/TooltipHelper.h"
#include "ui/ViewModels/MainViewModel.h"
#include "ui/ViewModels/PrintPreviewViewModel.h"
#include "ui/ViewModels/PrintSettings.h"

#include <QFileInfo>
#include <QPointer>

#include <exception>
#include <optional>
#include <utility>

namespace mervane::ui {

namespace {

const QString printPreviewKindName = QStringLiteral("PrintPreview");

// A picture to print instead of the one on show (a file other than the one on show), with its path.
struct Picture
{
    QImage image;
    QString path;
};

// The picture the dialog being opened takes instead of the one on show.
std::optional<Picture>& pictureForNextDialog()
{
    // One slot for the whole process, with no lock: it is filled in printPicture and taken in
    // prepareDialog.
    static std::optional<Picture> picture;
    return picture;
}

void prepareDialog(MainViewModel& vm)
{
    // Deletion waits for the event loop, so the old model is still alive while setPrintPreview
    // below puts the new one in its place.
    if (QObject* previous = vm.PrintPreview())
        previous->deleteLater();
    auto* dialog = new PrintPreviewViewModel(vm.printService(), &vm);
    dialog->setSaveTargetService(vm.saveTargetService());
    vm.setPrintPreview(dialog);
    core::runContained(dialog->Initialize(), {}, QString());
    // Taking the picture also empties the slot, so a later opening without a picture falls back to
    // the image on show.
    if (std::optional<Picture> picture = std::exchange(pictureForNextDialog(), std::nullopt))
        core::runContained(dialog->setImage(std::move(picture->image), picture->path), {}, QString());
    else
        core::runContained(PrintPreviewWindowKind::takeShownImage(&vm, dialog), {}, QString());
}

QString shownPath(MainViewModel* vm)
{
    // Absolute, so that PrintFile compares two paths of the same form; empty when no file is on
    // show.
    const QFileInfo file = vm->Orvixer()->FileInfo();
    return file.filePath().isEmpty() ? QString() : file.absoluteFilePath();
}

// The default printer with the default options: the picture fitted inside 25 mm margins.
QCoro::Task<void> printDirectly(MainViewModel* vm, QImage image)
{
    QPointer<MainViewModel> root(vm);
    QString error;
    try {
        // The lambda holds its own reference to the image, and the printer queries run on the pool
        // too, so a slow printer system does not hold up the GUI thread.
        QCoro::Task<void> printing = core::runOnPool({}, [image] {
            PrintOptions options;
            options.PrinterName = PrintSystem::defaultPrinterName();
            const PrinterDefaults defaults = PrintSystem::defaults(options.PrinterName);
            options.PaperSize = defaults.PaperName;
            // Orientation is 1 for landscape and 0 otherwise; ColorMode is 0 for a colour printer
            // and 2 for one without colour.
            options.Orientation = defaults.Landscape ? 1 : 0;
            options.ColorMode = defaults.IsColor ? 0 : 2;
            // 100 hundredths of an inch are one inch, or 25.4 mm, held as whole millimetres and
            // used on all four sides.
            const int margin = PrintSettings::HundredthsInchToMm(100);
            options.MarginTop = options.MarginBottom = options.MarginLeft = options.MarginRight = margin;
            PrintEngine::RunPrintJob(options, image);
        });
        co_await std::move(printing);
    } catch (const std::exception& failure) {
        // An exception thrown in the pool job comes out at the co_await; its text is kept and
        // shown below if the main view model still exists.
        error = QString::fromUtf8(failure.what());
    }
    if (root && !error.isEmpty())
        TooltipHelper::ShowTooltipMessage(root, PrintPreviewViewModel::printingFailed(error), true);
}

} // namespace

QCoro::Task<void> PrintPreviewWindowKind::takeShownImage(MainViewModel* vm, PrintPreviewViewModel* dialog)
{
    QPointer<PrintPreviewViewModel> target(dialog);
    // Read before the wait: if the user moves to another image while this one loads, the picture
    // still goes out under its own path.
    const QString path
        = vm->Orvixer()->FileInfo().filePath().isEmpty() ? QString() : vm->Orvixer()->FileInfo().absoluteFilePath();
    QCoro::Task<QImage> picture = UpdateImage::FullPictureAsync(vm);
    QImage image = co_await std::move(picture);
    // A newer opening may have replaced this dialog model during the wait.
    if (!target)
        co_return;
    QCoro::Task<void> taking = target->setImage(std::move(image), path);
    co_await std::move(taking);
}

namespace {

// Prints `picture`, or the image on show without one: through the dialog, or straight to the default
// printer when the print preview is off.
QCoro::Task<void> printPicture(MainViewModel* vm, std::optional<Picture> picture)
{
    QPointer<MainViewModel> root(vm);
    auto* launcher = vm ? dynamic_cast<WindowInitializer*>(vm->Window()->launcher()) : nullptr;
    if (!launcher)
        co_return;
    auto* openDialog = qobject_cast<PrintPreviewViewModel*>(vm->PrintPreview());
    // The model alone proves nothing, since it stays in PrintPreview after its window has closed;
    // the launcher must also have the window open.
    if (openDialog && launcher->openWindow(printPreviewKindName)) {
        // QCoro tasks start when they are called, so the picture is being loaded while the window
        // is brought forward; both are awaited afterwards.
        QCoro::Task<void> taking = picture ? openDialog->setImage(std::move(picture->image), picture->path)
                                           : PrintPreviewWindowKind::takeShownImage(vm, openDialog);
        QCoro::Task<void> showing = launcher->ShowWindow(printPreviewKindName);
        co_await std::move(showing);
        co_await std::move(taking);
        co_return;
    }
    // The test is on the default printer: with the preview off but a PDF printer as default,
    // control falls through to the dialog.
    if (!settings::ui().ShowPrintPreview && !PrintSystem::isPdfPrinter(PrintSystem::defaultPrinterName())) {
        QImage image;
        if (picture) {
            image = std::move(picture->image);
        } else {
            QCoro::Task<QImage> shown = UpdateImage::FullPictureAsync(vm);
            image = co_await std::move(shown);
        }
        // No picture, or a main view model gone during the load, ends the command without a
        // message.
        if (!root || image.isNull())
            co_return;
        QCoro::Task<void> printing = printDirectly(root, std::move(image));
        co_await std::move(printing);
        co_return;
    }
    // The slot is set even without a picture, which clears it. The reset after the wait covers an
    // opening that never reached prepareDialog; otherwise the next dialog would take this picture.
    pictureForNextDialog() = std::move(picture);
    QCoro::Task<void> showing = launcher->ShowWindow(printPreviewKindName);
    co_await std::move(showing);
    pictureForNextDialog().reset();
}

} // namespace

QCoro::Task<void> PrintPreviewWindowKind::Print(MainViewModel* vm)
{
    QCoro::Task<void> printing = printPicture(vm, std::nullopt);
    co_await std::move(printing);
}

QCoro::Task<void> PrintPreviewWindowKind::PrintFile(MainViewModel* vm, QString path)
{
    if (!vm)
        co_return;
    // An empty path means the image on show. A matching path takes the same route and so avoids
    // decoding the file a second time.
    if (path.isEmpty() || QFileInfo(path).absoluteFilePath() == shownPath(vm)) {
        QCoro::Task<void> printing = printPicture(vm, std::nullopt);
        co_await std::move(printing);
        co_return;
    }
    QPointer<MainViewModel> root(vm);
    const QFileInfo file(path);
    QCoro::Task<core::ImageModelPtr> decoding
        = NavigationEnvironment::decodeOnPool(file, {}, NavigationEnvironment::alwaysFullResolution());
    const core::ImageModelPtr decoded = co_await std::move(decoding);
    if (!root)
        co_return;
    if (!decoded || decoded->Image.isNull()) {
        TooltipHelper::ShowTooltipMessage(root, ServiceCalls::Text("UnexpectedError"), true);
        co_return;
    }
    // From here the decoded picture follows the same three routes as the image on show, so a
    // dialog that is already open receives it.
    QCoro::Task<void> printing = printPicture(root, Picture { decoded->Image, file.absoluteFilePath() });
    co_await std::move(printing);
}

ToolWindowKind PrintPreviewWindowKind::make()
{
    ToolWindowKind kind;
    kind.Name = printPreviewKindName;
    kind.Source = ToolWindowKind::viewUrl(QStringLiteral("PrintPreviewWindow.qml"));
    kind.Prepare = [](MainViewModel& vm) { prepareDialog(vm); };
    return kind;
}

} // namespace mervane::ui
