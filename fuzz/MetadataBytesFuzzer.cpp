// libFuzzer target for the program's own readers of metadata bytes: the JPEG segment scan and its
// rewrite, the PNG chunk rewrite, the PNG text-chunk reader and the picture-data walks of JPEG, PNG,
// WebP and TIFF (the TIFF page count with them). A rewrite of the metadata never changes the picture
// data, and the texts read never pass their cap.
#include "core/Exif/ImageDataSignature.h"
#include "core/Exif/JpegMetadataSegments.h"
#include "core/Exif/PngMetadataChunks.h"
#include "core/Exif/PngTextChunks.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using mervane::core::ImageDataSignature;
using mervane::core::JpegMetadataSegments;
using mervane::core::PngMetadataChunks;
using mervane::core::PngTextChunks;

namespace {

const QByteArray exifBlock("MM\0*\0\0\0\x08\0\0\0\0\0\0", 14);
const QByteArray xmpPacket("<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"/>");

void checkRange(const std::optional<JpegMetadataSegments::Range>& range, qsizetype size)
{
    if (range && (range->start < 2 || range->length < 4 || range->length > size - range->start))
        std::abort();
}

void checkJpeg(const QByteArray& input)
{
    const std::optional<JpegMetadataSegments::Layout> layout = JpegMetadataSegments::scan(input);
    if (!layout)
        return;
    checkRange(layout->exif, input.size());
    checkRange(layout->xmp, input.size());
    if (layout->insertAt < 2 || layout->insertAt > input.size())
        std::abort();
    const std::optional<QByteArray> picture = ImageDataSignature::of(ImageDataSignature::Kind::Jpeg, input);
    for (const QByteArray& payload : { exifBlock, QByteArray() }) {
        const std::optional<QByteArray> rewritten = JpegMetadataSegments::rewrite(input, *layout, payload, xmpPacket);
        if (!rewritten)
            continue;
        const std::optional<JpegMetadataSegments::Layout> again = JpegMetadataSegments::scan(*rewritten);
        if (!again || again->exifPayload != payload || !again->xmp)
            std::abort();
        if (picture != ImageDataSignature::of(ImageDataSignature::Kind::Jpeg, *rewritten))
            std::abort();
    }
}

void checkPng(const QByteArray& input)
{
    const std::optional<QByteArray> picture = ImageDataSignature::of(ImageDataSignature::Kind::Png, input);
    for (const QByteArray& block : { exifBlock, QByteArray() }) {
        const std::optional<QByteArray> rewritten = PngMetadataChunks::rewrite(input, block, xmpPacket);
        if (!rewritten)
            continue;
        if (!rewritten->startsWith(PngMetadataChunks::Signature))
            std::abort();
        if (picture != ImageDataSignature::of(ImageDataSignature::Kind::Png, *rewritten))
            std::abort();
    }
    QBuffer device;
    device.setData(input);
    if (!device.open(QIODevice::ReadOnly))
        std::abort();
    qint64 text = 0;
    for (const auto& [keyword, value] : PngTextChunks::read(device)) {
        if (keyword.isEmpty())
            std::abort();
        text += value.size();
    }
    if (text > PngTextChunks::MaxTextBytes)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    checkJpeg(input);
    checkPng(input);
    for (const auto kind : { ImageDataSignature::Kind::Jpeg, ImageDataSignature::Kind::Png,
             ImageDataSignature::Kind::Webp, ImageDataSignature::Kind::Tiff }) {
        // Each piece of the file counted once, with a short label per TIFF tag at most.
        const std::optional<QByteArray> picture = ImageDataSignature::of(kind, input);
        if (picture && picture->size() > input.size() + 16 * 4096)
            std::abort();
        if (ImageDataSignature::samePicture(kind, input, input) != picture.has_value())
            std::abort();
    }
    if (const std::optional<int> pages = ImageDataSignature::tiffPageCount(input); pages && *pages < 0)
        std::abort();
    return 0;
}
