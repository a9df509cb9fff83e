// mervane-bench print [WIDTH HEIGHT]: a photo of WIDTH x HEIGHT pixels (default 6000 x 4000, 24
// megapixels) through the print dialog's model until its preview page is drawn, then printed into a
// PDF file on A4; and the key-binding editor's rows built from the built-in bindings. Reports the
// times in milliseconds and the PDF's size.
#include "BenchCommand.h"

#include "core/Keybindings/FunctionsKeyHelper.h"
#include "core/Keybindings/KeybindingManager.h"
#include "core/Localization/TranslationManager.h"
#include "ui/Printing/PrintEngine.h"
#include "ui/Printing/PrintService.h"
#include "ui/Printing/PrintSystem.h"
#include "ui/ViewModels/PrintPreviewViewModel.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonObject>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

using namespace mervane::bench;

namespace {

// A new QImage holds undefined pixels, but the gradient fill covers the whole rectangle, so the
// same size gives the same picture. RGB32 leaves out transparency.
QImage photoOf(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, Qt::darkBlue);
    gradient.setColorAt(0.5, Qt::yellow);
    gradient.setColorAt(1, Qt::darkRed);
    painter.fillRect(image.rect(), gradient);
    // Ends the painting before the image is handed over, so that no painter is still active on it.
    painter.end();
    return image;
}

// The image comes by value, so the coroutine's frame owns it across the suspensions. The dialog
// comes by reference and has to outlive the task, which holds because the caller waits for the
// end. Initialize has finished before the image is set.
QCoro::Task<void> previewOf(mervane::ui::PrintPreviewViewModel& dialog, QImage image)
{
    co_await dialog.Initialize();
    co_await dialog.setImage(std::move(image), QString());
}

int runPrint(const QStringList& args)
{
    const QString command = QStringLiteral("print");
    // The size is taken only when both numbers are given; a single argument leaves 6000 x 4000.
    // Text that is no number becomes 0 and is refused by the check below.
    const int width = args.size() >= 2 ? args.at(0).toInt() : 6000;
    const int height = args.size() >= 2 ? args.at(1).toInt() : 4000;
    if (width < 1 || height < 1)
        return failWith(command, QStringLiteral("WIDTH and HEIGHT must be positive numbers"));
    QTemporaryDir folder;
    if (!folder.isValid())
        return failWith(command, QStringLiteral("cannot create a temporary folder"));
    mervane::core::TranslationManager::InstallEmptyTranslation();
    const QImage photo = photoOf(width, height);

    QElapsedTimer clock;
    // Started after the photo is painted, so the preview time covers making the model, its
    // Initialize and setImage, but not the test picture.
    clock.start();
    mervane::ui::PrintPreviewViewModel dialog { std::make_shared<mervane::ui::PrintService>() };
    // Runs an event loop until the task ends, so work that needs the loop can go on while this
    // function waits.
    QCoro::waitFor(previewOf(dialog, photo));
    const double previewMs = double(clock.nsecsElapsed()) / 1e6;
    if (dialog.PreviewImage().isNull())
        return failWith(command, QStringLiteral("no preview was drawn"));

    // Starts from the options the dialog holds and replaces just the printer and the paper, so the
    // job needs no real printer.
    mervane::ui::PrintOptions options = dialog.PrintSettings()->options();
    options.PrinterName = mervane::ui::PrintSystem::pdfPrinterName();
    options.PaperSize = QStringLiteral("A4");
    const QString pdf = folder.filePath(QStringLiteral("photo.pdf"));
    clock.restart();
    mervane::ui::PrintEngine::RunPrintJob(options, photo, pdf);
    const double pdfMs = double(clock.nsecsElapsed()) / 1e6;

    // The bindings are set before the timing starts, so the figure is for building the rows alone.
    // Each of the 20 runs fills a fresh, empty list.
    mervane::core::KeybindingManager::SetDefaultKeybindings();
    const double rowsMs = bestOfMilliseconds(20, [] {
        mervane::core::KeybindingRowGroups rows;
        mervane::core::FunctionsKeyHelper::LoadKeybindingsViewModelCore(rows);
    });

    printJsonLine(QJsonObject {
        { QStringLiteral("command"), command },
        { QStringLiteral("width"), width },
        { QStringLiteral("height"), height },
        { QStringLiteral("previewShownMs"), previewMs },
        { QStringLiteral("printToPdfMs"), pdfMs },
        { QStringLiteral("pdfBytes"), double(QFileInfo(pdf).size()) },
        { QStringLiteral("keybindingRowsBestMs"), rowsMs },
    });
    return 0;
}

const BenchCommandRegistrar registrar { QStringLiteral("print"), QStringLiteral("[WIDTH HEIGHT]"),
    QStringLiteral("previews a photo in the print dialog, prints it to PDF, builds the key-binding rows"), &runPrint };

} // namespace
