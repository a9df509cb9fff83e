// libFuzzer target for TiffStructure: parses the input as a TIFF structure (classic or BigTIFF,
// either byte order), reads its chain of pages and the directories they point at (sub-pictures,
// EXIF, GPS, interoperability and other directories, a few levels down), and the values of every
// integer entry. Each entry read must hold exactly its count of values.
#include "core/Saving/Tiff/TiffStructure.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using mervane::core::TiffStructure;

namespace {

constexpr std::size_t MostDirectories = 256;

bool pointsAtDirectories(const TiffStructure::Entry& entry)
{
    return entry.type == 13 || entry.type == 18 || entry.tag == 330 || entry.tag == 34665 || entry.tag == 34853
        || entry.tag == 40965;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<TiffStructure> structure = TiffStructure::parse(bytes);
    if (!structure)
        return 0;
    std::vector<TiffStructure::Directory> directories;
    if (std::optional<std::vector<TiffStructure::Directory>> chain = structure->chain())
        directories = std::move(*chain);
    else if (std::optional<TiffStructure::Directory> first = structure->directory(structure->firstDirectory()))
        directories.push_back(std::move(*first));
    for (std::size_t i = 0; i < directories.size(); ++i) {
        const std::vector<TiffStructure::Entry> entries = directories[i].entries;
        for (const TiffStructure::Entry& entry : entries) {
            const int unit = TiffStructure::typeSize(entry.type);
            if (unit == 0 || quint64(entry.value.size()) != entry.count * quint64(unit))
                std::abort();
            const std::vector<quint64> values = structure->numbers(entry);
            if (TiffStructure::isIntegerType(entry.type) && values.size() != entry.count)
                std::abort();
            if (!pointsAtDirectories(entry))
                continue;
            for (const quint64 offset : values) {
                if (directories.size() >= MostDirectories)
                    break;
                if (std::optional<TiffStructure::Directory> sub = structure->directory(offset))
                    directories.push_back(std::move(*sub));
            }
        }
        (void)structure->number(directories[i], 273);
    }
    return 0;
}
