#include "modules/heif/LibHeifBackend.h"

#include <libheif/heif.h>

#include <cstring>
#include <memory>

namespace mervane::modules {
namespace {

template <typename T, void (*Release)(T*)> struct HeifDeleter
{
    void operator()(T* value) const { Release(value); }
};
template <typename T, void (*Release)(T*)> using HeifPointer = std::unique_ptr<T, HeifDeleter<T, Release>>;

void releaseContext(heif_context* context)
{
    heif_context_free(context);
}
void releaseEncoder(heif_encoder* encoder)
{
    heif_encoder_release(encoder);
}
void releaseImage(heif_image* image)
{
    heif_image_release(image);
}
void releaseHandle(heif_image_handle* handle)
{
    heif_image_handle_release(handle);
}

heif_error heifAppend(heif_context*, const void* data, size_t size, void* userdata)
{
    static_cast<QByteArray*>(userdata)->append(static_cast<const char*>(data), static_cast<qsizetype>(size));
    return heif_error { heif_error_Ok, heif_suberror_Unspecified, "" };
}

} // namespace

std::optional<QByteArray> LibHeifBackend::encode(QImage pixels, bool av1, std::optional<int> quality,
    const QByteArray& icc, const QByteArray& exif, const QByteArray& xmp)
{
    const QImage::Format format = pixels.format();
    if (format != QImage::Format_RGBA8888 && format != QImage::Format_RGB888 && format != QImage::Format_RGB32
        && format != QImage::Format_ARGB32)
        return std::nullopt;
    const bool alpha = format == QImage::Format_RGBA8888 || format == QImage::Format_ARGB32;
    const HeifPointer<heif_context, releaseContext> context(heif_context_alloc());
    if (!context)
        return std::nullopt;
    heif_encoder* rawEncoder = nullptr;
    if (heif_context_get_encoder_for_format(
            context.get(), av1 ? heif_compression_AV1 : heif_compression_HEVC, &rawEncoder)
            .code
        != heif_error_Ok)
        return std::nullopt;
    const HeifPointer<heif_encoder, releaseEncoder> encoder(rawEncoder);
    if (quality)
        heif_encoder_set_lossy_quality(encoder.get(), *quality);

    heif_image* rawImage = nullptr;
    if (heif_image_create(pixels.width(), pixels.height(), heif_colorspace_RGB,
            alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, &rawImage)
            .code
        != heif_error_Ok)
        return std::nullopt;
    const HeifPointer<heif_image, releaseImage> image(rawImage);
    if (heif_image_add_plane(image.get(), heif_channel_interleaved, pixels.width(), pixels.height(), 8).code
        != heif_error_Ok)
        return std::nullopt;
    int stride = 0;
    std::uint8_t* plane = heif_image_get_plane(image.get(), heif_channel_interleaved, &stride);
    if (!plane)
        return std::nullopt;
    const std::size_t rowBytes = static_cast<std::size_t>(pixels.width()) * (alpha ? 4 : 3);
    for (int y = 0; y < pixels.height(); ++y) {
        std::uint8_t* row = plane + static_cast<std::ptrdiff_t>(y) * stride;
        if (format == QImage::Format_RGBA8888 || format == QImage::Format_RGB888) {
            std::memcpy(row, pixels.constScanLine(y), rowBytes);
            continue;
        }
        // 32-bit pixels as QRgb values: taken apart into the plane's byte order.
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            *row++ = std::uint8_t(qRed(line[x]));
            *row++ = std::uint8_t(qGreen(line[x]));
            *row++ = std::uint8_t(qBlue(line[x]));
            if (alpha)
                *row++ = std::uint8_t(qAlpha(line[x]));
        }
    }
    // The picture is the encoder's now.
    pixels = QImage();
    if (!icc.isEmpty()
        && heif_image_set_raw_color_profile(image.get(), "prof", icc.constData(), static_cast<size_t>(icc.size())).code
            != heif_error_Ok)
        return std::nullopt;

    heif_image_handle* rawHandle = nullptr;
    if (heif_context_encode_image(context.get(), image.get(), encoder.get(), nullptr, &rawHandle).code != heif_error_Ok)
        return std::nullopt;
    const HeifPointer<heif_image_handle, releaseHandle> handle(rawHandle);
    if (!exif.isEmpty()
        && heif_context_add_exif_metadata(context.get(), handle.get(), exif.constData(), static_cast<int>(exif.size()))
                .code
            != heif_error_Ok)
        return std::nullopt;
    if (!xmp.isEmpty()
        && heif_context_add_XMP_metadata(context.get(), handle.get(), xmp.constData(), static_cast<int>(xmp.size()))
                .code
            != heif_error_Ok)
        return std::nullopt;

    QByteArray output;
    heif_writer writer {};
    writer.writer_api_version = 1;
    writer.write = heifAppend;
    if (heif_context_write(context.get(), &writer, &output).code != heif_error_Ok || output.isEmpty())
        return std::nullopt;
    return output;
}

bool LibHeifBackend::decodes(const QByteArray& bytes)
{
    const HeifPointer<heif_context, releaseContext> context(heif_context_alloc());
    if (!context
        || heif_context_read_from_memory_without_copy(
               context.get(), bytes.constData(), static_cast<size_t>(bytes.size()), nullptr)
                .code
            != heif_error_Ok)
        return false;
    heif_image_handle* rawHandle = nullptr;
    if (heif_context_get_primary_image_handle(context.get(), &rawHandle).code != heif_error_Ok)
        return false;
    const HeifPointer<heif_image_handle, releaseHandle> handle(rawHandle);
    heif_decoding_options* options = heif_decoding_options_alloc();
    if (options)
        options->ignore_transformations = 1;
    heif_image* rawImage = nullptr;
    // The coded planes as they are (no conversion to RGB): a fraction of an RGB copy's memory.
    const heif_error decoded
        = heif_decode_image(handle.get(), &rawImage, heif_colorspace_undefined, heif_chroma_undefined, options);
    heif_decoding_options_free(options);
    if (decoded.code != heif_error_Ok || !rawImage)
        return false;
    const HeifPointer<heif_image, releaseImage> image(rawImage);
    const heif_channel channel = heif_image_has_channel(image.get(), heif_channel_Y) ? heif_channel_Y
        : heif_image_has_channel(image.get(), heif_channel_interleaved)              ? heif_channel_interleaved
                                                                                     : heif_channel_R;
    return heif_image_get_width(image.get(), channel) > 0 && heif_image_get_height(image.get(), channel) > 0;
}

} // namespace mervane::modules

// The module's one entry point: LibraryModule resolves it by this name.
extern "C" Q_DECL_EXPORT mervane::core::IHeifBackend* mervaneCreateHeifBackend()
{
    static mervane::modules::LibHeifBackend backend;
    return &backend;
}
