/*
 * Encodes, checks, measures and decodes HEIF pictures (HEVC or AV1) through libheif. The reading
 * side goes from the bytes to a context and from there to the primary picture's handle, which
 * leads to its metadata, its thumbnails and its pixels. Helpers there report failure by throwing
 * through heifFail(); decodes() turns that into false, while probeSize() and decode() pass it on
 * to the caller. The writing side throws nothing of its own and answers nullopt instead. libheif's
 * objects are held in owning pointers, so that an early return or an exception frees them.
 */
#include "modules/heif/LibHeifBackend.h"

#include <libheif/heif.h>

#include <QtEndian>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace mervane::modules {
namespace {

// The release function is part of the type, so a pointer needs no deleter passed at run time and
// stays as small as a plain one. unique_ptr does not call the deleter for null.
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

// Being noreturn, it lets callers go on after a failed check without a return of their own.
[[noreturn]] void heifFail(const char* what)
{
    throw std::runtime_error(std::string("HEIF: ") + what);
}

// The largest side read (and written): 16384, so that a picture is at most 16384 × 16384, the most
// one decoded picture may take. libheif allocates a grid picture at the size its grid description
// gives, whatever its other boxes say: only its side limit bounds what a small file makes it allocate.
// (HEVC codes a side padded to a multiple of 8, which 16384 is.)
constexpr int HeifMaxSide = core::IHeifBackend::MaxSide;
// Metadata blocks larger than this are not read (real ones take kilobytes).
constexpr size_t HeifMaxMetadataBytes = size_t(16) << 20;
// Thumbnails looked at (files carry one or two).
constexpr int HeifMaxThumbnails = 8;

using ContextPointer = HeifPointer<heif_context, releaseContext>;
using HandlePointer = HeifPointer<heif_image_handle, releaseHandle>;

// The file read in place: the bytes outlive the context.
ContextPointer openHeif(const QByteArray& bytes)
{
    ContextPointer context(heif_context_alloc());
    if (!context)
        heifFail("out of memory");
    // Set before the file is read, so that the limit already holds while its boxes are parsed.
    heif_context_set_maximum_image_size_limit(context.get(), HeifMaxSide);
    if (heif_context_read_from_memory_without_copy(
            context.get(), bytes.constData(), static_cast<size_t>(bytes.size()), nullptr)
            .code
        != heif_error_Ok)
        heifFail("damaged data");
    // The context refers to the caller's bytes, which must therefore be neither changed nor freed
    // while it is in use.
    return context;
}

HandlePointer primaryHandle(heif_context* context)
{
    heif_image_handle* raw = nullptr;
    if (heif_context_get_primary_image_handle(context, &raw).code != heif_error_Ok || raw == nullptr)
        heifFail("no picture");
    return HandlePointer(raw);
}

// The first metadata block of the type ("Exif", "mime" for XMP); empty when there is none.
QByteArray metadataBlock(const heif_image_handle* handle, const char* type, const char* contentType)
{
    // Up to four blocks of the type are looked at; the loop's second bound keeps the index inside
    // the list.
    std::vector<heif_item_id> ids(4);
    const int count = heif_image_handle_get_list_of_metadata_block_IDs(handle, type, ids.data(), int(ids.size()));
    for (int i = 0; i < count && i < int(ids.size()); ++i) {
        // "mime" items can hold other things than XMP, so their content type must match as well. A
        // null contentType takes a block by its type alone.
        if (contentType != nullptr
            && std::strcmp(heif_image_handle_get_metadata_content_type(handle, ids[std::size_t(i)]), contentType) != 0)
            continue;
        const size_t size = heif_image_handle_get_metadata_size(handle, ids[std::size_t(i)]);
        // An empty, oversized or unreadable block is passed over, and a later one of the same type
        // may still be used.
        if (size == 0 || size > HeifMaxMetadataBytes)
            continue;
        QByteArray block(static_cast<qsizetype>(size), Qt::Uninitialized);
        if (heif_image_handle_get_metadata(handle, ids[std::size_t(i)], block.data()).code == heif_error_Ok)
            return block;
    }
    return {};
}

// An EXIF item holds the offset of its TIFF header (4 bytes, big-endian), then that many bytes (often
// "Exif\0\0"), then the TIFF structure. Empty when it holds none.
QByteArray tiffOfExifItem(const QByteArray& item)
{
    if (item.size() < 4)
        return {};
    const quint32 offset = qFromBigEndian<quint32>(item.constData());
    // The size is known to be at least 4 here, so the subtraction can't wrap. For an item of 10
    // bytes an offset of 6 still passes, but leaves nothing, and the header test below then gives
    // empty.
    if (offset > quint32(item.size() - 4))
        return {};
    // With an offset of 6 the 4 offset bytes and the 6 marker bytes are skipped, and the TIFF
    // header starts at byte 10. With an offset of 0 in front of the same marker the rest starts at
    // byte 4, and the marker is taken off below.
    QByteArray tiff = item.mid(4 + qsizetype(offset));
    // Some writers point at the marker instead of the header behind it.
    if (tiff.startsWith(QByteArrayView("Exif\0\0", 6)))
        tiff.remove(0, 6);
    // Little-endian or big-endian classic TIFF; anything else is dropped rather than handed on as
    // EXIF.
    const bool header = tiff.startsWith(QByteArrayView("II*\0", 4)) || tiff.startsWith(QByteArrayView("MM\0*", 4));
    return header ? tiff : QByteArray();
}

QByteArray iccOf(const heif_image_handle* handle)
{
    // Only these two types carry an ICC profile as bytes; a picture described by colour codes
    // (nclx) gives an empty array here.
    const heif_color_profile_type type = heif_image_handle_get_color_profile_type(handle);
    if (type != heif_color_profile_type_prof && type != heif_color_profile_type_rICC)
        return {};
    const size_t size = heif_image_handle_get_raw_color_profile_size(handle);
    if (size == 0 || size > HeifMaxMetadataBytes)
        return {};
    QByteArray icc(static_cast<qsizetype>(size), Qt::Uninitialized);
    if (heif_image_handle_get_raw_color_profile(handle, icc.data()).code != heif_error_Ok)
        return {};
    return icc;
}

// The primary picture's own thumbnail when one is at least that tall; none otherwise.
HandlePointer tallEnoughThumbnail(const heif_image_handle* primary, int height)
{
    // Takes the first thumbnail in the file's order that is tall enough, which need not be the
    // smallest such one.
    std::vector<heif_item_id> ids(HeifMaxThumbnails);
    const int count = heif_image_handle_get_list_of_thumbnail_IDs(primary, ids.data(), int(ids.size()));
    for (int i = 0; i < count && i < int(ids.size()); ++i) {
        heif_image_handle* raw = nullptr;
        if (heif_image_handle_get_thumbnail(primary, ids[std::size_t(i)], &raw).code != heif_error_Ok || raw == nullptr)
            continue;
        // Owned from here, so a thumbnail that is too small is released before the next is
        // fetched.
        HandlePointer thumbnail(raw);
        if (heif_image_handle_get_height(thumbnail.get()) >= height)
            return thumbnail;
    }
    return HandlePointer();
}

heif_error heifAppend(heif_context*, const void* data, size_t size, void* userdata)
{
    // Appending gives the right file whether libheif delivers it in one piece or in several.
    static_cast<QByteArray*>(userdata)->append(static_cast<const char*>(data), static_cast<qsizetype>(size));
    return heif_error { heif_error_Ok, heif_suberror_Unspecified, "" };
}

} // namespace

