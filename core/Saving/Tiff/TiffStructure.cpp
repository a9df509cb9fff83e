#include "core/Saving/Tiff/TiffStructure.h"

#include <set>

namespace mervane::core {

const TiffStructure::Entry* TiffStructure::Directory::find(quint16 tag) const
{
    for (const Entry& entry : entries) {
        if (entry.tag == tag)
            return &entry;
    }
    return nullptr;
}

int TiffStructure::typeSize(quint16 type)
{
    switch (type) {
    case 1: // BYTE
    case 2: // ASCII
    case 6: // SBYTE
    case 7: // UNDEFINED
        return 1;
    case 3: // SHORT
    case 8: // SSHORT
        return 2;
    case 4: // LONG
    case 9: // SLONG
    case 11: // FLOAT
    case 13: // IFD
        return 4;
    case 5: // RATIONAL
    case 10: // SRATIONAL
    case 12: // DOUBLE
    case 16: // LONG8
    case 17: // SLONG8
    case 18: // IFD8
        return 8;
    default:
        return 0;
    }
}

bool TiffStructure::isIntegerType(quint16 type)
{
    return type == 1 || type == 3 || type == 4 || type == 6 || type == 8 || type == 9 || type == 13 || type == 16
        || type == 17 || type == 18;
}

std::optional<TiffStructure> TiffStructure::parse(const QByteArray& bytes)
{
    if (bytes.size() < 8)
        return std::nullopt;
    TiffStructure structure;
    structure.m_bytes = bytes;
    if (bytes.startsWith("II"))
        structure.m_little = true;
    else if (!bytes.startsWith("MM"))
        return std::nullopt;
    const quint64 version = structure.read(2, 2);
    if (version == 43) {
        // BigTIFF: the offset size (8) and a reserved 0, then the first directory's offset.
        if (bytes.size() < 16 || structure.read(4, 2) != 8 || structure.read(6, 2) != 0)
            return std::nullopt;
        structure.m_big = true;
        structure.m_first = structure.read(8, 8);
    } else if (version == 42) {
        structure.m_first = structure.read(4, 4);
    } else {
        return std::nullopt;
    }
    return structure;
}

quint64 TiffStructure::read(quint64 at, int width) const
{
    const quint64 size = quint64(m_bytes.size());
    if (at > size || quint64(width) > size - at)
        return 0;
    const auto* p = reinterpret_cast<const uchar*>(m_bytes.constData()) + at;
    quint64 value = 0;
    for (int i = 0; i < width; ++i) {
        const int shift = m_little ? 8 * i : 8 * (width - 1 - i);
        value |= quint64(p[i]) << shift;
    }
    return value;
}

quint64 TiffStructure::mostValueBytes() const
{
    // Values are seldom shared; a few times the bytes leaves room for those that are.
    return 2 * quint64(m_bytes.size()) + 1024 * 1024;
}

std::optional<TiffStructure::Directory> TiffStructure::directory(quint64 offset) const
{
    const quint64 size = quint64(m_bytes.size());
    const quint64 countBytes = m_big ? 8 : 2;
    const quint64 entryBytes = m_big ? 20 : 12;
    const quint64 offsetBytes = m_big ? 8 : 4;
    if (offset < 8 || offset > size || countBytes > size - offset)
        return std::nullopt;
    const quint64 count = read(offset, int(countBytes));
    if (count > (size - offset - countBytes) / entryBytes)
        return std::nullopt;
    const quint64 linkAt = offset + countBytes + count * entryBytes;
    if (offsetBytes > size - linkAt)
        return std::nullopt;
    Directory directory;
    directory.offset = offset;
    directory.next = read(linkAt, int(offsetBytes));
    directory.entries.reserve(std::size_t(count));
    // Entries may point at the same bytes: what they copy out is bounded, not what the file repeats.
    quint64 valueBytesLeft = mostValueBytes();
    for (quint64 i = 0; i < count; ++i) {
        const quint64 at = offset + countBytes + i * entryBytes;
        Entry entry;
        entry.tag = quint16(read(at, 2));
        entry.type = quint16(read(at + 2, 2));
        entry.count = read(at + 4, int(offsetBytes));
        const quint64 unit = quint64(typeSize(entry.type));
        if (unit == 0 || entry.count > size / unit)
            return std::nullopt;
        const quint64 length = entry.count * unit;
        const quint64 valueAt = at + 4 + offsetBytes;
        // A value that fits the offset field is stored in it.
        const quint64 from = length <= offsetBytes ? valueAt : read(valueAt, int(offsetBytes));
        if (from > size || length > size - from || length > valueBytesLeft)
            return std::nullopt;
        valueBytesLeft -= length;
        entry.value = m_bytes.mid(qsizetype(from), qsizetype(length));
        directory.entries.push_back(std::move(entry));
    }
    return directory;
}

std::optional<std::vector<TiffStructure::Directory>> TiffStructure::chain() const
{
    std::vector<Directory> chain;
    std::set<quint64> seen;
    quint64 valueBytesLeft = mostValueBytes();
    for (quint64 at = m_first; at != 0 && seen.insert(at).second;) {
        std::optional<Directory> directory = this->directory(at);
        if (!directory)
            return std::nullopt;
        for (const Entry& entry : directory->entries) {
            if (quint64(entry.value.size()) > valueBytesLeft)
                return std::nullopt;
            valueBytesLeft -= quint64(entry.value.size());
        }
        at = directory->next;
        chain.push_back(std::move(*directory));
    }
    return chain;
}

std::vector<quint64> TiffStructure::numbers(const Entry& entry) const
{
    std::vector<quint64> values;
    if (!isIntegerType(entry.type))
        return values;
    const quint64 unit = quint64(typeSize(entry.type));
    // An entry made elsewhere may claim more values than its bytes hold.
    if (entry.count > quint64(entry.value.size()) / unit)
        return values;
    const auto* p = reinterpret_cast<const uchar*>(entry.value.constData());
    values.reserve(std::size_t(entry.count));
    for (quint64 i = 0; i < entry.count; ++i) {
        quint64 value = 0;
        for (quint64 b = 0; b < unit; ++b) {
            const quint64 shift = m_little ? 8 * b : 8 * (unit - 1 - b);
            value |= quint64(p[i * unit + b]) << shift;
        }
        values.push_back(value);
    }
    return values;
}

std::optional<quint64> TiffStructure::number(const Directory& directory, quint16 tag) const
{
    const Entry* entry = directory.find(tag);
    if (!entry)
        return std::nullopt;
    const std::vector<quint64> values = numbers(*entry);
    return values.empty() ? std::nullopt : std::optional<quint64>(values.front());
}

} // namespace mervane::core
