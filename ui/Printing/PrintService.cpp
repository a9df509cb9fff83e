/*
 * Answers the print dialog by passing its questions to PrintSystem and its image work to
 * PrintEngine, keeping no state in between. Only QueryPrinters and RenderPreview combine several
 * calls.
 */
#include "ui/Printing/PrintService.h"

#include "ui/Printing/PrintEngine.h"
#include "ui/Printing/PrintSystem.h"

namespace mervane::ui {

PrinterChoices PrintService::QueryPrinters() const
{
    PrinterChoices choices;
    choices.Printers = PrintSystem::printerNames();
    choices.Printer = PrintSystem::defaultPrinterName();
    // Papers and defaults are asked of the printer just chosen, so Printer must be set first; with
    // none installed that is the PDF printer.
    choices.Papers = PrintSystem::paperNames(choices.Printer);
    choices.Defaults = PrintSystem::defaults(choices.Printer);
    return choices;
}

bool PrintService::IsPdfPrinter(const QString& printerName) const
{
    return PrintSystem::isPdfPrinter(printerName);
}

QStringList PrintService::PaperNames(const QString& printerName) const
{
    return PrintSystem::paperNames(printerName);
}

QImage PrintService::ToGrayScale(const QImage& image) const
{
    return PrintEngine::ToGrayScale(image);
}

std::optional<PrintPreviewPage> PrintService::RenderPreview(
    const PrintOptions& options, QSize imageSize, const QImage& source) const
{
    // Only orientation 1 swaps the sheet's sides; any other value prints upright.
    const std::optional<ResolvedPaper> paper
        = PrintEngine::ResolvePaper(options.PrinterName, options.PaperSize, options.Orientation == 1);
    if (!paper)
        return std::nullopt;
    // Placement follows imageSize, not the size of source, so a scaled-down source still previews
    // where the full image will print.
    const PrintLayout layout = PrintEngine::ComputeLayout(
        paper->WidthMm, paper->HeightMm, options, imageSize.width(), imageSize.height(), 96);
    return PrintPreviewPage { PrintEngine::RenderPreview(layout, source), layout.PageWidth, layout.PageHeight };
}

void PrintService::RunPrintJob(const PrintOptions& options, const QImage& image, const QString& pdfFile) const
{
    PrintEngine::RunPrintJob(options, image, pdfFile);
}

} // namespace mervane::ui