// The steps build on one another: the context gives the encoder, the filled image is encoded into
// the context, the resulting handle takes the metadata, and the whole is written out last. Any
// failing step gives nullopt and no partial file. The pixels come by value so that this copy can
// be let go before the encoding starts.
std::optional<QByteArray> LibHeifBackend::encode(QImage pixels, bool av1, std::optional<int> quality,
    const QByteArray& icc, const QByteArray& exif, const QByteArray& xmp)
{
    const QImage::Format format = pixels.format();
    // Other formats are refused, not converted: the caller must convert premultiplied pictures,
    // and also the RGBX8888 that decode() gives for pictures without alpha.
    if (format != QImage::Format_RGBA8888 && format != QImage::Format_RGB888 && format != QImage::Format_RGB32
        && format != QImage::Format_ARGB32)
        return std::nullopt;
    // RGB32 has a fourth byte too, but it carries no transparency, so such a picture is written
    // with three samples a pixel.
    const bool alpha = format == QImage::Format_RGBA8888 || format == QImage::Format_ARGB32;
    const HeifPointer<heif_context, releaseContext> context(heif_context_alloc());
    if (!context)
        return std::nullopt;
    heif_encoder* rawEncoder = nullptr;
    // This also fails when the libheif in use has no encoder for the format.
    if (heif_context_get_encoder_for_format(
            context.get(), av1 ? heif_compression_AV1 : heif_compression_HEVC, &rawEncoder)
            .code
        != heif_error_Ok)
        return std::nullopt;
    const HeifPointer<heif_encoder, releaseEncoder> encoder(rawEncoder);
    // Without a quality the encoder keeps its own default.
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
    // The bytes of a row that hold pixels; the stride may be larger. A row of 5 RGB pixels fills
    // 15 bytes, while the next row starts a whole stride further on.
    const std::size_t rowBytes = static_cast<std::size_t>(pixels.width()) * (alpha ? 4 : 3);
    for (int y = 0; y < pixels.height(); ++y) {
        std::uint8_t* row = plane + static_cast<std::ptrdiff_t>(y) * stride;
        if (format == QImage::Format_RGBA8888 || format == QImage::Format_RGB888) {
            // These formats lie in memory in the plane's own order, red first, so whole rows can
            // be copied.
            std::memcpy(row, pixels.constScanLine(y), rowBytes);
            continue;
        }
        // 32-bit pixels as QRgb values: taken apart into the plane's byte order.
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        // A QRgb is the number 0xAARRGGBB, so its bytes in memory depend on the machine's byte
        // order. Taken apart by value, 0xFF102030 gives 10 20 30, followed by FF when there is
        // alpha.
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
    // The profile belongs to the image and must be set before it is encoded; EXIF and XMP hang on
    // the encoded picture's handle and follow after.
    if (!icc.isEmpty()
        && heif_image_set_raw_color_profile(image.get(), "prof", icc.constData(), static_cast<size_t>(icc.size())).code
            != heif_error_Ok)
        return std::nullopt;

    heif_image_handle* rawHandle = nullptr;
    if (heif_context_encode_image(context.get(), image.get(), encoder.get(), nullptr, &rawHandle).code != heif_error_Ok)
        return std::nullopt;
    const HeifPointer<heif_image_handle, releaseHandle> handle(rawHandle);
    // libheif itself puts the offset in front of the block, the one tiffOfExifItem() takes off
    // when reading.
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
    // An empty result counts as a failure even when libheif reports success.
    if (heif_context_write(context.get(), &writer, &output).code != heif_error_Ok || output.isEmpty())
        return std::nullopt;
    return output;
}

bool LibHeifBackend::decodes(const QByteArray& bytes)
{
    // Read as the viewer reads it (the same largest side), so that what passes opens again.
    ContextPointer context;
    HandlePointer handle;
    // Both helpers throw on damaged data; here that is an answer, not an error.
    try {
        context = openHeif(bytes);
        handle = primaryHandle(context.get());
    } catch (const std::runtime_error&) {
        return false;
    }
    heif_decoding_options* options = heif_decoding_options_alloc();
    // Rotation, mirroring and cropping don't matter to whether the data decodes. Should the
    // options be missing, libheif takes null as its defaults.
    if (options)
        options->ignore_transformations = 1;
    heif_image* rawImage = nullptr;
    // The coded planes as they are (no conversion to RGB): a fraction of an RGB copy's memory.
    const heif_error decoded
        = heif_decode_image(handle.get(), &rawImage, heif_colorspace_undefined, heif_chroma_undefined, options);
    heif_decoding_options_free(options);
    // Held at once: a failed decode may still hand over an image.
    const HeifPointer<heif_image, releaseImage> image(rawImage);
    if (decoded.code != heif_error_Ok || !rawImage)
        return false;
    // The planes depend on how the picture was coded: Y for YCbCr and grey, one interleaved plane,
    // or separate planes of which R stands for the others.
    const heif_channel channel = heif_image_has_channel(image.get(), heif_channel_Y) ? heif_channel_Y
        : heif_image_has_channel(image.get(), heif_channel_interleaved)              ? heif_channel_interleaved
                                                                                     : heif_channel_R;
    return heif_image_get_width(image.get(), channel) > 0 && heif_image_get_height(image.get(), channel) > 0;
}

// Reads the file's structure only and decodes no pixels. Throws when the file can't be read or
// gives no usable size.
QSize LibHeifBackend::probeSize(const QByteArray& bytes)
{
    const ContextPointer context = openHeif(bytes);
    const HandlePointer handle = primaryHandle(context.get());
    const int width = heif_image_handle_get_width(handle.get());
    const int height = heif_image_handle_get_height(handle.get());
    if (width <= 0 || height <= 0)
        heifFail("no size");
    return QSize(width, height);
}

// Decodes the primary picture, or a thumbnail of it that is at least thumbnailHeight tall; 0 or
// less asks for the picture itself. The result is RGBA8888 with alpha and RGBX8888 without. Every
// failure is thrown.
QImage LibHeifBackend::decode(const QByteArray& bytes, quint64 maxBytes, int thumbnailHeight, Metadata* metadata)
{
    const ContextPointer context = openHeif(bytes);
    const HandlePointer primary = primaryHandle(context.get());
    // Taken from the primary picture even when a thumbnail is decoded below. It is filled in
    // before the size checks, so it may already be set when this function throws.
    if (metadata != nullptr) {
        metadata->icc = iccOf(primary.get());
        metadata->exif = tiffOfExifItem(metadataBlock(primary.get(), "Exif", nullptr));
        metadata->xmp = metadataBlock(primary.get(), "mime", "application/rdf+xml");
    }
    HandlePointer thumbnail
        = thumbnailHeight > 0 ? tallEnoughThumbnail(primary.get(), thumbnailHeight) : HandlePointer();
    // A bare pointer: the owner, thumbnail or primary, must stay alive until the decoding is done.
    const heif_image_handle* handle = thumbnail ? thumbnail.get() : primary.get();
    const int width = heif_image_handle_get_width(handle);
    const int height = heif_image_handle_get_height(handle);
    // Checked before libheif decodes, at 4 bytes a pixel: 4000 × 3000 needs 48,000,000 bytes. The
    // sides are tested first, which keeps the 64-bit product from overflowing.
    if (width <= 0 || height <= 0 || width > HeifMaxSide || height > HeifMaxSide
        || quint64(width) * quint64(height) * 4 > maxBytes)
        heifFail("picture too large");
    const bool alpha = heif_image_handle_has_alpha_channel(handle) != 0;

    heif_decoding_options* options = heif_decoding_options_alloc();
    if (options == nullptr)
        heifFail("out of memory");
    // Deeper samples are brought down to 8 bits, which the 4 bytes a pixel counted above and
    // copied below rely on.
    options->convert_hdr_to_8bit = 1;
    // Damaged or cut data fails instead of giving whatever the decoder made of it.
    options->strict_decoding = 1;
    // RGBA is asked for even without alpha, so that the copy below deals with one row layout.
    heif_image* raw = nullptr;
    const heif_error decoded
        = heif_decode_image(handle, &raw, heif_colorspace_RGB, heif_chroma_interleaved_RGBA, options);
    heif_decoding_options_free(options);
    if (decoded.code != heif_error_Ok || raw == nullptr) {
        // Released by hand, as no owning pointer holds it yet and heifFail() leaves by an
        // exception.
        if (raw != nullptr)
            heif_image_release(raw);
        // The subcode is tested first, so that a limit that was hit reads as "picture too large"
        // whatever the main code is.
        heifFail(decoded.subcode == heif_suberror_Security_limit_exceeded ? "picture too large"
                : decoded.code == heif_error_Memory_allocation_error      ? "out of memory"
                                                                          : "damaged data");
    }
    const HeifPointer<heif_image, releaseImage> image(raw);
    int stride = 0;
    const std::uint8_t* plane = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    // The decoded image's own size counts from here on; it is checked against maxBytes again
    // because it may differ from what the handle said.
    const int outWidth = heif_image_get_width(image.get(), heif_channel_interleaved);
    const int outHeight = heif_image_get_height(image.get(), heif_channel_interleaved);
    // A stride shorter than a row of pixels would make the copy below run into the next row, and
    // past the plane's end on the last.
    if (plane == nullptr || outWidth <= 0 || outHeight <= 0 || stride < outWidth * 4
        || quint64(outWidth) * quint64(outHeight) * 4 > maxBytes)
        heifFail("damaged data");
    QImage pixels(outWidth, outHeight, alpha ? QImage::Format_RGBA8888 : QImage::Format_RGBX8888);
    // QImage reports a failed allocation by being null.
    if (pixels.isNull())
        heifFail("out of memory");
    const std::size_t rowBytes = std::size_t(outWidth) * 4;
    for (int y = 0; y < outHeight; ++y) {
        uchar* row = pixels.scanLine(y);
        // Copied row by row, since libheif's stride and QImage's own may differ.
        std::memcpy(row, plane + std::ptrdiff_t(y) * stride, rowBytes);
        if (alpha)
            continue;
        // Qt expects the fourth byte of RGBX8888 to be 255. For a row of 2 pixels, 8 bytes, this
        // sets bytes 3 and 7.
        for (std::size_t x = 3; x < rowBytes; x += 4)
            row[x] = 0xFF;
    }
    return pixels;
}

} // namespace mervane::modules

// The module's one entry point: LibraryModule resolves it by this name.
extern "C" Q_DECL_EXPORT mervane::core::IHeifBackend* mervaneCreateHeifBackend()
{
    // Made on the first call and shared by later ones; it lives as long as the module, so the
    // caller must not delete it.
    static mervane::modules::LibHeifBackend backend;
    return &backend;
}
