// The system's printers and the print job as the print dialog's model reaches them. The printing
// layer implements it; the composition root hands it over (MainViewModel::setPrintService) and the
// tool-window launcher gives it to each dialog. Every operation may run on any thread: the dialog
// asks for the printers and runs the job on the thread pool.
#pragma once

#include "ui/ViewModels/Services/PrintOptions.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace mervane::ui {

// The printers as the dialog starts with them: every printer (the PDF printer last), the default one,
// its papers and its defaults.
struct PrinterChoices
{
    QStringList Printers;
    QString Printer;
    QStringList Papers;
    PrinterDefaults Defaults;
};

// A drawn preview page and the page's size at 96 pixels per inch.
struct PrintPreviewPage
{
    QImage Page;
    double Width = 0;
    double Height = 0;
};

class IPrintService
{
public:
    virtual ~IPrintService() = default;

    virtual PrinterChoices QueryPrinters() const = 0;
    // Whether the printer writes a PDF file instead of printing.
    virtual bool IsPdfPrinter(const QString& printerName) const = 0;
    // The printer's papers in the system's order.
    virtual QStringList PaperNames(const QString& printerName) const = 0;
    // The picture in grey (alpha kept), as black-and-white prints it.
    virtual QImage ToGrayScale(const QImage& image) const = 0;
    // The page for these options with `source` drawn where an image of `imageSize` is printed;
    // nothing when the printer has no paper of that name.
    virtual std::optional<PrintPreviewPage> RenderPreview(
        const PrintOptions& options, QSize imageSize, const QImage& source) const = 0;
    // Prints the image; into `pdfFile` for the PDF printer. Throws std::runtime_error with a message
    // for the user on failure.
    virtual void RunPrintJob(const PrintOptions& options, const QImage& image, const QString& pdfFile) const = 0;
};

} // namespace mervane::ui
