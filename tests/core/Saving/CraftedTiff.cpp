/*
 * Builds small TIFF files in memory, in either byte order and in the classic or BigTIFF layout.
 * The constructor writes a header whose first-directory offset is still zero; strips, long values
 * and directories are then appended as blocks, each returning the offset that later entries refer
 * to. An offset that was not known in time is filled in with patch, and bytes finally puts the
 * first directory into the header and returns the file.
 */
#include "tests/core/Saving/CraftedTiff.h"

#include <algorithm>

namespace mervane::test {

const std::vector<CraftedTiff::Flavour>& CraftedTiff::flavours()
{
    static const std::vector<Flavour> all {
        { "classic little-endian", true, false },
        { "classic big-endian", false, false },
        { "BigTIFF little-endian", true, true },
        { "BigTIFF big-endian", false, true },
    };
    return all;
}

// The step of 7 is odd, so the values repeat only after 256 bytes: 0, 7, 14 and so on, with 259
// stored as 3 at position 37. Data taken from a slightly wrong offset therefore does not match.
QByteArray CraftedTiff::pattern(int bytes)
{
    QByteArray block(bytes, '\0');
    for (int i = 0; i < bytes; ++i)
        block[i] = char(i * 7);
    return block;
}

// Joins the strips in the order of the page's lists. A page without offsets or lengths gives an
// empty array, and surplus items in the longer list are ignored.
QByteArray CraftedTiff::stripsOf(const core::TiffStructure& structure, const core::TiffStructure::Directory& page)
{
    const core::TiffStructure::Entry* offsets = page.find(273);
    const core::TiffStructure::Entry* lengths = page.find(279);
    if (!offsets || !lengths)
        return {};
    const std::vector<quint64> at = structure.numbers(*offsets);
    const std::vector<quint64> length = structure.numbers(*lengths);
    QByteArray strips;
    for (std::size_t i = 0; i < at.size() && i < length.size(); ++i)
        strips += structure.bytes().mid(qsizetype(at[i]), qsizetype(length[i]));
    return strips;
}

CraftedTiff::CraftedTiff(const Flavour& flavour)
    : CraftedTiff(flavour.littleEndian, flavour.bigTiff)
{ }

CraftedTiff::CraftedTiff(bool littleEndian, bool bigTiff)
    : m_little(littleEndian)
    , m_big(bigTiff)
{
    m_bytes = littleEndian ? QByteArray("II", 2) : QByteArray("MM", 2);
    m_bytes += bigTiff ? encode(43, 2) + encode(8, 2) + encode(0, 2) + encode(0, 8) : encode(42, 2) + encode(0, 4);
}

// Writes the low bytes of the value in the file's byte order and drops the rest: 258 in two bytes
// is 02 01 little-endian and 01 02 big-endian.
QByteArray CraftedTiff::encode(std::uint64_t value, int width) const
{
    QByteArray bytes(width, '\0');
    for (int i = 0; i < width; ++i)
        bytes[i] = char(value >> (m_little ? 8 * i : 8 * (width - 1 - i)));
    return bytes;
}

std::uint64_t CraftedTiff::decode(std::uint64_t at, int width) const
{
    std::uint64_t value = 0;
    for (int i = 0; i < width; ++i)
        value |= std::uint64_t(quint8(m_bytes.at(qsizetype(at) + i))) << (m_little ? 8 * i : 8 * (width - 1 - i));
    return value;
}

std::uint64_t CraftedTiff::block(const QByteArray& bytes)
{
    // TIFF wants these offsets to be even. The offset is taken after the padding, so a block added
    // at size 11 starts at 12.
    if (m_bytes.size() % 2)
        m_bytes += '\0';
    const std::uint64_t at = size();
    m_bytes += bytes;
    return at;
}

QByteArray CraftedTiff::values(Type type, const std::vector<std::uint64_t>& numbers) const
{
    const int width = type == Byte ? 1 : type == Short ? 2 : type == Long || type == Ifd ? 4 : 8;
    QByteArray bytes;
    for (const std::uint64_t number : numbers)
        bytes += encode(number, width);
    return bytes;
}

// The field is later written as given, with no data stored for it, so an entry can state a count
// or an offset that nothing in the file matches.
CraftedTiff::Entry CraftedTiff::pointing(
    std::uint16_t tag, std::uint16_t type, std::uint64_t count, std::uint64_t field)
{
    return { tag, type, count, {}, true, field };
}

CraftedTiff::Entry CraftedTiff::numbers(std::uint16_t tag, Type type, const std::vector<std::uint64_t>& numbers) const
{
    return { tag, type, numbers.size(), values(type, numbers) };
}

std::vector<CraftedTiff::Entry> CraftedTiff::greyPage(std::uint32_t width, std::uint32_t height,
    std::uint32_t rowsPerStrip, const std::vector<std::uint64_t>& stripOffsets,
    const std::vector<std::uint64_t>& stripLengths) const
{
    const Type offsetType = m_big ? Long8 : Long;
    return {
        numbers(256, Long, { width }),
        numbers(257, Long, { height }),
        numbers(258, Short, { 8 }),
        numbers(259, Short, { 1 }),
        numbers(262, Short, { 1 }),
        numbers(273, offsetType, stripOffsets),
        numbers(277, Short, { 1 }),
        numbers(278, Long, { rowsPerStrip }),
        numbers(279, offsetType, stripLengths),
    };
}

std::uint64_t CraftedTiff::directory(const std::vector<Entry>& entries, std::uint64_t next)
{
    const int width = m_big ? 8 : 4;
    std::vector<Entry> sorted = entries;
    // TIFF expects ascending tags; the stable sort keeps repeated tags in the order given.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Entry& a, const Entry& b) { return a.tag < b.tag; });
    std::vector<QByteArray> fields;
    for (const Entry& entry : sorted) {
        // A value that fits is stored in the field itself, left-aligned. A longer one is appended
        // as a block ahead of the directory, and the field holds its offset: three Shorts, 6
        // bytes, fit the 8 of BigTIFF but not the classic 4.
        if (entry.fieldAsGiven)
            fields.push_back(encode(entry.field, width));
        else if (entry.value.size() <= width)
            fields.push_back(entry.value + QByteArray(width - entry.value.size(), '\0'));
        else
            fields.push_back(encode(block(entry.value), width));
    }
    QByteArray out = encode(sorted.size(), m_big ? 8 : 2);
    for (std::size_t i = 0; i < sorted.size(); ++i)
        out += encode(sorted[i].tag, 2) + encode(sorted[i].type, 2) + encode(sorted[i].count, width) + fields[i];
    out += encode(next, width);
    return block(out);
}

void CraftedTiff::patch(std::uint64_t directoryAt, std::uint16_t tag, std::uint64_t value)
{
    const int countWidth = m_big ? 8 : 2;
    const int entryWidth = m_big ? 20 : 12;
    const int width = m_big ? 8 : 4;
    const std::uint64_t count = decode(directoryAt, countWidth);
    // Starts at the link to the next directory, which follows the entries and is what tag 0
    // selects; a tag that is not found leaves it there too. For nine classic entries at offset 8
    // this is 8 + 2 + 9 * 12 = 118.
    std::uint64_t at = directoryAt + countWidth + count * entryWidth;
    for (std::uint64_t i = 0; tag != 0 && i < count; ++i) {
        const std::uint64_t entry = directoryAt + countWidth + i * entryWidth;
        if (decode(entry, 2) == tag)
            at = entry + entryWidth - width;
    }
    // Exactly as many bytes are written as are replaced, so offsets handed out earlier stay valid.
    m_bytes.replace(qsizetype(at), width, encode(value, width));
}

QByteArray CraftedTiff::bytes(std::uint64_t first)
{
    m_bytes.replace(m_big ? 8 : 4, m_big ? 8 : 4, encode(first, m_big ? 8 : 4));
    return m_bytes;
}

} // namespace mervane::test
