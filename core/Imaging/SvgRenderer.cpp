#include "core/Imaging/SvgRenderer.h"

#include "core/Imaging/SvgDocumentScan.h"
#include "core/Infrastructure/InputLimits.h"

#include <QLoggingCategory>

#include <librsvg/rsvg.h>

#include <cmath>
#include <memory>

Q_LOGGING_CATEGORY(lcSvg, "mervane.svg", QtWarningMsg)

namespace mervane::core {

namespace {

constexpr int kMaxSide = SvgRenderer::MaxSide;
// The canvas of one rendering stays within the decoded-pixel limit of one picture.
constexpr qint64 kMaxPixels = InputLimits::ImageMaxDecodedBytes / 4;
// Lengths in the document are pixels at the CSS resolution.
constexpr double kDpi = 96.0;

struct GObjectDeleter
{
    void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};
using HandlePtr = std::unique_ptr<RsvgHandle, GObjectDeleter>;

// A handle without a base file: librsvg then resolves no external references (only data: URLs).
HandlePtr loadHandle(const QByteArray& document)
{
    if (document.isEmpty())
        return nullptr;
    const SvgDocumentScan::Result scan = SvgDocumentScan::scan(document);
    if (scan.outcome != SvgDocumentScan::Outcome::WellFormed) {
        qCDebug(lcSvg) << "SVG document refused:"
                       << (scan.outcome == SvgDocumentScan::Outcome::TooLarge ? "too large to render in bounded memory"
                                                                              : "not well-formed");
        return nullptr;
    }
    GError* error = nullptr;
    RsvgHandle* handle
        = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(document.constData()), document.size(), &error);
    if (!handle) {
        qCDebug(lcSvg) << "SVG document not parsed:" << (error ? error->message : "unknown error");
        if (error)
            g_error_free(error);
        return nullptr;
    }
    rsvg_handle_set_dpi(handle, kDpi);
    return HandlePtr(handle);
}

} // namespace

QSize SvgRenderer::intrinsicSize(const QByteArray& document, bool* ok)
{
    if (ok)
        *ok = false;
    HandlePtr handle = loadHandle(document);
    if (!handle)
        return {};
    double width = 0;
    double height = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &width, &height)) {
        // Relative sizes (percentages, or none): the viewBox gives the natural size.
        gboolean hasViewBox = FALSE;
        RsvgRectangle viewBox {};
        rsvg_handle_get_intrinsic_dimensions(handle.get(), nullptr, nullptr, nullptr, nullptr, &hasViewBox, &viewBox);
        if (!hasViewBox)
            return {};
        width = viewBox.width;
        height = viewBox.height;
    }
    if (!(width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide))
        return {};
    if (ok)
        *ok = true;
    return QSize(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height)));
}

QImage SvgRenderer::render(const QByteArray& document, QSize size)
{
    if (size.width() <= 0 || size.height() <= 0 || size.width() > kMaxSide || size.height() > kMaxSide
        || qint64(size.width()) * size.height() > kMaxPixels)
        return {};
    HandlePtr handle = loadHandle(document);
    if (!handle)
        return {};

    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    image.fill(Qt::transparent);
    // Cairo's ARGB32 is Qt's ARGB32_Premultiplied: native-endian, premultiplied, same row layout.
    if (cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, size.width()) != image.bytesPerLine())
        return {};
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        image.bits(), CAIRO_FORMAT_ARGB32, size.width(), size.height(), static_cast<int>(image.bytesPerLine()));
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport { 0, 0, double(size.width()), double(size.height()) };
    GError* error = nullptr;
    const gboolean rendered = rsvg_handle_render_document(handle.get(), cr, &viewport, &error);
    const bool cairoOk = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    if (!rendered || !cairoOk) {
        qCDebug(lcSvg) << "SVG document not rendered:" << (error ? error->message : "cairo error");
        if (error)
            g_error_free(error);
        return {};
    }
    return image;
}

} // namespace mervane::core
