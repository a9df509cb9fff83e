#include "core/Saving/Tiff/TiffFileBuilder.h"

#include <algorithm>

namespace mervane::core {
namespace tiffbuild {

constexpr quint16 TagSubDirectories = 330;
constexpr quint16 TagExif = 34665;
constexpr quint16 TagGps = 34853;
constexpr quint16 TagInteroperability = 40965;
constexpr quint16 TypeLong = 4;
constexpr quint16 TypeDirectory = 13;
constexpr quint16 TypeLong8 = 16;
constexpr quint16 TypeDirectory8 = 18;
// Sub-directories within sub-directories go no deeper than this.
constexpr int MostNesting = 6;

// The tag whose values give the lengths of the blocks another tag's values point at, in a
// picture's directory: strips, tiles, an old-style JPEG stream.
std::optional<quint16> lengthsTagFor(quint16 tag)
{
    switch (tag) {
    case 273:
        return quint16(279);
    case 324:
        return quint16(325);
    case 513:
        return quint16(514);
    default:
        return std::nullopt;
    }
}

std::optional<TiffFileBuilder::Kind> subDirectoryKind(quint16 tag, quint16 type, TiffFileBuilder::Kind in)
{
    using Kind = TiffFileBuilder::Kind;
    if (in == Kind::Picture && tag == TagSubDirectories)
        return Kind::Picture;
    if (in == Kind::Picture && tag == TagExif)
        return Kind::Exif;
    if (in == Kind::Picture && tag == TagGps)
        return Kind::Gps;
    if (in == Kind::Exif && tag == TagInteroperability)
        return Kind::Interoperability;
    if (type == TypeDirectory || type == TypeDirectory8)
        return Kind::Other;
    return std::nullopt;
}

} // namespace tiffbuild

TiffFileBuilder::TiffFileBuilder(bool littleEndian, bool bigTiff)
    : m_little(littleEndian)
    , m_big(bigTiff)
{
    m_bytes = littleEndian ? QByteArray("II", 2) : QByteArray("MM", 2);
    m_bytes += encode(bigTiff ? 43 : 42, 2);
    if (bigTiff)
        m_bytes += encode(8, 2) + encode(0, 2) + encode(0, 8);
    else
        m_bytes += encode(0, 4);
}

QByteArray TiffFileBuilder::encode(quint64 value, int width) const
{
    QByteArray bytes(width, '\0');
    for (int i = 0; i < width; ++i) {
        const int shift = m_little ? 8 * i : 8 * (width - 1 - i);
        bytes[i] = char(value >> shift);
    }
    return bytes;
}

quint64 TiffFileBuilder::append(const QByteArray& block)
{
    const int alignment = m_big ? 8 : 4;
    if (m_bytes.size() % alignment)
        m_bytes.append(alignment - m_bytes.size() % alignment, '\0');
    const quint64 at = quint64(m_bytes.size());
    m_bytes += block;
    return at;
}

TiffFileBuilder::Entry TiffFileBuilder::numbers(quint16 tag, quint16 type, const std::vector<quint64>& values) const
{
    Entry entry;
    entry.tag = tag;
    entry.type = type;
    entry.count = values.size();
    const int width = TiffStructure::typeSize(type);
    for (const quint64 value : values)
        entry.value += encode(value, width);
    return entry;
}

std::optional<std::vector<TiffFileBuilder::Entry>> TiffFileBuilder::copy(
    const TiffStructure& source, const TiffStructure::Directory& directory, Kind kind, const Edit& edit)
{
    if (source.littleEndian() != m_little || source.bigTiff() != m_big)
        return std::nullopt;
    return copyAt(source, directory, kind, edit, 0);
}

std::optional<std::vector<TiffFileBuilder::Entry>> TiffFileBuilder::copyAt(
    const TiffStructure& source, const TiffStructure::Directory& directory, Kind kind, const Edit& edit, int depth)
{
    if (depth > tiffbuild::MostNesting)
        return std::nullopt;
    const quint16 offsetType = m_big ? tiffbuild::TypeLong8 : tiffbuild::TypeLong;
    std::vector<Entry> entries;
    for (Entry entry : directory.entries) {
        if (edit && !edit(entry, kind))
            continue;
        // Free space in the source means nothing in the copy.
        if (kind == Kind::Picture && (entry.tag == 288 || entry.tag == 289))
            continue;
        if (const std::optional<Kind> child = tiffbuild::subDirectoryKind(entry.tag, entry.type, kind)) {
            std::vector<quint64> moved;
            for (const quint64 offset : source.numbers(entry)) {
                const std::optional<TiffStructure::Directory> sub = source.directory(offset);
                if (!sub)
                    return std::nullopt;
                std::optional<std::vector<Entry>> subEntries = copyAt(source, *sub, *child, edit, depth + 1);
                if (!subEntries)
                    return std::nullopt;
                moved.push_back(write(std::move(*subEntries)));
            }
            if (moved.empty())
                continue;
            const bool directoryType
                = entry.type == tiffbuild::TypeDirectory || entry.type == tiffbuild::TypeDirectory8;
            entries.push_back(numbers(entry.tag,
                directoryType ? (m_big ? tiffbuild::TypeDirectory8 : tiffbuild::TypeDirectory) : offsetType, moved));
            continue;
        }
        const std::optional<quint16> lengthsTag
            = kind == Kind::Picture ? tiffbuild::lengthsTagFor(entry.tag) : std::nullopt;
        if (lengthsTag) {
            const TiffStructure::Entry* lengthsEntry = directory.find(*lengthsTag);
            if (!lengthsEntry)
                return std::nullopt;
            const std::vector<quint64> offsets = source.numbers(entry);
            const std::vector<quint64> lengths = source.numbers(*lengthsEntry);
            if (offsets.size() != lengths.size())
                return std::nullopt;
            std::vector<quint64> moved;
            moved.reserve(offsets.size());
            for (std::size_t i = 0; i < offsets.size(); ++i) {
                if (lengths[i] == 0) {
                    moved.push_back(0);
                    continue;
                }
                if (offsets[i] + lengths[i] > quint64(source.bytes().size()))
                    return std::nullopt;
                moved.push_back(append(source.bytes().mid(qsizetype(offsets[i]), qsizetype(lengths[i]))));
            }
            entries.push_back(numbers(entry.tag, offsetType, moved));
            continue;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

quint64 TiffFileBuilder::write(std::vector<Entry> entries, qsizetype* nextLinkAt)
{
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.tag < b.tag; });
    entries.erase(
        std::unique(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.tag == b.tag; }),
        entries.end());
    const int offsetBytes = m_big ? 8 : 4;
    QByteArray directory = encode(entries.size(), m_big ? 8 : 2);
    for (const Entry& entry : entries) {
        directory += encode(entry.tag, 2) + encode(entry.type, 2) + encode(entry.count, offsetBytes);
        if (entry.value.size() <= offsetBytes)
            directory += entry.value + QByteArray(offsetBytes - entry.value.size(), '\0');
        else
            directory += encode(append(entry.value), offsetBytes);
    }
    directory += encode(0, offsetBytes);
    const quint64 at = append(directory);
    if (nextLinkAt)
        *nextLinkAt = qsizetype(at) + directory.size() - offsetBytes;
    return at;
}

void TiffFileBuilder::link(qsizetype at, quint64 offset)
{
    const int width = m_big ? 8 : 4;
    const qsizetype position = at < 0 ? (m_big ? 8 : 4) : at;
    m_bytes.replace(position, width, encode(offset, width));
}

std::optional<QByteArray> TiffFileBuilder::finish() const
{
    if (!m_big && quint64(m_bytes.size()) > 0xFFFFFFFFULL)
        return std::nullopt;
    return m_bytes;
}

} // namespace mervane::core
