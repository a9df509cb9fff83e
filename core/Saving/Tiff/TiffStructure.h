// The directories of a TIFF structure (a TIFF file, classic or BigTIFF, or an EXIF block), read
// without decoding anything: each entry's tag, type, count and value bytes as stored (in the
// structure's byte order), and where the next directory lies. The bytes are a file's: every offset
// and count they give is checked against what the bytes hold before it is used, and what values
// several entries or directories share is read out at most a few times the bytes' size in all.
#pragma once

#include <QByteArray>

#include <optional>
#include <vector>

namespace mervane::core {

class TiffStructure
{
public:
    struct Entry
    {
        quint16 tag = 0;
        quint16 type = 0;
        quint64 count = 0;
        // count × the type's size bytes, in the structure's byte order.
        QByteArray value;
    };
    struct Directory
    {
        quint64 offset = 0;
        std::vector<Entry> entries;
        quint64 next = 0; // 0: the last one

        const Entry* find(quint16 tag) const;
    };

    // None unless the bytes start with a TIFF header.
    static std::optional<TiffStructure> parse(const QByteArray& bytes);

    const QByteArray& bytes() const { return m_bytes; }
    bool littleEndian() const { return m_little; }
    bool bigTiff() const { return m_big; }
    quint64 firstDirectory() const { return m_first; }

    // None when the directory or a value lies outside the bytes, has a type of unknown size, or when
    // its values together hold more than the bytes do a few times over (entries sharing them).
    std::optional<Directory> directory(quint64 offset) const;
    // The chain of directories from the first (a file's pages), in order; a link back to one already
    // read ends it. None when one cannot be read or when together their values hold more than the
    // bytes do a few times over.
    std::optional<std::vector<Directory>> chain() const;
    // How many bytes the values of directories read out of this structure may hold in all.
    quint64 mostValueBytes() const;

    // The values of an entry of an integer type (BYTE, SHORT, LONG, LONG8, IFD, IFD8 and their
    // signed forms as stored); empty for other types and for an entry whose bytes hold fewer values
    // than its count.
    std::vector<quint64> numbers(const Entry& entry) const;
    std::optional<quint64> number(const Directory& directory, quint16 tag) const;

    // The size of one value of a type; 0 for a type this program does not know.
    static int typeSize(quint16 type);
    static bool isIntegerType(quint16 type);

private:
    QByteArray m_bytes;
    bool m_little = false;
    bool m_big = false;
    quint64 m_first = 0;

    // The number of `width` bytes at `at`; 0 past the end of the bytes.
    quint64 read(quint64 at, int width) const;
};

} // namespace mervane::core
