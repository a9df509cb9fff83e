// Writes a TIFF file (classic or BigTIFF, one byte order) out of directories: entries written as
// they are, and directories copied from another TIFF structure of the same byte order with all
// they point at (their strips or tiles, their EXIF, GPS and other sub-directories) moved into the
// new file and the offsets set to match. What a source points at several times (a block of picture
// data, a directory) is copied once and pointed at again, and all the copies together make at most
// a few times the bytes of their sources: a file of kilobytes never becomes gigabytes.
#pragma once

#include "core/Saving/Tiff/TiffStructure.h"

#include <QByteArray>

#include <functional>
#include <map>
#include <optional>
#include <tuple>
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
    // and sub-directories copied into the file; none when they cannot be followed, or when its picture
    // data would take the copies past their bound (copyLimit). A sub-directory that points back at
    // one it lies in, or whose copy would pass the bound, is left out with the entry pointing at it.
    std::optional<std::vector<Entry>> copy(
        const TiffStructure& source, const TiffStructure::Directory& directory, Kind kind, const Edit& edit);

    // Writes a directory of the entries (sorted by tag; the first of equal tags counts) and returns
    // its offset; `nextLinkAt` receives where its link to a next directory lies.
    quint64 write(std::vector<Entry> entries, qsizetype* nextLinkAt = nullptr);
    // Sets a link (a directory's to the next one) or, with at = -1, the header's to the first.
    void link(qsizetype at, quint64 offset);

    // An entry of integers of a type (SHORT, LONG...), in the file's byte order.
    Entry numbers(quint16 tag, quint16 type, const std::vector<quint64>& values) const;

    // The file; none when a classic TIFF outgrew what its offsets reach, or one of its directories
    // what its count of entries does.
    std::optional<QByteArray> finish() const;

    // How many bytes the copies may read and write in all: a few times the bytes of the sources
    // copied from so far.
    quint64 copyLimit() const;

private:
    struct CopyRun;

    QByteArray m_bytes;
    bool m_little = true;
    bool m_big = false;
    bool m_tooManyEntries = false;
    // The bytes of each source copied from: held, so that their address names them.
    std::vector<QByteArray> m_sources;
    // Where each block of picture data copied lies: by source, offset and length.
    std::map<std::tuple<std::size_t, quint64, quint64>, quint64> m_blocks;
    // What the copies have read and written, within copyLimit().
    quint64 m_spent = 0;

    quint64 append(const QByteArray& block);
    QByteArray encode(quint64 value, int width) const;
    std::size_t sourceIndex(const TiffStructure& source);
    // Counts bytes read or copied against copyLimit(); false, and nothing more allowed, past it.
    bool spend(quint64 bytes);
    // A directory of the run's source, unless the copies have reached their bound.
    std::optional<TiffStructure::Directory> readDirectory(CopyRun& run, quint64 offset);
    void rollBack(CopyRun& run, qsizetype size);
    std::optional<std::vector<Entry>> copyAt(
        CopyRun& run, const TiffStructure::Directory& directory, Kind kind, int depth);
    std::optional<quint64> copyBlock(CopyRun& run, quint64 offset, quint64 length);
};

} // namespace mervane::core
