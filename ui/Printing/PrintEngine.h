// Prints one image on one sheet, and lays out the page that the print dialog previews.
//
// Units: the page is measured at 96 pixels per inch (mm / 25.4 x 96, halves to the even neighbour),
// margins in whole millimetres. GetContentRect is the page less the margins; ComputeDestRect places
// the image in it by the scale mode: Fit (the smaller ratio, centred, size rounded), Fill (the larger),
// Stretch (the content area itself), Center (the image at its own pixel size, centred); any other
// mode keeps the image's own size laid out as Fit. Halvings truncate toward zero; nothing clamps a
// content area that the margins make empty or negative. ComputeLayout gives the same placement for the
// preview, unrounded, at any resolution (Center at the image's own size, as printed).
//
// RunPrintJob draws the image into its place on the printer at the printer's own resolution (the
// 96-pixel page is only the unit of the layout), full page, no printer margins, `Copies` copies, in
// grey for black and white. A PDF is made in memory and written by the safe writer (SafeOverwrite):
// a job that dies leaves nothing, a file that changed since the job began stays as it is. Papers are found by name: the
// first of the printer's papers whose name starts with the given name or with which the given name starts, ignoring
// case. Every failure throws std::runtime_error with a message for the user ("Invalid paper configuration." when no
// paper matches); nothing is retried. Stateless: any thread (the job runs on the thread pool).
#pragma once

#include "ui/ViewModels/Services/PrintOptions.h"

#include <QImage>
#include <QList>
#include <QPageSize>
#include <QRect>
#include <QString>

#include <optional>

namespace mervane::ui {

struct ResolvedPaper
{
    QString Name;
    QPageSize PaperSize;
    // The sheet as drawn: sides swapped for landscape.
    double WidthMm = 0;
    double HeightMm = 0;
};

struct PrintLayout
{
    double ImageX = 0;
    double ImageY = 0;
    double ImageWidth = 0;
    double ImageHeight = 0;
    double PageWidth = 0;
    double PageHeight = 0;
    double MarginLeft = 0;
    double MarginTop = 0;
    double ContentWidth = 0;
    double ContentHeight = 0;
};

class PrintEngine
{
public:
    static int mmToPixels(double mm);

    static std::optional<ResolvedPaper> ResolvePaper(
        const QList<QPageSize>& papers, const QString& paperName, bool landscape);
    static std::optional<ResolvedPaper> ResolvePaper(
        const QString& printerName, const QString& paperName, bool landscape);

    static QRect GetContentRect(const PrintOptions& options, int pageWidth, int pageHeight);
    static QRect ComputeDestRect(const PrintOptions& options, QSize image, QRect content);
    static PrintLayout ComputeLayout(double paperWidthMm, double paperHeightMm, const PrintOptions& options,
        int imageWidth, int imageHeight, double dpi);

    // Each pixel's red, green and blue become 0.2126 R + 0.7152 G + 0.0722 B (truncated); alpha stays.
    static QImage ToGrayScale(const QImage& image);

    // The preview page of a layout: white, a light grey outline, the content area dashed in grey, and
    // the image in its place (cut at the page's edges). Its size is the page size truncated.
    static QImage RenderPreview(const PrintLayout& layout, const QImage& image);

    // Prints the image; with `pdfFile`, or for the PDF printer, into that PDF file.
    static void RunPrintJob(const PrintOptions& options, const QImage& image, const QString& pdfFile = QString());
};

} // namespace mervane::ui
