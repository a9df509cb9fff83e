/*
 * Gets sizes, developed pictures and embedded previews from camera raw files on disk. Each call
 * opens the file anew in a LibRaw object of its own and takes one route from there: sizes alone,
 * the full development, or the thumbnail. Bitmaps from the last two pass through one conversion
 * and own their pixels afterwards. Failing to open or develop throws, while a preview that cannot
 * be unpacked comes back empty.
 */
#include "modules/raw/LibRawBackend.h"

#include <libraw/libraw.h>

#include <memory>
#include <stdexcept>

namespace mervane::modules {

namespace {

struct ProcessedDeleter
{
    // LibRaw allocated this memory and must free it itself; the function is static, so no LibRaw
    // object is needed.
    void operator()(libraw_processed_image_t* image) const { LibRaw::dcraw_clear_mem(image); }
};
using ProcessedPtr = std::unique_ptr<libraw_processed_image_t, ProcessedDeleter>;

std::unique_ptr<LibRaw> openRaw(const QByteArray& fileName, int memoryLimitMegabytes)
{
    auto raw = std::make_unique<LibRaw>(LIBRAW_OPIONS_NO_DATAERR_CALLBACK);
    raw->imgdata.params.max_raw_memory_mb = static_cast<unsigned>(memoryLimitMegabytes);
    if (raw->open_file(fileName.constData()) != LIBRAW_SUCCESS)
        throw std::runtime_error("LibRaw cannot open the file.");
    return raw;
}

// Degrees of LibRaw's flip code (0, 3 = 180, 5 = 90 CCW, 6 = 90 CW).
int flipDegrees(int flip)
{
    // The result counts clockwise, so 90 degrees counter-clockwise becomes 270.
    switch (flip) {
    case 3:
        return 180;
    case 5:
        return 270;
    case 6:
        return 90;
    default:
        return 0;
    }
}

QImage fromProcessed(const libraw_processed_image_t& processed)
{
    if (processed.type != LIBRAW_IMAGE_BITMAP || processed.bits != 8 || processed.colors != 3)
        throw std::runtime_error("LibRaw gave an unexpected bitmap.");
    // Only borrows LibRaw's memory. The stride is spelled out because LibRaw packs rows tightly:
    // 1001 pixels take 3003 bytes, where QImage would assume 3004. The conversion below then makes
    // a copy that outlives processed.
    const QImage view(processed.data, processed.width, processed.height, processed.width * 3, QImage::Format_RGB888);
    QImage image = view.convertToFormat(QImage::Format_RGBA8888);
    if (image.isNull())
        throw std::runtime_error("The bitmap cannot be allocated.");
    return image;
}

} // namespace

QSize LibRawBackend::probeSize(const QByteArray& fileName, int memoryLimitMegabytes)
{
    auto raw = openRaw(fileName, memoryLimitMegabytes);
    // Works out the output size, turning included, without unpacking the sensor data.
    raw->adjust_sizes_info_only();
    return QSize(raw->imgdata.sizes.iwidth, raw->imgdata.sizes.iheight);
}

QImage LibRawBackend::develop(const QByteArray& fileName, int memoryLimitMegabytes, bool halfSize)
{
    auto raw = openRaw(fileName, memoryLimitMegabytes);
    raw->imgdata.params.use_camera_wb = 1;
    // fromProcessed() accepts nothing but 8 bits a sample.
    raw->imgdata.params.output_bps = 8;
    // Half size turns each 2 x 2 block of the sensor into one pixel: 6000 x 4000 gives about 3000
    // x 2000.
    raw->imgdata.params.half_size = halfSize ? 1 : 0;
    if (raw->unpack() != LIBRAW_SUCCESS || raw->dcraw_process() != LIBRAW_SUCCESS)
        throw std::runtime_error("LibRaw cannot develop the file.");
    int error = 0;
    // The memory image is already turned by the file's orientation.
    ProcessedPtr processed(raw->dcraw_make_mem_image(&error));
    if (!processed || error != LIBRAW_SUCCESS)
        throw std::runtime_error("LibRaw cannot develop the file.");
    return fromProcessed(*processed);
}

core::IRawBackend::Preview LibRawBackend::embeddedPreview(const QByteArray& fileName, int memoryLimitMegabytes)
{
    auto raw = openRaw(fileName, memoryLimitMegabytes);
    if (raw->unpack_thumb() != LIBRAW_SUCCESS)
        return {};
    int error = 0;
    ProcessedPtr processed(raw->dcraw_make_mem_thumb(&error));
    if (!processed || error != LIBRAW_SUCCESS)
        return {};
    // Either jpeg or bitmap is filled, never both.
    Preview preview;
    if (processed->type == LIBRAW_IMAGE_JPEG)
        preview.jpeg
            = QByteArray(reinterpret_cast<const char*>(processed->data), static_cast<qsizetype>(processed->data_size));
    else
        preview.bitmap = fromProcessed(*processed);
    // The thumbnail comes as stored, not turned as in develop(), so the angle goes along with it.
    preview.rotation = flipDegrees(raw->imgdata.sizes.flip);
    return preview;
}

} // namespace mervane::modules

// The module's one entry point: LibraryModule resolves it by this name.
extern "C" Q_DECL_EXPORT mervane::core::IRawBackend* mervaneCreateRawBackend()
{
    static mervane::modules::LibRawBackend backend;
    return &backend;
}
