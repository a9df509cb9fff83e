/*
 * Walks an archive through a libarchive reader, giving each entry's header and then its content.
 * The backend creates the reader, hands it over, and opens it afterwards; from then on the stream
 * owns it. Each next() moves the shared reader on, so read() delivers the data of the entry last
 * returned, and errorString() tells what libarchive last reported.
 */
#include "modules/archive/LibArchiveStream.h"

#include <archive.h>
#include <archive_entry.h>

namespace mervane::modules {

namespace {

// The entry's name as stored: the bytes that tell two entries apart.
QByteArray storedName(archive_entry* entry)
{
    if (const char* utf8 = archive_entry_pathname_utf8(entry))
        return QByteArray(utf8);
    // No UTF-8 form: the name's bytes are no valid text in the archive's character set.
    if (const char* raw = archive_entry_pathname(entry))
        return QByteArray(raw);
    return QByteArray();
}

core::IArchiveStream::EntryKind kindOf(archive_entry* entry)
{
    using Kind = core::IArchiveStream::EntryKind;
    // Links are tested first: a hard link may carry a regular file's type and would otherwise pass
    // as one.
    if (archive_entry_filetype(entry) == AE_IFLNK || archive_entry_hardlink(entry) != nullptr
        || archive_entry_symlink(entry) != nullptr)
        return Kind::Link;
    if (archive_entry_filetype(entry) == AE_IFDIR)
        return Kind::Directory;
    if (archive_entry_filetype(entry) == AE_IFREG)
        return Kind::RegularFile;
    return Kind::Other;
}

} // namespace

LibArchiveStream::LibArchiveStream(archive* reader)
    : m_reader(reader)
{ }

LibArchiveStream::~LibArchiveStream()
{
    archive_read_close(m_reader);
    archive_read_free(m_reader);
}

core::IArchiveStream::Next LibArchiveStream::next(Entry& entry)
{
    archive_entry* header = nullptr;
    const int status = archive_read_next_header(m_reader, &header);
    if (status == ARCHIVE_EOF)
        return Next::End;
    // ARCHIVE_WARN still comes with a usable header; ARCHIVE_FAILED and ARCHIVE_FATAL are lower
    // values and end here.
    if (status < ARCHIVE_WARN)
        return Next::Failed;
    entry.storedName = storedName(header);
    entry.kind = kindOf(header);
    // Some archives don't give the size up front: nullopt keeps "unknown" apart from a size of 0.
    entry.size = archive_entry_size_is_set(header) ? std::optional<qint64>(archive_entry_size(header)) : std::nullopt;
    entry.modified
        = archive_entry_mtime_is_set(header) ? std::optional<qint64>(archive_entry_mtime(header)) : std::nullopt;
    return Next::Entry;
}

qint64 LibArchiveStream::read(char* buffer, qint64 size)
{
    // Warnings here are checksum mismatches: reported as damage (below 0).
    return archive_read_data(m_reader, buffer, static_cast<size_t>(size));
}

qint64 LibArchiveStream::archiveBytesRead()
{
    // Filter -1 is the one nearest the file, so this counts bytes as stored, before decompression.
    return archive_filter_bytes(m_reader, -1);
}

QString LibArchiveStream::errorString()
{
    const char* text = archive_error_string(m_reader);
    return text ? QString::fromUtf8(text) : QStringLiteral("unknown error");
}

} // namespace mervane::modules
