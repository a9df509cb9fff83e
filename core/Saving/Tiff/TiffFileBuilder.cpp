/*
 * Builds a TIFF in one growing buffer, where an offset is simply a position in m_bytes. copy()
 * appends a source directory's picture data and sub-directories and returns entries that already
 * point at them; write() then appends a directory of such entries, and link() ties it to the
 * header or to the directory before it. finish() comes last and tells whether the result fits the
 * format. The sources, the blocks already copied and the bytes spent are kept from one copy() to
 * the next, so several pages share their blocks and one budget.
 */
#include "core/Saving/Tiff/TiffFileBuilder.h"

#include "core/Saving/SaveLogging.h"

#include <QScopeGuard>

#include <algorithm>
#include <set>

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
// The copies read and write at most this many times the bytes of their sources, and this much more.
constexpr quint64 CopyFactor = 4;
constexpr quint64 CopySlack = 1024 * 1024;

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

// The same tag can mean a directory in one parent and a plain number in another, so the parent's
// kind counts: 34853 is followed from a picture, but within an EXIF directory only if its type
// says it is a directory. No kind means that the entry does not lead to a directory.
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

// What reading a directory takes: its count, entries, values and link.
quint64 bytesOf(const TiffStructure::Directory& directory, bool bigTiff)
{
    // A classic directory has 2 bytes of count, 4 of link and 12 for each entry, so ten entries
    // take 126 bytes before their values. Values stored inside an entry are counted twice, which
    // only makes the estimate higher.
    quint64 bytes = (bigTiff ? 16 : 6) + quint64(directory.entries.size()) * (bigTiff ? 20 : 12);
    for (const TiffStructure::Entry& entry : directory.entries)
        bytes += quint64(entry.value.size());
    return bytes;
}

} // namespace tiffbuild

// One call of copy(): its source, its edit, the directories it has written (by their offset in the
// source and their kind) and those it is writing.
struct TiffFileBuilder::CopyRun
{
    const TiffStructure& source;
    std::size_t sourceIndex = 0;
    const Edit& edit;
    // The kind belongs to the key because it decides which tags are followed: one offset read as
    // two kinds gives two different copies.
    std::map<std::pair<quint64, Kind>, quint64> written;
    // Source offsets of the directories on the current path of recursion. Each leaves the set when
    // its copy ends, so an offset found here is a loop, while one found in written is a harmless
    // repeat.
    std::set<quint64> open;
    // Whether the last copy that failed did so because it would pass copyLimit().
    bool overLimit = false;
};

TiffFileBuilder::TiffFileBuilder(bool littleEndian, bool bigTiff)
    : m_little(littleEndian)
    , m_big(bigTiff)
{
    // The link to the first directory stays 0 until link(-1, ...) sets it. It ends the header,
    // which takes 8 bytes in a classic file and 16 in a BigTIFF.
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
        // 0x1234 in two bytes becomes 34 12 in little-endian order (shifts 0, 8) and 12 34 in
        // big-endian (shifts 8, 0). Bits beyond the width are dropped without notice.
        const int shift = m_little ? 8 * i : 8 * (width - 1 - i);
        bytes[i] = char(value >> shift);
    }
    return bytes;
}

