/*
 * Parses a WebP file held in memory with libwebp's mux API to replace or read its metadata chunks.
 * Both methods wrap the caller's bytes without copying them, build a mux that a unique_ptr
 * deletes, and then go chunk by chunk through a small lambda. Writing ends by assembling a new
 * container around the existing picture data, so nothing is encoded again.
 */
#include "core/Saving/Webp/WebpMetadata.h"

#include <webp/mux.h>

#include <memory>

namespace mervane::core {

std::optional<QByteArray> WebpMetadata::attach(const QByteArray& webp, const PictureMetadata& metadata)
{
    if (metadata.isEmpty())
        return webp;
    const WebPData input { reinterpret_cast<const std::uint8_t*>(webp.constData()), std::size_t(webp.size()) };
    // The 0 tells the mux not to copy the input, so webp's bytes must stay alive and unchanged as
    // long as the mux is used.
    const std::unique_ptr<WebPMux, decltype(&WebPMuxDelete)> mux(WebPMuxCreate(&input, 0), &WebPMuxDelete);
    if (!mux)
        return std::nullopt;
    const auto set = [&mux](const char* fourcc, const QByteArray& bytes) {
        // Deleting comes first, so an empty field leaves the file without that chunk instead of
        // keeping an old one; a chunk that was not there is no error.
        WebPMuxDeleteChunk(mux.get(), fourcc);
        if (bytes.isEmpty())
            return true;
        const WebPData chunk { reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()) };
        return WebPMuxSetChunk(mux.get(), fourcc, &chunk, 1) == WEBP_MUX_OK;
    };
    // WebP's EXIF chunk holds the TIFF structure itself, without JPEG's "Exif" marker.
    if (!set("EXIF", metadata.Exif) || !set("XMP ", metadata.Xmp) || !set("ICCP", metadata.Icc))
        return std::nullopt;
    WebPData output;
    WebPDataInit(&output);
    if (WebPMuxAssemble(mux.get(), &output) != WEBP_MUX_OK)
        return std::nullopt;
    QByteArray bytes(reinterpret_cast<const char*>(output.bytes), qsizetype(output.size));
    // The assembled file is allocated by libwebp, so it is released here once the QByteArray has
    // its copy.
    WebPDataClear(&output);
    return bytes;
}

PictureMetadata WebpMetadata::read(const QByteArray& webp)
{
    PictureMetadata metadata;
    const WebPData input { reinterpret_cast<const std::uint8_t*>(webp.constData()), std::size_t(webp.size()) };
    const std::unique_ptr<WebPMux, decltype(&WebPMuxDelete)> mux(WebPMuxCreate(&input, 0), &WebPMuxDelete);
    if (!mux)
        return metadata;
    const auto get = [&mux](const char* fourcc) {
        WebPData chunk;
        if (WebPMuxGetChunk(mux.get(), fourcc, &chunk) != WEBP_MUX_OK)
            return QByteArray();
        // A deep copy, because the chunk only points at memory that is not the caller's to keep
        // once the mux is gone.
        return QByteArray(reinterpret_cast<const char*>(chunk.bytes), qsizetype(chunk.size));
    };
    metadata.Exif = get("EXIF");
    // Some writers put JPEG's "Exif" marker before the TIFF structure.
    if (metadata.Exif.startsWith(QByteArray("Exif\0\0", 6)))
        metadata.Exif.remove(0, 6);
    metadata.Xmp = get("XMP ");
    metadata.Icc = PictureMetadata::usableIcc(get("ICCP"));
    return metadata;
}

} // namespace mervane::core
