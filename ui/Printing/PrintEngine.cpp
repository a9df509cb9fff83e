/*
 * Places an image on a sheet of paper, for a preview picture and for the print itself. The preview
 * takes a PrintLayout from ComputeLayout(), in floating point at a chosen dpi, and RenderPreview()
 * paints it. A print job resolves the paper, computes a whole-number rectangle in units of 1/96
 * inch with GetContentRect() and ComputeDestRect(), then stretches that to the device's pixels for
 * a PDF or a printer. The two paths calculate the placement separately, so a change to margins or
 * scale modes belongs in both.
 */
#include "ui/Printing/PrintEngine.h"

#include "core/FileHandling/WriteFailure.h"
#include "core/Saving/SafeOverwrite.h"
#include "ui/Printing/PrintSystem.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QPrinter>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace mervane::ui {

namespace {

// Halves go to the even neighbour in the default rounding mode: 523.5 gives 524, 2.5 gives 2.
// Limits are tested before the cast, since converting an out-of-range double to int is undefined.
int roundToInt(double value)
{
    const double rounded = std::nearbyint(value);
    if (rounded >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (rounded <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(rounded);
}

// Either name may be the longer one, so "A4" matches "A4 (210 x 297 mm)" whichever side it comes
// from.
bool startsWithEither(const QString& a, const QString& b)
{
    return a.startsWith(b, Qt::CaseInsensitive) || b.startsWith(a, Qt::CaseInsensitive);
}

// The PDF's own resolution, as a printer at high resolution has it.
constexpr int PdfResolution = 1200;

[[noreturn]] void fail(const char* message)
{
    throw std::runtime_error(message);
}

} // namespace

// A4's 210 mm is 793.7 units and becomes 794; its 297 mm becomes 1123.
int PrintEngine::mmToPixels(double mm)
{
    return roundToInt(mm / 25.4 * 96.0);
}

// The first match in list order wins. Landscape swaps only the two measures, so A4 gives 297 by
// 210, while the QPageSize stays as listed and the job sets the orientation on the device
// separately.
std::optional<ResolvedPaper> PrintEngine::ResolvePaper(
    const QList<QPageSize>& papers, const QString& paperName, bool landscape)
{
    for (const QPageSize& paper : papers) {
        if (!startsWithEither(paperName, paper.name()))
            continue;
        const QSizeF mm = paper.size(QPageSize::Millimeter);
        const double width = std::nearbyint(mm.width());
        const double height = std::nearbyint(mm.height());
        return ResolvedPaper { paper.name(), paper, landscape ? height : width, landscape ? width : height };
    }
    return std::nullopt;
}

std::optional<ResolvedPaper> PrintEngine::ResolvePaper(
    const QString& printerName, const QString& paperName, bool landscape)
{
    return ResolvePaper(PrintSystem::paperSizes(printerName), paperName, landscape);
}

// Each margin is rounded by itself: 10 mm is 38 units, so an A4 page of 794 by 1123 leaves 718 by
// 1047 at (38, 38).
QRect PrintEngine::GetContentRect(const PrintOptions& options, int pageWidth, int pageHeight)
{
    const int left = mmToPixels(options.MarginLeft);
    const int right = mmToPixels(options.MarginRight);
    const int top = mmToPixels(options.MarginTop);
    const int bottom = mmToPixels(options.MarginBottom);
    return QRect(left, top, pageWidth - (right + left), pageHeight - (bottom + top));
}

// The image must have a size, as it is divided by. For a 1436 by 1047 image in a 718 by 1047 area
// at (38, 38), the ratios are 0.5 and 1. Mode 0 takes the smaller: 718 by 524 at (38, 299). Mode 1
// takes the larger: 1436 by 1047 at (-321, 38), overhanging equally on both sides.
QRect PrintEngine::ComputeDestRect(const PrintOptions& options, QSize image, QRect content)
{
    const int iw = image.width();
    const int ih = image.height();
    const int cx = content.x();
    const int cy = content.y();
    const int cw = content.width();
    const int ch = content.height();
    if (options.ScaleMode == 2)
        return content;
    // One image pixel counts as one unit of 1/96 inch here, whatever the room; a larger image gets
    // a position left of or above the content area.
    if (options.ScaleMode == 3)
        return QRect(cx + (cw - iw) / 2, cy + (ch - ih) / 2, iw, ih);
    const double sx = double(cw) / iw;
    const double sy = double(ch) / ih;
    double scale = 1.0;
    if (options.ScaleMode == 0)
        scale = std::min(sx, sy);
    else if (options.ScaleMode == 1)
        scale = std::max(sx, sy);
    const int w = roundToInt(iw * scale);
    const int h = roundToInt(ih * scale);
    return QRect(cx + (cw - w) / 2, cy + (ch - h) / 2, w, h);
}

// Nothing is rounded here: at 96 dpi an A4 page is 793.7 wide. Modes 1, 2 and 3 have their own
// branches and every other value fits the image inside the margins. The image's width and height
// must not be zero.
PrintLayout PrintEngine::ComputeLayout(
    double paperWidthMm, double paperHeightMm, const PrintOptions& options, int imageWidth, int imageHeight, double dpi)
{
    PrintLayout layout;
    const double k = dpi / 25.4;
    layout.PageWidth = paperWidthMm * k;
    layout.PageHeight = paperHeightMm * k;
    const double left = options.MarginLeft * k;
    const double right = options.MarginRight * k;
    const double top = options.MarginTop * k;
    const double bottom = options.MarginBottom * k;
    layout.ContentWidth = layout.PageWidth - (right + left);
    layout.ContentHeight = layout.PageHeight - (bottom + top);
    const double sx = layout.ContentWidth / imageWidth;
    const double sy = layout.ContentHeight / imageHeight;
    if (options.ScaleMode == 2) {
        layout.ImageWidth = layout.ContentWidth;
        layout.ImageHeight = layout.ContentHeight;
    } else {
        double scale = std::min(sx, sy);
        if (options.ScaleMode == 1)
            scale = std::max(sx, sy);
        else if (options.ScaleMode == 3)
            scale = dpi / 96.0; // the image at its own pixel size, as it is printed
        layout.ImageWidth = imageWidth * scale;
        layout.ImageHeight = imageHeight * scale;
    }
    // Half the spare room goes on each side, then the margin is added, so the position counts from
    // the page's corner. An image larger than the content area makes the spare room negative and
    // starts before the margin.
    layout.ImageX = 0.5 * (layout.ContentWidth - layout.ImageWidth) + left;
    layout.ImageY = (layout.ContentHeight - layout.ImageHeight) * 0.5 + top;
    layout.MarginLeft = left;
    layout.MarginTop = top;
    return layout;
}

QImage PrintEngine::ToGrayScale(const QImage& image)
{
    // This format gives 32-bit pixels whose colours are not multiplied by alpha, which the QRgb
    // access and the weights below rely on. Writing through scanLine() leaves the caller's image
    // unchanged.
    QImage gray = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < gray.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(gray.scanLine(y));
        for (int x = 0; x < gray.width(); ++x) {
            const QRgb pixel = line[x];
            // The cast drops the fraction: pure red gives 54.2 and is stored as 54.
            const int value = int(0.2126 * qRed(pixel) + 0.7152 * qGreen(pixel) + 0.0722 * qBlue(pixel));
            line[x] = qRgba(value, value, value, qAlpha(pixel));
        }
    }
    return gray;
}

QImage PrintEngine::RenderPreview(const PrintLayout& layout, const QImage& image)
{
    // A QImage without width or height is null and cannot be painted on, hence the minimum of one
    // pixel.
    const int width = std::max(1, int(layout.PageWidth));
    const int height = std::max(1, int(layout.PageHeight));
    QImage page(width, height, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPen outline(QColor(0xD3, 0xD3, 0xD3), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    painter.setPen(outline);
    // The half-pixel inset centres the one-pixel line on the outermost pixels; at 0 half of it
    // would fall outside.
    painter.drawRect(QRectF(0.5, 0.5, layout.PageWidth - 1, layout.PageHeight - 1));
    QPen dashed(QColor(0x80, 0x80, 0x80), 2, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    // Dash lengths are multiples of the pen width, so these are 8 pixels drawn and 4 left open.
    dashed.setDashPattern({ 4, 2 });
    painter.setPen(dashed);
    painter.drawRect(QRectF(layout.MarginLeft, layout.MarginTop, layout.ContentWidth, layout.ContentHeight));
    if (!image.isNull()) {
        // Painted last, an image that overhangs the content area covers the dashed margin line.
        painter.drawImage(
            QRectF(layout.ImageX, layout.ImageY, layout.ImageWidth, layout.ImageHeight), image, QRectF(image.rect()));
    }
    painter.end();
    return page;
}

// Every failure found here leaves as a std::runtime_error with a message, so callers must catch
// it.
void PrintEngine::RunPrintJob(const PrintOptions& options, const QImage& image, const QString& pdfFile)
{
    if (image.isNull())
        fail("There is no image to print.");
    // A file name alone is enough to make a PDF, whatever printer the options name; the PDF
    // printer without a file name is refused.
    const bool toPdf = !pdfFile.isEmpty() || PrintSystem::isPdfPrinter(options.PrinterName);
    if (toPdf && pdfFile.isEmpty())
        fail("No PDF file was chosen.");
    const bool landscape = options.Orientation == 1;
    const std::optional<ResolvedPaper> paper
        = ResolvePaper(toPdf ? PrintSystem::pdfPrinterName() : options.PrinterName, options.PaperSize, landscape);
    if (!paper)
        fail("Invalid paper configuration.");
    // The pixels themselves are made grey, since the PDF branch sets no colour mode on its writer.
    const QImage source = options.ColorMode == 2 ? ToGrayScale(image) : image;
    // The layout in 96-pixel units, then scaled to the sheet in the device's own pixels.
    const int pageWidth = mmToPixels(paper->WidthMm);
    const int pageHeight = mmToPixels(paper->HeightMm);
    const QRect dest = ComputeDestRect(options, source.size(), GetContentRect(options, pageWidth, pageHeight));
    const auto draw = [&](QPainter& painter, QSizeF sheet) {
        // The factors absorb the rounding of the page to whole units: a sheet 7940 pixels wide
        // over 794 units gives 10, so a left edge at 38 lands on pixel 380.
        const double sx = sheet.width() / pageWidth;
        const double sy = sheet.height() / pageHeight;
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setClipRect(QRectF(QPointF(0, 0), sheet));
        painter.drawImage(
            QRectF(dest.x() * sx, dest.y() * sy, dest.width() * sx, dest.height() * sy), source, QRectF(source.rect()));
    };

    if (toPdf) {
        // Made in memory and written as every save is: a job that dies leaves no partial file, and a
        // file that changed since the job began is kept.
        const bool written
            = core::SafeOverwrite::writeDocument(pdfFile, [&](const QString&) -> std::optional<QByteArray> {
                  QBuffer buffer;
                  buffer.open(QIODevice::WriteOnly);
                  {
                      // The inner block finishes the painter and destroys the writer before the
                      // buffer's bytes are taken.
                      QPdfWriter writer(&buffer);
                      writer.setResolution(PdfResolution);
                      writer.setPageSize(paper->PaperSize);
                      writer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
                      // The margins are already part of dest. Page margins here would shrink the
                      // writer's width and height and so apply them twice.
                      writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
                      QPainter painter;
                      if (!painter.begin(&writer))
                          return std::nullopt;
                      draw(painter, QSizeF(writer.width(), writer.height()));
                      if (!painter.end())
                          return std::nullopt;
                  }
                  return buffer.data();
              });
        if (!written) {
            // A full disk is said so, in the interface's language.
            if (const QString full = core::WriteFailure::message(core::WriteFailure::last()); !full.isEmpty())
                throw std::runtime_error(full.toStdString());
            fail("The PDF file could not be written.");
        }
        return;
    }

    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(options.PrinterName);
    if (!printer.isValid())
        fail("The printer is not available.");
    // Full page puts the painter's origin at the paper's corner instead of the printable area's,
    // matching the sheet size passed to draw().
    printer.setFullPage(true);
    printer.setPageSize(paper->PaperSize);
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    printer.setCopyCount(std::max(1, options.Copies));
    printer.setColorMode(options.ColorMode == 2 ? QPrinter::GrayScale : QPrinter::Color);
    QPainter painter;
    if (!painter.begin(&printer))
        fail("The printer could not start the job.");
    draw(painter, printer.paperRect(QPrinter::DevicePixel).size());
    const bool ended = painter.end();
    // A job can fail after painting began, so both the result of end() and the printer's state are
    // checked.
    if (!ended || printer.printerState() == QPrinter::Error)
        fail("The printer reported an error.");
}

} // namespace mervane::ui
