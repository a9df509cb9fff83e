// The libarchive part of archive extraction, built into the module "mervane-archive": it reads the
// entries of one archive as a stream. ArchiveReader keeps every rule about what is written where.
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace mervane::core {

class IArchiveStream
{
public:
    enum class EntryKind { Directory, RegularFile, Link, Other };

    struct Entry
    {
        // The name's bytes as stored (UTF-8 when the archive gives that form).
        QByteArray storedName;
        EntryKind kind = EntryKind::Other;
        std::optional<qint64> size;
        // Modification time in seconds since the epoch.
        std::optional<qint64> modified;
    };

    enum class Next { Entry, End, Failed };

    virtual ~IArchiveStream() = default;

    // Moves to the next entry's header and fills `entry`; Failed when the header cannot be read.
    virtual Next next(Entry& entry) = 0;

    // Reads the current entry's data: the bytes read, 0 at its end, below 0 when it is damaged.
    virtual qint64 read(char* buffer, qint64 size) = 0;

    // The archive's bytes read so far (before decompression).
    virtual qint64 archiveBytesRead() = 0;

    // The library's description of the last failure.
    virtual QString errorString() = 0;
};

class IArchiveBackend
{
public:
    virtual ~IArchiveBackend() = default;

    // Opens the archive by its encoded file name, reading blocks of blockBytes; null with *error
    // set when it cannot be opened. Only archive formats and plain decompression filters are
    // enabled: nothing that reads other files or runs programs.
    virtual std::unique_ptr<IArchiveStream> open(const QByteArray& fileName, qint64 blockBytes, QString* error) = 0;
};

} // namespace mervane::core
