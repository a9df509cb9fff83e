/*
 * Measures SVG documents and renders them to images with librsvg and cairo. Both operations parse
 * the document again from its bytes, so they share no state and can be called in any order. A
 * document that cannot be parsed, measured or drawn gives an empty result, and parsing and drawing
 * errors go to the debug log.
 */
#include "modules/svg/RsvgBackend.h"

#include <QLoggingCategory>

#include <librsvg/rsvg.h>

#include <memory>

// From warnings up by default, so the debug messages below stay silent until the category is
// enabled.
Q_LOGGING_CATEGORY(lcSvg, "mervane.svg", QtWarningMsg)

namespace mervane::modules {

namespace {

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
    // On failure librsvg allocates the error and leaves it to the caller to free.
    GError* error = nullptr;
    RsvgHandle* handle
        = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(document.constData()), document.size(), &error);
    if (!handle) {
        qCDebug(lcSvg) << "SVG document not parsed:" << (error ? error->message : "unknown error");
        if (error)
            g_error_free(error);
        return nullptr;
    }
    // Must precede measuring and drawing, as it decides physical lengths: 1in becomes 96 pixels.
    rsvg_handle_set_dpi(handle, kDpi);
    return HandlePtr(handle);
}

} // namespace

QSizeF RsvgBackend::intrinsicSize(const QByteArray& document)
{
    HandlePtr handle = loadHandle(document);
    if (!handle)
        return {};
    double width = 0;
    double height = 0;
    // For example, a document with viewBox "0 0 24 24" and a width of 100% measures 24 x 24.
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
    return QSizeF(width, height);
}

QImage RsvgBackend::render(const QByteArray& document, QSize size)
{
    HandlePtr handle = loadHandle(document);
    if (!handle)
        return {};

    // Null for an empty size as well as for failed memory.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    // A new QImage holds arbitrary bytes, which would show wherever the document paints nothing.
    image.fill(Qt::transparent);
    // Cairo's ARGB32 is Qt's ARGB32_Premultiplied: native-endian, premultiplied, same row layout.
    if (cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, size.width()) != image.bytesPerLine())
        return {};
    // The surface draws directly into the image's memory without owning it, so it has to be
    // destroyed before the image is handed out.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        image.bits(), CAIRO_FORMAT_ARGB32, size.width(), size.height(), static_cast<int>(image.bytesPerLine()));
    cairo_t* cr = cairo_create(surface);
    // The document is fitted to this rectangle, whatever its intrinsic size.
    const RsvgRectangle viewport { 0, 0, double(size.width()), double(size.height()) };
    GError* error = nullptr;
    const gboolean rendered = rsvg_handle_render_document(handle.get(), cr, &viewport, &error);
    // Read before cairo_destroy(), after which cr is gone.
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

} // namespace mervane::modules

// The module's one entry point: LibraryModule resolves it by this name.
extern "C" Q_DECL_EXPORT mervane::core::ISvgBackend* mervaneCreateSvgBackend()
{
    // One shared instance, owned by the module and not by the caller.
    static mervane::modules::RsvgBackend backend;
    return &backend;
}
