// The directories of a TIFF structure (a TIFF file, classic or BigTIFF, or an EXIF block), read
// without decoding anything: each entry's tag, type, count and value bytes as stored (in the
// structure's byte order), and where the next directory lies.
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

    // None when the directory or a value lies outside the bytes, or has a type of unknown size.
    std::optional<Directory> directory(quint64 offset) const;

    // The values of an entry of an integer type (BYTE, SHORT, LONG, LONG8, IFD, IFD8 and their
    // signed forms as stored); empty for other types.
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

    quint64 read(quint64 at, int width) const;
};

} // namespace mervane::core
