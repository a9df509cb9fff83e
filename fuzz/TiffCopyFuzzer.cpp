// libFuzzer target for TiffFileBuilder: copies each page of the input's TIFF structure (with its
// strips or tiles, its sub-pictures, EXIF, GPS and other directories) into a new file of the same
// byte order and flavour, through an edit that changes and leaves out entries as the picture
// writers do, and reads the new file again. What is written must read as a TIFF of as many pages,
// and never be more than a few times the input's size.
#include "core/Saving/Tiff/TiffFileBuilder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using mervane::core::TiffFileBuilder;
using mervane::core::TiffStructure;

namespace {

constexpr std::size_t MostPages = 16;

bool edit(TiffStructure::Entry& entry, TiffFileBuilder::Kind kind)
{
    if (kind == TiffFileBuilder::Kind::Picture && entry.tag == 274) // the orientation goes
        return false;
    if (kind == TiffFileBuilder::Kind::Exif && entry.tag == 0xA002) { // the width is set again
        entry.type = 4;
        entry.count = 1;
        entry.value = QByteArray("\x10\0\0\0", 4);
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<TiffStructure> source = TiffStructure::parse(bytes);
    if (!source)
        return 0;
    std::optional<std::vector<TiffStructure::Directory>> pages = source->chain();
    if (!pages)
        return 0;
    TiffFileBuilder builder(source->littleEndian(), source->bigTiff());
    qsizetype link = -1;
    std::size_t written = 0;
    for (const TiffStructure::Directory& page : *pages) {
        if (written == MostPages)
            break;
        std::optional<std::vector<TiffStructure::Entry>> entries
            = builder.copy(*source, page, TiffFileBuilder::Kind::Picture, edit);
        if (!entries)
            continue;
        qsizetype nextLink = 0;
        builder.link(link, builder.write(std::move(*entries), &nextLink));
        link = nextLink;
        ++written;
    }
    if (written == 0)
        return 0;
    const std::optional<QByteArray> file = builder.finish();
    if (!file)
        return 0;
    if (quint64(file->size()) > 8 * quint64(size) + 4 * 1024 * 1024)
        std::abort();
    const std::optional<TiffStructure> copy = TiffStructure::parse(*file);
    const std::optional<std::vector<TiffStructure::Directory>> copiedPages = copy ? copy->chain() : std::nullopt;
    if (!copiedPages || copiedPages->size() != written)
        std::abort();
    return 0;
}
