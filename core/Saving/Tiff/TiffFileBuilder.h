// Writes a TIFF file (classic or BigTIFF, one byte order) out of directories: entries written as
// they are, and directories copied from another TIFF structure of the same byte order with all
// they point at (their strips or tiles, their EXIF, GPS and other sub-directories) moved into the
// new file and the offsets set to match.
#pragma once

#include "core/Saving/Tiff/TiffStructure.h"

#include <QByteArray>

#include <functional>
#include <optional>
#include <vector>

namespace mervane::core {

class TiffFileBuilder
{
public:
    using Entry = TiffStructure::Entry;
    // What a directory is: a picture's (a page), or the EXIF, GPS or interoperability directory.
    enum class Kind { Picture, Exif, Gps, Interoperability, Other };
    // Called for each entry of a copied directory before it is copied: may change the entry; false
    // leaves it out.
    using Edit = std::function<bool(Entry& entry, Kind kind)>;

    TiffFileBuilder(bool littleEndian, bool bigTiff);

    bool littleEndian() const { return m_little; }
    bool bigTiff() const { return m_big; }

    // The entries of a directory of `source` (same byte order and flavour), with its picture data
    // and sub-directories copied into the file; none when they cannot be followed.
    std::optional<std::vector<Entry>> copy(
        const TiffStructure& source, const TiffStructure::Directory& directory, Kind kind, const Edit& edit);

    // Writes a directory of the entries (sorted by tag; the first of equal tags counts) and returns
    // its offset; `nextLinkAt` receives where its link to a next directory lies.
    quint64 write(std::vector<Entry> entries, qsizetype* nextLinkAt = nullptr);
    // Sets a link (a directory's to the next one) or, with at = -1, the header's to the first.
    void link(qsizetype at, quint64 offset);

    // An entry of integers of a type (SHORT, LONG...), in the file's byte order.
    Entry numbers(quint16 tag, quint16 type, const std::vector<quint64>& values) const;

    // The file; none when a classic TIFF outgrew what its offsets reach.
    std::optional<QByteArray> finish() const;

private:
    QByteArray m_bytes;
    bool m_little = true;
    bool m_big = false;

    quint64 append(const QByteArray& block);
    QByteArray encode(quint64 value, int width) const;
    std::optional<std::vector<Entry>> copyAt(
        const TiffStructure& source, const TiffStructure::Directory& directory, Kind kind, const Edit& edit, int depth);
};

} // namespace mervane::core
