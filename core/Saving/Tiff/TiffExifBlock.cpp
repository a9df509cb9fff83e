#include "core/Saving/Tiff/TiffExifBlock.h"

#include "core/Saving/SaveLogging.h"
#include "core/Saving/Tiff/TiffFileBuilder.h"
#include "core/Saving/Tiff/TiffPageLayout.h"
#include "core/Saving/Tiff/TiffStructure.h"

namespace mervane::core {
namespace tiffexif {

constexpr quint16 TagOrientation = 274;

// What the block leaves out beside the stored pixels: what a TIFF says of its pages, and what the
// written file carries in blocks of their own.
bool leftOut(quint16 tag)
{
    switch (tag) {
    case 254: // NewSubfileType
    case 297: // PageNumber
    case 330: // SubIFDs: other pictures
    case 700: // XMP
    case 33723: // IPTC
    case 34377: // Photoshop's resources
    case 34675: // the colour profile
    case 37724: // Photoshop's layers
        return true;
    default:
        return false;
    }
}

} // namespace tiffexif

QByteArray TiffExifBlock::of(const QByteArray& tiff)
{
    using Kind = TiffFileBuilder::Kind;
    const std::optional<TiffStructure> structure = TiffStructure::parse(tiff);
    if (!structure || structure->bigTiff())
        return {};
    const std::optional<TiffStructure::Directory> first = structure->directory(structure->firstDirectory());
    if (!first)
        return {};
    TiffFileBuilder builder(structure->littleEndian(), false);
    // The orientation stays: the pixels are written upright and the block then says so.
    const auto keep = [](TiffStructure::Entry& entry, Kind kind) {
        if (kind != Kind::Picture)
            return true;
        return entry.tag == tiffexif::TagOrientation
            || (!TiffPageLayout::describesStoredPixels(entry.tag) && !tiffexif::leftOut(entry.tag));
    };
    std::optional<std::vector<TiffStructure::Entry>> entries = builder.copy(*structure, *first, Kind::Picture, keep);
    if (!entries) {
        qCDebug(lcSave) << "the TIFF's tags cannot be followed; no EXIF block is made of them";
        return {};
    }
    if (entries->empty())
        return {};
    builder.link(-1, builder.write(std::move(*entries)));
    return builder.finish().value_or(QByteArray());
}

} // namespace mervane::core
