// TIFF structures made byte by byte for the tests of the TIFF reader and copier: whatever a hostile
// file may hold (offsets past the end or round the 64-bit range, blocks and directories pointed at
// many times, loops), in either byte order, classic or BigTIFF. Built bottom-up: what points at
// something points at what is already written, or is patched afterwards.
#pragma once

#include "core/Saving/Tiff/TiffStructure.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace mervane::test {

class CraftedTiff
{
public:
    enum Type : std::uint16_t {
        Byte = 1,
        Ascii = 2,
        Short = 3,
        Long = 4,
        Undefined = 7,
        Ifd = 13,
        Long8 = 16,
        Ifd8 = 18,
    };
    struct Entry
    {
        std::uint16_t tag = 0;
        std::uint16_t type = 0;
        std::uint64_t count = 0;
        // The value's bytes: in the entry when they fit, else appended.
        QByteArray value;
        // Or the value field as it stands (an offset, however wrong).
        bool fieldAsGiven = false;
        std::uint64_t field = 0;
    };
    // An entry whose value field says `field`.
    static Entry pointing(std::uint16_t tag, std::uint16_t type, std::uint64_t count, std::uint64_t field);

    // The byte orders and flavours a structure comes in.
    struct Flavour
    {
        const char* name;
        bool littleEndian;
        bool bigTiff;
    };
    static const std::vector<Flavour>& flavours();

    CraftedTiff(bool littleEndian, bool bigTiff);
    explicit CraftedTiff(const Flavour& flavour);

    // Bytes that differ from their neighbours, as picture data.
    static QByteArray pattern(int bytes);
    // The blocks a page's strips point at, one after the other, as `structure` holds them.
    static QByteArray stripsOf(const core::TiffStructure& structure, const core::TiffStructure::Directory& page);

    // Appends bytes (at an even offset) and gives where they lie.
    std::uint64_t block(const QByteArray& bytes);
    // Appends a directory of the entries, as given, and gives its offset.
    std::uint64_t directory(const std::vector<Entry>& entries, std::uint64_t next = 0);
    // Values of an integer type, in the file's byte order.
    QByteArray values(Type type, const std::vector<std::uint64_t>& numbers) const;
    // An entry of integers of a type.
    Entry numbers(std::uint16_t tag, Type type, const std::vector<std::uint64_t>& numbers) const;
    // The entries of a grey page of 8-bit samples in one strip per row group, with its strips as given.
    std::vector<Entry> greyPage(std::uint32_t width, std::uint32_t height, std::uint32_t rowsPerStrip,
        const std::vector<std::uint64_t>& stripOffsets, const std::vector<std::uint64_t>& stripLengths) const;
    // Sets the value field of a written directory's entry, or with tag 0 its link to the next one.
    void patch(std::uint64_t directoryAt, std::uint16_t tag, std::uint64_t value);

    // The file, its first directory at `first`.
    QByteArray bytes(std::uint64_t first);
    std::uint64_t size() const { return std::uint64_t(m_bytes.size()); }

private:
    QByteArray m_bytes;
    bool m_little = true;
    bool m_big = false;

    QByteArray encode(std::uint64_t value, int width) const;
    std::uint64_t decode(std::uint64_t at, int width) const;
};

} // namespace mervane::test
