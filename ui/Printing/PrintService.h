// The print dialog's printers and jobs over the print system and the print engine. Stateless.
#pragma once

#include "ui/ViewModels/Services/IPrintService.h"

namespace mervane::ui {

class PrintService : public IPrintService
{
public:
    PrinterChoices QueryPrinters() const override;
    bool IsPdfPrinter(const QString& printerName) const override;
    QStringList PaperNames(const QString& printerName) const override;
    QImage ToGrayScale(const QImage& image) const override;
    std::optional<PrintPreviewPage> RenderPreview(
        const PrintOptions& options, QSize imageSize, const QImage& source) const override;
    void RunPrintJob(const PrintOptions& options, const QImage& image, const QString& pdfFile) const override;
};

} // namespace mervane::ui
