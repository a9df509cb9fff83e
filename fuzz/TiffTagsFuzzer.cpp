// libFuzzer target for what the program reads of a TIFF's first page to write it again: its layout
// (kind, bits, palette, compression) and the samples of a small picture in it, and the EXIF block
// made of its tags.
#include "core/Saving/Tiff/TiffExifBlock.h"
#include "core/Saving/Tiff/TiffPageLayout.h"
#include "core/Saving/Tiff/TiffPageSamples.h"
#include "core/Saving/Tiff/TiffStructure.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace mervane::core;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QByteArray exif = TiffExifBlock::of(bytes);
    // The block is a TIFF structure of its own.
    if (!exif.isEmpty() && !TiffStructure::parse(exif))
        __builtin_trap();
    const std::optional<TiffStructure> tiff = TiffStructure::parse(bytes);
    const std::optional<TiffStructure::Directory> page = tiff ? tiff->directory(tiff->firstDirectory()) : std::nullopt;
    if (!page)
        return 0;
    TiffPageLayout layout = TiffPageLayout::of(*tiff, *page);
    if (layout.alpha == TiffPageLayout::Alpha::WhenTransparent)
        layout.alpha = TiffPageLayout::Alpha::None;
    QImage picture(5, 3, QImage::Format_ARGB32);
    picture.fill(qRgba(10, 200, 30, 128));
    const TiffPageSamples samples(picture, layout);
    std::vector<std::uint8_t> row(std::size_t(samples.rowBytes()));
    for (int y = 0; y < picture.height(); ++y)
        samples.fill(y, row.data());
    (void)samples.fits();
    return 0;
}