quint64 TiffFileBuilder::append(const QByteArray& block)
{
    // The padding goes before the block, so the returned offset is itself aligned: with 13 bytes
    // in a classic file, 3 zeros are added and the block starts at 16.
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

quint64 TiffFileBuilder::copyLimit() const
{
    quint64 sources = 0;
    for (const QByteArray& bytes : m_sources)
        sources += quint64(bytes.size());
    // Sources of 1 MiB and 2 MiB allow 4 * 3 + 1 = 13 MiB in all. The limit grows with each new
    // source, while m_spent carries on from the copies before.
    return tiffbuild::CopyFactor * sources + tiffbuild::CopySlack;
}

std::size_t TiffFileBuilder::sourceIndex(const TiffStructure& source)
{
    const QByteArray& bytes = source.bytes();
    for (std::size_t i = 0; i < m_sources.size(); ++i) {
        // Copies of a QByteArray share their data, so the address recognises a source without
        // comparing contents. Equal bytes in two separate buffers count as two sources.
        if (m_sources[i].constData() == bytes.constData() && m_sources[i].size() == bytes.size())
            return i;
    }
    m_sources.push_back(bytes);
    return m_sources.size() - 1;
}

bool TiffFileBuilder::spend(quint64 bytes)
{
    const quint64 limit = copyLimit();
    // Subtracting keeps a huge length from overflowing a sum. The difference cannot wrap below
    // zero, because m_spent never passes the limit and the limit never shrinks.
    if (bytes > limit - m_spent) {
        // Nothing more is read or copied once a copy has passed the bound.
        m_spent = limit;
        return false;
    }
    m_spent += bytes;
    return true;
}

std::optional<TiffStructure::Directory> TiffFileBuilder::readDirectory(CopyRun& run, quint64 offset)
{
    // Asked before parsing, because copyAt() can charge for a directory only once it has been
    // read.
    if (m_spent >= copyLimit()) {
        run.overLimit = true;
        return std::nullopt;
    }
    return run.source.directory(offset);
}

void TiffFileBuilder::rollBack(CopyRun& run, qsizetype size)
{
    m_bytes.truncate(size);
    // Records of what was cut off must go too, or a later copy would reuse an offset that now
    // holds other bytes. The budget is not given back, so repeated failures cannot go on for free.
    std::erase_if(run.written, [size](const auto& item) { return item.second >= quint64(size); });
    std::erase_if(m_blocks, [size](const auto& item) { return item.second >= quint64(size); });
}

std::optional<std::vector<TiffFileBuilder::Entry>> TiffFileBuilder::copy(
    const TiffStructure& source, const TiffStructure::Directory& directory, Kind kind, const Edit& edit)
{
    // Values that are not offsets are carried over as raw bytes, which read correctly only in the
    // same byte order and flavour.
    if (source.littleEndian() != m_little || source.bigTiff() != m_big)
        return std::nullopt;
    CopyRun run { source, sourceIndex(source), edit, {}, {}, false };
    std::optional<std::vector<Entry>> entries = copyAt(run, directory, kind, 0);
    if (!entries && run.overLimit)
        qCDebug(lcSave) << "copying a directory and its picture data would pass" << copyLimit()
                        << "bytes; it is not copied";
    return entries;
}

std::optional<quint64> TiffFileBuilder::copyBlock(CopyRun& run, quint64 offset, quint64 length)
{
    const QByteArray& bytes = run.source.bytes();
    // The offset is tested first so that the subtraction cannot wrap; both numbers come from the
    // source file and may be anything.
    if (offset > quint64(bytes.size()) || length > quint64(bytes.size()) - offset)
        return std::nullopt;
    // Only an identical range is shared. Blocks that merely overlap are copied separately, and the
    // budget bounds what that can add up to.
    const auto key = std::make_tuple(run.sourceIndex, offset, length);
    if (const auto found = m_blocks.find(key); found != m_blocks.end())
        return found->second;
    if (!spend(length)) {
        run.overLimit = true;
        return std::nullopt;
    }
    const quint64 at = append(bytes.mid(qsizetype(offset), qsizetype(length)));
    m_blocks.emplace(key, at);
    return at;
}

std::optional<std::vector<TiffFileBuilder::Entry>> TiffFileBuilder::copyAt(
    CopyRun& run, const TiffStructure::Directory& directory, Kind kind, int depth)
{
    // The outermost directory has depth 0. Nesting that is too deep fails the whole copy, unlike a
    // passed budget, which can cost just the entry that leads to the sub-directory.
    if (depth > tiffbuild::MostNesting)
        return std::nullopt;
    if (!spend(tiffbuild::bytesOf(directory, m_big))) {
        run.overLimit = true;
        return std::nullopt;
    }
    const TiffStructure& source = run.source;
    run.open.insert(directory.offset);
    const auto closed = qScopeGuard([&] { run.open.erase(directory.offset); });
    // Moved offsets get the file's full offset width, as the new position may not fit the type the
    // source used.
    const quint16 offsetType = m_big ? tiffbuild::TypeLong8 : tiffbuild::TypeLong;
    std::vector<Entry> entries;
    // Taken by value, so the edit changes the copy alone and the lookup of lengths below still
    // sees the source's own entries.
    for (Entry entry : directory.entries) {
        if (run.edit && !run.edit(entry, kind))
            continue;
        // Free space in the source means nothing in the copy.
        if (kind == Kind::Picture && (entry.tag == 288 || entry.tag == 289))
            continue;
        if (const std::optional<Kind> child = tiffbuild::subDirectoryKind(entry.tag, entry.type, kind)) {
            // Marks where to cut if one of this entry's sub-directories is left out: those already
            // copied for it then go as well.
            const qsizetype before = m_bytes.size();
            std::vector<quint64> moved;
            bool leftOut = false;
            for (const quint64 offset : source.numbers(entry)) {
                if (const auto found = run.written.find({ offset, *child }); found != run.written.end()) {
                    moved.push_back(found->second);
                    continue;
                }
                if (run.open.count(offset)) {
                    qCDebug(lcSave) << "tag" << entry.tag << "points back at a directory it lies in; left out";
                    leftOut = true;
                    break;
                }
                const std::optional<TiffStructure::Directory> sub = readDirectory(run, offset);
                std::optional<std::vector<Entry>> subEntries
                    = sub ? copyAt(run, *sub, *child, depth + 1) : std::nullopt;
                // The flag is cleared because the failure is dealt with here, at the cost of this
                // entry alone. A sub-directory that fails for another reason, such as an
                // unreadable offset, fails the whole copy.
                if (!subEntries && run.overLimit) {
                    qCDebug(lcSave) << "copying the directories of tag" << entry.tag << "would pass" << copyLimit()
                                    << "bytes; left out";
                    run.overLimit = false;
                    leftOut = true;
                    break;
                }
                if (!subEntries)
                    return std::nullopt;
                // The child is written before its parent, whose entry needs the child's final
                // offset.
                const quint64 at = write(std::move(*subEntries));
                run.written.emplace(std::make_pair(offset, *child), at);
                moved.push_back(at);
            }
            if (leftOut)
                rollBack(run, before);
            if (leftOut || moved.empty())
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
            // Looked up in the source directory because the lengths tag usually comes later (273
            // before 279) and is not yet among the copied entries. The lengths themselves are
            // copied unchanged.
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
                // An empty block keeps its slot so that offsets and lengths still pair up by
                // index; its source offset is not looked at.
                if (lengths[i] == 0) {
                    moved.push_back(0);
                    continue;
                }
                const std::optional<quint64> at = copyBlock(run, offsets[i], lengths[i]);
                if (!at)
                    return std::nullopt;
                moved.push_back(*at);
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
    // The sort must be stable: std::unique keeps the first of equal tags, so an entry meant to win
    // has to stand earlier in the list.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.tag < b.tag; });
    entries.erase(
        std::unique(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.tag == b.tag; }),
        entries.end());
    const int offsetBytes = m_big ? 8 : 4;
    // The classic count has two bytes, so 65536 entries would be written as 0. The flag lets
    // finish() refuse the file, as an offset is all that write() returns.
    if (!m_big && entries.size() > 0xFFFF)
        m_tooManyEntries = true;
    QByteArray directory = encode(entries.size(), m_big ? 8 : 2);
    for (const Entry& entry : entries) {
        directory += encode(entry.tag, 2) + encode(entry.type, 2) + encode(entry.count, offsetBytes);
        // A short value sits at the start of the field in either byte order: a big-endian SHORT of
        // 5 is 00 05 00 00. A longer one is appended first, so it lies before the directory, which
        // is still a separate buffer.
        if (entry.value.size() <= offsetBytes)
            directory += entry.value + QByteArray(offsetBytes - entry.value.size(), '\0');
        else
            directory += encode(append(entry.value), offsetBytes);
    }
    directory += encode(0, offsetBytes);
    const quint64 at = append(directory);
    // The link is the directory's last field: a classic directory of two entries has 2 + 24 + 4 =
    // 30 bytes, so at offset 100 its link lies at 126.
    if (nextLinkAt)
        *nextLinkAt = qsizetype(at) + directory.size() - offsetBytes;
    return at;
}

void TiffFileBuilder::link(qsizetype at, quint64 offset)
{
    const int width = m_big ? 8 : 4;
    const qsizetype position = at < 0 ? (m_big ? 8 : 4) : at;
    // Overwrites a field of the same width, so nothing after it moves and earlier offsets stay
    // valid.
    m_bytes.replace(position, width, encode(offset, width));
}

std::optional<QByteArray> TiffFileBuilder::finish() const
{
    // Checking the size once is enough for the offsets, since each of them lies within the buffer.
    if ((!m_big && quint64(m_bytes.size()) > 0xFFFFFFFFULL) || m_tooManyEntries)
        return std::nullopt;
    return m_bytes;
}

} // namespace mervane::core
